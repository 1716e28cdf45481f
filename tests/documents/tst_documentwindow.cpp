// The document window: the merged document shown at its page width, the
// toolbar and pop-up texts, "Sayfa Ayarları" changing the page the printer
// follows, "PDF olarak kaydet", and Esc closing the window.

#include "testdb.h"
#include "uitools.h"

#include "documents/pagesetup.h"
#include "documents/rtfreader.h"
#include "documents/ui/documentwindow.h"
#include "documents/ui/pagesetupdialog.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

using namespace icra;
using namespace icra::documents;

namespace {

// sample reads inline RTF into a new document: paper 11906 by 16838 twips with 1000-twip left and
// right margins, a bold centred heading, a plain line, a two-cell table row and a closing
// paragraph "Son".
std::unique_ptr<QTextDocument> sample()
{
    auto doc = std::make_unique<QTextDocument>();
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1254{\\fonttbl{\\f0\\fcharset162 Arial;}}\\paperw11906\\paperh16838\\margl1000\\margr1000"
        "\\margt1200\\margb1200 \\pard\\qc\\b\\fs28 \\'d6DEME EMR\\u304\\'dd\\par\\pard\\b0\\fs22 Bor\\'e7lu: Ay\\'fee \\'deahin\\par"
        "\\trowd\\clbrdrt\\brdrs\\cellx3000\\clbrdrt\\brdrs\\cellx8000 \\intbl As\\'fdl alacak\\cell 1.000,00 TL\\cell\\row\\pard Son}";
    // Every test builds on this document, so a failed read aborts the run instead of letting the
    // checks run on an empty one.
    if (!readRtf(rtf, *doc))
        qFatal("sample");
    return doc;
}

}  // namespace

class TstDocumentWindow : public QObject {
    Q_OBJECT
private slots:
    void showsTheDocument();
    void pageSetupDialog();
    void pdfAndEscape();
};

void TstDocumentWindow::showsTheDocument()
{
    DocumentWindow w(QStringLiteral("Tebliğ Zarfı"));
    w.setDocument(sample());
    w.resize(1100, 800);
    w.show();
    // Waits until the window is on screen so the wrap width and the toolbar are checked as shown.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Tebliğ Zarfı"));
    QVERIFY(w.editor()->toPlainText().contains(QStringLiteral("Ayşe Şahin")));
    // The text wraps at the page's text width: 11906 - 2 x 1000 twips.
    QCOMPARE(w.editor()->lineWrapColumnOrWidth(), qRound(twipsToPx(9906)));
    // Every listed action must exist under its name; QVERIFY2 prints the missing one.
    for (const char* name : {"bold", "italic", "underline", "alignLeft", "alignCenter", "alignRight", "alignJustify",
                             "print", "printSetup", "preview", "pdf", "pageSetup", "fitWidth", "fitHeight", "zoomIn", "zoomOut"})
        QVERIFY2(w.action(QString::fromLatin1(name)), name);
    QCOMPARE(w.action("pageSetup")->text(), QStringLiteral("Sayfa Ayarları"));
    QCOMPARE(w.action("pdf")->text(), QStringLiteral("PDF olarak kaydet"));
    QCOMPARE(w.exitButton()->text(), QStringLiteral("Çıkış"));
    QVERIFY(w.toolBar()->findChild<QComboBox*>("fontName"));
    QVERIFY(w.toolBar()->findChild<QComboBox*>("fontSize"));

    // Bold on a selection through the toolbar.
    QTextCursor c = w.editor()->textCursor();
    // Selects from "Son" to the end of its block, the sample's last paragraph, so bold applies to
    // that selection only.
    c.setPosition(w.editor()->toPlainText().indexOf("Son"));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    w.editor()->setTextCursor(c);
    w.action("bold")->trigger();
    // The cursor still holds the selection, so its char format reports the weight that the action
    // set.
    QCOMPARE(w.editor()->textCursor().charFormat().fontWeight(), int(QFont::Bold));

    // A zoomIn followed by a zoomOut must come back to 1.0 within 1e-9, so the two steps must undo
    // each other exactly.
    w.zoomIn();
    QVERIFY(w.zoom() > 1.0);
    w.zoomOut();
    QVERIFY(qAbs(w.zoom() - 1.0) < 1e-9);
    // savePicture stores a picture of the window; the test fails if it cannot be written.
    QVERIFY(test::savePicture(&w, QStringLiteral("documentwindow.png")));
}

void TstDocumentWindow::pageSetupDialog()
{
    PageSetup start;  // the editor defaults
    PageSetupDialog d(start);
    QCOMPARE(d.windowTitle(), QStringLiteral("Sayfa Ayarları"));
    QCOMPARE(d.paperField()->currentIndex(), 0);  // A4
    QCOMPARE(d.leftField()->value(), 3.32);
    // An untouched dialog must return exactly what it was given, so turning twips into the shown
    // values and back must not drift through rounding.
    QCOMPARE(d.result(), start);  // nothing touched, nothing moved by rounding
    // Landscape swaps paper width and height (16838 by 11906); 2.0 on the left and 1.0 on top
    // become 1134 and 567 twips, at 567 twips per unit.
    d.landscapeField()->setChecked(true);
    d.leftField()->setValue(2.0);
    d.topField()->setValue(1.0);
    const PageSetup p = d.result();
    QVERIFY(p.landscape);
    QCOMPARE(p.paperWidth, 16838);
    QCOMPARE(p.paperHeight, 11906);
    QCOMPARE(p.marginLeft, 1134);
    QCOMPARE(p.marginTop, 567);
    // The header and the right margin were not touched and keep their starting values.
    QCOMPARE(p.header, 720);
    QCOMPARE(p.marginRight, 1880);
    QCOMPARE(p.pageLayout().orientation(), QPageLayout::Landscape);
    QVERIFY(test::savePicture(&d, QStringLiteral("sayfaayarlari.png")));

    // Accepting it in the window changes the document's page.
    DocumentWindow w(QStringLiteral("Kapak Sayfası"));
    w.setDocument(sample());
    // pageSetup() runs the dialog in its own loop, so a zero-delay timer queued before the call
    // finds the dialog as a child of w and accepts it from inside that loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = w.findChild<PageSetupDialog*>();
        QVERIFY(dialog);
        dialog->landscapeField()->setChecked(true);
        dialog->accept();
    });
    w.pageSetup();
    // PageSetup::of reads the page back from the document; the wrap width follows the landscape
    // text width, 16838 minus two 1000-twip margins.
    QVERIFY(PageSetup::of(*w.document()).landscape);
    QCOMPARE(w.editor()->lineWrapColumnOrWidth(), qRound(twipsToPx(16838 - 2000)));
}

void TstDocumentWindow::pdfAndEscape()
{
    // messages collects the texts shown to the user in shown, so the failed save can be counted.
    test::RecordingMessages messages;
    QTemporaryDir dir;
    DocumentWindow w(QStringLiteral("Takip Kartı"));
    w.setDocument(sample());
    const QString pdf = dir.filePath("kart.pdf");
    QVERIFY(w.saveAsPdf(pdf));
    // More than 1000 bytes shows the PDF has content, not only an empty file.
    QVERIFY(QFile(pdf).size() > 1000);
    // A folder that does not exist makes saveAsPdf return false and show one message naming the
    // file.
    QVERIFY(!w.saveAsPdf(QStringLiteral("/yok/olmayan/klasor/kart.pdf")));
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.shown.first().contains(QStringLiteral("kart.pdf")));

    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Esc hides the window by default; after setEscapeCloses(false) the same key leaves it
    // visible.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    w.setEscapeCloses(false);
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
}

QTEST_MAIN(TstDocumentWindow)
#include "tst_documentwindow.moc"
