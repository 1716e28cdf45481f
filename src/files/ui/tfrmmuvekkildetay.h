#pragma once
// Client detail window ("Müvekkil Detay Bilgi"): a client's identity,
// address, account, power of attorney, and the lawyers who act for the
// client in the current file.

#include "files/fields.h"
#include "files/lawyerchoice.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

namespace icra::shell {
class Session;
}

namespace icra::files::ui {

class FieldBinder;
class FieldNavigation;
class PlaceChooser;

class TFrmMuvekkilDetay : public QDialog {
    Q_OBJECT
public:
    // `fileKey`: the file loaded in the main window (0: none, then no lawyer
    // links are read or written). `clientKey` 0 opens a new client.
    TFrmMuvekkilDetay(shell::Session& session, int fileKey, int clientKey, QWidget* parent = nullptr);
    ~TFrmMuvekkilDetay() override;

    // "Tamam": checks, saves and closes; false when the window stays open.
    bool tamam();
    // "İptal" (also Escape): SeciliMuvekkilSira = 0, the edits are dropped.
    void reject() override;

    int clientKey() const { return key_; }
    QWidget* field(const QString& column) const;
    QTabWidget* tabs() const { return tabs_; }
    QTableWidget* lawyerList() const { return lawyerList_; }

private:
    void buildWindow();
    void load();
    void focusField(QWidget* w);
    bool identityLengthOk();
    void lawyerTicked(QTableWidgetItem* item);

    shell::Session& session_;
    const int fileKey_;
    int key_;
    Fields original_;
    LawyerChoice lawyers_;
    FieldBinder* binder_;
    FieldNavigation* navigation_ = nullptr;
    PlaceChooser* places_ = nullptr;
    bool filling_ = false;

    QLineEdit* name_;
    QLineEdit* identity_;
    QLineEdit* taxNumber_;
    QCheckBox* institution_;
    QTabWidget* tabs_;
    QPlainTextEdit* address_;
    QComboBox* province_;
    QComboBox* district_;
    QTableWidget* lawyerList_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace icra::files::ui
