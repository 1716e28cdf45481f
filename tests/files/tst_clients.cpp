// Clients: the list's searches with Turkish case folding, the lawyer links of
// a client in a file, and deletion of clients attached to files.

#include "partyfixtures.h"
#include "testdb.h"

#include "files/clients.h"

using namespace icra;
using files::ListFilter;

namespace {

// Keeps the list order, so comparing with an expected list also checks the sort.
QStringList names(const files::PartyList& list)
{
    QStringList out;
    for (const auto& r : list)
        out << r.name;
    return out;
}

// Holds both quote kinds and a Turkish letter, to show that names go through queries as values,
// not as SQL text.
const QString kQuoted = QStringLiteral("O'Brien \"Ltd\" Şti.");

}  // namespace

class TestClients : public QObject {
    Q_OBJECT

private slots:
    // Every case runs once per engine; each row name starts with the engine, and the engine is the
    // first column.
    void searchesMatchTheTurkishWay_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        for (const char* e : {"sqlite", "postgresql"}) {
            const QString en = QString::fromLatin1(e);
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(en + ": " + QString::fromUtf8(name))) << en;
            };
            // Turkish order with case ignored: ı sorts before i, so "ışık gıda" comes after "AHMET
            // YILMAZ" and before "İSMAİL IŞIK".
            row("all, Turkish order") << int(ListFilter::All) << QString()
                                      << QStringList{"AHMET YILMAZ", "ışık gıda", "İSMAİL IŞIK", "Mehmet Ahmetoğlu", kQuoted};
            row("prefix ahmet") << int(ListFilter::StartsWith) << "ahmet" << QStringList{"AHMET YILMAZ"};
            row("contains ahmet") << int(ListFilter::Contains) << "ahmet"
                                  << QStringList{"AHMET YILMAZ", "Mehmet Ahmetoğlu"};
            // Lowercase i folds to İ, so "is" matches İSMAİL but not "ışık", whose first letter is
            // ı.
            row("prefix is: i is İ, not I") << int(ListFilter::StartsWith) << "is" << QStringList{"İSMAİL IŞIK"};
            row("prefix ış") << int(ListFilter::StartsWith) << "ış" << QStringList{"ışık gıda"};
            row("contains IŞIK: I is ı") << int(ListFilter::Contains) << "IŞIK"
                                         << QStringList{"ışık gıda", "İSMAİL IŞIK"};
            row("contains with apostrophe") << int(ListFilter::Contains) << "o'brien \"l" << QStringList{kQuoted};
            // Quote and percent match only as themselves; no name contains them in this order, so
            // nothing is listed.
            row("quote is no wildcard") << int(ListFilter::Contains) << "'%" << QStringList{};
            row("percent is no wildcard") << int(ListFilter::StartsWith) << "%" << QStringList{};
            // Only AHMET YILMAZ is attached, below, so every other client is listed.
            row("not attached to a file") << int(ListFilter::Unattached) << QString()
                                          << QStringList{"ışık gıda", "İSMAİL IŞIK", "Mehmet Ahmetoğlu", kQuoted};
        }
    }
    void searchesMatchTheTurkishWay()
    {
        QFETCH(QString, engine);
        QFETCH(int, filter);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        for (const QString& n : {QStringLiteral("Mehmet Ahmetoğlu"), QStringLiteral("İSMAİL IŞIK"),
                                 QStringLiteral("AHMET YILMAZ"), kQuoted, QStringLiteral("ışık gıda")})
            files::insertClientByName(db, n);
        const int file = test::addFile(db);
        // The client to attach is found by its prefix, which also covers the uppercase search
        // text.
        test::attachClient(db, file, files::listClients(db, ListFilter::StartsWith, "AHMET").front().key);
        // A link row without client must not hide every client from "Karta Bağlı Olmayanlar".
        db.exec("INSERT INTO icradavaci (Icradavaci_kartsira) VALUES (?)", {file});
        QCOMPARE(names(files::listClients(db, ListFilter(filter), text)), expected);
    }

    // A name with quotes and SQL text and a two-line address are saved and read back unchanged,
    // and found by a search containing quotes.
    void namesAreStoredUnchanged()
    {
        auto t = test::TestDb::make();
        auto& db = t->db();
        test::addLawyer(db, "Av. Zeynep Kaya", false);
        const QString name = QStringLiteral("D'Artagnan \"Tic.\" A.Ş.'); DELETE FROM muvekkil; --");
        files::Fields f = files::newClient(db);
        f["Muvekkil_adi"] = name;
        f["Muvekkil_adresi"] = QStringLiteral("Çınar Sk. No:3\nÜsküdar");
        // Key 0 with empty old fields saves a new client; file 0 means no current file; the new
        // key is returned.
        const int key = files::saveClient(db, 0, {}, f, files::LawyerChoice{}, 0);
        const files::Fields back = files::loadClient(db, key);
        QCOMPARE(back.value("Muvekkil_adi").toString(), name);
        QCOMPARE(back.value("Muvekkil_adresi").toString(), QStringLiteral("Çınar Sk. No:3\nÜsküdar"));
        // The single lawyer shows as Muvekkil_vekili even though its default flag is false.
        QCOMPARE(back.value("Muvekkil_vekili").toString(), QStringLiteral("Av. Zeynep Kaya"));
        QCOMPARE(names(files::listClients(db, ListFilter::Contains, "d'artagnan \"tic")), QStringList{name});
    }

    void lawyerTicksFollowTheLinksOfTheFile_data() { test::addEngineRows(); }
    void lawyerTicksFollowTheLinksOfTheFile()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        const int a = test::addLawyer(db, "Av. Ali", true);
        const int b = test::addLawyer(db, "Av. Bora", false);
        const int c = test::addLawyer(db, "Av. Cem", true);
        const int file1 = test::addFile(db);
        const int file2 = test::addFile(db);
        const int client = test::addClient(db, "ÖRNEK A.Ş.");
        test::linkLawyer(db, file1, client, b);
        test::linkLawyer(db, file2, client, a);
        test::linkLawyer(db, file2, client, c);

        // Collects the ticks in the order the lawyers are listed, here a, b, c.
        const auto ticks = [](const files::LawyerChoice& ch) {
            QList<bool> out;
            for (const auto& l : ch.lawyers())
                out << l.ticked;
            return out;
        };
        // An existing client: the lawyers linked to it in the current file.
        files::LawyerChoice choice;
        // For an existing client the ticks come from its links in file1 only, so just b is ticked,
        // not a and c from file2.
        choice.prepare(db, file1, client);
        QCOMPARE(ticks(choice), (QList<bool>{false, true, false}));
        // prepare also writes the ticks to the temp table named by tempName, with Avukat_durum 1
        // for each ticked lawyer.
        QCOMPARE(db.scalar("SELECT count(*) FROM " + db.tempName("#avukattemp") + " WHERE Avukat_durum = 1").toInt(), 1);

        // "Tamam" without edits leaves the links as they are.
        const files::Fields row = files::loadClient(db, client);
        // Old and new fields are the same row and the ticks are unchanged, so saving leaves
        // file1's links as b.
        files::saveClient(db, client, row, row, choice, file1);
        QCOMPARE(files::linkedLawyers(db, file1, client), (std::vector<int>{b}));
        QCOMPARE(files::linkedLawyers(db, file2, client), (std::vector<int>{a, c}));

        // A changed tick rewrites the links of this file only.
        choice.setTicked(db, 0, true);
        choice.setTicked(db, 1, false);
        files::saveClient(db, client, row, row, choice, file1);
        QCOMPARE(files::linkedLawyers(db, file1, client), (std::vector<int>{a}));
        QCOMPARE(files::linkedLawyers(db, file2, client), (std::vector<int>{a, c}));

        // A new client starts with the lawyers' default flags and gets them
        // as links in the current file, before it is attached to the file.
        files::LawyerChoice fresh;
        // Key 0 starts from the lawyers' Avukat_durum flags: a and c true, b false.
        fresh.prepare(db, file2, 0);
        QCOMPARE(ticks(fresh), (QList<bool>{true, false, true}));
        files::Fields f = files::newClient(db);
        // The lawyer field of a new client joins every lawyer with " - ", whatever its flag.
        QCOMPARE(f.value("Muvekkil_vekili").toString(), QStringLiteral("Av. Ali - Av. Bora - Av. Cem"));
        f["Muvekkil_adi"] = QStringLiteral("YENİ MÜVEKKİL");
        const int added = files::saveClient(db, 0, {}, f, fresh, file2);
        QCOMPARE(files::linkedLawyers(db, file2, added), (std::vector<int>{a, c}));
        QVERIFY(files::clientHasLawyerInFile(db, file2, added));
        // Without a current file nothing is linked.
        const int loose = files::saveClient(db, 0, {}, f, fresh, 0);
        QCOMPARE(db.scalar("SELECT count(*) FROM icradavacivekil WHERE Icradavacivekil_davacisira = ?", {loose}).toInt(), 0);
    }

    void clientOfAFileIsNotDeleted_data() { test::addEngineRows(); }
    // A client attached to a file is refused and stays; a client only linked through a lawyer row
    // is deleted together with its icradavacivekil rows.
    void clientOfAFileIsNotDeleted()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        const int lawyer = test::addLawyer(db, "Av. Ali", true);
        const int file = test::addFile(db);
        const int attached = test::addClient(db, "BAĞLI");
        const int loose = test::addClient(db, "SERBEST");
        test::attachClient(db, file, attached);
        test::linkLawyer(db, file, loose, lawyer);

        QCOMPARE(files::deleteClient(db, attached, 1), files::DeleteResult::AttachedToFile);
        QCOMPARE(db.scalar("SELECT count(*) FROM muvekkil WHERE Muvekkil_sira = ?", {attached}).toInt(), 1);
        QCOMPARE(files::deleteClient(db, loose, 1), files::DeleteResult::Deleted);
        QCOMPARE(db.scalar("SELECT count(*) FROM muvekkil WHERE Muvekkil_sira = ?", {loose}).toInt(), 0);
        QCOMPARE(db.scalar("SELECT count(*) FROM icradavacivekil WHERE Icradavacivekil_davacisira = ?", {loose}).toInt(), 0);
    }
};

// No widgets are used, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestClients)
#include "tst_clients.moc"
