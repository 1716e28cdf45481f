#pragma once
// Debtor detail window ("Borçlu Detay Bilgileri"): a debtor's identity,
// addresses, lawyer, civil registry data, land registry entry, vehicle and
// tax data.

#include "files/debtors.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace icra::shell {
class Session;
}

namespace icra::files::ui {

class FieldBinder;
class FieldNavigation;
class PlaceChooser;
class PlaceCompletion;

class TFrmBorcluDetay : public QDialog {
    Q_OBJECT
public:
    // `debtorKey` 0 opens a new debtor.
    TFrmBorcluDetay(shell::Session& session, int debtorKey, QWidget* parent = nullptr);
    ~TFrmBorcluDetay() override;

    // "Tamam": checks, saves and closes; false when the window stays open.
    bool tamam();

    int debtorKey() const { return key_; }
    // The field of a column of borclu, borcluadres, borclutapu or borcluarac.
    QWidget* field(const QString& column) const;
    QTabWidget* tabs() const { return tabs_; }

private:
    void buildWindow();
    void load();
    void focusField(QWidget* w);
    Debtor collect() const;
    bool lengthOk(QLineEdit* edit, int digits, const QString& message);

    shell::Session& session_;
    int key_;
    Debtor original_;
    FieldBinder* debtor_;
    FieldBinder* address_;
    FieldBinder* land_;
    FieldBinder* vehicle_;
    FieldNavigation* navigation_ = nullptr;
    PlaceChooser* places_ = nullptr;
    PlaceChooser* lawyerPlaces_ = nullptr;
    PlaceCompletion* completion_ = nullptr;

    QLineEdit* identity_ = nullptr;
    QCheckBox* institution_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace icra::files::ui
