/*
 * Merges field values into a copy of a loaded template. fieldsIn finds merge fields by their
 * FieldName property in one pass, gluing adjacent fragments that share a FieldId. Merger::range
 * replaces the plain fields from the last one back and hands each TableStart mark to group. group
 * repeats either a free region or whole table rows, calling the group's before and after callbacks
 * and merging each copy recursively. merge clones the template, runs the Merger over the whole
 * text, then drops a trailing empty page; loading replaces the template and records what the
 * reader dropped.
 */
#include "documents/templatemerge.h"

#include "documents/imagelimits.h"
#include "documents/pagesetup.h"
#include "documents/rtfreader.h"
#include "documents/textproperties.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <QUrl>

namespace icra::documents {

namespace {

// Group marks are recognised by these prefixes; the rest of the name after the prefix is looked up
// in the RepeatGroup list.
const QString StartPrefix = QStringLiteral("TableStart:");
const QString EndPrefix = QStringLiteral("TableEnd:");

// One field occurrence: its start and length in the document, the id that separates it from a
// neighbour, its name and the format of its first fragment; pos -1 means no field was found (see
// matchingEnd).
struct FieldSpot {
    int pos = -1;
    int length = 0;
    int id = 0;
    QString name;
    QTextCharFormat format;
    bool valid() const { return pos >= 0; }
};

// The merge fields that start at or after `from` and before `to`, in
// order, in one pass over the text.
std::vector<FieldSpot> fieldsIn(const QTextDocument& doc, int from, int to)
{
    std::vector<FieldSpot> out;
    for (QTextBlock b = doc.findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // A fragment that begins before `from` is skipped even when it reaches past `from`, so
            // a field is found only by a range that contains its start.
            if (f.position() >= to)
                break;
            if (f.position() < from)
                continue;
            const QTextCharFormat cf = f.charFormat();
            if (!cf.hasProperty(FieldName))
                continue;
            // Fragments are glued only when they are contiguous and share an id: two fields of the
            // same name side by side carry different ids (see insertMergeField) and stay two
            // fields.
            const int id = cf.property(FieldId).toInt();
            // The same field may span fragments of different formats.
            if (!out.empty() && out.back().id == id && out.back().pos + out.back().length == f.position()) {
                out.back().length += f.length();
                continue;
            }
            FieldSpot s;
            s.pos = f.position();
            s.length = f.length();
            s.id = id;
            s.name = cf.property(FieldName).toString();
            s.format = cf;
            out.push_back(std::move(s));
        }
    }
    return out;
}

bool isGroupMark(const QString& name)
{
    return name.startsWith(StartPrefix) || name.startsWith(EndPrefix);
}

// Strips the field properties so that replaced text is ordinary text and no later scan finds it as
// a field again.
QTextCharFormat plainFormat(QTextCharFormat f)
{
    for (int p : {int(FieldInstruction), int(FieldName), int(FieldId)})
        f.clearProperty(p);
    return f;
}

// Inserts field text: line breaks become paragraphs, tabs stay.
void insertFieldText(QTextCursor& c, const QString& text, const QTextCharFormat& format)
{
    QString t = text;
    // "\n\r" is folded before the single "\r" rule, or it would become two breaks: "a\n\rb" gives
    // "a\nb", one paragraph break.
    t.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = t.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // Each line after the first opens a new paragraph with the cursor's paragraph format; an
        // empty line still gets its paragraph, so "a\n\nb" yields three.
        if (i > 0)
            c.insertBlock(c.blockFormat(), format);
        if (!lines[i].isEmpty())
            c.insertText(lines[i], format);
    }
}

void removeSpan(QTextDocument& doc, int pos, int length)
{
    QTextCursor c(&doc);
    c.setPosition(pos);
    c.setPosition(pos + length, QTextCursor::KeepAnchor);
    c.removeSelectedText();
}

class Merger {
public:
    Merger(QTextDocument& doc, const ResolveField& resolve, const std::vector<RepeatGroup>& groups)
        : doc_(doc), resolve_(resolve), groups_(groups)
    {
    }

    // Merges the fields from `from` up to the cursor `end` (which moves with
    // the text). The fields are found in one pass; those before the next
    // group are resolved in document order and then replaced from the last
    // one back, so that no replacement moves a field still to be replaced
    // and the cost stays linear in the number of fields.
    void range(int from, const QTextCursor& end, int depth)
    {
        // Each pass rescans from `pos`: after a group, the positions of everything behind it have
        // changed, so the spots found earlier cannot be reused.
        int pos = from;
        while (true) {
            std::vector<FieldSpot> spots = fieldsIn(doc_, pos, end.position());
            size_t k = 0;
            // k is the first group start. Below depth 8 every field before it is plain; at depth 8
            // or more no start counts as a group, and every spot in the range is handled here,
            // with the marks removed.
            while (k < spots.size() && !(depth < 8 && spots[k].name.startsWith(StartPrefix)))
                ++k;
            std::vector<QString> texts(k);
            for (size_t i = 0; i < k; ++i)
                if (!isGroupMark(spots[i].name))  // a group mark without its partner marks nothing
                    texts[i] = resolve_ ? resolve_(spots[i].name) : QString();
            int shift = 0;
            // One edit block for the batch: outside one, every edit lays out
            // its paragraph again, which costs the square of the fields of a
            // paragraph. (Repeated regions are copied outside any block: a
            // fragment inserted inside one meets paragraphs not laid out yet.)
            QTextCursor batch(&doc_);
            batch.beginEditBlock();
            for (size_t i = k; i-- > 0;) {
                const FieldSpot& f = spots[i];
                QTextCursor c(&doc_);
                c.setPosition(f.pos);
                c.setPosition(f.pos + f.length, QTextCursor::KeepAnchor);
                c.removeSelectedText();
                if (!texts[i].isEmpty())
                    insertFieldText(c, texts[i], plainFormat(f.format));
                // shift sums the length change of the batch. For example, a 9-character field
                // replaced by 4 characters adds -5. It moves the spots from k on, which lie after
                // every replaced field.
                shift += c.position() - f.pos - f.length;
            }
            batch.endEditBlock();
            if (k == spots.size())
                return;
            for (size_t i = k; i < spots.size(); ++i)
                spots[i].pos += shift;
            // group returns where scanning resumes, after the repetitions it produced.
            pos = group(spots, k, depth);
        }
    }

private:
    // Null when no RepeatGroup has this name; the group's body is then removed and produced zero
    // times.
    const RepeatGroup* find(const QString& name) const
    {
        for (const RepeatGroup& g : groups_)
            if (g.name == name)
                return &g;
        return nullptr;
    }

    // The matching end mark of the group start spots[k] (nested groups of
    // the same name pair up inside out).
    static FieldSpot matchingEnd(const std::vector<FieldSpot>& spots, size_t k)
    {
        const QString name = spots[k].name.mid(StartPrefix.size());
        // level counts the inner starts of the same name that are still open, and an end closes
        // one of them before it can match. Example: for Start:A, Start:A, End:A, End:A, the first
        // start matches the fourth spot.
        int level = 0;
        for (size_t i = k + 1; i < spots.size(); ++i) {
            if (spots[i].name == StartPrefix + name)
                ++level;
            else if (spots[i].name == EndPrefix + name && level-- == 0)
                return spots[i];
        }
        // A default FieldSpot (pos -1) when no end follows, so valid() is false.
        return {};
    }

    int group(const std::vector<FieldSpot>& spots, size_t k, int depth)
    {
        const FieldSpot& start = spots[k];
        const FieldSpot end = matchingEnd(spots, k);
        // A start without its end is removed alone and scanning resumes at its place, so the
        // fields after it are still merged.
        if (!end.valid()) {
            removeSpan(doc_, start.pos, start.length);
            return start.pos;
        }
        const RepeatGroup* g = find(start.name.mid(StartPrefix.size()));
        QTextCursor a(&doc_);
        a.setPosition(start.pos);
        QTextCursor b(&doc_);
        b.setPosition(end.pos);
        QTextTable* ta = a.currentTable();
        QTextTable* tb = b.currentTable();
        // Row repetition needs both marks in the same innermost table, with the end not in an
        // earlier row. Any other pair, such as marks in two tables or one inside a table and one
        // outside, repeats as a free region.
        if (ta && ta == tb && ta->cellAt(start.pos).row() <= ta->cellAt(end.pos).row())
            return rows(ta, start, end, g, depth);
        return region(start, end, g, depth);
    }

    int region(const FieldSpot& start, const FieldSpot& end, const RepeatGroup* g, int depth)
    {
        // The end mark goes first so the start mark's position still holds; removing the start
        // then moves the body's end back by start.length, hence `to`.
        removeSpan(doc_, end.pos, end.length);
        removeSpan(doc_, start.pos, start.length);
        const int from = start.pos;
        const int to = end.pos - start.length;
        QTextCursor sel(&doc_);
        sel.setPosition(from);
        sel.setPosition(to, QTextCursor::KeepAnchor);
        // The body is copied once and removed from the template region; each repetition inserts a
        // fresh copy at `at`.
        const QTextDocumentFragment body = sel.selection();
        sel.removeSelectedText();
        int at = from;
        int count = 0;
        // before() is asked ahead of each repetition and after() follows it. With no group, no
        // before callback or a first false, the region simply vanishes. MaxRepetitions stops a
        // before() that never returns false.
        while (g && g->before && g->before() && count < MaxRepetitions) {
            QTextCursor ins(&doc_);
            ins.setPosition(at);
            ins.insertFragment(body);
            // stop is placed at the copy's end and moves with the text as the copy's fields are
            // replaced. It therefore still marks the copy's end afterwards and gives the next
            // insertion point.
            QTextCursor stop(&doc_);
            stop.setPosition(ins.position());
            range(at, stop, depth + 1);
            at = stop.position();
            ++count;
            if (g->after)
                g->after();
        }
        return at;
    }

    int rows(QTextTable* t, const FieldSpot& start, const FieldSpot& end, const RepeatGroup* g, int depth)
    {
        // The rows are read before the marks are removed, while the spot positions still hold;
        // removing text inside cells does not change the rows.
        const int first = t->cellAt(start.pos).row();
        const int last = t->cellAt(end.pos).row();
        removeSpan(doc_, end.pos, end.length);
        removeSpan(doc_, start.pos, start.length);
        const int n = last - first + 1;
        const int cols = t->columns();
        // The template rows, cell by cell.
        std::vector<QTextDocumentFragment> cells;
        // Cells are stored row by row, so template cell (r, c) sits at index r * cols + c.
        for (int r = first; r <= last; ++r)
            for (int c = 0; c < cols; ++c) {
                const QTextTableCell cell = t->cellAt(r, c);
                QTextCursor s = cell.firstCursorPosition();
                s.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                cells.push_back(s.selection());
            }
        // Repetitions go after the template rows, each one below the previous. The template rows
        // stay in place until the loop ends, so their rows and copied fragments are not disturbed.
        int insertAt = last + 1;
        int count = 0;
        while (g && g->before && g->before() && count < MaxRepetitions) {
            t->insertRows(insertAt, n);
            for (int r = 0; r < n; ++r)
                for (int c = 0; c < cols; ++c) {
                    QTextCursor cc = t->cellAt(insertAt + r, c).firstCursorPosition();
                    cc.insertFragment(cells[size_t(r * cols + c)]);
                }
            const int from = t->cellAt(insertAt, 0).firstCursorPosition().position();
            // The merged range of a repetition runs from its first cell to the end of its last
            // cell; depth + 1 limits how deeply groups nest.
            QTextCursor stop = t->cellAt(insertAt + n - 1, cols - 1).lastCursorPosition();
            range(from, stop, depth + 1);
            insertAt += n;
            ++count;
            if (g->after)
                g->after();
        }
        // The template rows go; a table left without rows goes with them.
        QTextCursor after = t->cellAt(first, 0).firstCursorPosition();
        // resume is where the template rows began; after their removal the first repetition starts
        // there, with its fields already replaced.
        const int resume = after.position();
        t->removeRows(first, n);
        // The clamp keeps the resume position inside the document when removing the rows also took
        // the table and shortened the text.
        return qMin(resume, doc_.characterCount() - 1);
    }

    static constexpr int MaxRepetitions = 1000000;

    QTextDocument& doc_;
    // Held by reference: a Merger must not outlive the resolver and the groups given to it, which
    // merge() keeps alive for the length of its call.
    const ResolveField& resolve_;
    const std::vector<RepeatGroup>& groups_;
};

// Gives each image in `doc` a resource when it has none, decoded through an ImageBudget from the
// bytes kept in its ImageData property. Images that already have a resource are skipped, and bytes
// that fail to decode leave the image without one.
void restoreImages(QTextDocument& doc)
{
    ImageBudget budget;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QTextImageFormat img = f.toImageFormat();
            const QUrl url(img.name());
            if (!doc.resource(QTextDocument::ImageResource, url).isNull())
                continue;
            const QImage image = budget.decode(img.property(ImageData).toByteArray(), {}, nullptr);
            if (!image.isNull())
                doc.addResource(QTextDocument::ImageResource, url, image);
        }
}

// An empty last paragraph that starts a new page would print an empty
// page: a repeating group whose end mark stands on a paragraph with a page
// break leaves one behind after the last repetition.
void dropTrailingEmptyPage(QTextDocument& doc)
{
    // The empty paragraphs at the end, and the first of them that starts a page.
    QTextBlock breaking;
    // Walks back over the empty trailing paragraphs but never past the first paragraph. Since it
    // walks backwards, `breaking` ends as the earliest page-breaking paragraph of the run. A
    // paragraph inside a table, or right after one, ends the walk.
    for (QTextBlock b = doc.lastBlock(); b.isValid() && b.previous().isValid() && b.text().isEmpty(); b = b.previous()) {
        if (QTextCursor(b).currentTable())
            break;
        if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            breaking = b;
        if (QTextCursor(b.previous()).currentTable())
            break;
    }
    if (!breaking.isValid())
        return;
    QTextCursor c(&doc);
    const QTextBlock prev = breaking.previous();
    if (QTextCursor(prev).currentTable()) {
        // A table needs a paragraph after it: that one stays, without its break.
        c.setPosition(breaking.position());
        QTextBlockFormat f = breaking.blockFormat();
        f.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        c.setBlockFormat(f);
        c.setPosition(breaking.position() + breaking.length() - 1);
    } else {
        // With no table before it, everything from the end of the previous paragraph to the
        // document end goes: the page-breaking paragraph and every empty one after it. Example:
        // text, an empty paragraph with a break, another empty one; both empty paragraphs are
        // removed.
        c.setPosition(prev.position() + prev.length() - 1);
    }
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.removeSelectedText();
}

}  // namespace

std::unique_ptr<QTextDocument> cloneDocument(const QTextDocument& doc)
{
    // Besides the clone, the copy gets the default font and page setup of `doc`, and restoreImages
    // gives its pictures resources.
    std::unique_ptr<QTextDocument> copy(doc.clone());
    copy->setParent(nullptr);
    copy->setDefaultFont(doc.defaultFont());
    PageSetup::of(doc).applyTo(*copy);
    restoreImages(*copy);
    return copy;
}

TemplateMerge::TemplateMerge() : template_(std::make_unique<QTextDocument>()) {}
TemplateMerge::~TemplateMerge() = default;

bool TemplateMerge::loadFile(const QString& path, QString* message)
{
    QByteArray rtf;
    if (!readRtfFile(path, &rtf, message)) {
        // A failed read leaves an empty template rather than the old one, and no warning.
        template_ = std::make_unique<QTextDocument>();
        warning_.clear();
        return false;
    }
    return loadRtf(rtf, path, message);
}

bool TemplateMerge::loadRtf(const QByteArray& rtf, const QString& sourceName, QString* message)
{
    auto doc = std::make_unique<QTextDocument>();
    // Built aside: on a failed read an empty document replaces the template, on success this one
    // does.
    applyEditorDefaults(*doc);
    QString why;
    QStringList dropped;
    warning_.clear();
    if (!readRtf(rtf, *doc, &why, &dropped)) {
        template_ = std::make_unique<QTextDocument>();
        if (message)
            *message = QStringLiteral("\"%1\" okunamadı: %2").arg(QDir::toNativeSeparators(sourceName), why);
        return false;
    }
    template_ = std::move(doc);
    if (!dropped.isEmpty())
        warning_ = QStringLiteral("\"%1\" şablonundaki şunlar belgeye alınmadı: %2.")
                       .arg(QDir::toNativeSeparators(sourceName), dropped.join(QStringLiteral("; ")));
    return true;
}

void TemplateMerge::setTemplate(std::unique_ptr<QTextDocument> doc)
{
    warning_.clear();
    // A null document becomes an empty one, so templateDocument() always has a document to return.
    template_ = doc ? std::move(doc) : std::make_unique<QTextDocument>();
}

QTextDocument& TemplateMerge::merge(const ResolveField& resolve, const std::vector<RepeatGroup>& groups)
{
    // The template is cloned, so merging never edits it and the same template can be merged again.
    result_ = cloneDocument(*template_);
    // Undo is off during the merge so the many edits are not recorded; once it is back on, the
    // result starts with no undo history and unmodified.
    result_->setUndoRedoEnabled(false);
    Merger m(*result_, resolve, groups);
    // end sits at the document end and moves with the inserted text, bounding the whole merge.
    QTextCursor end(result_.get());
    end.movePosition(QTextCursor::End);
    m.range(0, end, 0);
    dropTrailingEmptyPage(*result_);
    result_->setUndoRedoEnabled(true);
    result_->setModified(false);
    return *result_;
}

void insertMergeField(QTextCursor& cursor, const QString& name, const QString& display)
{
    QTextCharFormat f = cursor.charFormat();
    // A name with a blank is quoted in the instruction: "a b" gives MERGEFIELD "a b".
    f.setProperty(FieldInstruction, QStringLiteral("MERGEFIELD ") +
                                        (name.contains(QLatin1Char(' ')) ? QLatin1Char('"') + name + QLatin1Char('"') : name));
    f.setProperty(FieldName, name);
    // A fresh id keeps fieldsIn from gluing two adjacent fields into one.
    f.setProperty(FieldId, nextFieldId());
    cursor.insertText(display.isEmpty() ? QStringLiteral("«") + name + QStringLiteral("»") : display, f);
    // Text typed after the field continues in plain format, outside the field.
    cursor.setCharFormat(plainFormat(f));
}

QStringList mergeFieldNames(const QTextDocument& doc)
{
    QStringList names;
    // The scan covers the whole text, so group marks are listed too.
    for (const FieldSpot& f : fieldsIn(doc, 0, doc.characterCount()))
        names << f.name;
    return names;
}

}  // namespace icra::documents
