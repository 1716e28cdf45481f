// The office-wide deadline list on a synthetic office: every open file's
// periods counted from its recorded events with the delivered holidays,
// then those due within 30 days; on the embedded database.
//
// bench_deadlines [files] [runs]
//
//   files  files of the synthetic office, each with 5 events (10000)
//   runs   runs whose median is reported (5)

#include "deadlines/fileperiods.h"
#include "schema/database.h"
#include "schema/reference/loader.h"
#include "schema/schemamanager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace icra;

// Fills a temporary SQLite database with a fixed office, times filePeriods plus duePeriods on each
// run and prints the median. A database error or any other exception prints its text and exits
// with 1.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Values that are missing default to 10000 files and 5 runs; non-numeric values and values
    // below 1 become 1.
    const int files = args.size() > 1 ? std::max(1, args[1].toInt()) : 10000;
    const int runs = args.size() > 2 ? std::max(1, args[2].toInt()) : 5;
    try {
        QTemporaryDir dir;
        db::ConnectionSpec spec = db::ConnectionSpec::fromText(dir.filePath(QStringLiteral("bench.sqlite")));
        auto conn = db::Database::open(spec);
        // The schema and the reference data must exist before any file rows are inserted.
        schema::createOrUpgrade(*conn);
        reference::loadReferenceData(*conn, QStringLiteral(ICRA_REFERENCE_DATA_DIR));
        // Files cycle through four types, and each file's three notices cycle through four kinds
        // by i + k, so every pairing recurs.
        static const char* const types[] = {"04901", "16301", "05101", "05301"};
        static const char* const kinds[] = {"", "89/1", "ITIRAZ", "KIYMET"};
        {
            db::Transaction tx(*conn);
            const QDate first(2024, 1, 2);
            for (int i = 0; i < files; ++i) {
                const qint64 file = conn->insertReturningId(
                    QStringLiteral("INSERT INTO icra (Icra_foyyil, Icra_foyno, Icra_takiptip) VALUES (2025, ?, ?)"),
                    QStringLiteral("Icra_sira"), {i % 30000, QString::fromLatin1(types[i % 4])});
                // Event days cycle over 700 days from 2024-01-02. The notices fall 0, 20 and 40
                // days after day, and the two attachments 30 and 70 days after; Teblig_etebligat
                // is true when i + k is divisible by 3.
                const QDate day = first.addDays(i % 700);
                for (int k = 0; k < 3; ++k)
                    conn->exec(QStringLiteral("INSERT INTO icrateblig (Teblig_sira, Teblig_borcluadi, Teblig_tarihi, "
                                              "Teblig_turu, Teblig_etebligat) VALUES (?, ?, ?, ?, ?)"),
                               {file, QStringLiteral("BORÇLU %1").arg(k), day.addDays(k * 20),
                                QString::fromLatin1(kinds[(i + k) % 4]), (i + k) % 3 == 0});
                for (int k = 0; k < 2; ++k)
                    conn->exec(QStringLiteral("INSERT INTO icrahaciz (Haciz_sira, Haciz_borcluadi, Haciz_tarihi) "
                                              "VALUES (?, ?, ?)"),
                               {file, QStringLiteral("BORÇLU 0"), day.addDays(30 + k * 40)});
            }
            tx.commit();
        }
        std::vector<double> times;
        size_t periods = 0;
        size_t due = 0;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer t;
            t.start();
            const std::vector<deadlines::FilePeriod> all =
                deadlines::filePeriods(*conn, {std::nullopt, QDate(2025, 6, 6), true});
            // The due list is built inside the timed section, so each time covers both calls.
            due = deadlines::duePeriods(all, 30).size();
            times.push_back(double(t.nsecsElapsed()) / 1e6);
            periods = all.size();
        }
        // Upper middle for an even count; runs is at least 1, so times is never empty.
        std::sort(times.begin(), times.end());
        std::printf("sqlite: %d files x 5 events: %zu periods, %zu due within 30 days: median %.1f ms (of %d runs)\n",
                    files, periods, due, times[times.size() / 2], runs);
        return 0;
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
