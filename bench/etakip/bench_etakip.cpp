// The E-Takip export of ticked files: an office whose files each have one
// or two creditors with the office's lawyers, one or two debtors (some with
// a lawyer) and a few claim rows of their form, with precautionary
// attachments and penalty clauses here and there. Measures the selection
// through "#tempbul" and the whole document, and prints the median, minimum
// and maximum of repeated runs on SQLite and, when ICRA_TEST_PG is set, on
// PostgreSQL. Provinces and districts are the delivered reference data.
//
//   bench_etakip [runs] [files]

#include "benchsupport.h"
#include "testdb.h"

#include "etakip/etakipexport.h"
#include "etakip/selection.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace icra;

namespace {

// First and last names are combined by personName() into 100 different people.
const char* const kFirst[] = {"Ahmet", "Ayşe", "Çağrı", "Şükrü", "İsmail", "Özlem", "Ümit", "Gül", "Ilgın", "Mehmet"};
const char* const kLast[] = {"Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Öztürk", "Aydın", "Arslan", "Doğan", "Kılıç"};

QString personName(int i)
{
    // The first name comes from i % 10 and the last name from (i / 10) % 10, so names repeat every
    // 100. For example, i = 13 gives "Şükrü Kaya".
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(kFirst[i % 10]), QString::fromUtf8(kLast[(i / 10) % 10]));
}

// Builds the whole office in one transaction and returns the new file keys in insertion order.
// These keys are the ticked selection the export runs on.
QList<qint64> fill(db::Database& db, int files)
{
    db::Transaction tx(db);
    // Every office row gets the same province, district and address.
    db.exec(QStringLiteral("UPDATE buro SET Buro_il = 'ANKARA', Buro_ilce = 'ÇANKAYA', Buro_adres = 'Kızılay'"));
    // Both request descriptions of every parameter row get texts holding >@…< placeholders, so the
    // export has to fill them in.
    db.exec(QStringLiteral("UPDATE parametretalep SET Parametretalep_aciklama = ?, Parametretalep_aciklamaxx = ?"),
            {QStringLiteral("Asıl alacağa >@faiz2< faiz ile tahsili talebidir."),
             QStringLiteral(">@döviztutari< döviz alacağının >@faiz2< faiziyle tahsili talebidir.")});
    std::vector<qint64> lawyers;
    // Five lawyers are created. Their names come from personName(i * 13), their tax numbers are
    // 1000000 + i, and their ID numbers are 10000000000 + i.
    for (int i = 0; i < 5; ++i)
        lawyers.push_back(db.insertReturningId(
            QStringLiteral("INSERT INTO avukat (Avukat_adi, Avukat_vergino, Avukat_tip, Avukat_tckimlikno) VALUES (?, ?, 0, ?)"),
            QStringLiteral("Avukat_sira"), {QStringLiteral("Av. ") + personName(i * 13), QString::number(1000000 + i),
                                            QString::number(10000000000LL + i)}));

    // The types and tables arrays are parallel: index k picks both a file's type and the claim
    // table its rows go to.
    const char* types[] = {"04901", "04902", "04903", "04905", "05301", "16301", "04904"};
    const char* tables[] = {"tip04901", "tip04902", "tip04903", "tip04905", "tip05301", "tip16301", "tip04904"};
    // The delivered claim types already hold "Asıl Alacak"; the names are unique.
    const QVariant existingType =
        db.scalar(QStringLiteral("SELECT Alacaktip_no FROM alacaktip WHERE Alacaktip_adi = ?"), {QStringLiteral("Asıl Alacak")});
    // The key of the existing claim type is reused. A new one is inserted only when the lookup
    // returns no row or a NULL.
    const qint64 judgmentType = existingType.isValid() && !existingType.isNull()
                                    ? existingType.toLongLong()
                                    : db.insertReturningId(QStringLiteral("INSERT INTO alacaktip (Alacaktip_adi) VALUES (?)"),
                                                           QStringLiteral("Alacaktip_no"), {QStringLiteral("Asıl Alacak")});
    QList<qint64> keys;
    for (int i = 0; i < files; ++i) {
        // k cycles through the seven types. Files with k == 4 (05301) get a judgment and tip05301
        // rows instead of ordinary claim rows.
        const int k = i % 7;
        // Each file gets year 2020 + i % 5 and number i + 1. Every tenth file is in USD, the date
        // is 2024-01-01 plus i % 300 days, and Icra_bk84 is true for even i.
        const qint64 f = db.insertReturningId(
            QStringLiteral("INSERT INTO icra (Icra_foyyil, Icra_foyno, Icra_takiptip, Icra_durum, Icra_parabirimi, "
                           "Icra_takiptarihi, Icra_bk84) VALUES (?, ?, ?, '0', ?, ?, ?)"),
            QStringLiteral("Icra_sira"),
            {2020 + i % 5, i + 1, QString::fromLatin1(types[k]), i % 10 == 0 ? QStringLiteral("USD") : QStringLiteral("TL"),
             QDate(2024, 1, 1).addDays(i % 300), i % 2 == 0});
        keys << f;
        // Even files get one creditor and odd files get two.
        for (int c = 0; c < 1 + i % 2; ++c) {
            // The second creditor of a file is marked as an institution (Muvekkil_kurum true).
            // Both creditors of a file share its ID and tax numbers.
            const qint64 m = db.insertReturningId(
                QStringLiteral("INSERT INTO muvekkil (Muvekkil_adi, Muvekkil_tckimlikno, Muvekkil_il, Muvekkil_ilce, "
                               "Muvekkil_adresi, Muvekkil_kurum, Muvekkil_verginosu) VALUES (?, ?, 'ANKARA', 'ÇANKAYA', ?, ?, ?)"),
                QStringLiteral("Muvekkil_sira"),
                {personName(i + c), QString::number(20000000000LL + i), QStringLiteral("Cad. %1 & Sk.").arg(i), c == 1,
                 QString::number(3000000 + i)});
            db.exec(QStringLiteral("INSERT INTO icradavaci (Icradavaci_kartsira, Icradavaci_davacisira) VALUES (?, ?)"), {f, m});
            // Every creditor is represented by lawyer i % 5, so the five lawyers take turns file
            // by file.
            db.exec(QStringLiteral("INSERT INTO icradavacivekil (Icradavacivekil_kartsira, Icradavacivekil_davacisira, "
                                   "Icradavacivekil_avukatsira) VALUES (?, ?, ?)"),
                    {f, m, lawyers[size_t(i % 5)]});
            // For 05301 files, each creditor gets its own claim row naming it as the creditor and
            // using the "Asıl Alacak" type found or made above.
            if (k == 4)
                db.exec(QStringLiteral("INSERT INTO tip05301 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip, Tip_oran, Tip_faiz, "
                                       "Tip_alacaktip, Tip_alacakliadi) VALUES (?, ?, ?, 6, 9, ?, ?, ?)"),
                        {f, 1000.0 + i, QDate(2023, 5, 1), 12.5, judgmentType, m});
        }
        // Even files get two debtors and odd files get one, so together with the creditors every
        // file has exactly three parties.
        for (int d = 0; d < 1 + (i + 1) % 2; ++d) {
            // Every third file's debtors get an opposing lawyer name, and the others get an empty
            // name. The second debtor is marked as an institution.
            const qint64 b = db.insertReturningId(
                QStringLiteral("INSERT INTO borclu (Borclu_adi, Borclu_tckimlikno, Borclu_il, Borclu_ilce, Borclu_adres, "
                               "Borclu_vekiliadi, Borclu_vekilil, Borclu_vekililce, Borclu_kurum) "
                               "VALUES (?, ?, 'İSTANBUL', 'KADIKÖY', ?, ?, 'İSTANBUL', 'KADIKÖY', ?)"),
                QStringLiteral("Borclu_sira"),
                {personName(i * 3 + d), QString::number(40000000000LL + i), QStringLiteral("Moda %1").arg(i),
                 i % 3 == 0 ? QStringLiteral("Av. Karşı %1").arg(i % 7) : QString(), d == 1});
            db.exec(QStringLiteral("INSERT INTO icradavali (Icradavali_kartsira, Icradavali_davalisira) VALUES (?, ?)"), {f, b});
        }
        if (k == 4) {
            // A judgment-based file gets a court record instead of claim rows in its type table.
            db.exec(QStringLiteral("INSERT INTO icrailam (Ilam_sira, Ilam_mahkemeilce, Ilam_mahkemeadi, Ilam_esasyil, "
                                   "Ilam_esasno, Ilam_karartarihi) VALUES (?, 'Ankara', '2. Asliye Hukuk', '2022', ?, ?)"),
                    {f, QString::number(i), QDate(2023, 3, 1)});
        } else {
            // Non-judgment files get 2 claim rows for even i and 3 for odd i. The amount is 500 ×
            // (r + 1) + i, the date is the 10th of month r + 1 of 2023, the interest type is 6 for
            // the first row and 5 for the rest, and the rate is 3.25 × r. File 3 (table tip04905),
            // for example, gets 503, 1003 and 1503.
            for (int r = 0; r < 2 + i % 2; ++r)
                db.exec(QStringLiteral("INSERT INTO %1 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip, Tip_oran, Tip_faiz) "
                                       "VALUES (?, ?, ?, ?, 30, ?)")
                            .arg(QLatin1String(tables[k])),
                        {f, 500.0 * (r + 1) + i, QDate(2023, 1 + r, 10), r == 0 ? 6 : 5, 3.25 * r});
        }
        // 16301 files also get a cheque row whose serial number holds the file index.
        if (k == 5)
            db.exec(QStringLiteral("INSERT INTO tip16302 (Tip_sira, Tip_alacak, Tip_keside, Tip_fbt, Tip_serino, Tip_faiz, "
                                   "Tip_tazminat) VALUES (?, 750, ?, ?, ?, 4.5, 75)"),
                    {f, QDate(2023, 6, 1), QDate(2023, 6, 5), QStringLiteral("Ç-%1").arg(i)});
        // 04904 files also get a rent row.
        if (k == 6)
            db.exec(QStringLiteral("INSERT INTO icrakira (Kira_sira, Kira_il, Kira_ilce, Kira_adresi, Kira_meblag) "
                                   "VALUES (?, 'ANKARA', 'ÇANKAYA', 'Kira Sk.', 900)"),
                    {f});
        // Every fourth file gets a precautionary attachment, and every fifth gets a penalty
        // clause.
        if (i % 4 == 0)
            db.exec(QStringLiteral("INSERT INTO icraihtiyati (Ihtiyati_sira, Ihtiyati_ihvu, Ihtiyati_ihm, Ihtiyati_teminat) "
                                   "VALUES (?, 100, 50, 1500)"),
                    {f});
        if (i % 5 == 0)
            db.exec(QStringLiteral("INSERT INTO icrasozlesme (Sozlesme_sira, Sozlesme_cezaisartytl) VALUES (?, 250)"), {f});
    }
    tx.commit();
    return keys;
}

// False when the export stopped. With `proxy` the export runs through the
// latency relay (the office is filled directly).
bool measureExport(const QString& engine, int runs, int files, const bench::LatencyProxy* proxy = nullptr)
{
    // An engine without a configured server yields no database; this counts as success so the
    // other measurements still run.
    auto t = test::TestDb::make(engine);
    if (!t) {
        std::printf("%s: not configured, skipped\n", qPrintable(engine));
        return true;
    }
    // The office is always filled over the direct connection. Only the measured export goes
    // through the relay.
    const QList<qint64> keys = fill(t->db(), files);
    std::unique_ptr<db::Database> far = proxy ? proxy->connectThrough(t->db()) : nullptr;
    db::Database& db = far ? *far : t->db();
    std::printf("%s, %d ticked files:\n", qPrintable(proxy ? proxy->label() : engine), files);
    bench::Costs costs;
    qsizetype size = 0;
    for (int r = 0; r < runs; ++r) {
        etakip::ExportOutcome out;
        // Each timed run includes both the selection of the ticked files and the whole export.
        costs.add(bench::measure([&] {
            const auto selection = etakip::ExportSelection::ticked(db, keys);
            out = etakip::ETakipExport(db).run(selection);
        }));
        // The first failed run returns false at once, and the remaining runs are skipped.
        if (!out.ok) {
            std::printf("  export stopped: %s\n", qPrintable(out.message));
            return false;
        }
        // The printed size is that of the last run's document.
        size = out.document.size();
    }
    std::printf("  selection and whole document: %s\n", qPrintable(costs.describe()));
    std::printf("  document size %lld bytes\n", static_cast<long long>(size));
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Runs default to 7 and files to 1000. Both are raised to at least 1.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const int files = argc > 2 ? std::max(1, atoi(argv[2])) : 1000;
    bool ok = measureExport(QStringLiteral("sqlite"), runs, files);
    if (!qEnvironmentVariableIsEmpty("ICRA_TEST_PG")) {
        // The measurement is called before `&& ok`, so it runs even after an earlier failure while
        // the failure is still kept.
        ok = measureExport(QStringLiteral("postgresql"), runs, files) && ok;
        const bench::LatencyProxy proxy(qEnvironmentVariable("ICRA_TEST_PG"), bench::lanDelayMs());
        // An empty relay URL means the relay did not start. Its error is printed, but this does
        // not count as a failed export.
        if (proxy.url().isEmpty())
            std::printf("%s: not measured (%s)\n", qPrintable(proxy.label()), qPrintable(proxy.error()));
        else
            ok = measureExport(QStringLiteral("postgresql"), runs, files, &proxy) && ok;
    }
    // The exit status is 1 when any export stopped.
    return ok ? 0 : 1;
}
