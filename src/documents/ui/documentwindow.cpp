/*
 * A modal dialog that shows a QTextDocument in an editor wrapped at the page's text width. One
 * toolbar holds font, style and alignment controls; a second holds printing, PDF, page setup and
 * zoom. The window owns the document in doc_. setDocument hands it to the editor, and applyLayout
 * resets the wrap width from the document's PageSetup and zoom_, which page setup, printer setup
 * and the zoom actions change. Printing, preview and PDF all take their page layout from the
 * document; subclasses add actions and panels, and run shows the dialog maximized and modal.
 */
#include "documents/ui/documentwindow.h"

#include "documents/documentoutput.h"
#include "documents/pagesetup.h"
#include "documents/ui/editingactions.h"
#include "documents/ui/pagesetupdialog.h"
#include "shell/messages.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace icra::documents {

namespace {

// The editor shows the page's text width times the zoom.
class PageEdit : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    // Items are enabled from the editor's state: undo needs history, cutting needs a selection and
    // a writable editor, and pasting needs something to paste.
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Geri Al"), this, &QTextEdit::undo)->setEnabled(document()->isUndoAvailable());
        menu.addSeparator();
        const bool selected = textCursor().hasSelection();
        menu.addAction(QStringLiteral("Kes"), this, &QTextEdit::cut)->setEnabled(selected && !isReadOnly());
        menu.addAction(QStringLiteral("Kopyala"), this, &QTextEdit::copy)->setEnabled(selected);
        menu.addAction(QStringLiteral("Yapıştır"), this, &QTextEdit::paste)->setEnabled(canPaste());
        menu.addSeparator();
        menu.addAction(QStringLiteral("Tümünü Seç"), this, &QTextEdit::selectAll);
        menu.exec(e->globalPos());
    }
};

double contentWidthPx(const PageSetup& p)
{
    // Landscape takes the longer paper side as the width, portrait the shorter, and the result is
    // at least 720 twips. Example: paper 12000 by 16000 twips with 1400-twip margins, in portrait:
    // 12000 - 2800 = 9200 twips; side margins summing to 11500 would give 720.
    const int paper = p.landscape ? qMax(p.paperWidth, p.paperHeight) : qMin(p.paperWidth, p.paperHeight);
    return twipsToPx(qMax(720, paper - p.marginLeft - p.marginRight));
}

double contentHeightPx(const PageSetup& p)
{
    // The height takes the other paper side, with the same 720-twip floor.
    const int paper = p.landscape ? qMin(p.paperWidth, p.paperHeight) : qMax(p.paperWidth, p.paperHeight);
    return twipsToPx(qMax(720, paper - p.marginTop - p.marginBottom));
}

}  // namespace

DocumentWindow::DocumentWindow(const QString& caption, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(caption);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    toolBar_ = new QToolBar(this);
    layout->addWidget(toolBar_);
    pageBar_ = new QToolBar(this);
    layout->addWidget(pageBar_);
    editor_ = new PageEdit(this);
    // A fixed pixel width lets applyLayout set the wrap width from the page.
    editor_->setLineWrapMode(QTextEdit::FixedPixelWidth);
    editor_->setAcceptRichText(true);
    middle_ = new QHBoxLayout;
    middle_->addWidget(editor_, 1);
    layout->addLayout(middle_, 1);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    exit_ = new QPushButton(QStringLiteral("Çıkış"), this);
    exit_->setAutoDefault(false);
    connect(exit_, &QPushButton::clicked, this, &QDialog::close);
    buttons_->addWidget(exit_);
    layout->addLayout(buttons_);
    buildToolBar();
    // A document is set from the start, so document() and the actions never meet a null one.
    auto empty = std::make_unique<QTextDocument>();
    applyEditorDefaults(*empty);
    setDocument(std::move(empty));
    resize(1000, 760);
}

void DocumentWindow::setSidePanel(QWidget* panel)
{
    panel->setParent(this);
    // Index 0 places the panel left of the editor; setRightPanel appends it on the right.
    middle_->insertWidget(0, panel);
}

void DocumentWindow::setRightPanel(QWidget* panel)
{
    panel->setParent(this);
    middle_->addWidget(panel);
}

DocumentWindow::~DocumentWindow()
{
    // doc_ is destroyed before the child editor, because members go before the QDialog base
    // deletes its children. The editor is therefore detached first from the document it would
    // still point to.
    editor_->setDocument(nullptr);
}

QAction* DocumentWindow::add(const QString& name, const QString& text, const QKeySequence& key)
{
    // Until buildToolBar sets onPageBar_, actions go on the first toolbar; every action added
    // after that, including a subclass's, goes on the page bar. The object name is how action()
    // finds it again.
    auto* a = (onPageBar_ ? pageBar_ : toolBar_)->addAction(text);
    a->setObjectName(name);
    a->setToolTip(text);
    if (!key.isEmpty())
        a->setShortcut(key);
    return a;
}

QToolBar* DocumentWindow::addEditingBar()
{
    if (editBar_)
        return editBar_;
    editBar_ = new QToolBar(this);
    editBar_->setObjectName(QStringLiteral("editBar"));
    // Index 2 puts the editing bar under the two toolbars and above the editor row; a second call
    // returns the same bar.
    qobject_cast<QVBoxLayout*>(layout())->insertWidget(2, editBar_);
    addEditingActions(*editBar_, *editor_);
    return editBar_;
}

QAction* DocumentWindow::action(const QString& name) const
{
    // Searches only the two main bars; actions of the editing bar are not found here.
    if (auto* a = toolBar_->findChild<QAction*>(name))
        return a;
    return pageBar_->findChild<QAction*>(name);
}

void DocumentWindow::buildToolBar()
{
    font_ = new QFontComboBox(toolBar_);
    font_->setObjectName(QStringLiteral("fontName"));
    toolBar_->addWidget(font_);
    size_ = new QComboBox(toolBar_);
    size_->setObjectName(QStringLiteral("fontSize"));
    size_->setEditable(true);
    for (int s : QFontDatabase::standardSizes())
        size_->addItem(QString::number(s));
    toolBar_->addWidget(size_);
    connect(font_, &QFontComboBox::textActivated, this, [this](const QString& family) {
        QTextCharFormat f;
        f.setFontFamilies({family});
        editor_->mergeCurrentCharFormat(f);
    });
    connect(size_, &QComboBox::textActivated, this, [this](const QString& text) {
        // Typed sizes are read in the user's locale, e.g. "10,5" where the comma is the decimal
        // sign. Text that does not parse gives 0 and is ignored, as is any size of zero or less.
        const double pt = QLocale().toDouble(text);
        if (pt > 0) {
            QTextCharFormat f;
            f.setFontPointSize(pt);
            editor_->mergeCurrentCharFormat(f);
        }
    });
    toolBar_->addSeparator();

    QAction* bold = add(QStringLiteral("bold"), QStringLiteral("K"), QKeySequence::Bold);
    bold->setToolTip(QStringLiteral("Kalın"));
    QAction* italic = add(QStringLiteral("italic"), QStringLiteral("İ"), QKeySequence::Italic);
    italic->setToolTip(QStringLiteral("Eğik"));
    QAction* underline = add(QStringLiteral("underline"), QStringLiteral("A"), QKeySequence::Underline);
    underline->setToolTip(QStringLiteral("Altı çizili"));
    for (QAction* a : {bold, italic, underline})
        a->setCheckable(true);
    connect(bold, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat cf;
        // The format is merged into the selection or the typing format, so only the weight changes
        // and the other properties stay.
        cf.setFontWeight(on ? QFont::Bold : QFont::Normal);
        editor_->mergeCurrentCharFormat(cf);
    });
    connect(italic, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat cf;
        cf.setFontItalic(on);
        editor_->mergeCurrentCharFormat(cf);
    });
    connect(underline, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat cf;
        cf.setFontUnderline(on);
        editor_->mergeCurrentCharFormat(cf);
    });
    toolBar_->addSeparator();
    const struct {
        const char* name;
        const char* text;
        const char* tip;
        Qt::Alignment align;
    } aligns[] = {{"alignLeft", "Sol", "Sola yasla", Qt::AlignLeft},
                  {"alignCenter", "Orta", "Ortala", Qt::AlignHCenter},
                  {"alignRight", "Sağ", "Sağa yasla", Qt::AlignRight},
                  {"alignJustify", "İki yana", "İki yana yasla", Qt::AlignJustify}};
    for (const auto& al : aligns) {
        QAction* a = add(QString::fromLatin1(al.name), QString::fromUtf8(al.text));
        a->setToolTip(QString::fromUtf8(al.tip));
        // The alignment is copied out of the loop entry so that each lambda keeps its own value.
        const Qt::Alignment align = al.align;
        connect(a, &QAction::triggered, this, [this, align] { editor_->setAlignment(align); });
    }
    // From here on, add() fills the page bar.
    onPageBar_ = true;
    connect(add(QStringLiteral("print"), QStringLiteral("Yazdır"), QKeySequence::Print), &QAction::triggered, this,
            &DocumentWindow::printDocument);
    connect(add(QStringLiteral("printSetup"), QStringLiteral("Yazıcı Ayarları")), &QAction::triggered, this,
            &DocumentWindow::printSetup);
    connect(add(QStringLiteral("preview"), QStringLiteral("Baskı Önizleme")), &QAction::triggered, this,
            &DocumentWindow::printPreview);
    connect(add(QStringLiteral("pdf"), QStringLiteral("PDF olarak kaydet")), &QAction::triggered, this,
            [this] { saveAsPdf(); });
    connect(add(QStringLiteral("pageSetup"), QStringLiteral("Sayfa Ayarları")), &QAction::triggered, this,
            &DocumentWindow::pageSetup);
    pageBar_->addSeparator();
    connect(add(QStringLiteral("fitWidth"), QStringLiteral("Sayfa Genişliği")), &QAction::triggered, this,
            &DocumentWindow::fitWidth);
    connect(add(QStringLiteral("fitHeight"), QStringLiteral("Sayfa Yüksekliği")), &QAction::triggered, this,
            &DocumentWindow::fitHeight);
    connect(add(QStringLiteral("zoomIn"), QStringLiteral("Büyüt"), QKeySequence::ZoomIn), &QAction::triggered, this,
            &DocumentWindow::zoomIn);
    connect(add(QStringLiteral("zoomOut"), QStringLiteral("Küçült"), QKeySequence::ZoomOut), &QAction::triggered, this,
            &DocumentWindow::zoomOut);
    // Each cursor move updates the check states and the font boxes.
    connect(editor_, &QTextEdit::currentCharFormatChanged, this, [this] { syncFormatControls(); });
}

void DocumentWindow::syncFormatControls()
{
    const QTextCharFormat f = editor_->currentCharFormat();
    // DemiBold or heavier shows as bold; a format without its own family or size shows the
    // document's default font.
    action(QStringLiteral("bold"))->setChecked(f.fontWeight() >= QFont::DemiBold);
    action(QStringLiteral("italic"))->setChecked(f.fontItalic());
    action(QStringLiteral("underline"))->setChecked(f.fontUnderline());
    const QStringList families = f.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? document()->defaultFont().family() : families.first();
    font_->setCurrentFont(QFont(family));
    const double pt = f.fontPointSize() > 0 ? f.fontPointSize() : document()->defaultFont().pointSizeF();
    size_->setEditText(QLocale().toString(pt));
}

void DocumentWindow::setDocument(std::unique_ptr<QTextDocument> doc)
{
    // A null document is ignored and the current one stays.
    if (!doc)
        return;
    // A document without a page setup gets the default one, and an empty document whose font is
    // not Arial gets the editor defaults; a non-empty document keeps its own font.
    if (!PageSetup::isSet(*doc))
        PageSetup().applyTo(*doc);
    if (doc->defaultFont().family() != QLatin1String("Arial") && doc->isEmpty())
        applyEditorDefaults(*doc);
    // doc_ alone owns the document, not a QObject parent.
    doc->setParent(nullptr);
    // The editor switches first; moving into doc_ then destroys the previous document, which the
    // editor no longer shows.
    editor_->setDocument(doc.get());
    doc_ = std::move(doc);
    applyLayout();
    syncFormatControls();
}

QTextDocument* DocumentWindow::document() const
{
    return doc_.get();
}

// The wrap width is the content width times zoom_; e.g. a 600 px content width at zoom 1.25 wraps
// at 750 px.
void DocumentWindow::applyLayout()
{
    // The text wraps where it wraps on the page.
    editor_->setLineWrapColumnOrWidth(qRound(contentWidthPx(PageSetup::of(*doc_)) * zoom_));
}

void DocumentWindow::pageSetup()
{
    PageSetupDialog dialog(PageSetup::of(*doc_), this);
    // Cancelling leaves the document's setup untouched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.result().applyTo(*doc_);
    applyLayout();
}

void DocumentWindow::setupPrinter(QPrinter& printer) const
{
    // The document's own page layout is set on the printer before each use, overriding what the
    // printer held.
    printer.setPageLayout(PageSetup::of(*doc_).pageLayout());
    printer.setDocName(windowTitle());
}

QString DocumentWindow::documentName() const { return windowTitle(); }

QString DocumentWindow::pdfProposal() const
{
    // Characters no file name may hold on any system become blanks.
    QString name = documentName();
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar& c : name)
        if (forbidden.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char(' ');
    // Runs of blanks collapse, so "a/b:c" gives "a b c"; a name that ends up empty becomes
    // "Belge". The proposal lies in the user's documents folder.
    name = name.simplified();
    if (name.isEmpty())
        name = QStringLiteral("Belge");
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(name + QStringLiteral(".pdf"));
}

bool DocumentWindow::saveAsPdf(QString path)
{
    if (path.isEmpty()) {
        path = QFileDialog::getSaveFileName(this, QStringLiteral("PDF olarak kaydet"), pdfProposal(),
                                            QStringLiteral("PDF belgesi (*.pdf)"));
        if (path.isEmpty())
            return false;
        // A chosen name without the .pdf suffix, in any letter case, gets it; a path passed in is
        // used as given.
        if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            path += QStringLiteral(".pdf");
    }
    QString message;
    // A failed write is reported with writePdf's message, and the call returns false.
    if (!writePdf(*doc_, path, &message)) {
        shell::messages().error(message);
        return false;
    }
    return true;
}

void DocumentWindow::printDocument()
{
    // With no installed printers, printing is refused unless printSetup has already made a
    // printer.
    if (QPrinterInfo::availablePrinterNames().isEmpty() && !printer_) {
        shell::messages().warn(
            QStringLiteral("Tanımlı yazıcı bulunamadı. Belgeyi \"PDF olarak kaydet\" ile kaydedip yazdırabilirsiniz."));
        return;
    }
    QPrinter fallback(QPrinter::HighResolution);
    // The printer made by printSetup is reused when there is one; otherwise a new high-resolution
    // printer with default settings is used.
    QPrinter& printer = printer_ ? *printer_ : fallback;
    setupPrinter(printer);
    paintPages(*doc_, printer);
}

void DocumentWindow::printSetup()
{
    // The printer is made once and kept, so the settings chosen here carry over to later prints.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    setupPrinter(*printer_);
    QPrintDialog dialog(printer_.get(), this);
    dialog.setWindowTitle(QStringLiteral("Yazıcı Ayarları"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() == QDialog::Accepted) {
        // The printer's paper and margins become the document's.
        PageSetup::fromPageLayout(printer_->pageLayout(), PageSetup::of(*doc_)).applyTo(*doc_);
        applyLayout();
    }
}

void DocumentWindow::printPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    setupPrinter(printer);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(QStringLiteral("Baskı Önizleme"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
        // Each repaint applies the document's layout again, so the preview shows the document's
        // own paper and margins.
        setupPrinter(*p);
        paintPages(*doc_, *p);
    });
    preview.exec();
}

void DocumentWindow::fitWidth()
{
    const PageSetup p = PageSetup::of(*doc_);
    // 24 pixels are left as slack, and the zoom is clamped to 0.25–4. Example: viewport 1000 px,
    // content 600 px gives (1000 - 24) / 600 ≈ 1.63. Only the wrap width follows zoom_ here; the
    // editor's font size is left as it is.
    const double want = editor_->viewport()->width() - 24;
    zoom_ = qBound(0.25, want / contentWidthPx(p), 4.0);
    applyLayout();
}

void DocumentWindow::fitHeight()
{
    const PageSetup p = PageSetup::of(*doc_);
    const double want = editor_->viewport()->height() - 24;
    zoom_ = qBound(0.25, want / contentHeightPx(p), 4.0);
    applyLayout();
}

void DocumentWindow::zoomIn()
{
    // Each step multiplies by 1.25 up to 4 (1.0, 1.25, 1.5625, ...) and enlarges the editor's text
    // by 2 points, so the wrap width and the text grow together.
    zoom_ = qMin(4.0, zoom_ * 1.25);
    editor_->zoomIn(2);
    applyLayout();
}

void DocumentWindow::zoomOut()
{
    // Divides by 1.25 down to 0.25 and shrinks the editor's text by 2 points.
    zoom_ = qMax(0.25, zoom_ / 1.25);
    editor_->zoomOut(2);
    applyLayout();
}

int DocumentWindow::run()
{
    setModal(true);
    setWindowState(windowState() | Qt::WindowMaximized);
    return exec();
}

void DocumentWindow::keyPressEvent(QKeyEvent* e)
{
    // Escape is always consumed: it closes the window only when escapeCloses_ is set, and it never
    // reaches QDialog's own Escape handling.
    if (e->key() == Qt::Key_Escape) {
        if (escapeCloses_)
            close();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace icra::documents
