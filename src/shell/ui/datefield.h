#pragma once
// The date field of every window. A date is typed as gg.aa.yyyy into the
// mask "__.__.____", with or without the dots; eight digits typed one after
// the other make the whole date, wherever the cursor stood and whatever the
// field held. What the field holds is taken exactly or not at all: a day
// the month does not have (31.02), a date outside the bounds or one typed
// only in part is refused with the program's message when the field is left
// with Enter or Tab and when the window saves (confirm()), and the cursor
// stays in the field. An optional field is emptied by selecting all and
// pressing Delete or Backspace; a required one says its window's message
// when it is empty. F4, Alt+Down or the arrow at the end opens a calendar at
// the field's date, or at today when it is empty.

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace icra::shell {

class DateField : public QLineEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

    // The date the field holds; invalid when it is empty or its text is refused.
    QDate value() const;
    // Shows `d`; an invalid date empties the field.
    void setValue(const QDate& d);
    void clearValue() { setValue({}); }
    // No digit in the field.
    bool isEmpty() const;

    // The dates that are taken; by default 01.01.1990 to 31 December of next year.
    void setRange(const QDate& first, const QDate& last);
    QDate minimumDate() const { return first_; }
    QDate maximumDate() const { return last_; }
    // The field may not be left empty: `message` is said then.
    void setRequired(const QString& message);

    // A refused text is said as well when the field is left by a click
    // elsewhere (for fields outside a window that saves, such as the main
    // window's account date).
    void setToldOnLeaving(bool on) { toldOnLeaving_ = on; }

    // Why the text is not taken; empty when it is (a date within the bounds,
    // or an optional field left empty).
    QString refusal() const;
    // For a window about to use the value: a refused text is said, the
    // cursor goes back into the field and false is returned.
    bool confirm();

    // The calendar pop-up; calendar() is nullptr until it was first opened.
    void showCalendar();
    QCalendarWidget* calendar() const { return calendar_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The field holds another date: typed in full, picked in the calendar,
    // set, or taken when the field was left. An optional field emptied gives
    // an invalid date.
    void dateChanged(const QDate& date);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QDate typed() const;
    void tell();
    void announce();
    void picked(const QDate& d);

    QDate first_;
    QDate last_;
    QString requiredMessage_;
    QString run_;    // digits and dots typed one after the other
    QDate taken_;    // the date last announced
    QCalendarWidget* calendar_ = nullptr;
    bool toldOnLeaving_ = false;
};

}  // namespace icra::shell
