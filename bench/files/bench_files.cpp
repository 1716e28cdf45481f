// The file search on an office with 10 000 files, each with one creditor
// (from 500 clients) and two debtors: building the name tables (what entering
// the search view costs) and "Bul" with empty criteria and with a creditor
// name. Prints the median, minimum and maximum of repeated runs on SQLite
// and, when ICRA_TEST_PG is set, on PostgreSQL.
//
//   bench_files [runs] [files]

#include "benchsupport.h"
#include "testdb.h"

#include "files/filesearch.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace icra;

namespace {

const char* const kFirst[] = {"Ahmet", "Ayşe", "Çağrı", "Şükrü", "İsmail", "Özlem", "Ümit", "Gül", "Ilgın", "Mehmet"};
const char* const kLast[] = {"Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Öztürk", "Aydın", "Arslan", "Doğan", "Kılıç"};

QString personName(int i)
{
    // The index is appended, so every name is unique: i = 13 gives "Şükrü Kaya 13".
    return QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(kFirst[i % 10]), QString::fromUtf8(kLast[(i / 10) % 10]))
        .arg(i);
}

// Inserts `rows` value tuples of `width` columns, 400 rows a statement.
void insertMany(db::Database& db, const QString& head, int width, const std::vector<QVariantList>& rows)
{
    // A tuple has one placeholder per column, for example "(?,?)" for a width of 2.
    const QString tuple = QStringLiteral("(") + QStringList(width, QStringLiteral("?")).join(u',') + QLatin1Char(')');
    // Rows go out in statements of at most 400 tuples: 1000 rows become batches of 400, 400 and
    // 200. Empty input sends no statement.
    for (size_t start = 0; start < rows.size(); start += 400) {
        const size_t end = std::min(rows.size(), start + 400);
        QStringList tuples;
        QVariantList params;
        for (size_t i = start; i < end; ++i) {
            tuples << tuple;
            // Each row's values are appended flat, so every row must hold exactly `width` values
            // for the placeholders to line up.
            params += rows[i];
        }
        db.exec(head + QStringLiteral(" VALUES ") + tuples.join(u','), params);
    }
}

void fill(db::Database& db, int files)
{
    db::Transaction tx(db);
    std::vector<QVariantList> rows;
    // There are 500 clients, each the upper-cased personName(i * 7) followed by " A.Ş.".
    for (int i = 0; i < 500; ++i)
        rows.push_back({QStringLiteral("%1 A.Ş.").arg(personName(i * 7).toUpper())});
    insertMany(db, QStringLiteral("INSERT INTO muvekkil (Muvekkil_adi)"), 1, rows);

    rows.clear();
    const char* types[] = {"04901", "04902", "04903", "05301", "16301"};
    // The year 2010 + i / 2000 together with the number i % 2000 + 1 is distinct for each i. Every
    // ninth file is marked "1". For example, i = 4321 gives 2012/322, type 04902, state "0", date
    // 2012-02-10, directorate 2 and folder K-21.
    for (int i = 0; i < files; ++i)
        rows.push_back({2010 + i / 2000, i % 2000 + 1, QString::fromLatin1(types[i % 5]), i % 9 == 0 ? "1" : "0",
                        QStringLiteral("TL"), QDate(2010 + i / 2000, 1 + i % 12, 1 + i % 28),
                        QStringLiteral("ANKARA"), 1 + i % 20, QStringLiteral("K-%1").arg(i % 50)});
    insertMany(db,
               QStringLiteral("INSERT INTO icra (Icra_foyyil, Icra_foyno, Icra_takiptip, Icra_durum, Icra_parabirimi, "
                              "Icra_takiptarihi, Icra_mudurluguadi, Icra_mudurlugu, Icra_klasor)"),
               9, rows);

    std::vector<qint64> fileKeys, clientKeys;
    // The generated keys are read back in ascending order. The pairing below takes the i-th key as
    // the i-th row inserted.
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Icra_sira FROM icra ORDER BY Icra_sira")))
        fileKeys.push_back(r.integer(QStringLiteral("Icra_sira")));
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Muvekkil_sira FROM muvekkil ORDER BY Muvekkil_sira")))
        clientKeys.push_back(r.integer(QStringLiteral("Muvekkil_sira")));

    rows.clear();
    for (int i = 0; i < 2 * files; ++i)
        rows.push_back({personName(i)});
    insertMany(db, QStringLiteral("INSERT INTO borclu (Borclu_adi)"), 1, rows);
    std::vector<qint64> debtorKeys;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Borclu_sira FROM borclu ORDER BY Borclu_sira")))
        debtorKeys.push_back(r.integer(QStringLiteral("Borclu_sira")));

    std::vector<QVariantList> creditors, debtors;
    for (size_t i = 0; i < fileKeys.size(); ++i) {
        // Because 37 and 500 share no factor, (i * 37) % 500 visits every client once in each run
        // of 500 files. With 10 000 files, each client is the creditor of 20.
        creditors.push_back({fileKeys[i], clientKeys[(i * 37) % clientKeys.size()]});
        // Debtors 2i and 2i + 1 belong to file i, so no debtor appears in two files.
        debtors.push_back({fileKeys[i], debtorKeys[2 * i]});
        debtors.push_back({fileKeys[i], debtorKeys[2 * i + 1]});
    }
    insertMany(db, QStringLiteral("INSERT INTO icradavaci (Icradavaci_kartsira, Icradavaci_davacisira)"), 2, creditors);
    insertMany(db, QStringLiteral("INSERT INTO icradavali (Icradavali_kartsira, Icradavali_davalisira)"), 2, debtors);
    tx.commit();
    // On PostgreSQL, ANALYZE refreshes the planner statistics after the bulk load and before any
    // search is timed.
    if (db.engine() == db::Engine::Postgres)
        db.exec(QStringLiteral("ANALYZE"));
}

// Holds the timings together with the row count of the last run.
struct Figures {
    bench::Costs costs;
    size_t rows = 0;
};

Figures measure(int runs, const std::function<size_t()>& step)
{
    Figures f;
    for (int i = 0; i < runs; ++i)
        f.costs.add(bench::measure([&] { f.rows = step(); }));
    return f;
}

void print(const char* engine, const char* what, const Figures& f)
{
    std::printf("%-10s %-34s %s (%zu rows)\n", engine, what, qPrintable(f.costs.describe()), f.rows);
}

// With `proxy` the searches run through the latency relay (the office is filled directly).
void run(const QString& engine, int runs, int files, const bench::LatencyProxy* proxy = nullptr)
{
    auto t = test::TestDb::make(engine);
    if (!t) {
        std::printf("%-10s skipped (ICRA_TEST_PG is not set)\n", qPrintable(engine));
        return;
    }
    QElapsedTimer filling;
    filling.start();
    fill(t->db(), files);
    // The party count assumes one creditor link and two debtors per file.
    std::printf("%-10s %d files, %d parties filled in %.1f s\n", qPrintable(engine), files, 3 * files,
                filling.nsecsElapsed() / 1e9);

    std::unique_ptr<db::Database> far = proxy ? proxy->connectThrough(t->db()) : nullptr;
    // With a relay, the searches run over the relayed connection. Without one, they use the direct
    // connection.
    files::FileSearch search(far ? *far : t->db());
    // Relayed runs are labelled "pg-lan" instead of the engine name.
    const QByteArray name = proxy ? QByteArrayLiteral("pg-lan") : engine.toLatin1();
    print(name, "name tables (entering the view)", measure(runs, [&] {
              search.buildNameTables();
              // The reported row count is simply the number of files, since building the name
              // tables returns nothing.
              return size_t(files);
          }));
    files::SearchCriteria empty;
    // Hepsi is set explicitly here. The next criteria keep their default state, which that line
    // labels Derdest.
    empty.state = files::StateFilter::Hepsi;
    print(name, "Bul, empty criteria", measure(runs, [&] { return search.search(empty).size(); }));
    files::SearchCriteria pending;
    print(name, "Bul, empty criteria, Derdest", measure(runs, [&] { return search.search(pending).size(); }));
    files::SearchCriteria creditor;
    // The creditor name is given in lower case, while the stored client names are upper case.
    creditor.creditor = QStringLiteral("şükrü kaya");
    print(name, "Bul, creditor name", measure(runs, [&] { return search.search(creditor).size(); }));
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const int files = argc > 2 ? std::max(1, atoi(argv[2])) : 10000;
    run(QStringLiteral("sqlite"), runs, files);
    // PostgreSQL is always attempted. Without a configured server, run() prints the skip line and
    // returns.
    run(QStringLiteral("postgresql"), runs, files);
    if (!qEnvironmentVariableIsEmpty("ICRA_TEST_PG")) {
        const bench::LatencyProxy proxy(qEnvironmentVariable("ICRA_TEST_PG"), bench::lanDelayMs());
        if (proxy.url().isEmpty())
            std::printf("%s: not measured (%s)\n", qPrintable(proxy.label()), qPrintable(proxy.error()));
        else
            run(QStringLiteral("postgresql"), runs, files, &proxy);
    }
    // The exit status is always 0, since run() reports nothing back.
    return 0;
}
