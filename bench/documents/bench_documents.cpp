// Documents: read + merge + write of every delivered template for one file
// (each field given a text of its own name), 1 000 envelopes merged in
// one run from a file with 1 000 debtors on SQLite, and the merge of 10 000
// and 100 000 fields standing in one paragraph and in paragraphs of their
// own. Prints the median, minimum and maximum of repeated runs.
//
//   bench_documents [runs]

#include "benchsupport.h"
#include "testdb.h"

#include "documents/envelope.h"
#include "documents/filedocument.h"
#include "documents/rtfreader.h"
#include "documents/rtfwriter.h"
#include "documents/templatemerge.h"
#include "shell/session.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextCursor>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace icra;

namespace {

using Figures = bench::Costs;

// Runs `work` the given number of times through bench::measureRuns and hands back the collected
// costs, which print() turns into one line of figures.
Figures measure(int runs, const std::function<void()>& work) { return bench::measureRuns(runs, work); }

void print(const QString& what, const Figures& f)
{
    // The label is padded to 44 columns so the figures of every printed line start in the same
    // column.
    std::printf("%-44s %s\n", qPrintable(what), qPrintable(f.describe()));
}

// A template of `count` merge fields, all in one paragraph or each in its own.
std::unique_ptr<QTextDocument> manyFields(int count, bool oneParagraph)
{
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor c(doc.get());
    // All insertions form one edit block, so the document treats the whole build as a single edit
    // operation.
    c.beginEditBlock();
    for (int i = 0; i < count; ++i) {
        // The separator comes before every field but the first, so `count` fields get `count - 1`
        // spaces or new blocks.
        if (i > 0) {
            if (oneParagraph)
                c.insertText(QStringLiteral(" "));
            else
                c.insertBlock();
        }
        // Field names cycle through alan0 to alan49 (i % 50): field 123, for example, is alan23.
        // Only 50 distinct names occur, however many fields there are.
        documents::insertMergeField(c, QStringLiteral("alan%1").arg(i % 50));
    }
    c.endEditBlock();
    return doc;
}

void benchManyFields(int runs)
{
    // Four cases are measured: 10 000 and 100 000 fields, each once in a single paragraph and once
    // in paragraphs of their own.
    for (const int count : {10000, 100000})
        for (const bool oneParagraph : {true, false}) {
            // The template is built and handed to the merge object before timing starts, so only
            // merge() is measured.
            auto tpl = manyFields(count, oneParagraph);
            documents::TemplateMerge m;
            m.setTemplate(std::move(tpl));
            const Figures fig = measure(runs, [&] {
                // The resolver answers every field with its own name plus a suffix: alan7 becomes
                // "alan7 değeri".
                m.merge([](const QString& n) { return n + QStringLiteral(" değeri"); });
            });
            print(QStringLiteral("%1 fields, %2").arg(count).arg(oneParagraph ? "one paragraph" : "own paragraphs"), fig);
        }
}

}  // namespace

int main(int argc, char* argv[])
{
    // The offscreen platform lets QGuiApplication, and with it text document layout, start without
    // a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A given run count is raised to at least 3 (a non-numeric argument gives 0 from atoi, which
    // also becomes 3). Without an argument there are 21 runs.
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 21;

    std::printf("Merge of many fields (3 runs)\n");
    benchManyFields(3);

    std::printf("Read + merge + write of each delivered template (%d runs)\n", runs);
    // Every .rtf below the templates folder is collected, subdirectories included. Sorting keeps
    // the printed order stable.
    QDirIterator it(QStringLiteral(ICRA_TEMPLATES), {QStringLiteral("*.rtf")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    files.sort();
    for (const QString& path : files) {
        QFile f(path);
        // A template that cannot be opened ends the whole benchmark with status 1.
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray rtf = f.readAll();
        QByteArray out;
        // The file bytes are read once, outside the timing. Each timed run parses, merges and
        // writes RTF anew.
        const Figures fig = measure(runs, [&] {
            documents::TemplateMerge m;
            m.loadRtf(rtf, path, nullptr);
            int rows = 0;
            std::vector<documents::RepeatGroup> groups;
            // All five groups share one counter that restarts at 0 every run. Their first callback
            // holds while rows % 4 != 3, and the second adds one. From 0 this gives true, true,
            // true, then false at 3, then repeats.
            for (const char* g : {"Borclu", "MASTER", "DETAIL", "ALACAKLI", "EMPTY DETAIL"})
                groups.push_back({QString::fromLatin1(g), [&rows] { return rows % 4 != 3; }, [&rows] { ++rows; }});
            // Every value carries a line break and a tab, for example "alan3 değeri", a newline,
            // then a tab and "ikinci satır".
            QTextDocument& doc = m.merge([](const QString& n) { return n + QStringLiteral(" değeri\n\tikinci satır"); }, groups);
            out = documents::writeRtf(doc);
        });
        // Each line is labelled with the template's path relative to the templates folder.
        print(QDir(QStringLiteral(ICRA_TEMPLATES)).relativeFilePath(path), fig);
    }

    // 1 000 envelopes: one file, 1 000 debtors, one merge.
    auto t = test::TestDb::make();
    auto& db = t->db();
    // There is a single enforcement file, and its key is taken from the Icra_sira column.
    const qint64 file = db.insertReturningId(
        "INSERT INTO icra (Icra_takiptip, Icra_takiptarihi, Icra_parabirimi, Icra_mudurluguadi, Icra_mudurlugu, "
        "Icra_dosyayil, Icra_dosyano, Icra_durum) VALUES ('04901', '2025-03-01', 'TL', 'İSTANBUL', 5, '2025', 1, '0')",
        "Icra_sira");
    {
        // The 1 000 debtors and their links to the file go into one transaction, committed before
        // the session connects below.
        db::Transaction tx(db);
        for (int i = 0; i < 1000; ++i) {
            // Each debtor gets a distinct name through %1, but all share the same ID number and
            // address. The returned key links the debtor to the file in icradavali.
            const qint64 d = db.insertReturningId(
                "INSERT INTO borclu (Borclu_adi, Borclu_tckimlikno, Borclu_adres, Borclu_ilce, Borclu_il) "
                "VALUES (?, '12345678950', 'Atatürk Cd. 5', 'Çankaya', 'Ankara')",
                "Borclu_sira", {QStringLiteral("Borçlu Şahıs %1").arg(i)});
            db.exec("INSERT INTO icradavali (Icradavali_kartsira, Icradavali_davalisira) VALUES (?, ?)", {file, d});
        }
        tx.commit();
    }
    shell::Session session;
    // The session uses a fresh connection to the same test database, made after the commit, so it
    // sees the inserted rows.
    session.setConnection(t->connectAgain());
    documents::setProgramFolder(QStringLiteral(ICRA_TEMPLATES));
    const documents::DocumentContext ctx{session, file, QDate::currentDate()};
    int pages = 0;
    // A seventh of the runs is used, but at least 3: 21 runs give 3, and 70 give 10.
    const Figures env = measure(std::max(3, runs / 7), [&] {
        documents::EnvelopeDocument envelope(ctx, documents::EnvelopeDocument::Side::OneSided);
        QString message;
        auto doc = documents::produceDocument(envelope, &message);
        // A failed document ends the process immediately with status 1.
        if (!doc)
            std::exit(1);
        // The debtor count of the last run is kept for the printed label.
        pages = int(envelope.debtors().size());
        documents::writeRtf(*doc);
    });
    print(QStringLiteral("1 000 envelopes (%1 debtors), one merge + write").arg(pages), env);
    return 0;
}
