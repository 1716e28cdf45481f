#pragma once
// Binds the entry fields of a party window to the columns of one table:
// fills them from a Fields map, reads them back, and keeps each text field
// to the width of its column.

#include "files/fields.h"

#include <QDate>
#include <QHash>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace icra::files::ui {

class FieldBinder {
public:
    explicit FieldBinder(QString table) : table_(std::move(table)) {}

    void bind(const QString& column, QLineEdit* edit);
    void bind(const QString& column, QPlainTextEdit* edit);
    void bind(const QString& column, QCheckBox* box);
    void bind(const QString& column, QComboBox* combo);  // an editable combo: its text
    // A date column typed as dd.mm.yyyy into a masked line edit.
    void bindDate(const QString& column, QLineEdit* edit);

    // Fills the bound fields from `values` (columns not bound are ignored).
    void load(const Fields& values);
    // The values of the bound fields.
    Fields collect() const;
    // The field bound to `column`, or nullptr.
    QWidget* widget(const QString& column) const;
    // The first date field holding something that is not a date; nullptr when none.
    QWidget* badDateField() const;

private:
    struct Binding {
        QWidget* widget = nullptr;
        enum Kind { Line, Plain, Check, Combo, Date } kind = Line;
    };
    void add(const QString& column, QWidget* w, Binding::Kind kind);
    static QDate readDate(const QLineEdit* edit);
    static bool dateBlank(const QLineEdit* edit);

    QString table_;
    QHash<QString, Binding> bindings_;
    QStringList order_;
};

}  // namespace icra::files::ui
