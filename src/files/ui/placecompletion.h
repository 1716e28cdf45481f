#pragma once
// Completion of a typed province and district (the debtor's further
// address): each letter or digit typed completes the province field to the
// first province that begins with the typed text, the completed rest
// selected, and remembers its number; the district field then completes
// only the districts of that province.

#include <QObject>

class QLineEdit;

namespace icra::db {
class Database;
}

namespace icra::files::ui {

class PlaceCompletion : public QObject {
    Q_OBJECT
public:
    PlaceCompletion(db::Database& db, QLineEdit* province, QLineEdit* district, QObject* parent);
    // Remembers the number of the province now in the field (after loading).
    void rememberProvince();
    int provinceNumber() const { return provinceNumber_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void complete(QLineEdit* edit, const QString& typed);

    db::Database& db_;
    QLineEdit* province_;
    QLineEdit* district_;
    int provinceNumber_ = 0;
    bool lastKeyCompletes_ = false;
};

}  // namespace icra::files::ui
