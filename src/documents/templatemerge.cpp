#include "documents/templatemerge.h"

#include "documents/pagesetup.h"
#include "documents/rtfreader.h"
#include "documents/textproperties.h"

#include <QFile>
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

const QString StartPrefix = QStringLiteral("TableStart:");
const QString EndPrefix = QStringLiteral("TableEnd:");

struct FieldSpot {
    int pos = -1;
    int length = 0;
    QString name;
    QTextCharFormat format;
    bool valid() const { return pos >= 0; }
};

// The first merge field at or after `from` and before `to`.
FieldSpot nextField(const QTextDocument& doc, int from, int to)
{
    for (QTextBlock b = doc.findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() + f.length() <= from || f.position() >= to)
                continue;
            const QTextCharFormat cf = f.charFormat();
            if (!cf.hasProperty(FieldName) || f.position() < from)
                continue;
            FieldSpot s;
            s.pos = f.position();
            s.length = f.length();
            s.name = cf.property(FieldName).toString();
            s.format = cf;
            const int id = cf.property(FieldId).toInt();
            // The same field may span fragments of different formats.
            auto next = it;
            for (++next; !next.atEnd(); ++next) {
                const QTextCharFormat nf = next.fragment().charFormat();
                if (!nf.hasProperty(FieldName) || nf.property(FieldId).toInt() != id)
                    break;
                s.length += next.fragment().length();
            }
            return s;
        }
    }
    return {};
}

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
    t.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = t.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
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
    // the text); returns where merged text ends.
    void range(int from, const QTextCursor& end, int depth)
    {
        int pos = from;
        while (true) {
            const FieldSpot f = nextField(doc_, pos, end.position());
            if (!f.valid())
                return;
            if (f.name.startsWith(StartPrefix) && depth < 8) {
                pos = group(f, end, depth);
                continue;
            }
            if (f.name.startsWith(StartPrefix) || f.name.startsWith(EndPrefix)) {
                // a group mark without its partner marks nothing
                removeSpan(doc_, f.pos, f.length);
                pos = f.pos;
                continue;
            }
            QTextCursor c(&doc_);
            c.setPosition(f.pos);
            c.setPosition(f.pos + f.length, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            insertFieldText(c, resolve_ ? resolve_(f.name) : QString(), plainFormat(f.format));
            pos = c.position();
        }
    }

private:
    const RepeatGroup* find(const QString& name) const
    {
        for (const RepeatGroup& g : groups_)
            if (g.name == name)
                return &g;
        return nullptr;
    }

    // The matching end mark of a group start (nested groups of the same
    // name pair up inside out).
    FieldSpot matchingEnd(const FieldSpot& start, int to) const
    {
        const QString name = start.name.mid(StartPrefix.size());
        int level = 0;
        int pos = start.pos + start.length;
        while (true) {
            const FieldSpot f = nextField(doc_, pos, to);
            if (!f.valid())
                return {};
            if (f.name == StartPrefix + name)
                ++level;
            else if (f.name == EndPrefix + name && level-- == 0)
                return f;
            pos = f.pos + f.length;
        }
    }

    int group(const FieldSpot& start, const QTextCursor& outerEnd, int depth)
    {
        const FieldSpot end = matchingEnd(start, outerEnd.position());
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
        if (ta && ta == tb && ta->cellAt(start.pos).row() <= ta->cellAt(end.pos).row())
            return rows(ta, start, end, g, depth);
        return region(start, end, g, depth);
    }

    int region(const FieldSpot& start, const FieldSpot& end, const RepeatGroup* g, int depth)
    {
        removeSpan(doc_, end.pos, end.length);
        removeSpan(doc_, start.pos, start.length);
        const int from = start.pos;
        const int to = end.pos - start.length;
        QTextCursor sel(&doc_);
        sel.setPosition(from);
        sel.setPosition(to, QTextCursor::KeepAnchor);
        const QTextDocumentFragment body = sel.selection();
        sel.removeSelectedText();
        int at = from;
        int count = 0;
        while (g && g->before && g->before() && count < MaxRepetitions) {
            QTextCursor ins(&doc_);
            ins.setPosition(at);
            ins.insertFragment(body);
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
        const int first = t->cellAt(start.pos).row();
        const int last = t->cellAt(end.pos).row();
        removeSpan(doc_, end.pos, end.length);
        removeSpan(doc_, start.pos, start.length);
        const int n = last - first + 1;
        const int cols = t->columns();
        // The template rows, cell by cell.
        std::vector<QTextDocumentFragment> cells;
        for (int r = first; r <= last; ++r)
            for (int c = 0; c < cols; ++c) {
                const QTextTableCell cell = t->cellAt(r, c);
                QTextCursor s = cell.firstCursorPosition();
                s.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                cells.push_back(s.selection());
            }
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
            QTextCursor stop = t->cellAt(insertAt + n - 1, cols - 1).lastCursorPosition();
            range(from, stop, depth + 1);
            insertAt += n;
            ++count;
            if (g->after)
                g->after();
        }
        // The template rows go; a table left without rows goes with them.
        QTextCursor after = t->cellAt(first, 0).firstCursorPosition();
        const int resume = after.position();
        t->removeRows(first, n);
        return qMin(resume, doc_.characterCount() - 1);
    }

    static constexpr int MaxRepetitions = 1000000;

    QTextDocument& doc_;
    const ResolveField& resolve_;
    const std::vector<RepeatGroup>& groups_;
};

void restoreImages(QTextDocument& doc)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QTextImageFormat img = f.toImageFormat();
            const QUrl url(img.name());
            if (!doc.resource(QTextDocument::ImageResource, url).isNull())
                continue;
            QImage image;
            if (image.loadFromData(img.property(ImageData).toByteArray()))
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
        c.setPosition(prev.position() + prev.length() - 1);
    }
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.removeSelectedText();
}

}  // namespace

std::unique_ptr<QTextDocument> cloneDocument(const QTextDocument& doc)
{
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
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        template_ = std::make_unique<QTextDocument>();
        if (message)
            *message = QStringLiteral("\"%1\" dosyası açılamadı: %2").arg(QDir::toNativeSeparators(path), f.errorString());
        return false;
    }
    return loadRtf(f.readAll(), path, message);
}

bool TemplateMerge::loadRtf(const QByteArray& rtf, const QString& sourceName, QString* message)
{
    auto doc = std::make_unique<QTextDocument>();
    applyEditorDefaults(*doc);
    QString why;
    if (!readRtf(rtf, *doc, &why)) {
        template_ = std::make_unique<QTextDocument>();
        if (message)
            *message = QStringLiteral("\"%1\" okunamadı: %2").arg(QDir::toNativeSeparators(sourceName), why);
        return false;
    }
    template_ = std::move(doc);
    return true;
}

void TemplateMerge::setTemplate(std::unique_ptr<QTextDocument> doc)
{
    template_ = doc ? std::move(doc) : std::make_unique<QTextDocument>();
}

QTextDocument& TemplateMerge::merge(const ResolveField& resolve, const std::vector<RepeatGroup>& groups)
{
    result_ = cloneDocument(*template_);
    result_->setUndoRedoEnabled(false);
    Merger m(*result_, resolve, groups);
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
    f.setProperty(FieldInstruction, QStringLiteral("MERGEFIELD ") +
                                        (name.contains(QLatin1Char(' ')) ? QLatin1Char('"') + name + QLatin1Char('"') : name));
    f.setProperty(FieldName, name);
    f.setProperty(FieldId, nextFieldId());
    cursor.insertText(display.isEmpty() ? QStringLiteral("«") + name + QStringLiteral("»") : display, f);
    cursor.setCharFormat(plainFormat(f));
}

QStringList mergeFieldNames(const QTextDocument& doc)
{
    QStringList names;
    int pos = 0;
    while (true) {
        const FieldSpot f = nextField(doc, pos, doc.characterCount());
        if (!f.valid())
            return names;
        names << f.name;
        pos = f.pos + f.length;
    }
}

}  // namespace icra::documents
