// The command-line program as an administrator or a script uses it.

#include "testdb.h"

#include "schema/tabledef.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <limits>

using namespace icra;

namespace {

struct Run {
    int code = -1;
    QString out;
    QString err;
};

Run cli(const QStringList& args, const QString& dataDir = {})
{
    QProcess p;
    if (!dataDir.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ICRA_DATA_DIR", dataDir);
        p.setProcessEnvironment(env);
    }
    p.start(QStringLiteral(ICRA_CLI_PATH), args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void veritabaniCreatesThenKeeps()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.sqlite");
        const Run first = cli({"veritabani", "--db", path});
        QCOMPARE(first.code, 0);
        QVERIFY2(first.out.contains("oluşturuldu"), qPrintable(first.out));
        const Run second = cli({"veritabani", "--db", path});
        QCOMPARE(second.code, 0);
        QVERIFY2(second.out.contains("güncel"), qPrintable(second.out));
        auto conn = db::Database::open(db::ConnectionSpec::fromText(path));
        for (const auto& t : schema::allTables())
            QVERIFY2(conn->tableExists(t.name), qPrintable(t.name));
        QCOMPARE(conn->scalar("SELECT count(*) FROM iller").toInt(), 81 + 973);
    }

    void veritabaniFailsClearly()
    {
        const Run r = cli({"veritabani", "--db", "/yok/olmayan/klasor/x.sqlite"});
        QVERIFY(r.code != 0);
        QVERIFY2(r.err.contains("Veritabanı hazırlanamadı"), qPrintable(r.err));
        QVERIFY(cli({"veritabani"}).code != 0);
    }

    void badArgumentsAreRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty date") << QStringList{"hesap", "--db", "@", "--dosya", "1", "--tarih", ""}
                                    << "--tarih için verilen değer boş olamaz";
        QTest::newRow("date not ISO") << QStringList{"hesap", "--db", "@", "--dosya", "1", "--tarih", "01.12.2025"}
                                      << "Geçersiz tarih";
        QTest::newRow("unknown option") << QStringList{"hesap", "--db", "@", "--dosya", "1", "--tarh", "2025-01-01"}
                                        << "Bilinmeyen seçenek: --tarh";
        QTest::newRow("db without value") << QStringList{"hesap", "--db", "--dosya", "1"}
                                          << "--db için bir değer verilmeli";
        QTest::newRow("db last") << QStringList{"referans", "--db"} << "--db için bir değer verilmeli";
        QTest::newRow("option twice") << QStringList{"veritabani", "--db", "@", "--db", "@"} << "birden fazla";
        QTest::newRow("stray value") << QStringList{"veritabani", "--db", "@", "fazla"} << "Beklenmeyen değer: fazla";
        QTest::newRow("flag of another command") << QStringList{"veritabani", "--db", "@", "--json"}
                                                 << "Bilinmeyen seçenek: --json";
        QTest::newRow("bad port") << QStringList{"veritabani", "--db", "postgresql://a:gizli@127.0.0.1:99999/x"}
                                  << "port \"99999\"";
        QTest::newRow("unknown url option") << QStringList{"veritabani", "--db", "postgresql://a@127.0.0.1/x?ssl=1"}
                                            << "bilinmeyen bağlantı seçeneği";
    }
    void badArgumentsAreRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("x.sqlite");
        args.replaceInStrings(QRegularExpression("^@$"), path);
        const Run r = cli(args);
        QVERIFY2(r.code != 0, qPrintable(r.out));
        QVERIFY2(r.err.contains(expected), qPrintable(r.err));
        QVERIFY(!r.err.contains("gizli"));
        QVERIFY(!QFile::exists(path));
    }

    // Only veritabani creates a database; the other commands need one of ours.
    void commandsNeedAnExistingDatabase()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath("yok.sqlite");
        const Run hesap = cli({"hesap", "--db", missing, "--dosya", "1"});
        QVERIFY(hesap.code != 0);
        QVERIFY2(hesap.err.contains("Veritabanı dosyası bulunamadı"), qPrintable(hesap.err));
        const Run referans = cli({"referans", "--db", missing});
        QVERIFY(referans.code != 0);
        QVERIFY2(referans.err.contains("Veritabanı dosyası bulunamadı"), qPrintable(referans.err));
        QVERIFY(!QFile::exists(missing));

        const QString empty = dir.filePath("bos.sqlite");
        QFile(empty).open(QIODevice::WriteOnly);
        const Run onEmpty = cli({"hesap", "--db", empty, "--dosya", "1"});
        QVERIFY(onEmpty.code != 0);
        QVERIFY2(onEmpty.err.contains("bir Tavrolin veritabanı değil"), qPrintable(onEmpty.err));
    }

    // Another program's SQLite file, or a file that is no database, is left alone.
    void veritabaniLeavesOtherFilesAlone()
    {
        QTemporaryDir dir;
        const QString other = dir.filePath("baska.sqlite");
        {
            auto conn = db::Database::open(db::ConnectionSpec::fromText(other));
            conn->exec("CREATE TABLE musteri (ad text)");
        }
        const Run r = cli({"veritabani", "--db", other});
        QVERIFY(r.code != 0);
        QVERIFY2(r.err.contains("başka bir programın tabloları var"), qPrintable(r.err));
        {
            auto conn = db::Database::open(db::ConnectionSpec::fromText(other));
            QCOMPARE(conn->scalar(conn->dialect().tableCountSql()).toInt(), 1);
        }

        const QString text = dir.filePath("notlar.txt");
        {
            QFile f(text);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("alışveriş listesi\n");
        }
        const Run onText = cli({"veritabani", "--db", text});
        QVERIFY(onText.code != 0);
        QVERIFY2(onText.err.contains("SQLite veritabanı dosyası değil"), qPrintable(onText.err));
        QFile f(text);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("alışveriş listesi\n"));
    }

    // A run that fails while loading the reference rows leaves no half
    // database; the next run creates it whole.
    void veritabaniCompletesAfterAFailedRun()
    {
        QTemporaryDir dir;
        const QString source = QStringLiteral(ICRA_SOURCE_DATA_DIR) + "/referans";
        QVERIFY(QDir().mkpath(dir.filePath("bozuk/referans")));
        for (const QString& name : QDir(source).entryList(QDir::Files))
            QVERIFY(QFile::copy(source + "/" + name, dir.filePath("bozuk/referans/" + name)));
        QFile::remove(dir.filePath("bozuk/referans/claim_types.csv"));
        const QString path = dir.filePath("x.sqlite");
        const Run failed = cli({"veritabani", "--db", path}, dir.filePath("bozuk"));
        QVERIFY(failed.code != 0);
        QVERIFY2(failed.err.contains("claim_types.csv"), qPrintable(failed.err));
        const Run again = cli({"veritabani", "--db", path});
        QCOMPARE(again.code, 0);
        QVERIFY2(again.out.contains("oluşturuldu"), qPrintable(again.out));
        auto conn = db::Database::open(db::ConnectionSpec::fromText(path));
        QCOMPARE(conn->scalar("SELECT count(*) FROM iller").toInt(), 81 + 973);
        QVERIFY(conn->scalar("SELECT count(*) FROM alacaktip").toInt() > 0);
    }

    // One period counted with the database's holidays: the end, the 13:00 end
    // of a half day, e-tebligat, a year whose holidays are not known, and the
    // refusal of a length it cannot read.
    void sureCountsWithTheDatabaseHolidays()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.sqlite");
        QCOMPARE(cli({"veritabani", "--db", path}).code, 0);
        const Run bayram = cli({"sure", "--db", path, "--olay", "2025-05-30", "--sure", "7 gün"});
        QCOMPARE(bayram.code, 0);
        QVERIFY2(bayram.out.startsWith("Son gün: 2025-06-10\n"), qPrintable(bayram.out));
        QVERIFY2(bayram.out.contains("Kurban Bayramı 4. gün"), qPrintable(bayram.out));
        const Run eve = cli({"sure", "--db", path, "--olay", "2025-10-21", "--sure", "7 gün"});
        QVERIFY2(eve.out.startsWith("Son gün: 2025-10-28 13:00\n"), qPrintable(eve.out));

        const Run e = cli({"sure", "--db", path, "--olay", "2025-03-03", "--sure", "7 gün", "--e-tebligat", "--json"});
        QCOMPARE(e.code, 0);
        const QJsonObject o = QJsonDocument::fromJson(e.out.toUtf8()).object();
        QCOMPARE(o.value("teblig_sayilan").toString(), QString("2025-03-08"));
        QCOMPARE(o.value("son_gun").toString(), QString("2025-03-17"));
        QVERIFY(o.value("saat").isNull());
        QCOMPARE(o.value("dogrulanmadi").toBool(), false);
        QVERIFY(!o.value("kural").toArray().isEmpty());
        const Run open = cli({"sure", "--db", path, "--olay", "2025-03-03", "--sure", "7 gün", "--e-tebligat",
                              "--cumartesi-acik", "--json"});
        QCOMPARE(QJsonDocument::fromJson(open.out.toUtf8()).object().value("son_gun").toString(), QString("2025-03-15"));

        const Run later = cli({"sure", "--db", path, "--olay", "2027-01-04", "--sure", "1 yıl"});
        QCOMPARE(later.code, 0);
        QVERIFY2(later.out.contains("DOĞRULANMADI"), qPrintable(later.out));
        const Run bad = cli({"sure", "--db", path, "--olay", "2025-03-03", "--sure", "7 saat"});
        QCOMPARE(bad.code, 2);
        QVERIFY2(bad.err.contains("--sure"), qPrintable(bad.err));
    }

    // The periods of the recorded events: one file's, the office's due ones,
    // and the calendar file.
    void surelerListsThePeriods()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.sqlite");
        QCOMPARE(cli({"veritabani", "--db", path}).code, 0);
        {
            auto conn = db::Database::open(db::ConnectionSpec::fromText(path));
            const qint64 file = conn->insertReturningId(
                "INSERT INTO icra (Icra_foyyil, Icra_foyno, Icra_takiptip) VALUES (2025, 7, '04901')", "Icra_sira");
            conn->exec("INSERT INTO icrateblig (Teblig_sira, Teblig_borcluadi, Teblig_tarihi) VALUES (?, ?, ?)",
                       {file, QStringLiteral("ÇİĞDEM ÖZ"), QDate(2025, 5, 30)});
        }
        const Run one = cli({"sureler", "--db", path, "--dosya", "1", "--tarih", "2025-06-06", "--json"});
        QCOMPARE(one.code, 0);
        const QJsonArray list = QJsonDocument::fromJson(one.out.toUtf8()).array();
        QCOMPARE(list.size(), 3);
        const QJsonObject first = list.first().toObject();
        QCOMPARE(first.value("son_gun").toString(), QString("2025-06-10"));
        QCOMPARE(first.value("kalan_gun").toInt(), 4);
        QCOMPARE(first.value("foy").toString(), QString("2025/7"));
        QVERIFY(first.value("madde").toString().startsWith("İİK"));

        const Run office = cli({"sureler", "--db", path, "--gun", "5", "--tarih", "2025-06-06"});
        QCOMPARE(office.code, 0);
        QCOMPARE(office.out.count("2025-06-10  2025/7  ÇİĞDEM ÖZ"), 2);
        QVERIFY2(!office.out.contains("2026-"), qPrintable(office.out));
        const Run none = cli({"sureler", "--db", path, "--gun", "5", "--tarih", "2025-01-06"});
        QVERIFY2(none.out.contains("Süre yok."), qPrintable(none.out));

        const QString ics = dir.filePath("sureler.ics");
        const Run cal = cli({"sureler", "--db", path, "--gun", "400", "--tarih", "2025-06-06", "--ics", ics});
        QCOMPARE(cal.code, 0);
        QFile f(ics);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().count("BEGIN:VEVENT"), 3);
        QCOMPARE(cli({"sureler", "--db", path, "--gun", "kırk"}).code, 2);
    }

    void hesapJsonHasEveryFigure()
    {
        auto t = test::TestDb::make();
        auto& db = t->db();
        const qint64 file = db.insertReturningId(
            "INSERT INTO icra (Icra_foyyil, Icra_foyno, Icra_takiptip, Icra_takiptarihi, Icra_parabirimi, "
            "Icra_gun365, Icra_bk84, Icra_durum, Icra_tahsilharci) VALUES (2025, 1, '04901', ?, 'TL', '365', 1, '0', '0')",
            "Icra_sira", {QDate(2025, 3, 1)});
        db.exec("INSERT INTO tip04901 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip, Tip_tanzim) VALUES (?, ?, ?, 6, ?)",
                {file, 10000.0, QDate(2024, 9, 1), QDate(2024, 6, 1)});
        const QString path = t->spec().sqlitePath;
        const Run r = cli({"hesap", "--db", path, "--dosya", QString::number(file), "--tarih", "2025-12-01", "--json"});
        QCOMPARE(r.code, 0);
        const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
        const QRegularExpression fourDecimals(QStringLiteral("^-?\\d+\\.\\d{4}$"));
        for (const char* name : {"Principal", "PreFilingInterest", "FilingTotal", "FilingTotalTl", "LawyerFee",
                                 "InitialCosts", "CollectionFee", "CollectionFeeRate", "Expenses", "PostFilingCosts",
                                 "PostFilingInterest", "PostFilingBsmv", "DailyInterest", "RemainingPrincipal",
                                 "GrandTotal", "GrandTotalTl", "Collections", "CollectionsForeign", "Discount",
                                 "DiscountForeign", "Balance", "BalanceTl"}) {
            QVERIFY2(o.contains(name), name);
            QVERIFY2(fourDecimals.match(o.value(name).toString()).hasMatch(), qPrintable(o.value(name).toString()));
        }
        QCOMPARE(o.value("Principal").toString(), QStringLiteral("10000.0000"));
        const QJsonArray figures = o.value("figures").toArray();
        QVERIFY(!figures.isEmpty());
        const QJsonObject firstFigure = figures.first().toObject();
        QVERIFY(firstFigure.contains("adi") && firstFigure.contains("tutar") && firstFigure.contains("parabirimi"));

        // The readable form uses the program's number format.
        const Run table = cli({"hesap", "--db", path, "--dosya", QString::number(file), "--tarih", "2025-12-01"});
        QCOMPARE(table.code, 0);
        QVERIFY2(table.out.contains("10.000,00"), qPrintable(table.out));
    }

    // A fee the database does not hold for the filing date is reported on
    // standard error, not taken as 0 in silence; the account still prints.
    void hesapWarnsOfValuesNotKnown()
    {
        auto t = test::TestDb::make();
        auto& db = t->db();
        const qint64 file = db.insertReturningId(
            "INSERT INTO icra (Icra_foyyil, Icra_foyno, Icra_takiptip, Icra_takiptarihi, Icra_parabirimi, "
            "Icra_gun365, Icra_durum, Icra_tahsilharci) VALUES (2026, 1, '04901', ?, 'TL', '365', '0', '0')",
            "Icra_sira", {QDate(2026, 2, 2)});
        db.exec("INSERT INTO tip04901 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip) VALUES (?, ?, ?, 6)",
                {file, 10000.0, QDate(2025, 12, 1)});
        // Saved while the 2026 application fee was not known.
        db.exec("UPDATE parametre SET Parametre_basvuruharci = NULL WHERE Parametre_tarih = ?", {QDate(2026, 1, 1)});
        db.exec("INSERT INTO icrailkmasraf (Ilkmasraf_sira, Ilkmasraf_tutar, Ilkmasraf_aciklama) VALUES (?, NULL, ?)",
                {file, QStringLiteral("BAŞVURU HARCI")});
        db.exec("INSERT INTO icrailkmasraf (Ilkmasraf_sira, Ilkmasraf_tutar, Ilkmasraf_aciklama) VALUES (?, 164, ?)",
                {file, QStringLiteral("BARO PULU")});
        const QString path = t->spec().sqlitePath;
        const Run r = cli({"hesap", "--db", path, "--dosya", QString::number(file), "--tarih", "2026-03-01"});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.err.contains("Uyarı: 2026 yılı başvurma harcı tanımlı değil (Ön Değerler)."), qPrintable(r.err));
        QVERIFY2(r.out.contains("164,00"), qPrintable(r.out));
        // The same for a document, and nothing once the fee is entered and written.
        const Run doc = cli({"belge", "--db", path, "--dosya", QString::number(file), "--belge", "kapak", "--alanlar",
                             "--tarih", "2026-03-01"});
        QVERIFY2(doc.err.contains("Uyarı: 2026 yılı başvurma harcı tanımlı değil"), qPrintable(doc.err));
        db.exec("UPDATE parametre SET Parametre_basvuruharci = 732 WHERE Parametre_tarih = ?", {QDate(2026, 1, 1)});
        const Run named = cli({"hesap", "--db", path, "--dosya", QString::number(file), "--tarih", "2026-03-01"});
        QVERIFY2(named.err.contains("Harçlar penceresinde"), qPrintable(named.err));
        db.exec("UPDATE icrailkmasraf SET Ilkmasraf_tutar = 732 WHERE Ilkmasraf_sira = ?", {file});
        const Run clean = cli({"hesap", "--db", path, "--dosya", QString::number(file), "--tarih", "2026-03-01"});
        QCOMPARE(clean.code, 0);
        QVERIFY2(!clean.err.contains("Uyarı"), qPrintable(clean.err));
    }

    void hesapStopsOnAnEmptyRateTable()
    {
        auto t = test::TestDb::make();
        auto& db = t->db();
        db.exec("DELETE FROM faiz WHERE Faiz_tip = 6");
        const qint64 file = db.insertReturningId(
            "INSERT INTO icra (Icra_takiptip, Icra_takiptarihi, Icra_parabirimi, Icra_gun365, Icra_durum, "
            "Icra_tahsilharci) VALUES ('04901', ?, 'TL', '365', '0', '0')",
            "Icra_sira", {QDate(2025, 3, 1)});
        db.exec("INSERT INTO tip04901 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip) VALUES (?, ?, ?, 6)",
                {file, 500.0, QDate(2024, 9, 1)});
        const Run r = cli({"hesap", "--db", t->spec().sqlitePath, "--dosya", QString::number(file), "--json"});
        QVERIFY(r.code != 0);
        QVERIFY2(r.err.contains("Faiz tablosunu kontrol ediniz"), qPrintable(r.err));
        // The stop names the interest type and the first day without a rate (interest after filing).
        QVERIFY2(r.err.contains("6 numaralı faiz tipinin 01.03.2025 tarihinde geçerli oranı yok"), qPrintable(r.err));
        // An unknown file is an error too.
        QVERIFY(cli({"hesap", "--db", t->spec().sqlitePath, "--dosya", "999"}).code != 0);
    }

    // Amounts the calculation cannot take end with a message and exit code 1,
    // never with an abort: a claim whose interest leaves the range,
    // collections summing past it, an infinite amount and text in a money
    // column (these two name the table and the file).
    void hesapRefusesAmountsItCannotTake_data()
    {
        QTest::addColumn<double>("claim");
        QTest::addColumn<QVariantList>("collections");
        QTest::addColumn<QString>("message");
        const QString overflow = QStringLiteral("hesaplanabilecek sınırı aşıyor");
        QTest::newRow("claim of 9e14") << 9e14 << QVariantList{} << overflow;
        QTest::newRow("collections past the range") << 1000.0 << QVariantList{5e14, 5e14} << overflow;
        QTest::newRow("infinite collection") << 1000.0 << QVariantList{std::numeric_limits<double>::infinity()}
                                             << QStringLiteral("icratahsily tablosundaki Tahsil_tutar");
        QTest::newRow("text in the amount") << 1000.0 << QVariantList{QStringLiteral("bin lira")}
                                            << QStringLiteral("icratahsily tablosundaki Tahsil_tutar");
    }
    void hesapRefusesAmountsItCannotTake()
    {
        QFETCH(double, claim);
        QFETCH(QVariantList, collections);
        QFETCH(QString, message);
        auto t = test::TestDb::make();
        auto& db = t->db();
        const qint64 file = db.insertReturningId(
            "INSERT INTO icra (Icra_takiptip, Icra_takiptarihi, Icra_parabirimi, Icra_gun365, Icra_durum, "
            "Icra_tahsilharci) VALUES ('04901', ?, 'TL', '365', '0', '0')",
            "Icra_sira", {QDate(2025, 3, 1)});
        db.exec("INSERT INTO tip04901 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip) VALUES (?, ?, ?, 6)",
                {file, claim, QDate(2024, 9, 1)});
        for (const QVariant& amount : collections)
            db.exec("INSERT INTO icratahsily (Tahsil_sira, Tahsil_tutar, Tahsil_tarih) VALUES (?, ?, ?)",
                    {file, amount, QDate(2025, 6, 1)});
        for (bool json : {true, false}) {
            QStringList args{"hesap", "--db", t->spec().sqlitePath, "--dosya", QString::number(file), "--tarih",
                             "2025-12-01"};
            if (json)
                args << "--json";
            const Run r = cli(args);
            QCOMPARE(r.code, 1);
            QVERIFY2(r.err.contains(message), qPrintable(r.err));
            if (!message.contains(QStringLiteral("sınırı")))
                QVERIFY2(r.err.contains(QStringLiteral("%1 numaralı dosya").arg(file)), qPrintable(r.err));
        }
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
