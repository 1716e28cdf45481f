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
    // A field that always holds a date (no empty state), with the same check
    // of the day; call before setting the range and the date.
    void setAlwaysFilled();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QDate emptyMark() const { return alwaysFilled_ ? QDate() : minimumDate(); }
    void dateTyped(const QDate& d);

    QDate shown_;         // the date before the last change
    bool digitTyped_ = false;
    bool alwaysFilled_ = false;
};

}  // namespace icra::shell
