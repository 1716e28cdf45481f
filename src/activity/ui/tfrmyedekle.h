#pragma once
// TFrmYedekle: backup of the office database ("Veritabanı Yedekle") or
// return to the backup ("Yedeğe Dön"). One folder field "Dizin Seçiniz"
// with "..." (a folder chooser), "Tamam" and "İptal". In restore mode the
// warning about the other workstations comes first.

#include "activity/backupsteps.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace icra::shell {
class Session;
}

namespace icra::activity::ui {

class TFrmYedekle : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Backup, Restore };
    TFrmYedekle(shell::Session& session, Mode mode, QWidget* parent = nullptr);

    // Shows the restore warning (restore mode), then the window; returns
    // true when the database was returned to the backup.
    bool run();

    QGroupBox* group() const { return group_; }
    QLineEdit* folderField() const { return folder_; }
    QPushButton* chooseButton() const { return choose_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    bool restored() const { return restored_; }

    // "Tamam".
    void confirm();

private:
    void chooseFolder();

    shell::Session& session_;
    Mode mode_;
    QGroupBox* group_;
    QLineEdit* folder_;
    QPushButton* choose_;
    QPushButton* ok_;
    QPushButton* cancel_;
    bool restored_ = false;
};

}  // namespace icra::activity::ui
