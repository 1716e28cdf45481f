#pragma once
// A date field that may also be empty: the empty state shows no text and
// date() gives an invalid date. Dates are typed as dd.MM.yyyy. A day that the
// month typed after it does not have (31.02) is not quietly moved to the
// month's last day: the field says "Tarih bilgisini yanlış girdiniz!" and
// puts the cursor back on the day.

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

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QDate emptyMark() const { return minimumDate(); }
    void dateTyped(const QDate& d);

    QDate shown_;         // the date before the last change
    bool digitTyped_ = false;
};

}  // namespace icra::shell
