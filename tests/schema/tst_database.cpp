// The office database on both engines: schema creation and upgrade, column
// limits, unique keys, Turkish text, temporary tables and transactions; and
// the one writer of the files the programs write (io::OutputFile).

#include "fulldisk.h"
#include "testdb.h"

#include "schema/outputfile.h"
#include "schema/dialect_widen.h"
#include "schema/schemamanager.h"
#include "schema/tabledef.h"

#include <QDir>
#include <QThread>

#include <cerrno>

#include <future>
#include <thread>

using namespace icra;
using icra::db::DbError;

class TestDatabase : public QObject {
    Q_OBJECT

private slots:
    // ---- io::OutputFile: the writer of every output file

    void outputFileReplacesWhole()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("çıktı.txt");
        QVERIFY(io::writeFile(target, "eski"));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        // written in pieces, as a library writes through the device
        io::OutputFile out(target);
        QVERIFY(out.open());
        QCOMPARE(out.write("yeni "), qint64(5));
        QCOMPARE(out.write(QByteArray(100000, 'x')), qint64(100000));
        QVERIFY(QFile(target).open(QIODevice::ReadOnly));  // the old file is still there meanwhile
        QCOMPARE(QFile(target).size(), qint64(4));
        QVERIFY(out.commit());
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("yeni ") + QByteArray(100000, 'x'));
        // the file keeps the permissions the office gave the previous one
        QVERIFY(QFile::permissions(target).testFlag(QFile::ReadGroup));
        QVERIFY(!QFile::permissions(target).testFlag(QFile::ReadOther));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"çıktı.txt"});

        // A library writing the temporary path itself; an empty result is refused.
        io::OutputFile lib(target);
        QVERIFY(lib.open());
        QVERIFY(lib.temporaryPath().startsWith(dir.path()));
        QVERIFY(!lib.commit());
        QVERIFY(!lib.reason().isEmpty());
        QCOMPARE(QFile(target).size(), qint64(100005));
        // A library error: refused with its text; given up output leaves nothing.
        io::OutputFile failing(target);
        QVERIFY(failing.open());
        QFile(failing.temporaryPath()).open(QIODevice::WriteOnly);
        failing.fail(QStringLiteral("Kütüphane hatası"));
        QVERIFY(!failing.commit());
        QVERIFY2(failing.message().contains("Kütüphane hatası"), qPrintable(failing.message()));
        QVERIFY(failing.message().contains("Önceki dosya değiştirilmedi"));
        {
            io::OutputFile dropped(target);
            QVERIFY(dropped.open());
            dropped.write("yarım");
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"çıktı.txt"});
        QCOMPARE(QFile(target).size(), qint64(100005));

        // A folder that does not exist, and a folder in the place of the file.
        QString message;
        QVERIFY(!io::writeFile(dir.filePath("yok/a.txt"), "x", &message));
        QVERIFY2(message.contains("Klasör bulunamadı"), qPrintable(message));
        QVERIFY(QDir(dir.path()).mkdir("klasor"));
        QVERIFY(!io::writeFile(dir.filePath("klasor"), "x", &message));
        QVERIFY2(message.contains("klasör var"), qPrintable(message));
    }

    void outputFileReasonsAreTurkish_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("ENOSPC") << int(QFileDevice::WriteError) << ENOSPC << "Disk dolu";
        QTest::newRow("kaynak") << int(QFileDevice::ResourceError) << 0 << "Disk dolu";
#ifdef EDQUOT
        QTest::newRow("EDQUOT") << int(QFileDevice::WriteError) << EDQUOT << "Disk kotası dolu";
#endif
        QTest::newRow("EACCES") << int(QFileDevice::OpenError) << EACCES << "yazma izni yok";
        QTest::newRow("izin") << int(QFileDevice::PermissionsError) << 0 << "yazma izni yok";
        QTest::newRow("EROFS") << int(QFileDevice::OpenError) << EROFS << "salt okunur";
        QTest::newRow("EIO") << int(QFileDevice::WriteError) << EIO << "okuma/yazma hatası";
        QTest::newRow("bilinmeyen") << int(QFileDevice::WriteError) << 12345 << "Dosyaya yazılamadı (sistem hata kodu 12345)";
    }
    void outputFileReasonsAreTurkish()
    {
        QFETCH(int, error);
        QFETCH(int, code);
        QFETCH(QString, text);
        const QString reason = io::failureReason(QFileDevice::FileError(error), code);
        QVERIFY2(reason.contains(text), qPrintable(reason));
    }

    // On a full disk every way of writing fails with "Disk dolu", the
    // previous file stays byte for byte and no temporary file remains.
    void outputFileOnAFullDisk()
    {
        ICRA_NEED_FULL_DISK(disk);
        const QByteArray previous = "önceki içerik\n";
        QVERIFY(disk.put("rapor.txt", previous));
        QVERIFY(disk.fill());
        const QString target = disk.filePath("rapor.txt");
        auto unchanged = [&] {
            QFile f(target);
            return f.open(QIODevice::ReadOnly) && f.readAll() == previous
                   && disk.names() == QStringList({"dolgu", "rapor.txt"});
        };

        QString message;
        QVERIFY(!io::writeFile(target, QByteArray(200000, 'a'), &message));
        QVERIFY2(message.contains("Disk dolu"), qPrintable(message));
        QVERIFY(message.contains("rapor.txt") && message.contains("Önceki dosya değiştirilmedi"));
        QVERIFY(!message.contains("Unknown"));
        QVERIFY(unchanged());

        // written in pieces through the device, as PDF output is
        io::OutputFile pieces(target);
        QVERIFY(pieces.open());
        for (int i = 0; i < 100; ++i)
            pieces.write(QByteArray(4096, 'b'));
        QVERIFY(!pieces.commit());
        QVERIFY2(pieces.reason().startsWith("Disk dolu"), qPrintable(pieces.reason()));
        QVERIFY(unchanged());

        // a library that writes the path itself and reports its own error
        io::OutputFile lib(target);
        QVERIFY(lib.open());
        {
            QFile f(lib.temporaryPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(200000, 'c'));
        }
        lib.fail(QStringLiteral("zip yazılamadı"));
        QVERIFY(!lib.commit());
        QVERIFY2(lib.reason().startsWith("Disk dolu"), qPrintable(lib.reason()));
        QVERIFY(unchanged());

        // a read-only file system
        QVERIFY(disk.remountReadOnly());
        QVERIFY(!io::writeFile(target, "x", &message));
        QVERIFY2(message.contains("salt okunur"), qPrintable(message));
        QVERIFY(unchanged());
    }

    void schemaIsComplete_data() { test::addEngineRows(); }
    void schemaIsComplete()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        for (const auto& table : schema::allTables()) {
            QVERIFY2(db.tableExists(table.name), qPrintable(table.name));
            const QStringList columns = db.columnNames(table.name);
            for (const auto& c : table.columns)
                QVERIFY2(columns.contains(c.name.toLower()), qPrintable(table.name + "." + c.name));
        }
        for (const auto& view : schema::allViews())
            QVERIFY2(db.tableExists(view.name), qPrintable(view.name));
        QCOMPARE(schema::recordedVersion(db), schema::kSchemaVersion);
        // The one-row tables have their row.
        for (const char* one : {"sayac", "buro", "parametretalep"})
            QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(one)).toInt(), 1);
    }

    void upgradeRestoresWhatIsMissingAndKeepsRows_data() { test::addEngineRows(); }
    void upgradeRestoresWhatIsMissingAndKeepsRows()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        db.exec("INSERT INTO muvekkil (Muvekkil_adi) VALUES (?)", {QStringLiteral("KALACAK A.Ş.")});
        // An older database: no vehicle table, no version row.
        db.exec("DROP TABLE borcluarac");
        db.exec("DELETE FROM semasurumu");
        QCOMPARE(schema::createOrUpgrade(db), schema::SchemaResult::Upgraded);
        QVERIFY(db.tableExists("borcluarac"));
        QCOMPARE(schema::createOrUpgrade(db), schema::SchemaResult::UpToDate);
        QCOMPARE(db.scalar("SELECT count(*) FROM muvekkil").toInt(), 1);
        QCOMPARE(db.scalar("SELECT count(*) FROM sayac").toInt(), 1);
    }

    // A database of version 3 had narrower names of notaries and courts: the
    // upgrade widens them on both engines, keeps every row with its key, new
    // rows go on numbering after them, and the new width is the limit.
    void upgradeWidensNamesAndKeepsRows_data() { test::addEngineRows(); }
    void upgradeWidensNamesAndKeepsRows()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        for (const auto& view : schema::allViews())
            db.exec(QStringLiteral("DROP VIEW IF EXISTS %1").arg(view.name));
        const std::pair<const char*, std::pair<const char*, int>> narrowed[] = {
            {"muvekkil", {"Muvekkil_noteradi", 20}}, {"icrailam", {"Ilam_mahkemeadi", 25}}};
        for (const auto& [table, column] : narrowed) {
            schema::TableDef old = *schema::findTable(QString::fromLatin1(table));
            for (schema::ColumnDef& c : old.columns)
                if (c.name == QLatin1String(column.first))
                    c.width = column.second;
            for (const QString& sql : db::widenTextColumnsSql(db.dialect(), old, {{QString::fromLatin1(column.first), 60}}))
                db.exec(sql);
        }
        db.exec("DELETE FROM semasurumu");
        db.exec("INSERT INTO semasurumu (Semasurumu_surum) VALUES (3)");

        const QString notary = QStringLiteral("Kadıköy 12. Noterliğ");  // 20 characters, all the old column held
        const qint64 first = db.insertReturningId("INSERT INTO muvekkil (Muvekkil_adi, Muvekkil_noteradi) VALUES (?, ?)",
                                                  "Muvekkil_sira", {QStringLiteral("KALACAK A.Ş."), notary});
        const qint64 second = db.insertReturningId("INSERT INTO muvekkil (Muvekkil_adi) VALUES (?)", "Muvekkil_sira",
                                                   {QStringLiteral("SİLİNECEK")});
        db.exec("DELETE FROM muvekkil WHERE Muvekkil_sira = ?", {second});
        db.exec("INSERT INTO icrailam (Ilam_sira, Ilam_mahkemeadi) VALUES (?, ?)", {7, QStringLiteral("Asliye Ticaret")});
        QVERIFY_THROWS_EXCEPTION(DbError, db.exec("UPDATE muvekkil SET Muvekkil_noteradi = ?",
                                                  {QStringLiteral("Kadıköy 12. Noterliği")}));

        QCOMPARE(schema::createOrUpgrade(db), schema::SchemaResult::Upgraded);
        QCOMPARE(schema::recordedVersion(db), schema::kSchemaVersion);
        for (const auto& view : schema::allViews())
            QVERIFY2(db.tableExists(view.name), qPrintable(view.name));
        QCOMPARE(db.scalar("SELECT count(*) FROM muvekkil").toInt(), 1);
        QCOMPARE(db.scalar("SELECT Muvekkil_noteradi FROM muvekkil WHERE Muvekkil_sira = ?", {first}).toString(), notary);
        QCOMPARE(db.scalar("SELECT Ilam_mahkemeadi FROM icrailam WHERE Ilam_sira = 7").toString(),
                 QStringLiteral("Asliye Ticaret"));
        const QString court = QStringLiteral("İstanbul Anadolu 12. Asliye Ticaret Mahkemesi");
        db.exec("UPDATE icrailam SET Ilam_mahkemeadi = ? WHERE Ilam_sira = 7", {court});
        QCOMPARE(db.scalar("SELECT Ilam_mahkemeadi FROM icrailam WHERE Ilam_sira = 7").toString(), court);
        db.exec("UPDATE muvekkil SET Muvekkil_noteradi = ?", {QStringLiteral("Kadıköy 12. Noterliği")});
        QVERIFY_THROWS_EXCEPTION(DbError, db.exec("UPDATE muvekkil SET Muvekkil_noteradi = ?", {QString(61, QLatin1Char('N'))}));
        // The deleted row's number is not given again.
        const qint64 next = db.insertReturningId("INSERT INTO muvekkil (Muvekkil_adi) VALUES (?)", "Muvekkil_sira",
                                                 {QStringLiteral("YENİ")});
        QVERIFY(next > second);
        // The key still numbers new rows, and the indexes are back.
        QVERIFY_THROWS_EXCEPTION(DbError, db.exec("INSERT INTO icrailam (Ilam_sira) VALUES (7)"));
        QCOMPARE(schema::createOrUpgrade(db), schema::SchemaResult::UpToDate);
    }

    // A database of the first version, with reference rows loaded twice at
    // the same time: the upgrade keeps one row of each key, moves the claim
    // items to the claim type that stays, and the keys are unique afterwards.
    void upgradeFoldsDuplicateReferenceRows_data() { test::addEngineRows(); }
    void upgradeFoldsDuplicateReferenceRows()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        for (const char* ux : {"ux_iller_il_ilce", "ux_parametre_tarih", "ux_parametreav_tarih_pos", "ux_alacaktip_adi"})
            db.exec(QStringLiteral("DROP INDEX %1").arg(ux));
        db.exec("CREATE INDEX ix_iller_il_ilce ON iller (Iller_ilno, Iller_ilceno)");
        db.exec("CREATE INDEX ix_parametre_tarih ON parametre (Parametre_tarih)");
        db.exec("DELETE FROM semasurumu");
        db.exec("INSERT INTO semasurumu (Semasurumu_surum) VALUES (1)");

        const int provinces = db.scalar("SELECT count(*) FROM iller").toInt();
        const int parameters = db.scalar("SELECT count(*) FROM parametre").toInt();
        const int brackets = db.scalar("SELECT count(*) FROM parametreav").toInt();
        const int claimTypes = db.scalar("SELECT count(*) FROM alacaktip").toInt();
        QVERIFY(provinces > 0 && parameters > 0 && brackets > 0 && claimTypes > 0);
        db.exec("INSERT INTO iller SELECT * FROM iller");
        db.exec("INSERT INTO parametre SELECT * FROM parametre");
        db.exec("INSERT INTO parametreav SELECT * FROM parametreav");
        const qint64 kept = db.scalar("SELECT min(Alacaktip_no) FROM alacaktip WHERE Alacaktip_adi = ?",
                                      {QStringLiteral("Kira Alacağı")}).toLongLong();
        const qint64 twin = db.insertReturningId(
            "INSERT INTO alacaktip (Alacaktip_adi, Alacaktip_faiztip, Alacaktip_pos, Alacaktip_durum) "
            "SELECT Alacaktip_adi, Alacaktip_faiztip, Alacaktip_pos, Alacaktip_durum FROM alacaktip WHERE Alacaktip_no = ?",
            "Alacaktip_no", {kept});
        const qint64 file = db.insertReturningId("INSERT INTO icra (Icra_takiptip) VALUES ('05301')", "Icra_sira");
        db.exec("INSERT INTO tip05301 (Tip_sira, Tip_alacak, Tip_alacaktip) VALUES (?, ?, ?)", {file, 100.0, twin});
        db.exec("INSERT INTO tip05301 (Tip_sira, Tip_alacak, Tip_alacaktip) VALUES (?, ?, ?)", {file, 50.0, kept});

        QCOMPARE(schema::createOrUpgrade(db), schema::SchemaResult::Upgraded);
        QCOMPARE(schema::recordedVersion(db), schema::kSchemaVersion);
        QCOMPARE(db.scalar("SELECT count(*) FROM iller").toInt(), provinces);
        QCOMPARE(db.scalar("SELECT count(*) FROM parametre").toInt(), parameters);
        QCOMPARE(db.scalar("SELECT count(*) FROM parametreav").toInt(), brackets);
        QCOMPARE(db.scalar("SELECT count(*) FROM alacaktip").toInt(), claimTypes);
        QCOMPARE(db.scalar("SELECT count(*) FROM tip05301 WHERE Tip_alacaktip = ?", {kept}).toInt(), 2);
        QVERIFY_THROWS_EXCEPTION(DbError, db.exec("INSERT INTO iller SELECT * FROM iller WHERE Iller_ilno = 6"));
    }

    // A database of version 4 had no holiday table and did not record what a
    // notification served nor how: the upgrade adds both, keeps the
    // notifications, and a second run finds nothing to do.
    void upgradeAddsHolidaysAndNotificationKinds_data() { test::addEngineRows(); }
    void upgradeAddsHolidaysAndNotificationKinds()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        db.exec("DROP TABLE tatil");
        db.exec("ALTER TABLE icrateblig DROP COLUMN Teblig_turu");
        db.exec("ALTER TABLE icrateblig DROP COLUMN Teblig_etebligat");
        db.exec("INSERT INTO icrateblig (Teblig_sira, Teblig_borcluadi, Teblig_tarihi) VALUES (?, ?, ?)",
                {7, QStringLiteral("ÇAĞLAR İŞ"), QDate(2025, 3, 3)});
        db.exec("UPDATE semasurumu SET Semasurumu_surum = 4");

        QCOMPARE(schema::createOrUpgrade(db), schema::SchemaResult::Upgraded);
        QCOMPARE(schema::recordedVersion(db), schema::kSchemaVersion);
        QVERIFY(db.tableExists("tatil"));
        const QStringList columns = db.columnNames("icrateblig");
        QVERIFY(columns.contains("teblig_turu"));
        QVERIFY(columns.contains("teblig_etebligat"));
        db.exec("UPDATE icrateblig SET Teblig_turu = ?, Teblig_etebligat = ?", {QStringLiteral("89/1"), true});
        db.exec("INSERT INTO tatil (Tatil_tarihi, Tatil_adi, Tatil_yarim) VALUES (?, ?, ?)",
                {QDate(2027, 10, 28), QStringLiteral("Cumhuriyet Bayramı arifesi"), true});
        QVERIFY_THROWS_EXCEPTION(DbError, db.exec("INSERT INTO tatil (Tatil_tarihi, Tatil_adi) VALUES (?, ?)",
                                                  {QDate(2027, 10, 28), QStringLiteral("Cumhuriyet Bayramı arifesi")}));
        QCOMPARE(schema::createOrUpgrade(db), schema::SchemaResult::UpToDate);
        const db::Row row = db.first("SELECT * FROM icrateblig WHERE Teblig_sira = 7");
        QCOMPARE(row.text("Teblig_borcluadi"), QStringLiteral("ÇAĞLAR İŞ"));
        QCOMPARE(row.text("Teblig_turu"), QStringLiteral("89/1"));
        QVERIFY(row.flag("Teblig_etebligat"));
    }

    // Two workstations write at the same time: the second waits for the
    // first (busy timeout on SQLite, row locks on PostgreSQL) and then
    // writes, even though it read before the first one committed.
    void writersWaitForEachOther_data() { test::addEngineRows(); }
    void writersWaitForEachOther()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        std::promise<void> writing;
        std::future<void> started = writing.get_future();
        QString otherError;
        std::thread other([&] {
            try {
                auto conn = t->connectAgain();
                db::Transaction tx(*conn);
                conn->exec("INSERT INTO muvekkil (Muvekkil_adi) VALUES (?)", {"BİRİNCİ"});
                writing.set_value();
                QThread::msleep(400);
                tx.commit();
            } catch (const DbError& e) {
                otherError = e.text();
                writing.set_value();
            }
        });
        started.wait();
        try {
            auto& db = t->db();
            db::Transaction tx(db);
            db.scalar("SELECT count(*) FROM muvekkil");
            db.exec("INSERT INTO muvekkil (Muvekkil_adi) VALUES (?)", {"İKİNCİ"});
            tx.commit();
        } catch (const DbError& e) {
            other.join();
            QFAIL(qPrintable(e.text()));
        }
        other.join();
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        QCOMPARE(t->db().scalar("SELECT count(*) FROM muvekkil").toInt(), 2);
    }

    void connectionAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("error");  // part of the message; empty: accepted
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("sslMode");
        QTest::newRow("plain") << "postgresql://ali:gizli@db.buro:5433/tavrolin" << "" << 5433 << "";
        QTest::newRow("default port") << "postgres://ali:gizli@db.buro/tavrolin" << "" << 5432 << "";
        QTest::newRow("sslmode") << "postgresql://ali:gizli@db.buro:5433/tavrolin?sslmode=verify-full" << "" << 5433
                                 << "verify-full";
        QTest::newRow("port out of range") << "postgresql://ali:gizli@db.buro:99999/tavrolin" << "port \"99999\"" << 0
                                           << "";
        QTest::newRow("port not a number") << "postgresql://ali:gizli@db.buro:abc/tavrolin" << "port \"abc\"" << 0 << "";
        QTest::newRow("empty port") << "postgresql://ali:gizli@db.buro:/tavrolin" << "port" << 0 << "";
        QTest::newRow("port zero") << "postgresql://ali:gizli@db.buro:0/tavrolin" << "port" << 0 << "";
        QTest::newRow("unknown option") << "postgresql://ali:gizli@db.buro/tavrolin?connect_timeout=1"
                                        << "bilinmeyen bağlantı seçeneği \"connect_timeout\"" << 0 << "";
        QTest::newRow("unknown sslmode") << "postgresql://ali:gizli@db.buro/tavrolin?sslmode=evet" << "sslmode \"evet\""
                                         << 0 << "";
    }
    void connectionAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, error);
        try {
            const db::ConnectionSpec spec = db::ConnectionSpec::fromText(address);
            QVERIFY2(error.isEmpty(), "an invalid address was accepted");
            QCOMPARE(spec.engine, db::Engine::Postgres);
            QTEST(spec.port, "port");
            QTEST(spec.sslMode, "sslMode");
            QCOMPARE(spec.password, QStringLiteral("gizli"));
        } catch (const DbError& e) {
            QVERIFY2(!error.isEmpty(), qPrintable(e.text()));
            QVERIFY2(e.text().startsWith("Geçersiz veritabanı adresi: ") && e.text().contains(error), qPrintable(e.text()));
            QVERIFY(!e.text().contains("gizli"));
        }
    }

    // The sslmode reaches the driver: the test server speaks no SSL.
    void sslModeReachesTheServer()
    {
        const QString url = qEnvironmentVariable("ICRA_TEST_PG");
        if (url.isEmpty()) {
            if (test::underCi())
                QFAIL("ICRA_TEST_PG is not set");
            QSKIP("PostgreSQL not configured");
        }
        const QString sep = url.contains('?') ? "&" : "?";
        QVERIFY(db::Database::open(db::ConnectionSpec::fromText(url + sep + "sslmode=disable")));
        try {
            db::Database::open(db::ConnectionSpec::fromText(url + sep + "sslmode=require"));
            QFAIL("connected without SSL although it was required");
        } catch (const DbError& e) {
            QVERIFY2(e.text().contains("SSL"), qPrintable(e.text()));
        }
    }

    void limitsAreRefused_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("accepted");
        for (const char* e : {"sqlite", "postgresql"}) {
            const QString en = QString::fromLatin1(e);
            const QString ins = QStringLiteral("INSERT INTO icra (Icra_foyno) VALUES (?)");
            QTest::newRow(qPrintable(en + " smallint max")) << en << ins << QVariant(32767) << true;
            QTest::newRow(qPrintable(en + " smallint over")) << en << ins << QVariant(32768) << false;
            QTest::newRow(qPrintable(en + " smallint under")) << en << ins << QVariant(-32769) << false;
            const QString txt = QStringLiteral("INSERT INTO icra (Icra_takiptip) VALUES (?)");
            QTest::newRow(qPrintable(en + " width exact")) << en << txt << QVariant("04901") << true;
            QTest::newRow(qPrintable(en + " width over")) << en << txt << QVariant("049011") << false;
            QTest::newRow(qPrintable(en + " turkish width")) << en << txt << QVariant("ĞÜŞİÇ") << true;
        }
    }
    void limitsAreRefused()
    {
        QFETCH(QString, engine);
        QFETCH(QString, sql);
        QFETCH(QVariant, value);
        QFETCH(bool, accepted);
        ICRA_NEED_DB(t, engine);
        bool ok = true;
        QString error;
        try {
            t->db().exec(sql, {value});
        } catch (const DbError& e) {
            ok = false;
            error = e.text();
        }
        QCOMPARE(ok, accepted);
        if (!accepted) {
            // The error names the column, so the user learns which field was wrong.
            const QString column = sql.section('(', 1, 1).section(')', 0, 0);
            QVERIFY2(error.contains(column) || error.contains("too long") || error.contains("out of range"),
                     qPrintable(error));
        }
    }

    void uniqueKeysRefuseDuplicates_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        for (const char* e : {"sqlite", "postgresql"}) {
            const QString en = QString::fromLatin1(e);
            QTest::newRow(qPrintable(en + " lawyer"))
                << en << "INSERT INTO avukat (Avukat_adi) VALUES (?)" << QVariantList{"AV. AYŞE KAYA"};
            QTest::newRow(qPrintable(en + " user"))
                << en << "INSERT INTO BuroSifre (Kullanici_adi, Sifre) VALUES (?, ?)" << QVariantList{"ali", "x"};
            QTest::newRow(qPrintable(en + " rate"))
                << en << "INSERT INTO faiz (Faiz_tip, Faiz_tarih, Faiz_oran) VALUES (?, ?, ?)"
                << QVariantList{6, QDate(2024, 1, 1), 24.0};
            QTest::newRow(qPrintable(en + " province"))
                << en << "INSERT INTO iller (Iller_ilno, Iller_ilceno, Iller_adi) VALUES (?, ?, ?)"
                << QVariantList{99, 0, "DENEME"};
            QTest::newRow(qPrintable(en + " parameter date"))
                << en << "INSERT INTO parametre (Parametre_tarih, Parametre_bsmv) VALUES (?, ?)"
                << QVariantList{QDate(1901, 1, 1), 5.0};
            QTest::newRow(qPrintable(en + " tariff bracket"))
                << en << "INSERT INTO parametreav (Parametreav_tarih, Parametreav_pos, Parametreav_oran) VALUES (?, ?, ?)"
                << QVariantList{QDate(1901, 1, 1), 1, 10.0};
            QTest::newRow(qPrintable(en + " claim type"))
                << en << "INSERT INTO alacaktip (Alacaktip_adi, Alacaktip_pos) VALUES (?, ?)"
                << QVariantList{"DENEME TİPİ", 1};
        }
    }
    void uniqueKeysRefuseDuplicates()
    {
        QFETCH(QString, engine);
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        ICRA_NEED_DB(t, engine);
        t->db().exec(sql, values);
        QVERIFY_THROWS_EXCEPTION(DbError, t->db().exec(sql, values));
    }

    void identityAndTextRoundTrip_data() { test::addEngineRows(); }
    void identityAndTextRoundTrip()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        const QString name = QStringLiteral("İĞÜŞÖÇ ığüşöç 'tırnak' \"çift\"");
        const qint64 first = db.insertReturningId("INSERT INTO borclu (Borclu_adi) VALUES (?)", "Borclu_sira", {name});
        const qint64 second = db.insertReturningId("INSERT INTO borclu (Borclu_adi) VALUES (?)", "Borclu_sira", {"B"});
        QVERIFY(first > 0);
        QVERIFY(second > first);
        const db::Row r = db.first("SELECT * FROM borclu WHERE Borclu_sira = ?", {first});
        QCOMPARE(r.text("Borclu_adi"), name);
        QCOMPARE(r.flag("Borclu_kurum"), false);  // null reads as false
    }

    void datesCompareAsDates_data() { test::addEngineRows(); }
    void datesCompareAsDates()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        for (const QDate d : {QDate(2015, 3, 1), QDate(2015, 12, 31), QDate(2016, 1, 2)})
            db.exec("INSERT INTO icra (Icra_takiptarihi) VALUES (?)", {d});
        db.exec("INSERT INTO icra (Icra_takiptarihi) VALUES (?)", {QDateTime(QDate(2015, 3, 1), QTime(10, 30))});
        QCOMPARE(db.scalar("SELECT count(*) FROM icra WHERE Icra_takiptarihi <= ?", {QDate(2015, 3, 1)}).toInt(), 1);
        QCOMPARE(db.scalar("SELECT count(*) FROM icra WHERE Icra_takiptarihi < ?", {QDate(2016, 1, 1)}).toInt(), 3);
        const db::Row r = db.first("SELECT max(Icra_takiptarihi) AS d FROM icra");
        QCOMPARE(r.date("d"), QDate(2016, 1, 2));
        const db::Row withTime = db.first("SELECT Icra_takiptarihi FROM icra WHERE Icra_takiptarihi > ? "
                                          "AND Icra_takiptarihi < ?",
                                          {QDate(2015, 3, 1), QDate(2015, 3, 2)});
        QCOMPARE(withTime.dateTime("Icra_takiptarihi"), QDateTime(QDate(2015, 3, 1), QTime(10, 30)));
    }

    void turkishFoldedSearch_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("prefix");
        QTest::addColumn<QStringList>("found");
        for (const char* e : {"sqlite", "postgresql"}) {
            const QString en = QString::fromLatin1(e);
            QTest::newRow(qPrintable(en + " lower finds upper")) << en << "ahmet" << false << QStringList{"AHMET YILMAZ"};
            QTest::newRow(qPrintable(en + " i finds İ")) << en << "ismail" << true << QStringList{"İSMAİL IŞIK"};
            QTest::newRow(qPrintable(en + " ı finds I")) << en << "ışık" << false << QStringList{"İSMAİL IŞIK"};
            QTest::newRow(qPrintable(en + " I is not İ")) << en << "ISMAIL" << false << QStringList{};
            QTest::newRow(qPrintable(en + " prefix only")) << en << "yılmaz" << true << QStringList{};
            QTest::newRow(qPrintable(en + " apostrophe")) << en << "o'neil" << false << QStringList{"O'NEİL ŞTİ."};
            QTest::newRow(qPrintable(en + " percent is literal")) << en << "%" << false << QStringList{};
        }
    }
    void turkishFoldedSearch()
    {
        QFETCH(QString, engine);
        QFETCH(QString, typed);
        QFETCH(bool, prefix);
        QFETCH(QStringList, found);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        for (const char* n : {"AHMET YILMAZ", "İSMAİL IŞIK", "O'NEİL ŞTİ."})
            db.exec("INSERT INTO muvekkil (Muvekkil_adi) VALUES (?)", {QString::fromUtf8(n)});
        const auto& d = db.dialect();
        const QString cond = prefix ? d.startsWithFolded("Muvekkil_adi") : d.containsFolded("Muvekkil_adi");
        QStringList names;
        for (const auto& r : db.rows("SELECT Muvekkil_adi FROM muvekkil WHERE " + cond + " ORDER BY "
                                         + d.orderTurkish("Muvekkil_adi"),
                                     {typed}))
            names << r.text("Muvekkil_adi");
        QCOMPARE(names, found);
    }

    void turkishOrder_data() { test::addEngineRows(); }
    void turkishOrder()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        for (const char* n : {"ZEKİ", "ÇINAR", "CEM", "İPEK", "IŞIL", "ÖMER", "OKAN", "ŞULE", "SELİM"})
            db.exec("INSERT INTO borclu (Borclu_adi) VALUES (?)", {QString::fromUtf8(n)});
        QStringList names;
        for (const auto& r : db.rows("SELECT Borclu_adi FROM borclu ORDER BY " + db.dialect().orderTurkish("Borclu_adi")))
            names << r.text("Borclu_adi");
        QCOMPARE(names, (QStringList{"CEM", "ÇINAR", "IŞIL", "İPEK", "OKAN", "ÖMER", "SELİM", "ŞULE", "ZEKİ"}));
    }

    void temporaryTablesAndTransactions_data() { test::addEngineRows(); }
    void temporaryTablesAndTransactions()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        db.dropTemp("#yok");  // a missing table is ignored
        db.createTemp("#tempsec", "Sec_sira integer");
        db.exec("INSERT INTO " + db.tempName("#tempsec") + " VALUES (?)", {7});
        db.createTemp("#tempsec", "Sec_sira integer");  // dropped and made again
        QCOMPARE(db.scalar("SELECT count(*) FROM " + db.tempName("#tempsec")).toInt(), 0);
        // Another connection does not see this connection's temporary table.
        auto other = t->connectAgain();
        QVERIFY(!other->tableExists("tempsec"));

        // All or nothing: the failing second statement takes the first one back.
        try {
            db::Transaction tx(db);
            db.exec("INSERT INTO muvekkil (Muvekkil_adi) VALUES (?)", {"GERİ ALINACAK"});
            db.exec("INSERT INTO icra (Icra_foyno) VALUES (?)", {40000});
            tx.commit();
            QFAIL("the out-of-range value was accepted");
        } catch (const DbError&) {
        }
        QCOMPARE(db.scalar("SELECT count(*) FROM muvekkil").toInt(), 0);
        {
            db::Transaction tx(db);
            db.exec("INSERT INTO muvekkil (Muvekkil_adi) VALUES (?)", {"KALICI"});
            tx.commit();
        }
        QCOMPARE(other->scalar("SELECT count(*) FROM muvekkil").toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
