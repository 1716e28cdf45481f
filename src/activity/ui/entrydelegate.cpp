#include "activity/ui/entrydelegate.h"

#include "activity/amounts.h"
#include "activity/ui/entrygridmodel.h"
#include "shell/datelimits.h"
#include "shell/messages.h"
#include "shell/ui/columnlimit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <optional>

namespace icra::activity::ui {

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
const char* const kDateField = "entryDate";

bool isDateEditor(const QWidget* editor)
{
    return editor && editor->property(kDateField).toBool();
}

// The date in a cell editor: empty, or a real day between the program's
// bounds. nullopt for anything else.
std::optional<QDate> typedDate(const QString& text)
{
    QString digits = text;
    digits.remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    if (digits == QLatin1String(".."))
        return QDate();
    const QDate d = QDate::fromString(digits, kDateFormat);
    if (!d.isValid() || d < shell::earliestDate() || d > shell::latestDate())
        return std::nullopt;
    return d;
}

// Why a typed date is not taken: a date typed in part, or any other that is
// not a day within the bounds.
QString dateRefusal(const QString& text)
{
    int digits = 0;
    for (const QChar c : text)
        digits += c.isDigit() ? 1 : 0;
    return digits < 8 ? shell::incompleteDateMessage() : shell::wrongDateMessage();
}

// The typed value can be kept.
bool acceptable(const QWidget* editor)
{
    const auto* line = qobject_cast<const QLineEdit*>(editor);
    if (!line)
        return true;
    if (isDateEditor(line))
        return typedDate(line->text()).has_value();
    if (line->validator())
        return parseAmount(line->text()).has_value();
    return true;
}

}  // namespace

EntryDelegate::EntryDelegate(int textWidth, QObject* parent) : QStyledItemDelegate(parent), textWidth_(textWidth) {}

QWidget* EntryDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    switch (index.column()) {
    case EntryGridModel::Amount: {
        auto* edit = new QLineEdit(parent);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.,]*")), edit));
        edit->setFrame(false);
        return edit;
    }
    case EntryGridModel::Date: {
        auto* edit = new QLineEdit(parent);
        edit->setProperty(kDateField, true);
        edit->setInputMask(QStringLiteral("99.99.9999;_"));
        edit->setAlignment(Qt::AlignCenter);
        edit->setFrame(false);
        return edit;
    }
    default: {
        auto* edit = new QLineEdit(parent);
        shell::limitLength(edit, textWidth_);
        edit->setFrame(false);
        return edit;
    }
    }
}

void EntryDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant v = index.data(Qt::EditRole);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return;
    if (isDateEditor(line)) {
        line->setText(v.toDate().toString(kDateFormat));
        line->setCursorPosition(0);
    } else {
        line->setText(v.toString());
    }
}

void EntryDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return;
    if (isDateEditor(line)) {
        // A date that is not a real day leaves the cell as it was, and says so.
        if (const auto d = typedDate(line->text()))
            model->setData(index, *d, Qt::EditRole);
        else  // told once the editor has gone
            QTimer::singleShot(0, [message = dateRefusal(line->text())] { shell::messages().warn(message); });
    } else {
        model->setData(index, line->text(), Qt::EditRole);
    }
}

bool EntryDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto* editor = qobject_cast<QWidget*>(watched);
            // An amount or a date that cannot be read keeps the editor open;
            // a date says why.
            if (!acceptable(editor)) {
                if (isDateEditor(editor))
                    shell::messages().warn(dateRefusal(static_cast<QLineEdit*>(editor)->text()));
                return true;
            }
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            emit enterPressed();
            return true;
        }
        // Tab and Shift+Tab take what Enter takes (an empty date too) and
        // go on to the next (previous) cell.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !(key->modifiers() & Qt::ControlModifier)) {
            auto* editor = qobject_cast<QWidget*>(watched);
            if (!acceptable(editor)) {
                if (isDateEditor(editor))
                    shell::messages().warn(dateRefusal(static_cast<QLineEdit*>(editor)->text()));
                return true;
            }
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            emit commitData(editor);
            emit closeEditor(editor, back ? QAbstractItemDelegate::EditPreviousItem : QAbstractItemDelegate::EditNextItem);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

}  // namespace icra::activity::ui
