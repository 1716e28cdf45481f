/*
 * Builds a reproducible benchmark office and runs a measurement on each available database engine.
 * fillSyntheticOffice draws every random choice from one Dice seeded by OfficeSize::seed, so the
 * same seed replays the same sequence of draws on a given standard library. Each file's icra row
 * is inserted first, and its returned key ties together the debtor, lawyer, claim, collection,
 * expense, cost, discount, attachment and penalty rows that follow, all in one transaction.
 * onEachEngine calls the measurement on a temporary SQLite file. When ICRA_TEST_PG is set, it also
 * runs on a fresh PostgreSQL database directly and again through LatencyProxy, dropping each
 * PostgreSQL database afterwards.
 */
#include "syntheticoffice.h"

#include "benchsupport.h"

#include "schema/database.h"
#include "schema/schemamanager.h"

#include <QTemporaryDir>
#include <QUuid>

#include <QDate>
#include <QString>
#include <QVariantList>

#include <cmath>
#include <cstdio>
#include <random>

namespace icra::bench {

namespace {

// Each call builds a fresh distribution over the one engine, so a draw depends only on the seed
// and the order of calls; adding, removing or reordering a call shifts every later draw and
// changes the rest of the office.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : gen_(seed) {}
    // Both bounds are inclusive: between(1, 3) yields 1, 2 or 3. lo must not exceed hi.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
    // True with probability p, since the real draw lies in [0, 1): chance(0.05) holds for about
    // one draw in twenty, chance(0) never and chance(1) always.
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(gen_) < p; }
    // Amounts spread the way claims are: many small, a few large, in cents.
    double amount(double median)
    {
        // Log-normal around median: the exponent of a normal draw centred on log(median) with
        // spread 1.1, so half the values fall below median and a few run far above. A draw one
        // deviation above log(25000) gives about 25000 × e^1.1 ≈ 75100.
        const double v = std::exp(std::normal_distribution<double>(std::log(median), 1.1)(gen_));
        // Rounds to whole cents: 1234.5678 becomes 1234.57.
        return std::round(v * 100) / 100;
    }
    // Uniform over the elements; v must not be empty, because between(0, -1) has no valid range.
    template <typename T>
    const T& pick(const std::vector<T>& v) { return v[std::size_t(between(0, int(v.size()) - 1))]; }

private:
    std::mt19937 gen_;
};

// One proceeding type: the code stored in Icra_takiptip, the claim table its items go to (several
// codes share a table) and its relative share in pickKind.
struct Kind {
    const char* type;
    const char* table;  // the claim table; nullptr for a type without claim items
    int weight;
};

// Every proceeding type of the type list, weighted roughly as an office has them.
const std::vector<Kind> kinds = {
    {"04905", "tip04905", 20}, {"04901", "tip04901", 8}, {"04902", "tip04902", 12}, {"04903", "tip04903", 5},
    {"04904", "tip04904", 6},  {"04907", "tip04907", 2}, {"04908", "tip04908", 2},  {"05001", "tip04905", 2},
    {"05101", "tip04904", 3},  {"05301", "tip05301", 12}, {"05401", "tip05301", 1}, {"05501", "tip05301", 1},
    {"15101", "tip05301", 2},  {"15201", "tip05301", 3}, {"16301", "tip16301", 14}, {"15301", "tip16301", 2},
    {"05201", "tip16301", 2},  {"05601", nullptr, 2},
};

// Weighted choice by subtracting weights in list order until the roll is used up. The weights
// total 99, so a roll of 1 to 20 picks 04905; a roll of 25 leaves 5 after 04905 and -3 after
// 04901, so 04901 is picked.
const Kind& pickKind(Dice& d)
{
    int total = 0;
    for (const Kind& k : kinds)
        total += k.weight;
    int roll = d.between(1, total);
    for (const Kind& k : kinds) {
        roll -= k.weight;
        if (roll <= 0)
            return k;
    }
    // Not reached while every weight is positive, since the roll never exceeds the total; it gives
    // every path a return.
    return kinds.front();
}

// One placeholder per bound value, joined as "?, ?, ?", so the values clause matches however many
// columns a table's branch appended.
QString marksFor(const QVariantList& params)
{
    QStringList marks;
    for (int k = 0; k < params.size(); ++k)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

}  // namespace

// Reads the claim type keys first so tip05301 items refer to existing alacaktip rows.
QList<qint64> fillSyntheticOffice(db::Database& db, const OfficeSize& size)
{
    Dice d(size.seed);
    QList<qint64> keys;
    std::vector<qint64> claimTypes;
    for (const db::Row& r : db.rows(QStringLiteral("select Alacaktip_no from alacaktip")))
        claimTypes.push_back(r.integer(QStringLiteral("Alacaktip_no")));
    // With no rows in alacaktip, every tip05301 item gets Alacaktip 1.
    if (claimTypes.empty())
        claimTypes.push_back(1);
    // Legal, commercial default, changing advance, rediscount, public
    // receivables, contract rate, no interest: the types with rate rows.
    const std::vector<int> interestTypes = {6, 6, 6, 6, 10, 10, 10, 4, 9, 8, 1, 1, 99};

    // Every insert of every file runs inside this one transaction, which is committed only after
    // the last file.
    db::Transaction tx(db);
    for (int n = 0; n < size.files; ++n) {
        const Kind& kind = pickKind(d);
        const QString type = QString::fromLatin1(kind.type);
        // One file in twenty is an old-unit file (filed before 2005, amounts in old lira).
        const bool oldUnit = d.chance(0.05);
        // Old-unit files fall in the 1461 days from 2001-01-01, which is through the end of 2004.
        // Other files fall within 7300 days of 2006-01-01, up to about the end of 2025.
        const QDate filed = oldUnit ? QDate(2001, 1, 1).addDays(d.between(0, 1460))
                                    : QDate(2006, 1, 1).addDays(d.between(0, 7300));
        // Multiplies an old-unit file's amounts by a million, so a 25000 principal is stored as
        // 25,000,000,000.
        const double unit = oldUnit ? 1000000.0 : 1.0;
        // Only a file that has a claim table other than tip05301 and is not old-unit can be
        // foreign, and then with chance 0.08.
        const bool foreign = kind.table && !oldUnit && QLatin1String(kind.table) != QLatin1String("tip05301") &&
                             d.chance(0.08);
        const QString currency = foreign ? (d.chance(0.6) ? QStringLiteral("USD") : QStringLiteral("EUR"))
                                         : QStringLiteral("TL");
        // The exchange rate rises with the filing year: a 2016 file gets 1.2 + 10 × 1.6 = 17.2,
        // plus 0 to 0.50. Lira files store 0.
        const double rate = foreign ? 1.2 + (filed.year() - 2006) * 1.6 + d.between(0, 50) / 100.0 : 0;
        const bool closed = d.chance(0.2);
        // A closed file gets a closing date 60 to 1500 days after filing. An open file gets an
        // invalid date, which is bound below as a null QVariant.
        const QDate closing = closed ? filed.addDays(d.between(60, 1500)) : QDate();
        // The returned Icra_sira keys every dependent row of this file. Icra_foyno is n + 1, so
        // numbers run 1, 2, 3… across all years. The twelve placeholders match the twelve values
        // in order.
        const qint64 sira = db.insertReturningId(
            QStringLiteral("insert into icra (Icra_foyyil, Icra_foyno, Icra_takiptip, Icra_takiptarihi, "
                           "Icra_parabirimi, Icra_dovizkuru, Icra_durum, Icra_kapanistarihi, Icra_gun365, Icra_bk84, "
                           "Icra_tahsilharci, Icra_tahsilharciharicen) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            QStringLiteral("Icra_sira"),
            {filed.year(), n + 1, type, filed, currency, rate, closed ? QStringLiteral("1") : QStringLiteral("0"),
             closing.isValid() ? QVariant(closing) : QVariant(), d.chance(0.1) ? QStringLiteral("365") : QStringLiteral("360"),
             d.chance(0.3), QString::number(d.between(0, 2)), d.chance(0.05)});
        keys << sira;

        const int debtors = d.between(1, 3);
        for (int i = 1; i <= debtors; ++i)
            db.exec(QStringLiteral("insert into icradavali (Icradavali_kartsira, Icradavali_davalisira) values (?, ?)"),
                    {sira, n * 4 + i});
        if (d.chance(0.9))
            db.exec(QStringLiteral("insert into icradavacivekil (Icradavacivekil_kartsira, Icradavacivekil_davacisira, "
                                   "Icradavacivekil_avukatsira) values (?, ?, ?)"),
                    {sira, 1, 1});

        if (kind.table) {
            // One to twenty items per file; a type with a null table gets none.
            const int items = d.between(1, 20);
            for (int i = 0; i < items; ++i) {
                const int interestType = d.pick(interestTypes);
                // A cent per item keeps two items of a file apart in the claim tables' unique keys.
                const double principal = (d.amount(foreign ? 4000 : 25000) + i * 0.01) * unit;
                // The interest start falls up to 720 days before filing.
                const QDate start = filed.addDays(-d.between(0, 720));
                // Only interest type 1 carries its own rate, 24 to 60; the other types store 0.
                const double ownRate = interestType == 1 ? d.between(24, 60) : 0;
                QString table = QString::fromLatin1(kind.table);
                // Files of the 163 group hold cheques besides bills.
                if (table == QLatin1String("tip16301") && d.chance(0.3))
                    table = QStringLiteral("tip16302");
                // The column list is left open after Tip_faiz so each branch below can append its
                // table's own columns. The closing parenthesis and the values clause are added at
                // the insert.
                QString sql = QStringLiteral("insert into %1 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip, Tip_oran, "
                                             "Tip_faiz")
                                  .arg(table);
                // These six values match the six common columns; each branch appends exactly as
                // many values as it appends columns.
                QVariantList params{sira, principal, start, interestType, ownRate, 0.0};
                if (table == QLatin1String("tip05301")) {
                    sql += QStringLiteral(", Tip_alacaktip, Tip_alacakliadi");
                    params << d.pick(claimTypes) << 1;
                } else if (table == QLatin1String("tip04904") || table == QLatin1String("tip04905")) {
                    sql += QStringLiteral(", Tip_aciklama");
                    params << QStringLiteral("KALEM %1").arg(i + 1);
                } else if (table == QLatin1String("tip04901") || table == QLatin1String("tip16301")) {
                    sql += QStringLiteral(", Tip_tanzim, Tip_protesto");
                    // The issue date falls 30 to 365 days before the start; a protest cost appears
                    // on about three items in ten and is otherwise 0.
                    params << start.addDays(-d.between(30, 365)) << (d.chance(0.3) ? d.amount(150) * unit : 0.0);
                } else if (table == QLatin1String("tip16302")) {
                    sql += QStringLiteral(", Tip_serino, Tip_keside, Tip_tazminat");
                    params << QStringLiteral("S-%1").arg(i + 1) << start << principal * 0.1;
                } else if (table == QLatin1String("tip04902")) {
                    sql += QStringLiteral(", Tip_faturatarih, Tip_ihtar");
                    params << start.addDays(-30) << (d.chance(0.2) ? d.amount(200) * unit : 0.0);
                } else if (table == QLatin1String("tip04903")) {
                    sql += QStringLiteral(", Tip_oncekifaiz, Tip_ihtar");
                    params << (d.chance(0.5) ? d.amount(2000) * unit : 0.0) << (d.chance(0.2) ? d.amount(200) * unit : 0.0);
                } else if (table == QLatin1String("tip04907")) {
                    sql += QStringLiteral(", Tip_ctv, Tip_ctvceza");
                    params << d.amount(40) * unit << d.amount(10) * unit;
                } else if (table == QLatin1String("tip04908")) {
                    sql += QStringLiteral(", Tip_telno, Tip_gecikme");
                    params << QStringLiteral("0212 555 %1").arg(1000 + i) << d.amount(20) * unit;
                }
                db.exec(sql + QStringLiteral(") values (") + marksFor(params) + QLatin1Char(')'), params);
            }
        }

        // Zero to fifty collections per file, each dated 20 to 1800 days after filing.
        const int collections = d.between(0, 50);
        for (int i = 0; i < collections; ++i) {
            const QDate when = filed.addDays(d.between(20, 1800));
            // Old-unit files have collections in both units, as their offices kept them.
            QString table = QStringLiteral("icratahsily");
            double amount = d.amount(foreign ? 800 : 4000);
            // A foreign file puts about seven collections in ten into icratahsilxx. Otherwise, an
            // old-unit collection dated before 2005 goes to icratahsil scaled by unit, and the
            // rest go to icratahsily unscaled.
            if (foreign && d.chance(0.7))
                table = QStringLiteral("icratahsilxx");
            else if (oldUnit && when < QDate(2005, 1, 1)) {
                table = QStringLiteral("icratahsil");
                amount *= unit;
            }
            db.exec(QStringLiteral("insert into %1 (Tahsil_sira, Tahsil_tutar, Tahsil_tarih) values (?, ?, ?)").arg(table),
                    {sira, amount, when});
        }
        const int expenses = d.between(0, 10);
        for (int i = 0; i < expenses; ++i)
            db.exec(QStringLiteral("insert into icramasrafy (Masraf_sira, Masraf_tutar, Masraf_tarih) values (?, ?, ?)"),
                    {sira, d.amount(150), filed.addDays(d.between(1, 900))});
        // Every file gets the same seven initial cost lines, with amounts scaled by unit; the
        // UTF-8 literals are converted with fromUtf8.
        for (const char* cost : {"BAŞVURU HARCI", "VEKALET HARCI", "BARO PULU", "DOSYA MASRAFI", "POSTA GİDERİ",
                                 "EVRAK GİDERİ", "DAMGA PULU"})
            db.exec(QStringLiteral("insert into icrailkmasraf (Ilkmasraf_sira, Ilkmasraf_tutar, Ilkmasraf_aciklama) "
                                   "values (?, ?, ?)"),
                    {sira, d.amount(30) * unit, QString::fromUtf8(cost)});
        // A discount appears in one file in ten. An old-unit amount goes to Iskonto_tutar,
        // otherwise a lira amount goes to Iskonto_tutarytl, and foreign files also fill
        // Iskonto_tutarxx; the remaining columns get 0.
        if (d.chance(0.1))
            db.exec(QStringLiteral("insert into iskonto (Iskonto_sira, Iskonto_tutar, Iskonto_tutarytl, Iskonto_tutarxx) "
                                   "values (?, ?, ?, ?)"),
                    {sira, oldUnit ? d.amount(500) * unit : 0.0, oldUnit ? 0.0 : d.amount(500),
                     foreign ? d.amount(50) : 0.0});
        // In one file in twenty, with a decision date up to 30 days on either side of filing.
        if (d.chance(0.05))
            db.exec(QStringLiteral("insert into icraihtiyati (Ihtiyati_sira, Ihtiyati_karartarihi, Ihtiyati_ihvu, "
                                   "Ihtiyati_ihm) values (?, ?, ?, ?)"),
                    {sira, filed.addDays(d.between(-30, 30)), d.amount(2000) * unit, d.amount(300) * unit});
        // Only types whose code starts with 049, in one file in twenty. Old-unit files use
        // Sozlesme_cezaisart, the others Sozlesme_cezaisartytl.
        if (type.startsWith(QLatin1String("049")) && d.chance(0.05))
            db.exec(QStringLiteral("insert into icrasozlesme (Sozlesme_sira, Sozlesme_cezaisart, Sozlesme_cezaisartytl) "
                                   "values (?, ?, ?)"),
                    {sira, oldUnit ? d.amount(1000) * unit : 0.0, oldUnit ? 0.0 : d.amount(1000)});
    }
    tx.commit();
    // Keys in insertion order, one per file.
    return keys;
}

// SQLite runs first, on a file in a temporary folder removed when this block ends; the setup and
// measured connections are the same.
void onEachEngine(const EngineRun& measure)
{
    {
        QTemporaryDir dir;
        db::ConnectionSpec spec;
        spec.engine = db::Engine::Sqlite;
        spec.sqlitePath = dir.filePath(QStringLiteral("tavrolin.db"));
        measure("SQLite", spec, spec);
    }

    const QString url = qEnvironmentVariable("ICRA_TEST_PG");
    // Without ICRA_TEST_PG, both PostgreSQL runs are skipped and only a line is printed.
    if (url.isEmpty()) {
        std::printf("== PostgreSQL: not measured (ICRA_TEST_PG is not set)\n");
        return;
    }
    // Names the database bench_ plus 16 hex digits of a new UUID, so repeated or parallel runs do
    // not meet. It drops the database whether run returns or throws, and rethrows after the drop.
    const auto onNewDatabase = [&url](const std::function<void(const db::ConnectionSpec&)>& run) {
        db::ConnectionSpec spec = db::ConnectionSpec::fromText(url);
        spec.database = QStringLiteral("bench_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        schema::ensurePostgresDatabase(spec);
        const auto drop = [&] {
            // Connects with the url's own database, since the one being dropped cannot be the
            // current one; WITH (FORCE) ends sessions still open on it.
            auto admin = db::Database::open(db::ConnectionSpec::fromText(url));
            admin->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(spec.database));
        };
        try {
            run(spec);
        } catch (...) {
            drop();
            throw;
        }
        drop();
    };
    onNewDatabase([&](const db::ConnectionSpec& spec) { measure("PostgreSQL", spec, spec); });

    // The relay starts only after the direct run; if it cannot start, its label and error are
    // printed and the latency run is skipped.
    LatencyProxy proxy(url, lanDelayMs());
    if (proxy.url().isEmpty()) {
        std::printf("== %s: not measured (%s)\n", qPrintable(proxy.label()), qPrintable(proxy.error()));
        return;
    }
    const QByteArray label = proxy.label().toUtf8();
    // The office is filled over the direct spec, and only the measured connection goes through the
    // relay, using the same database name.
    onNewDatabase([&](const db::ConnectionSpec& spec) {
        db::ConnectionSpec far = db::ConnectionSpec::fromText(proxy.url());
        far.database = spec.database;
        measure(label.constData(), spec, far);
    });
}

}  // namespace icra::bench
