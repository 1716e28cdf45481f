#pragma once
// A grid or list whose cells hold the text of a column: its editor stops
// accepting characters at the column's width and says so (columnlimit.h),
// so a long name is never cut when it is saved.

#include <QStyledItemDelegate>

namespace icra::shell {

class LimitedTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    LimitedTextDelegate(int maxChars, QObject* parent);
    // The width of `table`.`column` from the schema.
    LimitedTextDelegate(const QString& table, const QString& column, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int maxChars_;
};

}  // namespace icra::shell
