/*
 * Gives a cell's standard editor a character limit, taken either as a number or from the schema
 * width of a table column.
 */
#include "shell/ui/limiteddelegate.h"

#include "schema/tabledef.h"
#include "shell/ui/columnlimit.h"

#include <QLineEdit>

namespace icra::shell {

LimitedTextDelegate::LimitedTextDelegate(int maxChars, QObject* parent) : QStyledItemDelegate(parent), maxChars_(maxChars) {}

LimitedTextDelegate::LimitedTextDelegate(const QString& table, const QString& column, QObject* parent)
    : LimitedTextDelegate(schema::columnWidth(table, column), parent)
{
}

QWidget* LimitedTextDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Only line edits are limited; any other editor the base delegate creates is returned
    // unchanged.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        limitLength(line, maxChars_);
    return editor;
}

}  // namespace icra::shell
