// The rows of the collection and expense grids on both database engines:
// the date rule and what a refused row leaves behind, the log lines, the
// monthly copy (F4), deleting down to the edit row, and tables without a
// key column keeping rows that are alike apart.

#include "activity/collections.h"
#include "activity/entrygrid.h"
#include "activity/expenses.h"
#include "activityfixtures.h"
#include "shell/currentfile.h"

#include <QTest>

#include <limits>

using namespace icra;
using namespace icra::activity;
using calc::Money;

namespace {

shell::FileHeader header(db::Database& db, qint64 file)
{
    return *shell::loadFileHeader(db, file);
}

// The lira collections as TFormTahsiln keeps them: date rule and log lines.
EntryRules liraScreenRules()
{
    return {true, true, nullptr};
}

}  // namespace

class TstCollections : public QObject {
    Q_OBJECT
private slots:
    void dateRule_data();
    void dateRule();
    void monthCopy_data();
    void monthCopy();
    void monthlySeries();
    void deletingLastRowLeavesEditRow_data() { test::addEngineRows(); }
    void deletingLastRowLeavesEditRow();
    void keylessTablesKeepLikeRowsApart_data();
    void keylessTablesKeepLikeRowsApart();
    void refusedRowStaysAndLaterSaves_data() { test::addEngineRows(); }
    void refusedRowStaysAndLaterSaves();
    void negativeAmountsRefused_data();
    void negativeAmountsRefused();
    void amountsBeyondTheRange_data() { test::addEngineRows(); }
    void amountsBeyondTheRange();
    void unreadableStoredAmount_data();
    void unreadableStoredAmount();
};

void TstCollections::dateRule_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("accepted");
    const QDate filed(2024, 3, 15);
    for (const char* engine : {"sqlite", "postgresql"}) {
        QTest::addRow("%s: day before filing", engine) << engine << filed.addDays(-1) << false;
        QTest::addRow("%s: empty date", engine) << engine << QDate() << false;
        QTest::addRow("%s: on the filing date", engine) << engine << filed << true;
        QTest::addRow("%s: after filing", engine) << engine << filed.addMonths(2) << true;
    }
}

// A collection dated before filing is refused with the message and leaves
// no row and no log line; on or after the filing date it is written and
// logged.
void TstCollections::dateRule()
{
    QFETCH(QString, engine);
    QFETCH(QDate, date);
    QFETCH(bool, accepted);
    ICRA_NEED_DB(t, engine);
    test::RecordingMessages messages;
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), QDate(2024, 3, 15), QStringLiteral("TL"), 2024, 17);

    EntryGrid grid(*session, header(t->db(), file), icratahsily(), liraScreenRules());
    grid.open();
    QCOMPARE(grid.rowCount(), 1);
    grid.setAmount(0, *Money::parse(u"1500.25"));
    grid.setDate(0, date);
    grid.setText(0, QStringLiteral("ilk taksit"));

    const EntryGrid::Save s = grid.saveRow(0);
    const int rows = test::countRows(t->db(), QStringLiteral("icratahsily"), QStringLiteral("Tahsil_sira"), file);
    const QStringList log = test::logTexts(t->db());
    if (!accepted) {
        QCOMPARE(s, EntryGrid::Save::Refused);
        QCOMPARE(messages.shown, QStringList{QStringLiteral("Tahsilat tarihi, takip tarihinden küçük olamaz!")});
        QCOMPARE(rows, 0);
        QVERIFY(log.isEmpty());
        // The row keeps what was typed, still to be saved.
        QVERIFY(grid.isDirty(0));
        QCOMPARE(grid.row(0).text, QStringLiteral("ilk taksit"));
        QVERIFY(!grid.wroteAnything());
        return;
    }
    QCOMPARE(s, EntryGrid::Save::Written);
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(rows, 1);
    const db::Row r = t->db().first(QStringLiteral("SELECT * FROM icratahsily WHERE Tahsil_sira = ?"), {file});
    QCOMPARE(r.real(QStringLiteral("Tahsil_tutar")), 1500.25);
    QCOMPARE(r.date(QStringLiteral("Tahsil_tarih")), date);
    QCOMPARE(r.text(QStringLiteral("Tahsil_aciklama")), QStringLiteral("ilk taksit"));
    QCOMPARE(log.size(), 1);
    QVERIFY2(log[0].endsWith(QStringLiteral("   dosya_id : %1 Foy yıl/no : 2024/17 > Tahsilat kaydı").arg(file)),
             qPrintable(log[0]));
    QVERIFY(!grid.isDirty(0));
    QVERIFY(grid.row(0).key > 0);

    // Saving it again unchanged writes nothing more.
    QCOMPARE(grid.saveRow(0), EntryGrid::Save::Unchanged);
    QCOMPARE(test::logTexts(t->db()).size(), 1);
}

void TstCollections::monthCopy_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("copyDate");
    for (const char* engine : {"sqlite", "postgresql"}) {
        QTest::addRow("%s: 31 January, leap year", engine) << engine << QDate(2024, 1, 31) << QDate(2024, 2, 29);
        QTest::addRow("%s: 31 January", engine) << engine << QDate(2023, 1, 31) << QDate(2023, 2, 28);
        QTest::addRow("%s: 31 December", engine) << engine << QDate(2023, 12, 31) << QDate(2024, 1, 31);
        QTest::addRow("%s: 15 May", engine) << engine << QDate(2023, 5, 15) << QDate(2023, 6, 15);
    }
}

// F4 appends a copy one calendar month later and saves it through the
// whole sequence: the row is written with the copied amount, description
// and status, and logged.
void TstCollections::monthCopy()
{
    QFETCH(QString, engine);
    QFETCH(QDate, date);
    QFETCH(QDate, copyDate);
    ICRA_NEED_DB(t, engine);
    test::RecordingMessages messages;
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), QDate(2022, 6, 1));
    t->db().exec(QStringLiteral("INSERT INTO icratahsily (Tahsil_sira, Tahsil_tutar, Tahsil_tarih, Tahsil_aciklama, "
                                "Tahsil_durum) VALUES (?, 2500, ?, 'aylık ödeme', 'K')"),
                 {file, date});

    EntryGrid grid(*session, header(t->db(), file), icratahsily(), liraScreenRules());
    grid.open();
    QCOMPARE(grid.rowCount(), 1);
    const int n = grid.appendMonthLater(0);
    QCOMPARE(n, 1);
    QVERIFY(!grid.isDirty(n));
    QVERIFY(messages.shown.isEmpty());

    const auto rows = t->db().rows(QStringLiteral("SELECT * FROM icratahsily WHERE Tahsil_sira = ? ORDER BY Tahsil_num"), {file});
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[1].date(QStringLiteral("Tahsil_tarih")), copyDate);
    QCOMPARE(rows[1].real(QStringLiteral("Tahsil_tutar")), 2500.0);
    QCOMPARE(rows[1].text(QStringLiteral("Tahsil_aciklama")), QStringLiteral("aylık ödeme"));
    QCOMPARE(rows[1].text(QStringLiteral("Tahsil_durum")), QStringLiteral("K"));
    QCOMPARE(rows[1].integer(QStringLiteral("Tahsil_num")), grid.row(n).key);
    QCOMPARE(test::logTexts(t->db()).size(), 1);
}

// F4 on the newest row again and again builds a monthly series; a copy
// made from a row still being typed saves that row first.
void TstCollections::monthlySeries()
{
    ICRA_NEED_DB(t, QStringLiteral("sqlite"));
    test::RecordingMessages messages;
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), QDate(2023, 1, 1));
    EntryGrid grid(*session, header(t->db(), file), icratahsily(), liraScreenRules());
    grid.open();
    grid.setAmount(0, Money::units(100));
    grid.setDate(0, QDate(2023, 1, 31));
    int last = 0;
    for (int i = 0; i < 3; ++i)
        last = grid.appendMonthLater(last);
    QCOMPARE(last, 3);
    QList<QDate> dates;
    for (const db::Row& r : t->db().rows(QStringLiteral("SELECT Tahsil_tarih FROM icratahsily ORDER BY Tahsil_num")))
        dates << r.date(QStringLiteral("Tahsil_tarih"));
    QCOMPARE(dates, (QList<QDate>{QDate(2023, 1, 31), QDate(2023, 2, 28), QDate(2023, 3, 28), QDate(2023, 4, 28)}));
    QCOMPARE(test::logTexts(t->db()).size(), 4);

    // An untouched edit row has nothing to copy.
    const int edit = grid.appendEditRow();
    QCOMPARE(grid.appendMonthLater(edit), -1);
    QCOMPARE(test::countRows(t->db(), QStringLiteral("icratahsily"), QStringLiteral("Tahsil_sira"), file), 4);
}

// Deleting the only row logs the deletion, leaves one empty edit row, and
// closing then writes nothing.
void TstCollections::deletingLastRowLeavesEditRow()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    test::RecordingMessages messages;
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), QDate(2023, 1, 1), QStringLiteral("TL"), 2023, 4);
    test::addCollection(t->db(), QStringLiteral("icratahsily"), file, 750, QDate(2023, 2, 1), QStringLiteral("nakit"));

    EntryGrid grid(*session, header(t->db(), file), icratahsily(), liraScreenRules());
    grid.open();
    QCOMPARE(grid.rowCount(), 1);
    QVERIFY(grid.removeRow(0));
    QCOMPARE(grid.rowCount(), 1);
    QVERIFY(grid.isUntouchedNew(0));
    QCOMPARE(test::countRows(t->db(), QStringLiteral("icratahsily"), QStringLiteral("Tahsil_sira"), file), 0);
    const QStringList log = test::logTexts(t->db());
    QCOMPARE(log.size(), 1);
    QVERIFY2(log[0].endsWith(QStringLiteral("dosya_id : %1 Foy yıl/no : 2023/4 > Tahsilat kaydı silindi").arg(file)),
             qPrintable(log[0]));

    QVERIFY(grid.saveAll());
    QCOMPARE(test::countRows(t->db(), QStringLiteral("icratahsily"), QStringLiteral("Tahsil_sira"), file), 0);
    QCOMPARE(test::logTexts(t->db()).size(), 1);
    QVERIFY(messages.shown.isEmpty());

    // The edit row cannot be dropped: the grid is never without one.
    QVERIFY(!grid.dropUntouchedRow(0));
    QCOMPARE(grid.rowCount(), 1);
}

void TstCollections::keylessTablesKeepLikeRowsApart_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("table");
    for (const char* engine : {"sqlite", "postgresql"}) {
        QTest::addRow("%s: expenses", engine) << engine << QStringLiteral("icramasrafy");
        QTest::addRow("%s: foreign-currency collections", engine) << engine << QStringLiteral("icratahsilxx");
    }
}

// Tables without a key column: changing or deleting one of two rows that
// are alike leaves the other, rows of other files stay untouched, and a
// row read with a status letter keeps it.
void TstCollections::keylessTablesKeepLikeRowsApart()
{
    QFETCH(QString, engine);
    QFETCH(QString, table);
    ICRA_NEED_DB(t, engine);
    test::RecordingMessages messages;
    auto session = test::sessionOn(*t);
    const bool expenses = table == QLatin1String("icramasrafy");
    const EntryTableDef def = expenses ? icramasrafy() : icratahsilxx();
    const qint64 file = test::addFile(t->db(), QDate(2023, 1, 1), QStringLiteral("USD"));
    const qint64 other = test::addFile(t->db(), QDate(2023, 1, 1), QStringLiteral("USD"));
    test::addCollection(t->db(), table, file, 40, QDate(2023, 3, 1), QStringLiteral("harç"));
    test::addCollection(t->db(), table, file, 40, QDate(2023, 3, 1), QStringLiteral("harç"));
    test::addCollection(t->db(), table, file, 90, QDate(2023, 4, 1), QStringLiteral("posta"));
    test::addCollection(t->db(), table, other, 5, QDate(2023, 1, 2), QStringLiteral("başka dosya"));
    t->db().exec(QStringLiteral("UPDATE %1 SET %2 = 'X' WHERE %3 = 90").arg(table, def.statusColumn(), def.amountColumn()));

    const auto stored = [&] {
        QStringList out;
        for (const db::Row& r : t->db().rows(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3, %4, %5")
                                                 .arg(table, def.fileColumn(), def.dateColumn(), def.amountColumn(),
                                                      def.textColumn()),
                                             {file}))
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(r.real(def.amountColumn()))
                       .arg(r.date(def.dateColumn()).toString(Qt::ISODate), r.text(def.textColumn()),
                            r.text(def.statusColumn()));
        return out;
    };

    EntryGrid grid(*session, header(t->db(), file), def, EntryRules{!expenses, false, nullptr});
    grid.open();
    QCOMPARE(grid.rowCount(), 3);
    grid.setAmount(1, Money::units(45));
    QCOMPARE(grid.saveRow(1), EntryGrid::Save::Written);
    QCOMPARE(stored(), (QStringList{QStringLiteral("40 2023-03-01 harç "), QStringLiteral("45 2023-03-01 harç "),
                                    QStringLiteral("90 2023-04-01 posta X")}));

    QVERIFY(grid.removeRow(0));
    QCOMPARE(stored(), (QStringList{QStringLiteral("45 2023-03-01 harç "), QStringLiteral("90 2023-04-01 posta X")}));

    const int n = grid.appendEditRow();
    grid.setAmount(n, Money::units(12));
    grid.setDate(n, QDate(2023, 5, 2));
    grid.setText(n, QStringLiteral("yeni"));
    QVERIFY(grid.saveAll());
    QCOMPARE(stored().size(), 3);
    QVERIFY(stored().contains(QStringLiteral("12 2023-05-02 yeni ")));
    QCOMPARE(test::countRows(t->db(), table, def.fileColumn(), other), 1);
    // These tables keep no activity log of new and deleted rows; the change
    // of a saved row is logged with what it was and what it became.
    const QStringList log = test::logTexts(t->db());
    QCOMPARE(log.size(), 1);
    QVERIFY2(log[0].endsWith(QStringLiteral(" > Kayıtlı satır değiştirildi: 40,00 (01.03.2023) yerine 45,00 (01.03.2023)")),
             qPrintable(log[0]));
}

// At closing, a refused row stops the saving at that row; once corrected it
// is saved.
void TstCollections::refusedRowStaysAndLaterSaves()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    test::RecordingMessages messages;
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), QDate(2023, 6, 1), QStringLiteral("USD"));
    EntryGrid grid(*session, header(t->db(), file), icratahsilxx(), EntryRules{true, false, nullptr});
    grid.open();
    grid.setAmount(0, Money::units(300));
    grid.setDate(0, QDate(2023, 5, 31));
    int stopped = -1;
    QVERIFY(!grid.saveAll(&stopped));
    QCOMPARE(stopped, 0);
    QCOMPARE(messages.shown, QStringList{kCollectionBeforeFiling});
    QCOMPARE(test::countRows(t->db(), QStringLiteral("icratahsilxx"), QStringLiteral("Tahsil_sira"), file), 0);

    grid.setDate(0, QDate(2023, 6, 1));
    QVERIFY(grid.saveAll());
    QCOMPARE(test::countRows(t->db(), QStringLiteral("icratahsilxx"), QStringLiteral("Tahsil_sira"), file), 1);
    QVERIFY(grid.wroteAnything());
}

void TstCollections::negativeAmountsRefused_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("table");
    for (const char* engine : {"sqlite", "postgresql"})
        for (const char* table : {"icratahsily", "icratahsilxx", "icramasrafy"})
            QTest::addRow("%s: %s", engine, table) << engine << table;
}

// A collection or an expense below zero is refused with a message when the
// row is saved; the row stays as typed and nothing is written. Zero and
// above are taken.
void TstCollections::negativeAmountsRefused()
{
    QFETCH(QString, engine);
    QFETCH(QString, table);
    ICRA_NEED_DB(t, engine);
    test::RecordingMessages messages;
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), QDate(2024, 3, 15), QStringLiteral("USD"));
    const EntryTableDef def = table == QLatin1String("icratahsily")    ? icratahsily()
                              : table == QLatin1String("icratahsilxx") ? icratahsilxx()
                                                                         : icramasrafy();
    const QString fileColumn = table.startsWith(QLatin1String("icratahsil")) ? QStringLiteral("Tahsil_sira")
                                                                             : QStringLiteral("Masraf_sira");
    EntryGrid grid(*session, header(t->db(), file), def, liraScreenRules());
    grid.open();
    grid.setAmount(0, *Money::parse(u"-1500"));
    grid.setDate(0, QDate(2024, 4, 1));
    QCOMPARE(grid.saveRow(0), EntryGrid::Save::Refused);
    QCOMPARE(messages.shown, QStringList{QStringLiteral("Tutar sıfırdan küçük olamaz!")});
    QCOMPARE(test::countRows(t->db(), table, fileColumn, file), 0);
    QVERIFY(grid.isDirty(0));
    QCOMPARE(grid.row(0).amount, *Money::parse(u"-1500"));

    grid.setAmount(0, *Money::parse(u"1500"));
    QCOMPARE(grid.saveRow(0), EntryGrid::Save::Written);
    QCOMPARE(test::countRows(t->db(), table, fileColumn, file), 1);
}

// An amount that would take the grid's sum beyond the range of the
// calculation is not taken: a message, and the row keeps its amount.
void TstCollections::amountsBeyondTheRange()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    test::RecordingMessages messages;
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), QDate(2024, 3, 15), QStringLiteral("TL"));
    EntryGrid grid(*session, header(t->db(), file), icratahsily(), liraScreenRules());
    grid.open();
    const Money large = *Money::parse(u"500000000000000");
    QVERIFY(grid.setAmount(0, large));
    const int second = grid.appendEditRow();
    QVERIFY(!grid.setAmount(second, large));
    QCOMPARE(messages.shown, QStringList{calc::MoneyOverflow::text()});
    QCOMPARE(grid.row(second).amount, Money());
    QVERIFY(!grid.isDirty(second));
    QCOMPARE(grid.total().value_or(Money()), large);

    // Stored rows that sum beyond it already: said when the grid opens.
    for (int i = 0; i < 2; ++i)
        test::addCollection(t->db(), QStringLiteral("icratahsily"), file, 5e14, QDate(2024, 4, 1), QStringLiteral("havale"));
    messages.shown.clear();
    EntryGrid stored(*session, header(t->db(), file), icratahsily(), liraScreenRules());
    stored.open();
    QCOMPARE(stored.rowCount(), 2);
    QVERIFY(!stored.total().has_value());
    QCOMPARE(messages.shown, QStringList{calc::MoneyOverflow::text()});
}

void TstCollections::unreadableStoredAmount_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("stored");
    QTest::newRow("sqlite: text") << "sqlite" << "on bin";
    QTest::newRow("sqlite: infinite") << "sqlite" << "inf";
    QTest::newRow("postgresql: NaN") << "postgresql" << "NaN";
    QTest::newRow("postgresql: infinite") << "postgresql" << "Infinity";
}

// A stored amount that is no number is not shown as 0: the grid says which
// table and file hold it and offers only the edit row.
void TstCollections::unreadableStoredAmount()
{
    QFETCH(QString, engine);
    QFETCH(QString, stored);
    ICRA_NEED_DB(t, engine);
    test::RecordingMessages messages;
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), QDate(2024, 3, 15), QStringLiteral("TL"));
    test::addCollection(t->db(), QStringLiteral("icratahsily"), file, 100, QDate(2024, 4, 1), QStringLiteral("havale"));
    const QVariant value = stored == QLatin1String("inf") ? QVariant(std::numeric_limits<double>::infinity())
                                                          : QVariant(stored);
    const QString cast = engine == QLatin1String("postgresql") ? QStringLiteral("cast(? as float)") : QStringLiteral("?");
    t->db().exec(QStringLiteral("UPDATE icratahsily SET Tahsil_tutar = %1 WHERE Tahsil_sira = ?").arg(cast), {value, file});
    EntryGrid grid(*session, header(t->db(), file), icratahsily(), liraScreenRules());
    grid.open();
    QCOMPARE(grid.rowCount(), 1);
    QVERIFY(grid.isNew(0));
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown[0].contains(QStringLiteral("icratahsily")) &&
                 messages.shown[0].contains(QStringLiteral("%1 numaralı dosya").arg(file)),
             qPrintable(messages.shown[0]));
}

QTEST_GUILESS_MAIN(TstCollections)
#include "tst_collections.moc"
