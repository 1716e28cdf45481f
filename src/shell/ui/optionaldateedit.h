#pragma once
// A date field that may also be empty: the empty state shows no text and
// date() gives an invalid date. Dates are typed as dd.MM.yyyy.

#include <QDateEdit>

namespace icra::shell {

class OptionalDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit OptionalDateEdit(QWidget* parent = nullptr);
    // An invalid date when empty.
    QDate value() const;
    void setValue(const QDate& d);  // an invalid date empties the field
    void clearValue() { setValue({}); }
    bool isEmpty() const { return !value().isValid(); }
    // Range of the dates that may be typed.
    void setRange(const QDate& first, const QDate& last);

private:
    QDate emptyMark() const { return minimumDate(); }
};

}  // namespace icra::shell
