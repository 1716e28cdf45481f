// Bulk print: 100 files with 3 debtors each into one PDF file on SQLite,
// every option as the window starts (2 requests, debtors + 1 orders, an
// envelope per debtor) plus the cover page. The stored request and order are
// the file card template's text. Prints the median, minimum and maximum of
// repeated runs and the pages written.
//
//   bench_bulkprint [runs] [files]

#include "benchsupport.h"
#include "filedocfixture.h"
#include "testdb.h"

#include "documents/bulkprint.h"
#include "shell/session.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <vector>

using namespace icra;

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int fileCount = argc > 2 ? std::max(1, atoi(argv[2])) : 100;
    documents::setProgramFolder(QStringLiteral(ICRA_TEMPLATES));

    auto t = test::TestDb::make();
    QFile stored(QStringLiteral(ICRA_TEMPLATES "/Takipkart.rtf"));
    if (!stored.open(QIODevice::ReadOnly))
        return 1;
    const QString rtf = QString::fromLatin1(stored.readAll());
    QList<qint64> files;
    t->db().begin();
    {
        for (int i = 0; i < fileCount; ++i) {
            test::FileSpec spec;
            spec.foyNo = i + 1;
            spec.dosyaNo = 1000 + i;
            spec.debtors = {QStringLiteral("Borçlu %1 A").arg(i), QStringLiteral("Borçlu %1 B").arg(i),
                            QStringLiteral("Borçlu %1 C").arg(i)};
            const qint64 f = test::addFile(t->db(), spec);
            t->db().exec("INSERT INTO icratalep (Talep_sira, Talep_takip48, Talep_takipxx) VALUES (?, ?, ?)", {f, rtf, rtf});
            test::addCost(t->db(), f, QStringLiteral("BAŞVURU HARCI"), 54.4);
            files << f;
        }
    }
    t->db().commit();
    shell::Session session;
    session.setConnection(t->connectAgain());
    session.AccountDate = session.CalculationDate = QDate::currentDate();

    documents::BulkPrintOptions full;
    full.cover = true;
    documents::BulkPrintOptions storedOnly;
    storedOnly.envelope = false;
    documents::BulkPrintOptions envelopes;
    envelopes.request = envelopes.order = false;
    documents::BulkPrintOptions cover;
    cover.request = cover.order = cover.envelope = false;
    cover.cover = true;
    const std::vector<std::pair<const char*, documents::BulkPrintOptions>> sets = {
        {"every option, cover page included", full},
        {"stored request and orders only", storedOnly},
        {"envelopes only", envelopes},
        {"cover pages only", cover}};

    QTemporaryDir dir;
    std::printf("Bulk print, %d files x 3 debtors into one PDF (%d runs each)\n", fileCount, runs);
    for (const auto& [name, options] : sets) {
        bench::Costs costs;
        const QString pdf = dir.filePath(QStringLiteral("toplu.pdf"));
        for (int r = 0; r < runs; ++r) {
            QString message;
            bool ok = false;
            costs.add(bench::measure([&] { ok = documents::BulkPrintToPdf(session, files, options, pdf, &message); }));
            if (!ok) {
                std::fprintf(stderr, "%s\n", qPrintable(message));
                return 1;
            }
        }
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        info.waitForFinished(60000);
        const QString pages = QString::fromUtf8(info.readAllStandardOutput())
                                  .section(QStringLiteral("Pages:"), 1)
                                  .section(QLatin1Char('\n'), 0, 0)
                                  .trimmed();
        // On a loaded machine the wall time waits for the processor; the
        // processor time is what the run itself costs.
        std::printf("%-36s %5s pages  %s\n", name, qPrintable(pages), qPrintable(costs.describe()));
    }
    return 0;
}
