#include "documents/rtfwriter.h"

#include "documents/codepage.h"
#include "documents/imagelimits.h"
#include "documents/pagesetup.h"
#include "documents/textproperties.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

namespace icra::documents {

namespace {

// Body and tables only grow, so each document needs a fresh Writer, as writeRtf() makes one per
// call.
class Writer {
public:
    explicit Writer(const QTextDocument& doc) : doc_(doc) {}
    QByteArray write();

private:
    void frame(const QTextFrame* frame, bool inTable, bool lastInDocument);
    void table(const QTextTable* t);
    void block(const QTextBlock& b, bool inTable);
    void runs(const QTextBlock& b);
    void charProps(const QTextCharFormat& f);
    void escaped(const QString& s);
    void image(const QTextImageFormat& f);
    int font(const QString& family);
    int color(const QColor& c);

    const QTextDocument& doc_;
    // The RTF body collected by the walk; write() places it after the tables that the walk fills.
    QByteArray body_;
    // Font table in first-use order; an entry's index is its \fN number, and write() takes index 0
    // for the document's default font.
    QStringList fonts_;
    // Colour table without the automatic entry, so entry i here is written as \cf(i+1).
    QList<QColor> colors_;
};

// Looks the family up case-sensitively and appends it when new, so each name gets exactly one
// number; an empty family is filed under Arial and shares Arial's index.
int Writer::font(const QString& family)
{
    const QString name = family.isEmpty() ? QStringLiteral("Arial") : family;
    int i = int(fonts_.indexOf(name));
    if (i < 0) {
        fonts_.append(name);
        i = int(fonts_.size()) - 1;
    }
    return i;
}

// Returns a 1-based index because the written colour table opens with an empty automatic entry at
// 0. Colours are compared by rgb(), which ignores alpha, so colours differing only in transparency
// share the entry of the first one seen.
int Writer::color(const QColor& c)
{
    const QColor rgb = c.toRgb();
    for (int i = 0; i < colors_.size(); ++i)
        if (colors_[i].rgb() == rgb.rgb())
            return i + 1;
    colors_.append(rgb);
    return int(colors_.size());
}

void Writer::escaped(const QString& s)
{
    for (const QChar ch : s) {
        const char16_t u = ch.unicode();
        // The three RTF special characters are escaped with a backslash; tab and the line
        // characters are matched before the generic test below 0x20, which drops every other
        // control character.
        if (u == '\\' || u == '{' || u == '}') {
            body_ += '\\';
            body_ += char(u);
        } else if (u == '\t') {
            body_ += "\\tab ";
        } else if (u == QChar::LineSeparator || u == '\n' || u == '\r') {
            // CR, LF and the line separator each give one \line, so a CR LF pair yields two
            // breaks; paragraphs are separated by \par in frame(), not here.
            body_ += "\\line ";
        } else if (u == 0x00A0) {
            body_ += "\\~";
        } else if (u == QChar::ObjectReplacementCharacter || u == QChar::ParagraphSeparator) {
            // pictures are written on their own; nothing else hides here
        } else if (u < 0x20) {
            // control characters have no place in the text
        } else if (u < 0x80) {
            body_ += char(u);
        } else {
            body_ += "\\u" + QByteArray::number(u > 32767 ? int(u) - 65536 : int(u));
            const auto b = encode1254(ch);
            if (b)
                body_ += "\\'" + QByteArray::number(*b, 16).rightJustified(2, '0');
            else
                body_ += '?';
        }
    }
}

// Writes the complete character format of a run each time, because every run is its own group
// after \pard\plain and inherits nothing. The first font family of the format wins, otherwise the
// document's default family.
void Writer::charProps(const QTextCharFormat& f)
{
    const QStringList families = f.fontFamilies().toStringList();
    const QString family = !families.isEmpty() ? families.first() : doc_.defaultFont().family();
    body_ += "\\f" + QByteArray::number(font(family));
    double pt = f.fontPointSize();
    if (pt <= 0)
        pt = doc_.defaultFont().pointSizeF() > 0 ? doc_.defaultFont().pointSizeF() : 11;
    // RTF sizes are half-points: 10.5 pt gives \fs21. A format without its own size takes the
    // document default, or 11 pt when that is not positive either.
    body_ += "\\fs" + QByteArray::number(qRound(pt * 2));
    // Any weight from DemiBold up is written as bold.
    if (f.fontWeight() >= QFont::DemiBold)
        body_ += "\\b";
    if (f.fontItalic())
        body_ += "\\i";
    if (f.fontUnderline())
        body_ += "\\ul";
    if (f.fontStrikeOut())
        body_ += "\\strike";
    // Colour is written only when the run sets a foreground brush, so runs in the default text
    // colour add nothing to the colour table.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        body_ += "\\cf" + QByteArray::number(color(f.foreground().color()));
    // The space ends the last control word so the following text is not read as part of it.
    body_ += ' ';
}

// Writes a picture group from the bytes kept in the ImageData property, or, when there are none,
// from the document's image resource re-encoded as PNG; a picture with neither, or whose size
// cannot be read, is skipped without a trace.
void Writer::image(const QTextImageFormat& f)
{
    QByteArray data = f.property(ImageData).toByteArray();
    QString kind = f.property(ImageKind).toString();
    QImage img;
    if (data.isEmpty()) {
        const QVariant res = doc_.resource(QTextDocument::ImageResource, QUrl(f.name()));
        img = res.value<QImage>();
        if (img.isNull())
            return;
        QBuffer buf(&data);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        kind = QStringLiteral("png");
    }
    // The size from the picture's header: the writer never decodes it.
    const QSize pixels = img.isNull() ? imagePixelSize(data) : img.size();
    if (!pixels.isValid())
        return;
    // Display size in twips: the format's width and height when set, otherwise 15 twips per pixel
    // (1440 per inch over 96 pixels), so a 200-pixel-wide image gives \picwgoal3000.
    const int w = f.width() > 0 ? pxToTwips(f.width()) : pixels.width() * 15;
    const int h = f.height() > 0 ? pxToTwips(f.height()) : pixels.height() * 15;
    body_ += "{\\pict";
    // Any kind other than "jpeg" is labelled PNG.
    body_ += kind == QLatin1String("jpeg") ? "\\jpegblip" : "\\pngblip";
    body_ += "\\picw" + QByteArray::number(pixels.width()) + "\\pich" + QByteArray::number(pixels.height());
    body_ += "\\picwgoal" + QByteArray::number(w) + "\\pichgoal" + QByteArray::number(h) + "\n";
    const QByteArray hex = data.toHex();
    // The hex dump is split into lines of 128 characters, 64 bytes each.
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        body_ += hex.mid(i, 128);
        body_ += '\n';
    }
    body_ += '}';
}

// Writes a block's fragments as groups and wraps field fragments in \field groups. Adjacent
// fragments with the same FieldId form one field: the instruction comes from the first of them and
// all their text goes into \fldrslt. A field fragment without an id opens a field marked -1, which
// no fragment id matches, so each such fragment becomes a field of its own.
void Writer::runs(const QTextBlock& b)
{
    int openField = 0;  // FieldId of the field being written, 0 when none
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (!frag.isValid())
            continue;
        const QTextCharFormat f = frag.charFormat();
        const int id = f.hasProperty(FieldInstruction) ? f.property(FieldId).toInt() : 0;
        const bool isField = f.hasProperty(FieldInstruction);
        if (openField && (!isField || id != openField)) {
            // Closes the \fldrslt group and then the \field group.
            body_ += "}}";
            openField = 0;
        }
        if (isField && !openField) {
            body_ += "{\\field{\\*\\fldinst {";
            // The instruction is padded with a space on both sides inside \fldinst.
            escaped(QLatin1Char(' ') + f.property(FieldInstruction).toString() + QLatin1Char(' '));
            body_ += "}}{\\fldrslt ";
            openField = id ? id : -1;
        }
        // A picture gets no run group; inside a field it lands in the open \fldrslt.
        if (f.isImageFormat()) {
            image(f.toImageFormat());
            continue;
        }
        body_ += '{';
        charProps(f);
        escaped(frag.text());
        body_ += '}';
    }
    if (openField)
        body_ += "}}";
}

// Writes one paragraph's properties and runs but no terminator: frame() adds \par between
// paragraphs, table() \par or \cell. \pard\plain resets every paragraph and character property, so
// nothing carries over from the paragraph before.
void Writer::block(const QTextBlock& b, bool inTable)
{
    const QTextBlockFormat f = b.blockFormat();
    body_ += "\\pard\\plain ";
    if (inTable)
        body_ += "\\intbl";
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    // Tested in this order, the first matching flag decides; left is written when none of the
    // three is set.
    if (a & Qt::AlignHCenter)
        body_ += "\\qc";
    else if (a & Qt::AlignJustify)
        body_ += "\\qj";
    else if (a & Qt::AlignRight)
        body_ += "\\qr";
    else
        body_ += "\\ql";
    // Indents and spacing are written only when non-zero, converted from pixels by pxToTwips.
    if (f.leftMargin() != 0)
        body_ += "\\li" + QByteArray::number(pxToTwips(f.leftMargin()));
    if (f.rightMargin() != 0)
        body_ += "\\ri" + QByteArray::number(pxToTwips(f.rightMargin()));
    if (f.textIndent() != 0)
        body_ += "\\fi" + QByteArray::number(pxToTwips(f.textIndent()));
    if (f.topMargin() != 0)
        body_ += "\\sb" + QByteArray::number(pxToTwips(f.topMargin()));
    if (f.bottomMargin() != 0)
        body_ += "\\sa" + QByteArray::number(pxToTwips(f.bottomMargin()));
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        body_ += "\\pagebb";
    if (f.boolProperty(KeepWithNext))
        body_ += "\\keepn";
    // Each tab stop writes its kind before its \tx position; a left tab has no kind word.
    for (const QTextOption::Tab& t : f.tabPositions()) {
        if (t.type == QTextOption::RightTab)
            body_ += "\\tqr";
        else if (t.type == QTextOption::CenterTab)
            body_ += "\\tqc";
        else if (t.type == QTextOption::DelimiterTab)
            body_ += "\\tqdec";
        body_ += "\\tx" + QByteArray::number(pxToTwips(t.position));
    }
    body_ += ' ';
    runs(b);
}

// Writes every row of `t` with its own \trowd row definition before its cells, repeating the
// borders and edges each time. Cell edges are cumulative right edges: with 9000 usable twips and
// three unconstrained columns they are 3000, 6000 and 9000.
void Writer::table(const QTextTable* t)
{
    const QTextTableFormat tf = t->format();
    const bool borders = tf.border() > 0 && tf.borderStyle() != QTextFrameFormat::BorderStyle_None;
    const QList<QTextLength> widths = tf.columnWidthConstraints();
    const int cols = t->columns();
    // Column widths: fixed ones as given, the rest share what the page leaves.
    const PageSetup page = PageSetup::of(doc_);
    // The width between the margins, taking the longer paper side in landscape, and never less
    // than 1440.
    const int usable = qMax(1440, (page.landscape ? qMax(page.paperWidth, page.paperHeight) : page.paperWidth)
                                      - page.marginLeft - page.marginRight);
    QList<int> edges;
    int x = 0;
    for (int c = 0; c < cols; ++c) {
        // Columns with a variable constraint, or beyond the constraint list, get an equal share of
        // the usable width.
        int w = usable / qMax(1, cols);
        if (c < widths.size()) {
            const QTextLength& l = widths[c];
            if (l.type() == QTextLength::FixedLength)
                w = pxToTwips(l.rawValue());
            else if (l.type() == QTextLength::PercentageLength)
                w = int(usable * l.rawValue() / 100.0);
        }
        // Each column is at least one twip wide, so the edges strictly increase.
        x += qMax(1, w);
        edges.append(x);
    }
    const int gap = pxToTwips(tf.cellPadding());
    for (int r = 0; r < t->rows(); ++r) {
        body_ += "\\trowd\\trgaph" + QByteArray::number(gap) + "\\trleft0";
        if (r < tf.headerRowCount())
            body_ += "\\trhdr";
        for (int c = 0; c < cols; ++c) {
            if (borders)
                body_ += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
            body_ += "\\cellx" + QByteArray::number(edges[c]);
        }
        body_ += '\n';
        for (int c = 0; c < cols; ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            // Cells covered by a span are written as empty cells so every row keeps `cols` cells;
            // the span itself is not merged in the output.
            if (cell.row() != r || cell.column() != c) {
                // covered by a spanning cell: an empty cell keeps the grid
                body_ += "\\pard\\plain \\intbl\\cell\n";
                continue;
            }
            bool first = true;
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                // Paragraphs of a cell are separated by \par; the last one is closed by \cell
                // instead.
                auto writeBlock = [&](const QTextBlock& b) {
                    if (!first)
                        body_ += "\\par\n";
                    first = false;
                    block(b, true);
                };
                if (const QTextFrame* inner = it.currentFrame()) {
                    // A table inside a cell is written as its paragraphs.
                    for (QTextBlock b = inner->firstCursorPosition().block();
                         b.isValid() && b.position() < inner->lastPosition(); b = b.next())
                        writeBlock(b);
                } else {
                    writeBlock(it.currentBlock());
                }
            }
            // An empty cell still needs a paragraph in the table before its \cell.
            if (first)
                body_ += "\\pard\\plain \\intbl";
            body_ += "\\cell\n";
        }
        body_ += "\\row\n";
    }
}

// Walks the direct children of a frame in order; the iterator steps over a child frame's content,
// which table() or the recursive call writes instead. A nested frame that is not a table is never
// treated as the end of the document and is followed by a \par.
void Writer::frame(const QTextFrame* f, bool inTable, bool lastInDocument)
{
    bool first = true;
    for (auto it = f->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* t = qobject_cast<QTextTable*>(child)) {
                table(t);
            } else {
                frame(child, inTable, false);
                body_ += "\\par\n";
            }
            first = true;
            continue;
        }
        const QTextBlock b = it.currentBlock();
        (void)first;
        block(b, inTable);
        auto next = it;
        ++next;
        // Every paragraph ends with \par except the last one of the root frame, so the output has
        // no extra empty paragraph after it.
        if (!(next.atEnd() && lastInDocument))
            body_ += "\\par\n";
        first = false;
    }
}

// Builds the body first, since that fills the font and colour tables, then assembles the header
// around it.
QByteArray Writer::write()
{
    // Font 0 is the document's default font.
    font(doc_.defaultFont().family());
    frame(doc_.rootFrame(), false, true);

    const PageSetup p = PageSetup::of(doc_);
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1254\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < fonts_.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset162 ";
        // escaped() appends to body_, so the body is set aside and restored around the escaping of
        // each font name.
        const QByteArray keep = body_;
        body_.clear();
        escaped(fonts_[i]);
        out += body_;
        body_ = keep;
        out += ";}";
    }
    // The leading ';' is the automatic colour at index 0, which is why color() counts from 1.
    out += "}\n{\\colortbl;";
    for (const QColor& c : std::as_const(colors_))
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
               QByteArray::number(c.blue()) + ';';
    out += "}\n";
    out += "\\paperw" + QByteArray::number(p.paperWidth) + "\\paperh" + QByteArray::number(p.paperHeight) +
           "\\margl" + QByteArray::number(p.marginLeft) + "\\margr" + QByteArray::number(p.marginRight) +
           "\\margt" + QByteArray::number(p.marginTop) + "\\margb" + QByteArray::number(p.marginBottom) +
           "\\headery" + QByteArray::number(p.header) + "\\footery" + QByteArray::number(p.footer);
    // Landscape is marked both for the document and, after \sectd, for the section.
    if (p.landscape)
        out += "\\landscape";
    out += "\\sectd";
    if (p.landscape)
        out += "\\lndscpsxn";
    out += '\n';
    out += body_;
    out += "}\n";
    return out;
}

}  // namespace

QByteArray writeRtf(const QTextDocument& doc)
{
    // A fresh Writer per call, so fonts and colours never carry over between documents.
    return Writer(doc).write();
}

}  // namespace icra::documents
