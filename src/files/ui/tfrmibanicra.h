#pragma once
// Office account window ("İcra Müdürlükleri IBAN tablosu"): the file editor
// shows it, not modally, when a file is saved whose enforcement office has
// no bank account, pre-filled with the file's office. It lives for the
// whole run.

#include <QVariant>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace icra::shell {
class Session;
}

namespace icra::files::ui {

class TFrmIbanIcra : public QWidget {
    Q_OBJECT
public:
    explicit TFrmIbanIcra(shell::Session& session, QWidget* parent = nullptr);

    // Shows the window for the office of a file: its name (Icra_mudurluguadi,
    // put into upper case) and number (Icra_mudurlugu, null for none); the
    // IBAN and branch are emptied and the IBAN field gets the focus.
    // `notice`, when given, says above the fields why the window opened.
    void showForOffice(const QString& officeName, const QVariant& officeNumber, const QString& notice = {});

    bool kaydet();           // "Kaydet"
    void yeniKayit();        // "Yeni kayıt" of the list tab
    void seciliKaydiSil();   // "Seçili kaydı sil"
    void reloadList();

    QLineEdit* nameField() const { return name_; }
    QLineEdit* numberField() const { return number_; }
    QLineEdit* ibanField() const { return iban_; }
    QLineEdit* branchField() const { return branch_; }
    QTabWidget* tabs() const { return tabs_; }
    QLabel* notice() const { return notice_; }
    QTableView* list() const { return list_; }

signals:
    // An account was added: the file may now be saved.
    void saved();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    shell::Session& session_;
    QLabel* notice_;
    QTabWidget* tabs_;
    QLineEdit* name_;
    QLineEdit* number_;
    QLineEdit* iban_;
    QLineEdit* branch_;
    QTableView* list_;
    QStandardItemModel* model_;
};

}  // namespace icra::files::ui
