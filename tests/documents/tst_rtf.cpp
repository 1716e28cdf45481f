// Reading RTF into a document and writing it back: text (Turkish letters
// both ways), formats, tables, page setup, fields and pictures survive, and
// samples saved by LibreOffice Writer read as they look there.

#include "documents/codepage.h"
#include "documents/documentoutput.h"
#include "documents/imagelimits.h"
#include "documents/pagesetup.h"
#include "documents/rtfreader.h"
#include "documents/rtfwriter.h"
#include "documents/templatemerge.h"
#include "documents/textproperties.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace icra::documents;

namespace {

// Checks readRtf and writeRtf on inline RTF strings and on LibreOffice samples from ICRA_FIXTURES.
// The areas covered are code pages, character and paragraph formats, page setup, tables, pictures,
// fields, refusal of malformed input, removal of active content, picture budgets and loading from
// disk through TemplateMerge. Most tests read into a QTextDocument, inspect it with the helpers in
// the anonymous namespace, write it with writeRtf, read that output again and expect the same
// result. roundTrip also expects a second write to produce identical bytes. A sample that cannot
// be opened aborts the whole run through qFatal instead of failing one test.
QByteArray fixture(const QString& name)
{
    QFile f(QStringLiteral(ICRA_FIXTURES "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

// Field names in document order.
QStringList fieldNames(const QTextDocument& doc)
{
    // Fragments of one field share a FieldId. A name is added only when the id differs from the
    // one last added, so a field whose result is split into several fragments, such as a bold
    // «dosyano», is listed once. The comparison starts from 0.
    QStringList names;
    int last = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.hasProperty(FieldName) && f.property(FieldId).toInt() != last) {
                names << f.property(FieldName).toString();
                last = f.property(FieldId).toInt();
            }
        }
    return names;
}

// Only direct children of the root frame are scanned, so tables nested inside cells are not
// counted.
QList<QTextTable*> tables(QTextDocument& doc)
{
    QList<QTextTable*> list;
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            list << t;
    return list;
}

// The text runs from the cell's first cursor position to its last. selectedText returns paragraph
// breaks inside the cell as U+2029.
QString cellText(QTextTable* t, int r, int c)
{
    QTextCursor a = t->cellAt(r, c).firstCursorPosition();
    a.setPosition(t->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return a.selectedText();
}

// A cursor's charFormat is the format of the character before its position. Moving to
// selectionStart + 1 therefore gives the format of the first found character. When the text is
// missing, an empty format is returned.
QTextCharFormat formatAt(const QTextDocument& doc, const QString& text)
{
    QTextCursor c = doc.find(text);
    if (c.isNull())
        return {};
    QTextCursor at(c.document());
    at.setPosition(c.selectionStart() + 1);
    return at.charFormat();
}

QByteArray png()
{
    // A tiny 4×3 red PNG serves as a picture well under every bound.
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray data;
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return data;
}

// A one-bit picture: large in pixels, small in bytes.
QByteArray monoPng(int width, int height)
{
    // A one-bit picture filled with 0 compresses to a few bytes. Its header can still claim large
    // dimensions, which pictureBounds uses to reach the pixel bounds cheaply.
    QImage img(width, height, QImage::Format_Mono);
    img.fill(0);
    QByteArray data;
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return data;
}

QByteArray pict(const QByteArray& data)
{
    // The bytes are hex-encoded inside a \pict\pngblip group, which is how RTF carries pictures
    // that are not binary.
    return "{\\pict\\pngblip " + data.toHex() + "}";
}

// Only image fragments whose resource decodes to a non-null QImage are counted. The text mark that
// replaces a refused picture does not count.
int imageCount(const QTextDocument& doc)
{
    int n = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()
                && !doc.resource(QTextDocument::ImageResource, QUrl(it.fragment().charFormat().toImageFormat().name()))
                        .value<QImage>()
                        .isNull())
                ++n;
    return n;
}

}  // namespace

class TstRtf : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void formats();
    void pageSetupBothWays();
    void tableBothWays();
    void pictureBothWays();
    void writerEncodesTurkish();
    void refused_data();
    void refused();
    void codePages_data();
    void codePages();
    void activeContentDropped();
    void pictureBounds();
    void filesFromDisk();
    void signatureKeptWithItsParagraph();
};

// "\\keepn" is read, written back, and keeps the closing sentence and the
// signature lines on one page when the page would end between them.
void TstRtf::signatureKeptWithItsParagraph()
{
    // Forty filler paragraphs push the closing sentence toward the page end. "Talep ederim." and
    // "Alacakli vekili" carry \keepn and "(imza)" does not, so writeRtf must emit exactly two
    // \keepn.
    QString body;
    for (int i = 0; i < 40; ++i)
        body += QStringLiteral("\\pard\\plain \\f0\\fs22 Dolgu paragraf %1\\par\n").arg(i);
    body += QStringLiteral("\\pard\\plain \\keepn\\qj\\f0\\fs22 Talep ederim.\\par\n"
                           "\\pard\\plain \\keepn\\qr\\f0\\fs22 Alacakli vekili\\par\n"
                           "\\pard\\plain \\qr\\f0\\fs22 (imza)\\par\n");
    const QByteArray rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n%1}").arg(body).toLatin1();
    QTextDocument doc;
    QVERIFY(icra::documents::readRtf(rtf, doc));
    QTextBlock sentence = doc.findBlock(doc.toPlainText().indexOf(QStringLiteral("Talep ederim.")));
    QVERIFY(sentence.blockFormat().boolProperty(icra::documents::KeepWithNext));
    QVERIFY(!doc.lastBlock().blockFormat().boolProperty(icra::documents::KeepWithNext));
    QCOMPARE(icra::documents::writeRtf(doc).count("\\keepn"), 2);

    // A page that ends right after the closing sentence: the three go over together.
    const qreal lineHeight = doc.documentLayout()->blockBoundingRect(doc.begin()).height();
    QVERIFY(lineHeight > 0);
    // Suppose every block is one line as high as the first. Blocks 0 to 39 are fillers, the
    // sentence is block 40, "Alacakli vekili" is 41 and "(imza)" is 42. With a page 41.5 lines
    // high, tops at 40 and 41 lines fall on page 0 and the top at 42 falls on page 1. The group is
    // therefore split before KeepBlocksWithNext, and afterwards all three move to page 1 while
    // filler 39 stays on page 0.
    doc.setPageSize(QSizeF(600, lineHeight * 41.5));
    auto pageOf = [&](const QTextBlock& b) {
        // A block's page is its top divided by the page height, truncated.
        return int(doc.documentLayout()->blockBoundingRect(b).top() / doc.pageSize().height());
    };
    sentence = doc.findBlock(doc.toPlainText().indexOf(QStringLiteral("Talep ederim.")));
    QVERIFY(pageOf(sentence) != pageOf(doc.lastBlock()));
    icra::documents::KeepBlocksWithNext(doc);
    sentence = doc.findBlock(doc.toPlainText().indexOf(QStringLiteral("Talep ederim.")));
    QCOMPARE(pageOf(sentence), pageOf(doc.lastBlock()));
    QCOMPARE(pageOf(sentence), 1);
    QCOMPARE(pageOf(sentence.previous()), 0);
}

void TstRtf::roundTrip_data()
{
    // An empty text skips the text check, which is used for the LibreOffice samples. The fields
    // and table count are always compared.
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");     // plain text the document must show
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("tableCount");

    QTest::newRow("cp1254 escapes") << QByteArray("{\\rtf1\\ansi\\ansicpg1254\\deff0{\\fonttbl{\\f0 Arial;}}"
                                                  "\\'c7\\'f6\\'fc\\'fe\\'f0\\'fd \\'dd\\'de\\'d0\\'dc\\'d6\\'e7}")
                                    << QStringLiteral("Çöüşğı İŞĞÜÖç") << QStringList() << 0;
    // \fcharset162 makes font f0 read its bytes as Turkish. f1, with charset 0, falls back to
    // \ansicpg1252, so the same \'dd byte gives a different letter there.
    QTest::newRow("charset 162 font") << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset162 Times;}"
                                                    "{\\f1\\fcharset0 Arial;}}\\f0 \\'dd\\'fe \\f1 \\'dd}")
                                      << QStringLiteral("İş Ý") << QStringList() << 0;
    QTest::newRow("unicode with uc") << QByteArray("{\\rtf1\\ansi\\uc1 \\u304?stanbul \\uc2\\u351\\'fe\\'fe x"
                                                   " {\\uc0\\u287 a}\\u-4064?}")
                                     << QStringLiteral("İstanbul ş x ğa") + QChar(0xF020) << QStringList() << 0;
    QTest::newRow("paragraphs and symbols")
        << QByteArray("{\\rtf1 Bir\\par \\pard\\qc Iki\\tab x\\line y\\par\n\\{a\\}\\\\ \\~b}")
        << QStringLiteral("Bir\u2029Iki\tx\u2028y\u2029{a}\\ \u00A0b") << QStringList() << 0;
    // Merge field names have surrounding spaces removed. A quoted name keeps its inner space and
    // its 1254-decoded letter, and the \* MERGEFORMAT switch is not part of the name. A field with
    // an empty result shows «bos». The other fields keep their written result, so the second one
    // shows x.
    QTest::newRow("merge fields")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1254 Say\\'fdn {\\field{\\*\\fldinst { MERGEFIELD dosyano }}{\\fldrslt {\\b \\'abdosyano\\'bb}}}"
                      " ve {\\field{\\*\\fldinst MERGEFIELD \"KLAS\\'d6R ADI\" \\\\* MERGEFORMAT}{\\fldrslt x}}"
                      "{\\field{\\*\\fldinst {MERGEFIELD bos}}{\\fldrslt }}}")
        << QStringLiteral("Sayın «dosyano» ve x«bos»") << QStringList{"dosyano", "KLASÖR ADI", "bos"} << 0;
    // A field that is not a merge field keeps its result as plain text and is not listed by
    // fieldNames.
    QTest::newRow("other field keeps its result")
        << QByteArray("{\\rtf1 Sayfa {\\field{\\*\\fldinst PAGE}{\\fldrslt 3}} son}")
        << QStringLiteral("Sayfa 3 son") << QStringList() << 0;
    // \* destinations, \info, \stylesheet, \header and \v hidden text are all skipped, leaving
    // only the visible words.
    QTest::newRow("unknown destinations skipped")
        << QByteArray("{\\rtf1{\\*\\generator Yazar;}{\\info{\\title Baslik}}{\\stylesheet{\\s0 Normal;}}"
                      "{\\*\\bilinmeyen {gizli} metin}{\\header ust}Gorunen{\\*\\bkmkstart a}{\\v saklı} metin}")
        << QStringLiteral("Gorunen metin") << QStringList() << 0;
    // Each \cellx sets a cell's right edge. A \par inside a cell splits it into two blocks, and
    // the text before and after the row stays outside the table.
    QTest::newRow("table")
        << QByteArray("{\\rtf1 Once\\par\\trowd\\cellx2000\\cellx5000 \\pard\\intbl A1\\cell B1\\cell\\row"
                      "\\trowd\\cellx2000\\cellx5000 \\pard\\intbl A2\\par ikinci\\cell B2\\cell\\row\\pard Sonra}")
        << QStringLiteral("Once\u2029A1\u2029B1\u2029A2\u2029ikinci\u2029B2\u2029Sonra") << QStringList() << 1;
    // A field inside a cell is still recognised. The expected text starts and ends with U+2029
    // because the table sits between two empty blocks.
    QTest::newRow("field in a table cell")
        << QByteArray("{\\rtf1\\trowd\\clbrdrt\\brdrs\\cellx3000 \\intbl {\\field{\\*\\fldinst MERGEFIELD borclu}"
                      "{\\fldrslt \\'abborclu\\'bb}}\\cell\\row\\pard}")
        << QStringLiteral("\u2029«borclu»\u2029") << QStringList{"borclu"} << 1;
    QTest::newRow("LibreOffice: Turkish text and formats") << fixture(QStringLiteral("lo-metin.rtf"))
        << QString() << QStringList() << 0;
    QTest::newRow("LibreOffice: table") << fixture(QStringLiteral("lo-tablo.rtf")) << QString() << QStringList() << 1;
    QTest::newRow("LibreOffice: merge fields") << fixture(QStringLiteral("lo-alanlar.rtf")) << QString()
        << QStringList{"ICRAMUDURLUGUADI", "DOSYANO", "TableStart:Borclu", "BORCLU_AD_ADRES", "TableEnd:Borclu"} << 0;
}

void TstRtf::roundTrip()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    QFETCH(int, tableCount);

    QTextDocument doc;
    QString why;
    QVERIFY2(readRtf(rtf, doc, &why), qPrintable(why));
    if (!text.isEmpty()) {
        QStringList blocks;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            blocks << b.text();
        // Blocks are joined with U+2029 so the result can be compared with expected strings that
        // spell out their paragraph breaks.
        QCOMPARE(blocks.join(QChar(QChar::ParagraphSeparator)), text);
    }
    QCOMPARE(fieldNames(doc), fields);
    QCOMPARE(tables(doc).size(), tableCount);

    // Written and read again: the same text, fields, tables and page; a
    // second writing gives the same bytes.
    const QByteArray once = writeRtf(doc);
    QTextDocument again;
    QVERIFY2(readRtf(once, again, &why), qPrintable(why + QLatin1Char('\n') + QString::fromLatin1(once)));
    // toRawText keeps separators and object characters that toPlainText would convert, so this
    // comparison is stricter.
    QCOMPARE(again.toRawText(), doc.toRawText());
    QCOMPARE(fieldNames(again), fields);
    QCOMPARE(tables(again).size(), tableCount);
    QCOMPARE(PageSetup::of(again), PageSetup::of(doc));
    // Writing a document that was read from our own output must reproduce the same bytes.
    QCOMPARE(writeRtf(again), once);
}

void TstRtf::formats()
{
    QTextDocument doc;
    QVERIFY(readRtf(fixture(QStringLiteral("lo-metin.rtf")), doc));
    QVERIFY(doc.toPlainText().contains(QStringLiteral("Şişli İcra Dairesi")));
    QVERIFY(doc.toPlainText().contains(QStringLiteral("ğüşıöç ĞÜŞİÖÇ")));
    const QTextCharFormat bold = formatAt(doc, QStringLiteral("kalın"));
    QCOMPARE(bold.fontWeight(), int(QFont::Bold));
    QVERIFY(formatAt(doc, QStringLiteral("eğik")).fontItalic());
    QVERIFY(formatAt(doc, QStringLiteral("altı çizili")).fontUnderline());
    QCOMPARE(formatAt(doc, QStringLiteral("kırmızı")).foreground().color(), QColor(Qt::red));
    QCOMPARE(formatAt(doc, QStringLiteral("büyük")).fontPointSize(), 16.0);
    QCOMPARE(doc.find(QStringLiteral("ortada")).block().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);

    // The same after our own writing.
    QTextDocument again;
    QVERIFY(readRtf(writeRtf(doc), again));
    QCOMPARE(formatAt(again, QStringLiteral("kalın")).fontWeight(), int(QFont::Bold));
    QVERIFY(formatAt(again, QStringLiteral("eğik")).fontItalic());
    QVERIFY(formatAt(again, QStringLiteral("altı çizili")).fontUnderline());
    QCOMPARE(formatAt(again, QStringLiteral("kırmızı")).foreground().color(), QColor(Qt::red));
    QCOMPARE(formatAt(again, QStringLiteral("büyük")).fontPointSize(), 16.0);
    // Besides weight, slant, underline, colour and size, the font family list must survive our own
    // writing.
    QCOMPARE(formatAt(again, QStringLiteral("kalın")).fontFamilies().toStringList(),
             formatAt(doc, QStringLiteral("kalın")).fontFamilies().toStringList());
    QCOMPARE(again.find(QStringLiteral("ortada")).block().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);

    // Indents, spacing, tab stops, page break.
    QTextDocument p;
    // \tqr applies to the next \tx only: 5000 becomes a right tab and 7000 stays a left tab. \page
    // puts PageBreak_AlwaysBefore on the following block "c".
    QVERIFY(readRtf("{\\rtf1 a\\par\\pard\\li720\\ri360\\fi-200\\sb120\\sa240\\tqr\\tx5000\\tx7000 b\\page c}", p));
    QTextDocument q;
    QVERIFY(readRtf(writeRtf(p), q));
    for (QTextDocument* d : {&p, &q}) {
        const QTextBlockFormat b = d->findBlockByNumber(1).blockFormat();
        // Values are stored in pixels. Converting them back through pxToTwips must give the exact
        // twips written, in both p and q.
        QCOMPARE(pxToTwips(b.leftMargin()), 720);
        QCOMPARE(pxToTwips(b.rightMargin()), 360);
        QCOMPARE(pxToTwips(b.textIndent()), -200);
        QCOMPARE(pxToTwips(b.topMargin()), 120);
        QCOMPARE(pxToTwips(b.bottomMargin()), 240);
        QCOMPARE(b.tabPositions().size(), 2);
        QCOMPARE(b.tabPositions()[0].type, QTextOption::RightTab);
        QCOMPARE(pxToTwips(b.tabPositions()[1].position), 7000);
        QVERIFY(d->findBlockByNumber(2).blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
        QCOMPARE(d->findBlockByNumber(2).text(), QStringLiteral("c"));
    }
}

void TstRtf::pageSetupBothWays()
{
    QTextDocument doc;
    // All values are in twips. These paper sizes must be recognised as A4 and \landscape as
    // landscape orientation.
    QVERIFY(readRtf("{\\rtf1\\paperw16838\\paperh11906\\margl1000\\margr1100\\margt900\\margb800"
                    "\\headery500\\footery400\\landscape x}", doc));
    PageSetup p = PageSetup::of(doc);
    QCOMPARE(p.paperWidth, 16838);
    QCOMPARE(p.paperHeight, 11906);
    QCOMPARE(p.marginLeft, 1000);
    QCOMPARE(p.marginRight, 1100);
    QCOMPARE(p.marginTop, 900);
    QCOMPARE(p.marginBottom, 800);
    QCOMPARE(p.header, 500);
    QCOMPARE(p.footer, 400);
    QVERIFY(p.landscape);
    QCOMPARE(p.pageLayout().orientation(), QPageLayout::Landscape);
    QCOMPARE(p.pageLayout().pageSize().id(), QPageSize::A4);
    QTextDocument again;
    QVERIFY(readRtf(writeRtf(doc), again));
    QCOMPARE(PageSetup::of(again), p);

    // Without page setup a document has the editor defaults.
    QTextDocument plain;
    QVERIFY(readRtf("{\\rtf1 x}", plain));
    // A document without page-setup keywords compares equal to a default PageSetup, whose width is
    // 11906 and whose left margin is 1880.
    QCOMPARE(PageSetup::of(plain), PageSetup());
    QCOMPARE(PageSetup().paperWidth, 11906);
    QCOMPARE(PageSetup().marginLeft, 1880);
}

void TstRtf::tableBothWays()
{
    QTextDocument doc;
    QVERIFY(readRtf(fixture(QStringLiteral("lo-tablo.rtf")), doc));
    QTextDocument again;
    QVERIFY(readRtf(writeRtf(doc), again));
    for (QTextDocument* d : {&doc, &again}) {
        auto list = tables(*d);
        QCOMPARE(list.size(), 1);
        QTextTable* t = list.first();
        QCOMPARE(t->rows(), 3);
        QCOMPARE(t->columns(), 3);
        QCOMPARE(cellText(t, 0, 0), QStringLiteral("Alacak türü"));
        QCOMPARE(cellText(t, 2, 2), QStringLiteral("1.250,00"));
        // The sample's table must have a border, and its first column must be wider than the
        // second.
        QVERIFY(t->format().border() > 0);
        const auto widths = t->format().columnWidthConstraints();
        QCOMPARE(widths.size(), 3);
        QVERIFY(widths[0].rawValue() > widths[1].rawValue());
    }
}

void TstRtf::pictureBothWays()
{
    const QByteArray data = png();
    // The PNG in \shppict is read. The \wmetafile8 alternative in \nonshppict must leave no trace,
    // so the text matches after a round trip. \picwgoal and \pichgoal give the shown size in
    // twips: 600 wide, 450 high.
    const QByteArray rtf = "{\\rtf1 Logo {\\*\\shppict{\\pict\\pngblip\\picwgoal600\\pichgoal450 " + data.toHex() +
                           "}}{\\nonshppict{\\pict\\wmetafile8 0102}} son}";
    QTextDocument doc;
    QVERIFY(readRtf(rtf, doc));
    // Only the first block is scanned, and that is where the picture sits in this sample.
    auto image = [](const QTextDocument& d) {
        for (auto it = d.begin().begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                return it.fragment().charFormat().toImageFormat();
        return QTextImageFormat();
    };
    QTextImageFormat f = image(doc);
    QVERIFY(f.isValid());
    QCOMPARE(pxToTwips(f.width()), 600);
    // The original PNG bytes are kept in the ImageData property, so writing back embeds exactly
    // the same bytes.
    QCOMPARE(f.property(ImageData).toByteArray(), data);
    QVERIFY(!doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>().isNull());
    QTextDocument again;
    QVERIFY(readRtf(writeRtf(doc), again));
    const QTextImageFormat g = image(again);
    QCOMPARE(g.property(ImageData).toByteArray(), data);
    QCOMPARE(pxToTwips(g.height()), 450);
    QCOMPARE(again.toPlainText(), doc.toPlainText());
}

void TstRtf::writerEncodesTurkish()
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("İĞŞÇÖÜ ığşçöü € \u4e2d"));
    const QByteArray rtf = writeRtf(doc);
    QVERIFY(rtf.contains("\\ansicpg1254"));
    QVERIFY(rtf.contains("\\u304\\'dd"));   // İ with its 1254 byte for older readers
    QVERIFY(rtf.contains("\\u305\\'fd"));   // ı
    QVERIFY(rtf.contains("\\u8364\\'80"));  // €
    QVERIFY(rtf.contains("\\u20013?"));     // not in 1254
    // Every output byte is below 0x80 because all other characters are escaped.
    for (char c : rtf)
        QVERIFY(static_cast<unsigned char>(c) < 0x80);
    QTextDocument again;
    QVERIFY(readRtf(rtf, again));
    QCOMPARE(again.toPlainText(), doc.toPlainText());
}

void TstRtf::refused_data()
{
    QTest::addColumn<QByteArray>("rtf");
    // Each input here must be refused with a non-empty reason, and it must leave the document
    // empty.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not rtf") << QByteArray("Merhaba dünya");
    QTest::newRow("unclosed") << QByteArray("{\\rtf1 metin {\\b kalın}");
    QTest::newRow("extra brace") << QByteArray("{\\rtf1 metin}}");
    QTest::newRow("text after end") << QByteArray("{\\rtf1 metin} fazla");
    // Nesting is 100000 groups deep. It must be refused rather than read.
    QTest::newRow("deep nesting") << QByteArray("{\\rtf1 ") + QByteArray(100000, '{') + QByteArray(100000, '}') + "}";
    // The row has 70 \cellx boundaries.
    QTest::newRow("too many cells") << QByteArray("{\\rtf1\\trowd") + QByteArray("\\cellx100").repeated(70) + "}";
    // \bin announces more binary bytes than the input still holds.
    QTest::newRow("bin past end") << QByteArray("{\\rtf1{\\pict\\pngblip\\bin999999 ab}}");
    // The input ends in the middle of a \' hex escape.
    QTest::newRow("cut escape") << QByteArray("{\\rtf1 \\'f");
}

void TstRtf::refused()
{
    QFETCH(QByteArray, rtf);
    QTextDocument doc;
    // There is earlier content, so the test can show that even a failed read clears the document.
    doc.setPlainText(QStringLiteral("önceki"));
    QString why;
    QVERIFY(!readRtf(rtf, doc, &why));
    QVERIFY(!why.isEmpty());
    QVERIFY(doc.isEmpty());
}

void TstRtf::codePages_data()
{
    QTest::addColumn<QByteArray>("rtf");
    // codePage is the decoder the case needs. When this Qt build cannot provide it, the read must
    // fail and name it instead.
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ansicpg1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}") << 1251
                                 << QStringLiteral("Привет");
    // \mac, \pc and \pca select code pages 10000, 437 and 850.
    QTest::newRow("mac") << QByteArray("{\\rtf1\\mac \\'80\\'8a}") << 10000 << QStringLiteral("Ää");
    QTest::newRow("pc") << QByteArray("{\\rtf1\\pc \\'80\\'9b}") << 437 << QStringLiteral("Ç¢");
    QTest::newRow("pca") << QByteArray("{\\rtf1\\pca \\'80\\'d5}") << 850 << QStringLiteral("Çı");
    QTest::newRow("utf-8") << QByteArray("{\\rtf1\\ansi\\ansicpg65001 \\'e2\\'82\\'ac \\'c5\\'9f}") << 65001
                           << QStringLiteral("€ ş");
    // Under code page 65001, raw bytes above 0x7F are decoded as UTF-8, the same as \' escapes.
    QTest::newRow("raw utf-8 bytes") << QByteArray("{\\rtf1\\ansi\\ansicpg65001 \xc4\x9f\xc3\xbc}") << 65001
                                     << QStringLiteral("ğü");
    // A \fcharset204 font inside a 1254 document decodes its bytes as 1251. The case therefore
    // depends on the 1251 decoder.
    QTest::newRow("fcharset204 in a Turkish document")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1254\\deff0{\\fonttbl{\\f0\\fcharset162 Arial;}{\\f1\\fcharset204 Arial Cyr;}}"
                      "\\'fe {\\f1 \\'c4\\'e0}}")
        << 1251 << QStringLiteral("ş Да");
    QTest::newRow("fcharset161") << QByteArray("{\\rtf1\\ansi\\ansicpg1254{\\fonttbl{\\f1\\fcharset161 Arial Greek;}}{\\f1 \\'e1\\'e2}}")
                                 << 1253 << QStringLiteral("αβ");
    // In code page 932, \'83 is a lead byte and the plain 'e' after it is its trail byte, so the
    // two form one character.
    QTest::newRow("double-byte with an ASCII trail byte") << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'83e\\'82\\'a0}") << 932
                                                          << QStringLiteral("テあ");
    QTest::newRow("a code page nobody has") << QByteArray("{\\rtf1\\ansi\\ansicpg12345 a\\'80}") << 12345 << QString();
    // A \cpg on a font that no text uses does not cause refusal, even when that code page cannot
    // be decoded.
    QTest::newRow("unused code page of a font") << QByteArray("{\\rtf1\\ansi\\ansicpg1254{\\fonttbl{\\f0\\fcharset162 Arial;}"
                                                              "{\\f1\\cpg12345 Garip;}}\\f0 \\'dd\\'fe}")
                                                << 1254 << QStringLiteral("İş");
}

// A template in another code page reads in it, or is refused with a
// message naming the code page when Qt cannot read it here.
void TstRtf::codePages()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, codePage);
    QFETCH(QString, expected);
    QTextDocument doc;
    QString why;
    const bool ok = readRtf(rtf, doc, &why);
    // The branch depends on whether this Qt build can decode the page. 12345 is taken as a code
    // page that is not available.
    if (CodePageDecoder(codePage).isValid()) {
        QVERIFY2(ok, qPrintable(why));
        QCOMPARE(doc.toPlainText(), expected);
        // Written back in our own encoding, it reads the same.
        QTextDocument again;
        QVERIFY(readRtf(writeRtf(doc), again));
        QCOMPARE(again.toPlainText(), expected);
    } else {
        QVERIFY(!ok);
        QVERIFY2(why.contains(codePageName(codePage)), qPrintable(why));
    }
}

// Fields that fetch or run something outside, embedded objects and data
// stores are dropped with a warning naming each; their shown text stays,
// merge fields stay fields, and nothing of them reaches a written document.
void TstRtf::activeContentDropped()
{
    // The input contains five fields that reach outside (DDEAUTO, INCLUDEPICTURE, lowercase
    // includetext, LINK, and DDE with no result), plus an embedded \object with a \result and a
    // \*\datastore. These sit next to a merge field and a PAGE field, which must survive.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1254 "
        "{\\field{\\*\\fldinst DDEAUTO c:\\\\windows\\\\system32\\\\cmd.exe \"/c calc\"}{\\fldrslt dde-sonucu}} "
        "{\\field{\\*\\fldinst {INCLUDEPICTURE \"http://ornek.invalid/x.png\" \\\\d}}{\\fldrslt resim-sonucu}} "
        "{\\field{\\*\\fldinst includetext \"\\\\\\\\sunucu\\\\pay\\\\metin.docx\"}{\\fldrslt metin-sonucu}} "
        "{\\field{\\*\\fldinst LINK Excel.Sheet.12 \"C:\\\\a.xlsx\" \"Sayfa1\"}{\\fldrslt link-sonucu}} "
        "{\\field{\\*\\fldinst DDE Excel \"x\"}} "
        "{\\field{\\*\\fldinst { MERGEFIELD dosyano }}{\\fldrslt \\'abdosyano\\'bb}} "
        "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} "
        "{\\object\\objemb{\\*\\objclass Package}{\\*\\objdata 0102ff}{\\result nesne-sonucu}} "
        "{\\*\\datastore 0105000002000000}"
        "son}";
    QTextDocument doc;
    QString why;
    QStringList warnings;
    QVERIFY2(readRtf(rtf, doc, &why, &warnings), qPrintable(why));
    const QString text = doc.toPlainText();
    for (const char* shown : {"dde-sonucu", "resim-sonucu", "metin-sonucu", "link-sonucu", "«dosyano»", "nesne-sonucu", "son"})
        QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
    QStringList instructions;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().hasProperty(FieldInstruction))
                instructions << it.fragment().charFormat().property(FieldInstruction).toString();
    // Only the merge field and PAGE keep a FieldInstruction, with its surrounding spaces removed.
    QCOMPARE(instructions, (QStringList{"MERGEFIELD dosyano", "PAGE"}));
    const QString all = warnings.join(QLatin1Char('|'));
    // Warnings name field keywords in upper case inside curly quotes, even when written lower case
    // as includetext. Groups are named by their control word.
    for (const char* named : {"“DDEAUTO”", "“INCLUDEPICTURE”", "“INCLUDETEXT”", "“LINK”", "“DDE”", "\\object", "\\datastore"})
        QVERIFY2(all.contains(QString::fromUtf8(named)), qPrintable(all));
    QVERIFY2(!all.contains(QStringLiteral("MERGEFIELD")) && !all.contains(QStringLiteral("PAGE")), qPrintable(all));
    const QByteArray out = writeRtf(doc);
    // None of the dropped instructions, paths or data bytes reach the written RTF, while the merge
    // field is written again.
    for (const char* gone : {"DDE", "INCLUDE", "include", "LINK", "cmd.exe", "objdata", "object", "datastore", "0102ff"})
        QVERIFY2(!out.contains(gone), gone);
    QVERIFY(out.contains("MERGEFIELD dosyano"));

    // Where a template is loaded, the warning names the template.
    TemplateMerge m;
    // Loading with a name puts that name into warning(). Loading clean RTF on the same
    // TemplateMerge leaves warning() empty.
    QVERIFY(m.loadRtf(rtf, QStringLiteral("dilekce.rtf"), nullptr));
    QVERIFY(m.warning().contains(QStringLiteral("dilekce.rtf")));
    QVERIFY(m.warning().contains(QStringLiteral("DDEAUTO")));
    QVERIFY(m.loadRtf("{\\rtf1 " + QByteArray("{\\field{\\*\\fldinst MERGEFIELD ad}{\\fldrslt x}}}"), QStringLiteral("b"), nullptr));
    QVERIFY(m.warning().isEmpty());
}

// A picture over the bound is not decoded (its size comes from its
// header): a mark stands in its place and a warning says why; the
// pictures of one document share a budget.
void TstRtf::pictureBounds()
{
    QTextDocument doc;
    QString why;
    QStringList warnings;
    // The 5600×5600 picture is over the bound, so it is not decoded and the mark and one warning
    // naming its size take its place. The small PNG after it is still decoded.
    QVERIFY2(readRtf("{\\rtf1 a " + pict(monoPng(5600, 5600)) + " b " + pict(png()) + "}", doc, &why, &warnings), qPrintable(why));
    QCOMPARE(imageCount(doc), 1);
    QVERIFY(doc.toPlainText().contains(QStringLiteral("[resim gösterilemedi]")));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QStringLiteral("5600 × 5600")), qPrintable(warnings.first()));

    // Four pictures at the bound fill the budget; a fifth, however small, does not fit.
    const QByteArray big = pict(monoPng(5000, 5000));
    // doc, why and warnings are reused. warnings holds exactly one entry afterwards, so a read
    // does not keep the earlier read's warnings.
    QVERIFY(readRtf("{\\rtf1 " + big + big + big + big + pict(png()) + "}", doc, &why, &warnings));
    QCOMPARE(imageCount(doc), 4);
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QStringLiteral("toplamda")), qPrintable(warnings.first()));
    // 5000 × 5000 × 4 = 100000000 pixels equals MaxDocumentImagePixels. Four pictures at the bound
    // use up the whole budget, leaving no room even for the 4×3 picture.
    QCOMPARE(qint64(5000) * 5000 * 4, MaxDocumentImagePixels);
}

// Templates and petitions read from disk: only a regular file within the
// size bound, checked before anything is read, with a message naming it.
void TstRtf::filesFromDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The lambda returns "okundu" when loadFile succeeds and otherwise returns loadFile's message.
    const auto refusal = [](const QString& path) {
        TemplateMerge m;
        QString message;
        if (m.loadFile(path, &message))
            return QStringLiteral("okundu");
        return message;
    };
    const QString good = dir.filePath(QStringLiteral("iyi.rtf"));
    {
        QFile f(good);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1 merhaba}");
    }
    QCOMPARE(refusal(good), QStringLiteral("okundu"));
    // A missing file reports "bulunamadı", and a directory is reported as not a file.
    QVERIFY(refusal(dir.filePath(QStringLiteral("yok.rtf"))).contains(QStringLiteral("bulunamadı")));
    QVERIFY(refusal(dir.path()).contains(QStringLiteral("dosya değil")));

    // One byte over the bound, a valid RTF otherwise (sparse, so cheap).
    const QString large = dir.filePath(QStringLiteral("buyuk.rtf"));
    {
        QFile f(large);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1 ");
        // The file is resized to MaxRtfFileBytes and one "}" is written at that offset. This makes
        // its size MaxRtfFileBytes + 1, with zero bytes in the gap.
        QVERIFY(f.resize(MaxRtfFileBytes));
        QVERIFY(f.seek(MaxRtfFileBytes));
        f.write("}");
    }
    const QString tooLarge = refusal(large);
    QVERIFY2(tooLarge.contains(QStringLiteral("çok büyük")) && tooLarge.contains(QStringLiteral("buyuk.rtf")), qPrintable(tooLarge));

#ifdef Q_OS_UNIX
    // The character device /dev/zero and a FIFO are both refused as not regular files.
    QVERIFY(refusal(QStringLiteral("/dev/zero")).contains(QStringLiteral("dosya değil")));
    const QString fifo = dir.filePath(QStringLiteral("boru.rtf"));
    // A FIFO is created with owner-only read and write permission. mkfifo returns 0 on success.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(refusal(fifo).contains(QStringLiteral("dosya değil")));
#endif
}

// QTEST_MAIN runs every private slot in declaration order. Slots ending in _data supply the rows
// for the slot of the same name without the suffix.
QTEST_MAIN(TstRtf)
#include "tst_rtf.moc"
