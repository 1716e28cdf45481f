#pragma once
// DocumentWindow: every document screen. It shows a merged document in an
// editor laid out at the width of its page, with the toolbar (font name and
// size, bold, italic, underline, alignment, print, print setup, fit width,
// fit height, zoom in and out), "Sayfa Ayarları", print preview, "PDF
// olarak kaydet" and "Çıkış"; the pop-up menu "Geri Al", "Kes", "Kopyala",
// "Yapıştır", "Tümünü Seç". Printing follows the document's page setup.
// Opens maximised and modal; Esc closes it where the document says so.

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QFontComboBox;
class QHBoxLayout;
class QPrinter;
class QPushButton;
class QTextDocument;
class QTextEdit;
class QToolBar;

namespace icra::documents {

class DocumentWindow : public QDialog {
    Q_OBJECT
public:
    explicit DocumentWindow(const QString& caption, QWidget* parent = nullptr);
    ~DocumentWindow() override;

    // Shows `doc` (the window keeps it). Without page setup of its own the
    // document gets the editor defaults.
    void setDocument(std::unique_ptr<QTextDocument> doc);
    QTextDocument* document() const;
    QTextEdit* editor() const { return editor_; }
    QToolBar* toolBar() const { return toolBar_; }
    QToolBar* pageBar() const { return pageBar_; }
    // A third toolbar row with the shared editing tools (colours, clipboard,
    // find and replace, tables) for windows whose text the user finishes by
    // hand; made once, returned on later calls.
    QToolBar* addEditingBar();
    // Room for a document's own buttons ("Hazırla", "Seç", ...), left of "Çıkış".
    QHBoxLayout* buttonRow() const { return buttons_; }
    QPushButton* exitButton() const { return exit_; }
    // A panel left of the editor (tick lists, grids); the window takes it.
    void setSidePanel(QWidget* panel);
    // A panel right of the editor.
    void setRightPanel(QWidget* panel);

    void setEscapeCloses(bool on) { escapeCloses_ = on; }

    // The actions, for tests and for documents that add their own.
    QAction* action(const QString& name) const;

    // "Sayfa Ayarları"; "PDF olarak kaydet" to `path` (asks for one when empty,
    // proposing pdfProposal()).
    void pageSetup();
    bool saveAsPdf(QString path = {});
    // The name of the document shown (the window's caption unless the window
    // shows several documents), and the file "PDF olarak kaydet" proposes:
    // that name in the user's documents folder.
    virtual QString documentName() const;
    QString pdfProposal() const;
    void printDocument();
    void printPreview();
    void printSetup();
    void fitWidth();
    void fitHeight();
    void zoomIn();
    void zoomOut();
    double zoom() const { return zoom_; }

    // Opens maximised and modal; returns when closed.
    int run();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildToolBar();
    void applyLayout();
    void syncFormatControls();
    void setupPrinter(QPrinter& printer) const;
    QAction* add(const QString& name, const QString& text, const QKeySequence& key = {});

    QToolBar* toolBar_ = nullptr;  // the text's formats
    QToolBar* pageBar_ = nullptr;  // printing, page and zoom
    QToolBar* editBar_ = nullptr;  // the editing tools, when the window has them
    bool onPageBar_ = false;
    QTextEdit* editor_ = nullptr;
    QFontComboBox* font_ = nullptr;
    QComboBox* size_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    QHBoxLayout* middle_ = nullptr;
    QPushButton* exit_ = nullptr;
    std::unique_ptr<QTextDocument> doc_;
    std::unique_ptr<QPrinter> printer_;
    double zoom_ = 1.0;
    bool escapeCloses_ = true;
};

}  // namespace icra::documents
