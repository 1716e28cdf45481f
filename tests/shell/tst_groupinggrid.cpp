// The grouping grid: rows grouped by one column and then another, group
// rows with their counts and sums at every level, the grid's total, groups
// in Turkish order, and a column dragged onto the panel.

#include "shell/ui/groupinggrid.h"
#include "shell/ui/groupingmodel.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

using namespace icra::shell;

namespace {

// Province, client, amount (in the smallest unit, under the sum role).
QStandardItemModel* table(QObject* parent)
{
    auto* m = new QStandardItemModel(0, 3, parent);
    m->setHorizontalHeaderLabels({"İl", "Müvekkil", "Kalan"});
    const QList<std::tuple<QString, QString, qint64>> rows = {
        {"İZMİR", "AYŞE", 100}, {"ANKARA", "ALİ", 250}, {"İZMİR", "ALİ", 50},
        {"ÇORUM", "AYŞE", 5},   {"ANKARA", "ALİ", 1000}, {"İZMİR", "AYŞE", -20},
    };
    for (const auto& [il, name, amount] : rows) {
        QList<QStandardItem*> items{new QStandardItem(il), new QStandardItem(name),
                                    new QStandardItem(QString::number(amount))};
        items[2]->setData(amount, GroupingProxyModel::SumRole);
        m->appendRow(items);
    }
    return m;
}

QString formatted(int, qint64 sum) { return QStringLiteral("=%1").arg(sum); }

}  // namespace

class TestGroupingGrid : public QObject {
    Q_OBJECT

private slots:
    void twoLevels();
    void followsTheTable();
    void dropOnPanel();
};

void TestGroupingGrid::twoLevels()
{
    QObject owner;
    GroupingProxyModel p;
    p.setSourceModel(table(&owner));
    p.setSumColumns({2}, formatted);
    QCOMPARE(p.rowCount(), 6);
    QCOMPARE(p.totalSum(2), 1385);

    p.setGroupColumns({0, 1});
    // Provinces in Turkish order: A, Ç, İ.
    QCOMPARE(p.rowCount(), 3);
    QStringList captions;
    for (int r = 0; r < 3; ++r)
        captions << p.index(r, 0).data(GroupingProxyModel::CaptionRole).toString();
    QCOMPARE(captions, (QStringList{"İl: ANKARA (2)", "İl: ÇORUM (1)", "İl: İZMİR (3)"}));
    const QModelIndex izmir = p.index(2, 0);
    QVERIFY(p.isGroup(izmir));
    QCOMPARE(p.sum(izmir, 2), 130);
    QCOMPARE(p.index(2, 2).data().toString(), QStringLiteral("=130"));
    QCOMPARE(p.rowsUnder(izmir), 3);
    // The second level under İZMİR: ALİ and AYŞE.
    QCOMPARE(p.rowCount(izmir), 2);
    const QModelIndex ayse = p.index(1, 0, izmir);
    QCOMPARE(ayse.data(GroupingProxyModel::CaptionRole).toString(), QStringLiteral("Müvekkil: AYŞE (2)"));
    // The shown text carries the sums, the row spanning the grid.
    QCOMPARE(ayse.data().toString(), QStringLiteral("Müvekkil: AYŞE (2)      Kalan: =80"));
    QCOMPARE(p.sum(ayse, 2), 80);
    QCOMPARE(p.level(ayse), 1);
    // The table rows at the bottom, in the table's order.
    QCOMPARE(p.rowCount(ayse), 2);
    const QModelIndex row = p.index(1, 2, ayse);
    QVERIFY(!p.isGroup(row));
    QCOMPARE(p.sourceRow(row), 5);
    QCOMPARE(row.data().toString(), QStringLiteral("-20"));
    QCOMPARE(p.level(row), 2);
    QCOMPARE(p.parent(row), ayse.siblingAtColumn(0));
    QCOMPARE(p.totalSum(2), 1385);

    // Removing the outer level leaves the clients.
    p.removeGroupColumn(0);
    QCOMPARE(p.rowCount(), 2);
    QCOMPARE(p.sum(p.index(0, 0), 2), 1300);
    QCOMPARE(p.sum(p.index(1, 0), 2), 85);
}

void TestGroupingGrid::followsTheTable()
{
    QObject owner;
    QStandardItemModel* m = table(&owner);
    GroupingProxyModel p;
    p.setSourceModel(m);
    p.setSumColumns({2}, formatted);
    p.setGroupColumns({1});
    auto* extra = new QStandardItem("7");
    extra->setData(qint64(7), GroupingProxyModel::SumRole);
    m->appendRow({new QStandardItem("ÇORUM"), new QStandardItem("CEM"), extra});
    QCOMPARE(p.rowCount(), 3);
    QCOMPARE(p.totalSum(2), 1392);
    m->removeRows(0, m->rowCount());
    QCOMPARE(p.rowCount(), 0);
    QCOMPARE(p.totalSum(2), 0);
}

void TestGroupingGrid::dropOnPanel()
{
    QObject owner;
    GroupingGrid grid;
    grid.setSourceModel(table(&owner));
    grid.setSumColumns({2}, formatted);
    grid.setFooterVisible(true);
    grid.resize(500, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(grid.dropPanel()->caption()->text(), QStringLiteral("Gruplamak istediğiniz kolonu buraya sürükleyin"));

    // What a header drag carries, dropped on the panel; a drag from another grid is not taken.
    QMimeData data;
    data.setData("application/x-icra-grid-column", QByteArray::number(quintptr(&grid)) + ":1");
    QVERIFY(grid.dropPanel()->takeColumn(&data));
    QCOMPARE(grid.proxy()->groupColumns(), QList<int>{1});
    QVERIFY(grid.view()->isExpanded(grid.proxy()->index(0, 0)));
    QVERIFY(grid.dropPanel()->caption()->isHidden());
    QMimeData foreign;
    foreign.setData("application/x-icra-grid-column", QByteArray::number(quintptr(&owner)) + ":0");
    QVERIFY(!grid.dropPanel()->takeColumn(&foreign));
    QCOMPARE(grid.proxy()->groupColumns(), QList<int>{1});
    grid.groupBy(0);
    QCOMPARE(grid.proxy()->groupColumns(), (QList<int>{1, 0}));
    grid.ungroup(1);
    QCOMPARE(grid.proxy()->groupColumns(), QList<int>{0});
    grid.ungroup(0);
    QVERIFY(!grid.dropPanel()->caption()->isHidden());
}

QTEST_MAIN(TestGroupingGrid)
#include "tst_groupinggrid.moc"
