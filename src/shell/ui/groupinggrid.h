#pragma once
// A read-only grid whose rows can be grouped as offices know it from their
// spreadsheets: a panel above the grid says "Gruplamak istediğiniz kolonu
// buraya sürükleyin"; a column header dragged there groups the rows by that
// column (several columns give several levels), the group rows show their
// number of rows and the sums of the summed columns, and a footer under the
// grid shows the sums of every row. A button on the panel per grouping
// column removes it again. The header's context menu does the same without
// dragging.

#include "shell/ui/groupingmodel.h"

#include <QTreeView>
#include <QWidget>

#include <functional>

class QAbstractItemModel;
class QHBoxLayout;
class QLabel;
class QMimeData;

namespace icra::shell {

class GroupingTree;
class GroupingFooter;
class GroupingDropPanel;

class GroupingGrid : public QWidget {
    Q_OBJECT
public:
    explicit GroupingGrid(QWidget* parent = nullptr);

    // The table to show (not owned).
    void setSourceModel(QAbstractItemModel* model);
    GroupingProxyModel* proxy() const { return proxy_; }
    QTreeView* view() const;

    void setSumColumns(const QList<int>& columns, GroupingProxyModel::SumFormatter format);
    void setFooterVisible(bool on);
    bool footerVisible() const;
    // The text shown on an empty grid.
    void setEmptyText(const QString& text);

    void groupBy(int column);
    void ungroup(int column);

    // Every column shares the window's width, or each takes its natural width.
    void setFitToWidth(bool on);
    bool fitToWidth() const { return fitToWidth_; }
    // Rows as high as their content, or one line each.
    void setRowsFitContent(bool on);
    bool rowsFitContent() const { return rowsFitContent_; }

    // Calls `visit` for every row as shown with all groups open, top to bottom.
    void forEachRow(const std::function<void(const QModelIndex& index, int level)>& visit) const;

    // The grouping panel's caption.
    static QString dropCaption() { return QStringLiteral("Gruplamak istediğiniz kolonu buraya sürükleyin"); }
    GroupingDropPanel* dropPanel() const { return panel_; }

signals:
    void groupingChanged();

private:
    void refreshPanel();
    void afterReset();
    void fitSumColumns();

    GroupingProxyModel* proxy_;
    GroupingDropPanel* panel_;
    GroupingTree* tree_;
    GroupingFooter* footer_;
    bool fitToWidth_ = false;
    bool rowsFitContent_ = true;
};

// The panel above the grid that takes a dragged column header.
class GroupingDropPanel : public QWidget {
    Q_OBJECT
public:
    explicit GroupingDropPanel(GroupingGrid* grid);
    void showGroups(const QList<int>& columns, const QStringList& titles);
    QLabel* caption() const { return caption_; }
    // Groups by the column a header drag of this grid carries; false for
    // anything else (a drag from another grid among them).
    bool takeColumn(const QMimeData* data);

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    GroupingGrid* grid_;
    QLabel* caption_;
    QHBoxLayout* buttons_;
};

}  // namespace icra::shell
