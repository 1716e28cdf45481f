#pragma once
// TFrmEtakip ("E_Takip"): writes the electronic enforcement-request file of
// the ticked files of the search view, or of the current file. All work
// happens when the window is first shown; its one label then tells the
// outcome, and "Tamam" closes it.

#include <QDialog>
#include <QList>
#include <functional>

class QFileDialog;
class QLabel;
class QPushButton;

namespace icra::db {
class Database;
}
namespace icra::shell {
class Session;
class Tfrmicra;
}  // namespace icra::shell

namespace icra::etakip::ui {

// Where the files of the export come from.
struct SelectionSource {
    bool fromSearch = false;  // the search view was in front
    QList<qint64> ticked;     // its ticked rows
    qint64 currentFile = 0;   // otherwise the current file
};

class TFrmEtakip : public QDialog {
    Q_OBJECT
public:
    TFrmEtakip(db::Database& db, SelectionSource source, QWidget* parent = nullptr);

    // Asks for the file name; "" when the user cancels. The save dialog by default.
    void setFileChooser(std::function<QString()> chooser) { chooser_ = std::move(chooser); }
    // The export itself (runs once, on the first show).
    void run();

    QLabel* label() const { return label_; }
    QPushButton* tamam() const { return tamam_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString askFileName();

    db::Database& db_;
    SelectionSource source_;
    std::function<QString()> chooser_;
    bool done_ = false;
    QLabel* label_;
    QPushButton* tamam_;
};

// Hands "E-Takip" of the navigation bar to the main window: from the search
// view the ticked files are exported, from any other view the current file.
// `chooser` stands in for the save dialog (tests).
void installEtakipCommand(shell::Tfrmicra& window, shell::Session& session, std::function<QString()> chooser = {});

// The save dialog: saving, default extension "xml", XML files only.
void configureSaveDialog(QFileDialog& dialog);

}  // namespace icra::etakip::ui
