#pragma once
// Tfrmnotlary, "Notlar": the file's notes as one rich-text document, with
// "Kaydet", print and print setup on its tool bar, the editing context menu
// and Esc to close. The first opening creates the file's empty notes row.
// Closing with a changed document asks whether to save it.

#include <QDialog>

class QAction;
class QTextEdit;

namespace icra::shell {
class Session;
}

namespace icra::activity::ui {

class Tfrmnotlary : public QDialog {
    Q_OBJECT
public:
    Tfrmnotlary(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);

    QTextEdit* editor() const { return editor_; }
    QAction* saveAction() const { return save_; }
    // Writes the document; false when the database refused it.
    bool saveDocument();
    void done(int result) override;

private:
    void showMenu(const QPoint& at);
    void print();
    void printSetup();

    shell::Session& session_;
    qint64 file_;
    int version_ = 0;  // of the notes row as opened
    QTextEdit* editor_ = nullptr;
    QAction* save_ = nullptr;
};

// The stored notes as the editor shows them: a document written by the
// editor (HTML), one from the older RTF store, or plain text.
void loadNotesInto(QTextEdit* editor, const QString& stored);

}  // namespace icra::activity::ui
