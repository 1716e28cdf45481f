/*
 * Builds, from a flat source table, a tree of group nodes and row nodes for a QTreeView. Every
 * change of the source, the grouping columns or the sum columns leads to rebuild(), which resets
 * the model and lets fill() partition the rows one level per grouping column, computing each
 * node's row count and sums on the way. The root is owned by root_ and every other node by nodes_,
 * while children hold raw pointers into them; each model index carries its Node as internal
 * pointer, so indexes hold only until the next rebuild. Row nodes answer every role from the
 * source; group nodes answer captions, sums, a bold font and the grouping roles.
 */
#include "shell/ui/groupingmodel.h"

#include <QCollator>
#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QStringList>

#include <algorithm>

namespace icra::shell {

struct GroupingProxyModel::Node {
    // Null only on the root; parent() and level() walk up through it.
    Node* parent = nullptr;
    int row = 0;  // in the parent
    bool group = false;
    // The source row of a row node; -1 on groups and the root.
    int sourceRow = -1;
    // The grouping column of a group node; -1 otherwise.
    int groupColumn = -1;
    QString caption;  // the grouping value as shown
    int count = 0;    // table rows under the group
    // Per summed column, the sum of the SumRole values of the rows under the node; filled for
    // groups and the root, empty on row nodes.
    QHash<int, qint64> sums;
    QHash<int, QMap<QString, qint64>> keyed;  // sums per unit, for cells that name one
    // Not owning: every node is owned by nodes_.
    std::vector<Node*> children;
};

// The root exists from the start, so nodeOf() never returns null, even before a source is set.
GroupingProxyModel::GroupingProxyModel(QObject* parent) : QAbstractItemModel(parent), root_(std::make_unique<Node>()) {}

GroupingProxyModel::~GroupingProxyModel() = default;

void GroupingProxyModel::setSourceModel(QAbstractItemModel* source)
{
    // Dropping the old connections keeps the previous source from still triggering rebuilds.
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    source_ = source;
    if (source_) {
        // Any change in the source rebuilds the whole tree rather than updating it in place.
        auto again = [this] { rebuild(); };
        connections_ << connect(source_, &QAbstractItemModel::modelReset, this, again)
                     << connect(source_, &QAbstractItemModel::rowsInserted, this, again)
                     << connect(source_, &QAbstractItemModel::rowsRemoved, this, again)
                     << connect(source_, &QAbstractItemModel::columnsInserted, this, again)
                     << connect(source_, &QAbstractItemModel::columnsRemoved, this, again)
                     << connect(source_, &QAbstractItemModel::layoutChanged, this, again)
                     << connect(source_, &QAbstractItemModel::dataChanged, this, again)
                     << connect(source_, &QAbstractItemModel::headerDataChanged, this,
                                [this](Qt::Orientation o, int first, int last) { emit headerDataChanged(o, first, last); });
    }
    rebuild();
}

void GroupingProxyModel::setGroupColumns(const QList<int>& columns)
{
    // Columns outside the source are dropped by rebuild().
    groups_ = columns;
    rebuild();
}

void GroupingProxyModel::addGroupColumn(int column)
{
    // A negative or already grouped column changes nothing.
    if (column < 0 || groups_.contains(column))
        return;
    groups_ << column;
    rebuild();
}

void GroupingProxyModel::removeGroupColumn(int column)
{
    // Nothing is rebuilt for a column that was not grouped.
    if (groups_.removeAll(column) > 0)
        rebuild();
}

void GroupingProxyModel::setSumColumns(const QList<int>& columns, SumFormatter format)
{
    sumColumns_ = columns;
    format_ = std::move(format);
    rebuild();
}

// A column that is not summed gives 0.
qint64 GroupingProxyModel::totalSum(int column) const { return root_->sums.value(column); }

namespace {

QList<QPair<QString, qint64>> pairsOf(const QMap<QString, qint64>& m)
{
    QList<QPair<QString, qint64>> out;
    // QMap iterates in key order, so the pairs come sorted by key.
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        out << qMakePair(it.key(), it.value());
    return out;
}

}  // namespace

QList<QPair<QString, qint64>> GroupingProxyModel::totalSumsByKey(int column) const
{
    return pairsOf(root_->keyed.value(column));
}

QList<QPair<QString, qint64>> GroupingProxyModel::sumsByKey(const QModelIndex& index, int column) const
{
    const Node* n = nodeOf(index);
    return n ? pairsOf(n->keyed.value(column)) : QList<QPair<QString, qint64>>();
}

QString GroupingProxyModel::textOfSums(const Node* n, int column) const
{
    const QMap<QString, qint64> keyed = n->keyed.value(column);
    // Without keys the node has one plain sum.
    if (keyed.isEmpty())
        return formatSum(column, n->sums.value(column));
    QStringList lines;
    for (auto it = keyed.cbegin(); it != keyed.cend(); ++it)
        lines << formatSum(column, it.value()) + QLatin1Char(' ') + it.key();
    return lines.join(QLatin1Char('\n'));
}

QString GroupingProxyModel::totalSumText(int column) const { return textOfSums(root_.get(), column); }

QString GroupingProxyModel::sumText(const QModelIndex& index, int column) const
{
    const Node* n = nodeOf(index);
    return n ? textOfSums(n, column) : QString();
}

void GroupingProxyModel::rebuild()
{
    // The reset brackets the destruction of every old node, so views drop their indexes before the
    // pointers behind them go away.
    beginResetModel();
    nodes_.clear();
    root_ = std::make_unique<Node>();
    root_->group = true;
    if (source_) {
        const int n = source_->rowCount();
        std::vector<int> rows(std::size_t(std::max(0, n)));
        for (int i = 0; i < n; ++i)
            rows[std::size_t(i)] = i;
        // Columns that no longer exist group nothing.
        const int columns = source_->columnCount();
        // The removal lasts: a column that comes back is not grouped again.
        groups_.erase(std::remove_if(groups_.begin(), groups_.end(), [columns](int c) { return c < 0 || c >= columns; }),
                      groups_.end());
        fill(root_.get(), rows, 0);
    }
    endResetModel();
}

void GroupingProxyModel::fill(Node* parent, const std::vector<int>& rows, int depth)
{
    parent->count = int(rows.size());
    for (int c : sumColumns_) {
        qint64 s = 0;
        QMap<QString, qint64> keyed;
        for (int r : rows) {
            const QModelIndex i = source_->index(r, c);
            // A cell without a numeric SumRole counts as 0.
            const qint64 v = i.data(SumRole).toLongLong();
            s += v;
            const QVariant key = i.data(SumKeyRole);
            // Rows without a key add to the plain sum only.
            if (key.isValid())
                keyed[key.toString()] += v;
        }
        parent->sums.insert(c, s);
        // A column with no key at all gets no keyed entry, which textOfSums reads as showing the
        // plain sum.
        if (!keyed.isEmpty())
            parent->keyed.insert(c, keyed);
    }
    // Past the last grouping column the rows become leaves in source order; with no grouping
    // column the root gets every row directly.
    if (depth >= groups_.size()) {
        parent->children.reserve(rows.size());
        for (int r : rows) {
            auto leaf = std::make_unique<Node>();
            leaf->parent = parent;
            leaf->row = int(parent->children.size());
            leaf->sourceRow = r;
            // Row nodes count as one row and keep no sums; sum() reads them from the source.
            leaf->count = 1;
            parent->children.push_back(leaf.get());
            nodes_.push_back(std::move(leaf));
        }
        return;
    }
    const int column = groups_[depth];
    // The groups in the order of their values (Turkish alphabetical, numbers by value).
    QHash<QString, std::vector<int>> byValue;
    QStringList order;
    QHash<QString, QVariant> sortKey;
    for (int r : rows) {
        const QModelIndex i = source_->index(r, column);
        // Rows group by their shown text, so cells that display the same text share a group even
        // if their data differ.
        const QString text = i.data(Qt::DisplayRole).toString();
        auto it = byValue.find(text);
        if (it == byValue.end()) {
            order << text;
            // The first row with a given text supplies the group's sort key.
            sortKey.insert(text, i.data(Qt::EditRole));
            it = byValue.insert(text, {});
        }
        it->push_back(r);
    }
    QCollator collator(QLocale(QLocale::Turkish, QLocale::Turkey));
    collator.setNumericMode(true);
    // stable_sort keeps the first-seen order among values that compare equal.
    std::stable_sort(order.begin(), order.end(), [&](const QString& a, const QString& b) {
        const QVariant ka = sortKey.value(a), kb = sortKey.value(b);
        // Date values compare as dates, since their shown text need not sort by time; everything
        // else goes through the collator, whose numeric mode puts "9" before "10".
        if (ka.typeId() == kb.typeId() && (ka.typeId() == QMetaType::QDate || ka.typeId() == QMetaType::QDateTime))
            return ka.toDateTime() < kb.toDateTime();
        return collator.compare(a, b) < 0;
    });
    for (const QString& value : order) {
        auto g = std::make_unique<Node>();
        g->parent = parent;
        g->row = int(parent->children.size());
        g->group = true;
        g->groupColumn = column;
        g->caption = value;
        Node* raw = g.get();
        parent->children.push_back(raw);
        nodes_.push_back(std::move(g));
        // The recursion groups each value's rows by the next grouping column.
        fill(raw, byValue.value(value), depth + 1);
    }
}

GroupingProxyModel::Node* GroupingProxyModel::nodeOf(const QModelIndex& index) const
{
    // An invalid index stands for the root.
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : root_.get();
}

// The root is a group too but has no valid index, so it is excluded.
bool GroupingProxyModel::isGroup(const QModelIndex& index) const { return index.isValid() && nodeOf(index)->group; }

int GroupingProxyModel::sourceRow(const QModelIndex& index) const
{
    return index.isValid() ? nodeOf(index)->sourceRow : -1;
}

qint64 GroupingProxyModel::sum(const QModelIndex& index, int column) const
{
    const Node* n = nodeOf(index);
    if (n->group)
        return n->sums.value(column);
    // Row nodes keep no sums, so the source cell is read; with no source the sum is 0.
    return source_ ? source_->index(n->sourceRow, column).data(SumRole).toLongLong() : 0;
}

// For an invalid index this is the count of all source rows.
int GroupingProxyModel::rowsUnder(const QModelIndex& index) const { return nodeOf(index)->count; }

int GroupingProxyModel::level(const QModelIndex& index) const
{
    int depth = 0;
    // Counts the ancestors below the root: a top-level node is level 0, a row under two groups
    // level 2.
    for (const Node* n = nodeOf(index); n->parent && n->parent != root_.get(); n = n->parent)
        ++depth;
    // The root itself has no level.
    return index.isValid() ? depth : -1;
}

QModelIndex GroupingProxyModel::index(int row, int column, const QModelIndex& parent) const
{
    const Node* p = nodeOf(parent);
    // Any column within the source's count gets an index; all columns of a row share its node.
    if (row < 0 || row >= int(p->children.size()) || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column, p->children[std::size_t(row)]);
}

QModelIndex GroupingProxyModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    const Node* n = nodeOf(child);
    // Top-level nodes have the invisible root as parent, which Qt represents as an invalid index.
    if (!n->parent || n->parent == root_.get())
        return {};
    // The parent's index is built from its stored row, always in column 0.
    return createIndex(n->parent->row, 0, n->parent);
}

int GroupingProxyModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children, as tree views expect.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(nodeOf(parent)->children.size());
}

int GroupingProxyModel::columnCount(const QModelIndex&) const { return source_ ? source_->columnCount() : 0; }

QVariant GroupingProxyModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !source_)
        return {};
    const Node* n = nodeOf(index);
    // Row nodes pass every role straight to the source cell.
    if (!n->group)
        return source_->index(n->sourceRow, index.column()).data(role);
    if (role == GroupRole)
        return true;
    if (role == SumRole)
        return sumColumns_.contains(index.column()) ? QVariant(n->sums.value(index.column())) : QVariant();
    if (role == Qt::FontRole) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (role == CaptionRole || role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        if (index.column() == 0) {
            const QString title = source_->headerData(n->groupColumn, Qt::Horizontal).toString();
            // E.g. header "Şehir", value " Adana " and 4 rows give "Şehir: Adana (4)"; the value
            // is trimmed.
            const QString caption = QStringLiteral("%1: %2 (%3)").arg(title, n->caption.trimmed()).arg(n->count);
            // CaptionRole and grids without sums get the bare caption.
            if (role == CaptionRole || sumColumns_.isEmpty())
                return caption;
            QStringList sums;
            for (int c : sumColumns_)
                sums << QStringLiteral("%1: %2").arg(source_->headerData(c, Qt::Horizontal).toString(),
                                                    textOfSums(n, c).replace(QLatin1Char('\n'), QStringLiteral(", ")));
            // Display and tooltip add every sum after the caption, with multi-line sums joined by
            // commas, so the spanned group row shows them all in its first column.
            return caption + QStringLiteral("      ") + sums.join(QStringLiteral("   "));
        }
        if (role == CaptionRole)
            return {};
        if (sumColumns_.contains(index.column()))
            return textOfSums(n, index.column());
        return {};
    }
    if (role == Qt::TextAlignmentRole && index.column() != 0)
        return source_->index(0, index.column()).data(role);
    return {};
}

QVariant GroupingProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return source_ ? source_->headerData(section, orientation, role) : QVariant();
}

Qt::ItemFlags GroupingProxyModel::flags(const QModelIndex& index) const
{
    // Rows can be selected but never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace icra::shell
