// Bulk print: 100 files with 3 debtors each into one PDF file on SQLite,
// every option as the window starts (2 requests, debtors + 1 orders, an
// envelope per debtor) plus the cover page. The stored request and order are
// the file card template's text. Prints the median, minimum and maximum of
// repeated runs and the pages written.
//
//   bench_bulkprint [runs]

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
#include <cstdio>
#include <vector>

using namespace icra;

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    documents::setProgramFolder(QStringLiteral(ICRA_TEMPLATES));

    auto t = test::TestDb::make();
    QFile stored(QStringLiteral(ICRA_TEMPLATES "/Takipkart.rtf"));
    if (!stored.open(QIODevice::ReadOnly))
        return 1;
    const QString rtf = QString::fromLatin1(stored.readAll());
    QList<qint64> files;
    t->db().begin();
    {
        for (int i = 0; i < 100; ++i) {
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

    documents::BulkPrintOptions options;
    options.cover = true;
    QTemporaryDir dir;
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        const QString pdf = dir.filePath(QStringLiteral("toplu%1.pdf").arg(r));
        QElapsedTimer timer;
        timer.start();
        QString message;
        if (!documents::BulkPrintToPdf(session, files, options, pdf, &message)) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
            return 1;
        }
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {dir.filePath(QStringLiteral("toplu0.pdf"))});
    info.waitForFinished(60000);
    const QString pages = QString::fromUtf8(info.readAllStandardOutput()).section(QStringLiteral("Pages:"), 1).section(QLatin1Char('\n'), 0, 0).trimmed();
    std::printf("Bulk print, 100 files x 3 debtors into PDF (%d runs, %s pages)\n", runs, qPrintable(pages));
    std::printf("%-44s median %9.2f ms  min %9.2f  max %9.2f\n", "bulk run", ms[ms.size() / 2], ms.front(), ms.back());
    return 0;
}
