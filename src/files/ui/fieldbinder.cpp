/*
 * Binds each column of one table to an entry widget, keeping a map of bindings plus the binding
 * order, which load, collect and badDateField all follow. Each Binding stores the widget with its
 * kind, and the kind decides the cast back to the concrete widget type. Text widgets are limited
 * to their column's width. Date columns are typed into masked line edits and read back as QDate,
 * where a mask with no digits counts as blank.
 */
#include "files/ui/fieldbinder.h"

#include "files/ui/entryaids.h"
#include "shell/ui/columnlimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace icra::files::ui {

void FieldBinder::add(const QString& column, QWidget* w, Binding::Kind kind)
{
    // The check comes before any insert, so a failing column leaves bindings_ and order_
    // unchanged.
    columnWidth(table_, column);  // raises for a column the table does not have
    // Binding a column twice replaces its widget in bindings_ but appends the column to order_
    // again, so the walks visit it twice.
    bindings_.insert(column, Binding{w, kind});
    order_ << column;
}

void FieldBinder::bind(const QString& column, QLineEdit* edit)
{
    add(column, edit, Binding::Line);
    shell::limitLength(edit, columnWidth(table_, column));
}

void FieldBinder::bind(const QString& column, QPlainTextEdit* edit)
{
    add(column, edit, Binding::Plain);
    shell::limitLength(edit, columnWidth(table_, column));
}

void FieldBinder::bind(const QString& column, QCheckBox* box) { add(column, box, Binding::Check); }

void FieldBinder::bind(const QString& column, QComboBox* combo)
{
    add(column, combo, Binding::Combo);
    if (combo->lineEdit())
        shell::limitLength(combo->lineEdit(), columnWidth(table_, column));
}

void FieldBinder::bindDate(const QString& column, QLineEdit* edit)
{
    add(column, edit, Binding::Date);
    // Eight digit positions with '_' shown for blanks, so the dots never have to be typed.
    edit->setInputMask(QStringLiteral("00.00.0000;_"));
}

QDate FieldBinder::readDate(const QLineEdit* edit)
{
    // A strict format match: a partial entry or a day of 32 gives an invalid QDate.
    return QDate::fromString(edit->text(), QStringLiteral("dd.MM.yyyy"));
}

bool FieldBinder::dateBlank(const QLineEdit* edit)
{
    // Blank means no digit at all, whatever separators or placeholders remain.
    for (QChar c : edit->text()) {
        if (c.isDigit())
            return false;
    }
    return true;
}

void FieldBinder::load(const Fields& values)
{
    for (const QString& column : order_) {
        // Columns missing from `values` leave their fields as they are.
        if (!values.contains(column))
            continue;
        const Binding& b = bindings_.value(column);
        const QVariant v = values.value(column);
        switch (b.kind) {
        case Binding::Line: static_cast<QLineEdit*>(b.widget)->setText(v.toString()); break;
        case Binding::Plain: static_cast<QPlainTextEdit*>(b.widget)->setPlainText(v.toString()); break;
        case Binding::Check: static_cast<QCheckBox*>(b.widget)->setChecked(v.toBool()); break;
        case Binding::Combo: static_cast<QComboBox*>(b.widget)->setEditText(v.toString()); break;
        case Binding::Date: {
            const QDate d = v.toDate();
            // A null or invalid date empties the field.
            static_cast<QLineEdit*>(b.widget)->setText(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
            break;
        }
        }
    }
}

Fields FieldBinder::collect() const
{
    Fields out;
    for (const QString& column : order_) {
        const Binding& b = bindings_.value(column);
        switch (b.kind) {
        // Text values are trimmed; a combo yields its current text, and a date field yields a
        // QDate, which is invalid for a blank or partly typed entry.
        case Binding::Line: out.insert(column, static_cast<QLineEdit*>(b.widget)->text().trimmed()); break;
        case Binding::Plain: out.insert(column, static_cast<QPlainTextEdit*>(b.widget)->toPlainText().trimmed()); break;
        case Binding::Check: out.insert(column, static_cast<QCheckBox*>(b.widget)->isChecked()); break;
        case Binding::Combo: out.insert(column, static_cast<QComboBox*>(b.widget)->currentText().trimmed()); break;
        case Binding::Date: out.insert(column, readDate(static_cast<QLineEdit*>(b.widget))); break;
        }
    }
    return out;
}

// An unbound column yields a default Binding, whose widget is nullptr.
QWidget* FieldBinder::widget(const QString& column) const { return bindings_.value(column).widget; }

QWidget* FieldBinder::badDateField() const
{
    for (const QString& column : order_) {
        const Binding& b = bindings_.value(column);
        if (b.kind != Binding::Date)
            continue;
        const auto* edit = static_cast<const QLineEdit*>(b.widget);
        // Blank dates pass; only a partly typed or impossible date is reported, and the first one
        // in binding order wins.
        if (!dateBlank(edit) && !readDate(edit).isValid())
            return b.widget;
    }
    return nullptr;
}

}  // namespace icra::files::ui
