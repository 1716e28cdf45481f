#pragma once
// A grid's rows grouped by one or more columns, as a tree over a flat table
// model: a group row per distinct value of the first grouping column, under
// it a group row per value of the next, and the table's rows at the bottom.
// Group rows carry the number of their rows and the sums of the summed
// columns. Without grouping columns the rows stand as they are.

#include <QAbstractItemModel>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace icra::shell {

class GroupingProxyModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The role under which a table model gives the value to sum of a cell,
    // as a whole number (amounts in their smallest unit); the formatter set
    // with setSumColumns turns a sum into text.
    static constexpr int SumRole = Qt::UserRole + 200;
    // True on group rows.
    static constexpr int GroupRole = Qt::UserRole + 201;
    // A group row's caption alone ("Müvekkil: AYŞE (2)"); its shown text in
    // the first column adds the sums, as the row spans the grid's width.
    static constexpr int CaptionRole = Qt::UserRole + 202;
    // The unit of a summed cell (a currency) where a column holds amounts of
    // several units: such values are summed per unit, never together, and
    // their sums are shown one line per unit ("21.524 USD").
    static constexpr int SumKeyRole = Qt::UserRole + 203;

    explicit GroupingProxyModel(QObject* parent = nullptr);
    ~GroupingProxyModel() override;

    void setSourceModel(QAbstractItemModel* source);
    QAbstractItemModel* sourceModel() const { return source_; }

    // Source columns, outermost first.
    void setGroupColumns(const QList<int>& columns);
    QList<int> groupColumns() const { return groups_; }
    void addGroupColumn(int column);
    void removeGroupColumn(int column);

    using SumFormatter = std::function<QString(int column, qint64 sum)>;
    void setSumColumns(const QList<int>& columns, SumFormatter format);
    QList<int> sumColumns() const { return sumColumns_; }
    // The sum of a summed column over every row.
    qint64 totalSum(int column) const;
    QString formatSum(int column, qint64 sum) const { return format_ ? format_(column, sum) : QString::number(sum); }

    // The sums of a column per unit (SumKeyRole), in the order of the units;
    // empty when its cells carry no unit.
    QList<QPair<QString, qint64>> totalSumsByKey(int column) const;
    QList<QPair<QString, qint64>> sumsByKey(const QModelIndex& index, int column) const;
    // The shown text of a sum: formatSum, or one line per unit ("1.200 USD").
    QString totalSumText(int column) const;
    QString sumText(const QModelIndex& index, int column) const;

    bool isGroup(const QModelIndex& index) const;
    // The source row of a table row; -1 for a group row.
    int sourceRow(const QModelIndex& index) const;
    // The sum of `column` over the rows of a group row (or the value of a table row).
    qint64 sum(const QModelIndex& index, int column) const;
    // Number of table rows under a group row.
    int rowsUnder(const QModelIndex& index) const;
    // Depth: 0 for rows at the top.
    int level(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Node;
    void rebuild();
    void fill(Node* parent, const std::vector<int>& rows, int depth);
    Node* nodeOf(const QModelIndex& index) const;
    QString textOfSums(const Node* n, int column) const;

    QPointer<QAbstractItemModel> source_;
    QList<int> groups_;
    QList<int> sumColumns_;
    SumFormatter format_;
    std::unique_ptr<Node> root_;
    std::vector<std::unique_ptr<Node>> nodes_;
    QList<QMetaObject::Connection> connections_;
};

}  // namespace icra::shell
