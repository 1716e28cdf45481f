/*
 * Builds the grouping grid from a tree view over a GroupingProxyModel, with a drop panel above it
 * and a sums footer below. Grouping starts from a header section dragged onto the panel or from
 * the header's context menu; both end in groupBy(), which adds the column to the proxy. The proxy
 * then rebuilds and resets, and afterReset() restores what a reset loses: spanned group rows,
 * expansion, column widths, the panel's buttons and the footer's height. The footer repaints
 * whenever the header's sections or the horizontal scroll change, so its sums stay under their
 * columns.
 */
#include "shell/ui/groupinggrid.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace icra::shell {

namespace {

// The format a dragged header section carries; the panel accepts drops only in this format.
const QString kColumnMime = QStringLiteral("application/x-icra-grid-column");

// Decodes "grid address:column" of a drag from the header of `grid`; -1 otherwise.
int draggedColumn(const QMimeData* data, const GroupingGrid* grid)
{
    if (!data || !data->hasFormat(kColumnMime))
        return -1;
    // The payload is the grid's address and the logical column, e.g. "address:3" for column 3; a
    // drag from another grid's header carries another address and is refused, as is a payload not
    // made of two parts.
    const QList<QByteArray> parts = data->data(kColumnMime).split(':');
    if (parts.size() != 2 || parts[0].toULongLong() != quintptr(grid))
        return -1;
    bool ok = false;
    const int column = parts[1].toInt(&ok);
    // A column part that is not a number gives -1 as well.
    return ok ? column : -1;
}

// Cells of one line (line breaks shown as blanks) or as high as their text.
class LineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Set by GroupingGrid::setRowsFitContent(); it starts false, matching the grid's default of
    // rows as high as their content.
    bool oneLine = false;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (oneLine)
            option->text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // One line of text plus 6 pixels, whatever the number of lines; e.g. a font 16 pixels high
        // gives rows 22 high.
        if (oneLine)
            s.setHeight(option.fontMetrics.height() + 6);
        return s;
    }
};

// The header: a section dragged off the header goes to the grouping panel;
// dragged along the header it moves, as usual.
class GroupingHeader : public QHeaderView {
public:
    // Sections can be moved along the header but are not clickable, so a press only starts a move
    // or a drag; the right-click menu toggles grouping of the section under the cursor.
    GroupingHeader(GroupingGrid* grid, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), grid_(grid)
    {
        setSectionsMovable(true);
        setSectionsClickable(false);
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
            const int column = logicalIndexAt(p);
            // Right-clicking past the last section finds no column and shows no menu.
            if (column < 0)
                return;
            QMenu menu(this);
            const bool grouped = grid_->proxy()->groupColumns().contains(column);
            QAction* a = menu.addAction(grouped ? QStringLiteral("Gruplamayı kaldır") : QStringLiteral("Bu kolona göre grupla"));
            // exec() blocks until the menu closes and returns the chosen action, or null when the
            // menu is dismissed.
            if (menu.exec(mapToGlobal(p)) == a) {
                if (grouped)
                    grid_->ungroup(column);
                else
                    grid_->groupBy(column);
            }
        });
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // Only a left press over a section arms a drag; the press position is kept to measure the
        // drag distance.
        pressed_ = e->button() == Qt::LeftButton ? logicalIndexAt(e->position().toPoint()) : -1;
        pressPos_ = e->position().toPoint();
        QHeaderView::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        const QPoint p = e->position().toPoint();
        // The 4-pixel margin above and below lets a section be moved along the header with some
        // vertical wobble before a drag starts.
        const bool offHeader = p.y() < -4 || p.y() > height() + 4;
        if (pressed_ >= 0 && (e->buttons() & Qt::LeftButton) && offHeader
            && (p - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
            const int column = pressed_;
            pressed_ = -1;
            // Let the header forget the press before the drag takes the mouse.
            QMouseEvent release(QEvent::MouseButtonRelease, pressPos_, e->globalPosition(), Qt::LeftButton,
                                Qt::NoButton, e->modifiers());
            QHeaderView::mouseReleaseEvent(&release);
            auto* data = new QMimeData;
            // The grid's address ties the drag to this grid, see draggedColumn(); the plain text
            // gives other drop targets the column's title.
            data->setData(kColumnMime, QByteArray::number(quintptr(grid_)) + ':' + QByteArray::number(column));
            data->setText(model() ? model()->headerData(column, Qt::Horizontal).toString() : QString());
            auto* drag = new QDrag(this);
            drag->setMimeData(data);
            const QRect r(sectionViewportPosition(column), 0, sectionSize(column), height());
            // The drag image is a picture of the section as it appears on screen.
            drag->setPixmap(viewport()->grab(r));
            // exec() runs until the drop or cancel; the panel's dropEvent does the grouping, so
            // nothing is left to do here.
            drag->exec(Qt::CopyAction);
            return;
        }
        QHeaderView::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Disarms the column so a later move without a press cannot start a drag.
        pressed_ = -1;
        QHeaderView::mouseReleaseEvent(e);
    }

private:
    GroupingGrid* grid_;
    int pressed_ = -1;
    QPoint pressPos_;
};

}  // namespace

// The tree of rows; says so when it has none.
class GroupingTree : public QTreeView {
public:
    explicit GroupingTree(QWidget* parent) : QTreeView(parent) {}
    // Replaced through GroupingGrid::setEmptyText(); an empty text draws nothing.
    QString emptyText = QStringLiteral("Görüntülenecek kayıt bulunamadı");

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QTreeView::paintEvent(e);
        // Drawn over the empty viewport after the normal paint; with no model nothing is drawn.
        if (model() && model()->rowCount() == 0 && !emptyText.isEmpty()) {
            QPainter p(viewport());
            p.setPen(palette().color(QPalette::PlaceholderText));
            p.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignHCenter | Qt::AlignTop, emptyText);
        }
    }
};

// The sums of every row, each under its column.
class GroupingFooter : public QWidget {
public:
    // Parented to the grid rather than the tree, so the grid's layout places it below the tree.
    GroupingFooter(GroupingGrid* grid, QTreeView* tree) : QWidget(grid), grid_(grid), tree_(tree)
    {
        setFixedHeight(fontMetrics().height() + 8);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::AlternateBase);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        const QHeaderView* h = tree_->header();
        // Maps the tree viewport's left edge into footer coordinates; sectionViewportPosition
        // already includes the horizontal scroll, so each sum stays under its column while
        // scrolling.
        const int offset = mapFromGlobal(tree_->viewport()->mapToGlobal(QPoint(0, 0))).x();
        for (int column : grid_->proxy()->sumColumns()) {
            // Hidden columns get no sum.
            if (h->isSectionHidden(column))
                continue;
            const QRect r(offset + h->sectionViewportPosition(column), 0, h->sectionSize(column), height());
            const QString text = grid_->proxy()->totalSumText(column);
            p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, text);
        }
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width(), 0);
    }

private:
    GroupingGrid* grid_;
    QTreeView* tree_;
};

// The caption shows only while no column groups; the group buttons go into their own row after it,
// and the stretch keeps them at the left.
GroupingDropPanel::GroupingDropPanel(GroupingGrid* grid) : QWidget(grid), grid_(grid)
{
    setAcceptDrops(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Mid);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    caption_ = new QLabel(GroupingGrid::dropCaption(), this);
    caption_->setForegroundRole(QPalette::Light);
    layout->addWidget(caption_);
    buttons_ = new QHBoxLayout;
    buttons_->setSpacing(4);
    layout->addLayout(buttons_);
    layout->addStretch();
    setMinimumHeight(fontMetrics().height() + 14);
}

// Replaces every button with one per grouping column in grouping order; titles[i] belongs to
// columns[i], and a missing title shows as empty.
void GroupingDropPanel::showGroups(const QList<int>& columns, const QStringList& titles)
{
    // A button may be the one being clicked: it goes once its click is over.
    while (QLayoutItem* item = buttons_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Hiding takes the button off screen at once, while deleteLater waits for the event
            // loop.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    caption_->setVisible(columns.isEmpty());
    for (qsizetype i = 0; i < columns.size(); ++i) {
        auto* b = new QToolButton(this);
        // Each level a step to the right of the one it is under.
        b->setText((i > 0 ? QStringLiteral("› ") : QString()) + titles.value(i) + QStringLiteral("  ✕"));
        b->setToolTip(QStringLiteral("Gruplamayı kaldır"));
        const int column = columns[i];
        // The column is captured by value, so each button removes the column it was made for,
        // whatever changes later.
        connect(b, &QToolButton::clicked, grid_, [this, column] { grid_->ungroup(column); });
        buttons_->addWidget(b);
        b->show();
    }
}

void GroupingDropPanel::dragEnterEvent(QDragEnterEvent* e)
{
    // Only this grid's column drags are accepted, so other drops show no drop cursor here.
    if (draggedColumn(e->mimeData(), grid_) >= 0)
        e->acceptProposedAction();
}

void GroupingDropPanel::dropEvent(QDropEvent* e)
{
    if (takeColumn(e->mimeData()))
        e->acceptProposedAction();
}

bool GroupingDropPanel::takeColumn(const QMimeData* data)
{
    const int column = draggedColumn(data, grid_);
    if (column < 0)
        return false;
    grid_->groupBy(column);
    return true;
}

GroupingGrid::GroupingGrid(QWidget* parent) : QWidget(parent), proxy_(new GroupingProxyModel(this))
{
    panel_ = new GroupingDropPanel(this);
    tree_ = new GroupingTree(this);
    tree_->setHeader(new GroupingHeader(this, tree_));
    tree_->setModel(proxy_);
    tree_->setAlternatingRowColors(true);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setItemDelegate(new LineDelegate(tree_));
    // afterReset() turns root decoration on while groups exist.
    tree_->setRootIsDecorated(false);
    tree_->setAllColumnsShowFocus(true);
    // Columns keep their own widths until setFitToWidth(true) switches to stretching.
    tree_->header()->setStretchLastSection(false);
    footer_ = new GroupingFooter(this, tree_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel_);
    layout->addWidget(tree_, 1);
    layout->addWidget(footer_);
    // The footer stays hidden until setFooterVisible(true).
    footer_->hide();

    QHeaderView* h = tree_->header();
    auto repaintFooter = [this] { footer_->update(); };
    connect(h, &QHeaderView::sectionResized, footer_, repaintFooter);
    connect(h, &QHeaderView::sectionMoved, footer_, repaintFooter);
    connect(h, &QHeaderView::geometriesChanged, footer_, repaintFooter);
    connect(tree_->horizontalScrollBar(), &QScrollBar::valueChanged, footer_, repaintFooter);
    // Every rebuild of the proxy is a model reset, which drops spans and expansion; afterReset()
    // puts them back.
    connect(proxy_, &QAbstractItemModel::modelReset, this, [this] { afterReset(); });
    // Shows the caption on the empty panel from the start.
    refreshPanel();
}

QTreeView* GroupingGrid::view() const { return tree_; }

void GroupingGrid::setSourceModel(QAbstractItemModel* model) { proxy_->setSourceModel(model); }

void GroupingGrid::setSumColumns(const QList<int>& columns, GroupingProxyModel::SumFormatter format)
{
    proxy_->setSumColumns(columns, std::move(format));
}

void GroupingGrid::setFooterVisible(bool on) { footer_->setVisible(on); }

bool GroupingGrid::footerVisible() const { return !footer_->isHidden(); }

void GroupingGrid::setEmptyText(const QString& text)
{
    tree_->emptyText = text;
    tree_->viewport()->update();
}

void GroupingGrid::groupBy(int column)
{
    // Checked here too, so repeating a grouping emits no groupingChanged.
    if (proxy_->groupColumns().contains(column))
        return;
    proxy_->addGroupColumn(column);
    refreshPanel();
    emit groupingChanged();
}

void GroupingGrid::ungroup(int column)
{
    // The proxy rebuilds only when the column was grouped; the panel and the signal follow either
    // way.
    proxy_->removeGroupColumn(column);
    refreshPanel();
    emit groupingChanged();
}

void GroupingGrid::refreshPanel()
{
    QStringList titles;
    for (int c : proxy_->groupColumns())
        titles << proxy_->headerData(c, Qt::Horizontal).toString();
    panel_->showGroups(proxy_->groupColumns(), titles);
}

void GroupingGrid::afterReset()
{
    tree_->setRootIsDecorated(!proxy_->groupColumns().isEmpty());
    // A group row runs across the grid: its caption and its sums.
    std::function<void(const QModelIndex&)> span = [&](const QModelIndex& parent) {
        for (int r = 0; r < proxy_->rowCount(parent); ++r) {
            const QModelIndex i = proxy_->index(r, 0, parent);
            // fill() gives a node either only group children or only row children, so the first
            // non-group row means none of the rest is a group.
            if (!proxy_->isGroup(i))
                return;
            // The row number within its parent identifies the group row; spanning lets its caption
            // and sums run across every column.
            tree_->setFirstColumnSpanned(r, parent, true);
            span(i);
        }
    };
    span({});
    // After every reset every group is open again.
    tree_->expandAll();
    // With fitToWidth_ the header stretches the columns itself, so no width is set here.
    if (!fitToWidth_) {
        // The first column also holds the groups' indentation.
        tree_->resizeColumnToContents(0);
        fitSumColumns();
    }
    refreshPanel();
    // As high as the most lines of a sum (one per currency).
    int lines = 1;
    for (int c : proxy_->sumColumns())
        lines = std::max(lines, int(proxy_->totalSumsByKey(c).size()));
    footer_->setFixedHeight(footer_->fontMetrics().height() * lines + 8);
    footer_->update();
}

void GroupingGrid::setFitToWidth(bool on)
{
    fitToWidth_ = on;
    QHeaderView* h = tree_->header();
    if (on) {
        h->setSectionResizeMode(QHeaderView::Stretch);
    } else {
        h->setSectionResizeMode(QHeaderView::Interactive);
        // Every column first takes its content's width, then the sum columns grow to fit the
        // footer's bold sums.
        for (int c = 0; c < proxy_->columnCount(); ++c)
            tree_->resizeColumnToContents(c);
        fitSumColumns();
    }
    footer_->update();
}

void GroupingGrid::fitSumColumns()
{
    // The footer's sums are wider than the cells above them.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    QHeaderView* h = tree_->header();
    for (int c : proxy_->sumColumns()) {
        int wanted = 0;
        for (const QString& line : proxy_->totalSumText(c).split(QLatin1Char('\n')))
            wanted = std::max(wanted, fm.horizontalAdvance(line) + 16);
        // Columns are only widened, never narrowed.
        if (h->sectionSize(c) < wanted)
            h->resizeSection(c, wanted);
    }
}

void GroupingGrid::setRowsFitContent(bool on)
{
    rowsFitContent_ = on;
    // The cast relies on the LineDelegate the constructor installed.
    static_cast<LineDelegate*>(tree_->itemDelegate())->oneLine = !on;
    tree_->setWordWrap(on);
    // Uniform heights are allowed only in one-line mode, where every row has the same height, so
    // the view need not measure each row.
    tree_->setUniformRowHeights(!on);
    // Lays the rows out again so the new heights show at once.
    tree_->doItemsLayout();
}

void GroupingGrid::forEachRow(const std::function<void(const QModelIndex&, int)>& visit) const
{
    // Depth-first in proxy order: each group is visited before its rows, top-level rows at level
    // 0; the walk follows the model, not which groups the view has open.
    std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int level) {
        for (int r = 0; r < proxy_->rowCount(parent); ++r) {
            const QModelIndex i = proxy_->index(r, 0, parent);
            visit(i, level);
            if (proxy_->isGroup(i))
                walk(i, level + 1);
        }
    };
    walk({}, 0);
}

}  // namespace icra::shell
