// The main window's rules without a window: navigation bar visibility in the
// three views, the claim basis items, moving along the file list, the
// overview's history, notes and tasks, the account summary hook, and the
// decisions taken on the texts fetched at start.

#include "testdb.h"

#include "shell/accountsummary.h"
#include "shell/currentfile.h"
#include "shell/history.h"
#include "shell/navigation.h"
#include "shell/notices.h"
#include "shell/session.h"

using namespace icra;
using shell::View;

// Registers View with Qt's meta-type system so it can be a QTest data column and be read with
// QFETCH.
Q_DECLARE_METATYPE(icra::shell::View)

namespace {
// Inserts an icra row with year, number, type, currency and filing date, and state "0". It returns
// the generated Icra_sira. Every other column keeps its default.
qint64 addFile(db::Database& db, int year, int no, const QString& type, const QString& currency = QStringLiteral("TL"),
               QDate filed = QDate(2010, 1, 4))
{
    return db.insertReturningId("INSERT INTO icra (Icra_foyyil, Icra_foyno, Icra_takiptip, Icra_parabirimi, "
                                "Icra_takiptarihi, Icra_durum) VALUES (?, ?, ?, ?, ?, ?)",
                                "Icra_sira", {year, no, type, currency, filed, QStringLiteral("0")});
}

// Flattens summary rows to "adi|parabirimi" strings so a whole list compares in one QCOMPARE. The
// amounts are left out.
QStringList captions(const std::vector<shell::SummaryRow>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.adi + QLatin1Char('|') + r.parabirimi;
    return out;
}
}  // namespace

class TestOverview : public QObject {
    Q_OBJECT

private slots:
    // With a file found and loaded, the search and overview views show all six letters. Without
    // one only the Dosya group remains, and the editor view shows none, found or not.
    void groupVisibility_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("shown");  // groups and items shown: D(osya) I(şlemler) K (Dökümler) T(.Dayanağı) G (Değiştir) S(il)
        // The file of these rows rests on a judgment, so "T. Dayanağı" has an item.
        QTest::newRow("search, files") << View::Search << true << true << "DIKTGS";
        QTest::newRow("search, none found") << View::Search << false << false << "D";
        QTest::newRow("search, found but none loaded") << View::Search << true << false << "D";
        QTest::newRow("overview") << View::Overview << true << true << "DIKTGS";
        QTest::newRow("overview, no file") << View::Overview << false << false << "D";
        QTest::newRow("editor") << View::Editor << true << true << "";
        QTest::newRow("editor, new file") << View::Editor << false << false << "";
    }
    void groupVisibility()
    {
        QFETCH(View, view);
        QFETCH(bool, found);
        QFETCH(bool, loaded);
        QFETCH(QString, shown);
        // Every row passes the items of type 05301, which include ilam, so T appears wherever the
        // other file groups appear.
        const shell::NavVisibility v =
            shell::navVisibility(view, found, loaded, shell::claimBasisItemsFor(QStringLiteral("05301")));
        QString got;
        if (v.dosya) got += 'D';
        if (v.islemler) got += 'I';
        if (v.dokumler) got += 'K';
        if (v.tDayanagi) got += 'T';
        if (v.degistir) got += 'G';
        if (v.sil) got += 'S';
        QCOMPARE(got, shown);
        // A file without claim basis items keeps the group hidden everywhere.
        QVERIFY(!shell::navVisibility(view, found, loaded, shell::claimBasisItemsFor(QStringLiteral("15301"))).tDayanagi);
    }

    void claimBasisItems_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("items");  // I(lam) M(erhun) S(özleşme) K(ira)
        QTest::newRow("rent claim 04904") << "04904" << "SK";
        QTest::newRow("other claim 04905") << "04905" << "MS";
        QTest::newRow("commercial 04902") << "04902" << "S";
        QTest::newRow("general 04999") << "04999" << "S";
        QTest::newRow("rent 05101") << "05101" << "K";
        QTest::newRow("rent 05199") << "05199" << "K";
        QTest::newRow("eviction 05601") << "05601" << "K";
        QTest::newRow("pledge 05001") << "05001" << "M";
        QTest::newRow("mortgage 15201") << "15201" << "M";
        QTest::newRow("judgment 05301") << "05301" << "I";
        QTest::newRow("delivery 05401") << "05401" << "I";
        QTest::newRow("child 05501") << "05501" << "I";
        QTest::newRow("judged mortgage 15101") << "15101" << "IM";
        QTest::newRow("bills 16301") << "16301" << "S";
        QTest::newRow("bankruptcy 15301") << "15301" << "";
        QTest::newRow("unsaved 00001") << "00001" << "";
    }
    void claimBasisItems()
    {
        QFETCH(QString, type);
        QFETCH(QString, items);
        const shell::ClaimBasisItems b = shell::claimBasisItemsFor(type);
        QString got;
        if (b.ilam) got += 'I';
        if (b.merhun) got += 'M';
        if (b.sozlesme) got += 'S';
        if (b.kira) got += 'K';
        QCOMPARE(got, items);
        // any() is true exactly when at least one flag is set, so it must agree with whether the
        // spelling is empty.
        QCOMPARE(b.any(), !items.isEmpty());
    }

    void claimBasisMarks()
    {
        auto t = test::TestDb::make();
        const qint64 f = addFile(t->db(), 2024, 1, QStringLiteral("15101"));
        // Only a merhun record is stored for the file. ilam stays false because it has no row, and
        // kira because type 15101 has no such item.
        t->db().exec("INSERT INTO icramerhun (Merhun_sira, Merhun_neoldugu) VALUES (?, ?)", {f, QStringLiteral("Ev")});
        const shell::ClaimBasisItems found =
            shell::claimBasisRecords(t->db(), f, shell::claimBasisItemsFor(QStringLiteral("15101")));
        QVERIFY(found.merhun);
        QVERIFY(!found.ilam);
        QVERIFY(!found.kira);  // not an item of this type
    }

    void movingAlongTheList()
    {
        shell::FileList list;
        // An empty list has no current key, reported as 0, and neither direction can move.
        QVERIFY(!list.canGoBack() && !list.canGoForward());
        QVERIFY(!list.forward());
        QCOMPARE(list.current(), qint64(0));

        // setFiles with no row starts at the first key.
        list.setFiles({11, 12, 13});
        QCOMPARE(list.current(), qint64(11));
        QVERIFY(!list.canGoBack());
        QVERIFY(list.canGoForward());
        // back() and forward() return false when they cannot move, leaving the current row where
        // it was.
        QVERIFY(!list.back());
        QVERIFY(list.forward());
        QVERIFY(list.canGoBack() && list.canGoForward());
        QVERIFY(list.forward());
        QCOMPARE(list.current(), qint64(13));
        QVERIFY(!list.canGoForward());
        QVERIFY(!list.forward());
        // row() is zero-based: the third of three keys is row 2.
        QCOMPARE(list.row(), 2);
        // selectKey moves to the row holding that key and returns true when the key is in the
        // list.
        QVERIFY(list.selectKey(12));
        QCOMPARE(list.row(), 1);

        // After a one-key list replaces the three, there is nowhere to go in either direction.
        list.setFiles({21});
        QVERIFY(!list.canGoBack() && !list.canGoForward());
        list.setFiles({21, 22}, 7);  // a row past the end stays on the last
        QCOMPARE(list.current(), qint64(22));
    }

    void listOrderAndUnsavedFiles()
    {
        auto t = test::TestDb::make();
        const qint64 late = addFile(t->db(), 2024, 2, QStringLiteral("04901"));
        const qint64 early = addFile(t->db(), 2023, 9, QStringLiteral("04901"));
        addFile(t->db(), 2024, 3, QStringLiteral("00001"));
        const qint64 first = addFile(t->db(), 2024, 1, QStringLiteral("05301"));
        // The unsaved file of type 00001 is left out, and the rest are ordered by year, then
        // number: 2023/9 comes before 2024/1 and 2024/2, whatever the insertion order.
        QCOMPARE(shell::allFileKeys(t->db()), (QList<qint64>{early, first, late}));
    }

    void historyRowsFromEachTable()
    {
        auto t = test::TestDb::make();
        db::Database& db = t->db();
        const qint64 f = addFile(db, 2024, 1, QStringLiteral("05301"), QStringLiteral("USD"));
        const qint64 other = addFile(db, 2024, 2, QStringLiteral("05301"));
        // The ilam line is dated by Ilam_davatarihi, 03.02.2020 in the expected text, while
        // Ilam_karartarihi appears inside the text after "K. Tarihi".
        db.exec("INSERT INTO icrailam (Ilam_sira, Ilam_mahkemeno, Ilam_mahkemeadi, Ilam_esasno, Ilam_kararno, "
                "Ilam_karartarihi, Ilam_davatarihi) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {f, "3", "ANKARA ASLİYE TİCARET", "2020/15", "2021/40", QDate(2021, 6, 1), QDate(2020, 2, 3)});
        // The icramasraf amount 1500000 shows with no decimals as 1.500.000 TL. The icramasrafy
        // amount 1234.5 shows with two decimals as 1.234,50.
        db.exec("INSERT INTO icramasraf (Masraf_sira, Masraf_tutar, Masraf_tarih, Masraf_aciklama) VALUES (?, ?, ?, ?)",
                {f, 1500000.0, QDate(2004, 5, 6), "Posta"});
        db.exec("INSERT INTO icramasrafy (Masraf_sira, Masraf_tutar, Masraf_tarih, Masraf_aciklama) VALUES (?, ?, ?, ?)",
                {f, 1234.5, QDate(2024, 5, 6), "Keşif"});
        db.exec("INSERT INTO icratahsily (Tahsil_sira, Tahsil_tutar, Tahsil_tarih, Tahsil_aciklama) VALUES (?, ?, ?, ?)",
                {f, 250.0, QDate(2024, 6, 1), "Banka"});
        // An icratahsilxx amount takes the file's currency, 1.000 USD here. A TL file leaves this
        // row out altogether.
        db.exec("INSERT INTO icratahsilxx (Tahsil_sira, Tahsil_tutar, Tahsil_tarih, Tahsil_aciklama) VALUES (?, ?, ?, ?)",
                {f, 1000.0, QDate(2024, 7, 1), "Havale"});
        // Teblig_bila true appends "(BİLA TEBLİĞ)" to the notification text. The empty
        // Teblig_sonislem adds nothing.
        db.exec("INSERT INTO icrateblig (Teblig_sira, Teblig_borcluadi, Teblig_tarihi, Teblig_kime, Teblig_sonislem, "
                "Teblig_bila) VALUES (?, ?, ?, ?, ?, ?)",
                {f, "VELİ ÇAKIR", QDate(2024, 2, 1), "KENDİSİ", "", true});
        // A seizure with a Haciz_satistarihi yields a Haciz line on its date and a Satış line on
        // the sale date. The seizure with a null date yields only a Haciz line, whose date prints
        // empty.
        db.exec("INSERT INTO icrahaciz (Haciz_sira, Haciz_borcluadi, Haciz_tarihi, Haciz_satistarihi) VALUES (?, ?, ?, ?)",
                {f, "VELİ ÇAKIR", QDate(2024, 3, 1), QDate(2024, 9, 9)});
        db.exec("INSERT INTO icrahaciz (Haciz_sira, Haciz_borcluadi, Haciz_tarihi) VALUES (?, ?, ?)",
                {f, "AYŞE ÇAKIR", QVariant()});
        // A row of another file, which must not appear in f's history.
        db.exec("INSERT INTO icramasrafy (Masraf_sira, Masraf_tutar, Masraf_tarih, Masraf_aciklama) VALUES (?, ?, ?, ?)",
                {other, 9.0, QDate(2024, 5, 6), "Başka dosya"});

        // Lines follow table order: ilam, expenses, collections, notifications, seizures, then
        // sales. They are not sorted by date, as the 2004 expense after the 2020 ilam shows.
        const std::vector<shell::HistoryRow> rows = shell::fileHistory(db, f, QStringLiteral("USD"), QDate(2024, 1, 4));
        QStringList got;
        for (const auto& r : rows)
            got << r.tarih.toString("dd.MM.yyyy") + " " + shell::historyKindName(r.tip) + " " + r.aciklama;
        const QStringList expected{
            "03.02.2020 İlam 3. ANKARA ASLİYE TİCARET E. 2020/15 K. 2021/40 K. Tarihi : 01.06.2021",
            "06.05.2004 Masraf Posta   1.500.000 TL",
            "06.05.2024 Masraf Keşif   1.234,50 TL",
            "01.06.2024 Tahsil Banka   250,00 TL",
            "01.07.2024 Tahsil Havale   1.000 USD",
            "01.02.2024 Tebliğ Adı : VELİ ÇAKIR Kime : KENDİSİ (BİLA TEBLİĞ)",
            "01.03.2024 Haciz Adı : VELİ ÇAKIR",
            " Haciz Adı : AYŞE ÇAKIR",  // no date: a null date
            "09.09.2024 Satış Adı : VELİ ÇAKIR",
        };
        QCOMPARE(got, expected);
        // A lira file leaves out the foreign-currency collections.
        QCOMPARE(shell::fileHistory(db, f, QStringLiteral("TL"), QDate(2024, 1, 4)).size(), rows.size() - 1);
        // Lira amounts of a file filed from 2005 to 2008 are "YTL"; old-lira ones stay "TL".
        QStringList filed2006;
        // With a 2006 filing date the icramasrafy and icratahsily amounts, 1234.5 and 250, get YTL
        // and keep decimals. The icramasraf amount stays 1.500.000 TL.
        for (const auto& r : shell::fileHistory(db, f, QStringLiteral("TL"), QDate(2006, 3, 1)))
            if (r.tip == shell::HistoryKind::Masraf || r.tip == shell::HistoryKind::Tahsil)
                filed2006 << r.aciklama;
        QCOMPARE(filed2006, (QStringList{"Posta   1.500.000 TL", "Keşif   1.234,50 YTL", "Banka   250,00 YTL"}));
    }

    void notesAndOpenTasks()
    {
        auto t = test::TestDb::make();
        db::Database& db = t->db();
        const qint64 f = addFile(db, 2024, 1, QStringLiteral("04901"));
        // A file without an icranotlar row gives an empty string.
        QCOMPARE(shell::fileNotes(db, f), QString());
        db.exec("INSERT INTO icranotlar (Notlar_sira, Notlar_metin) VALUES (?, ?)", {f, "Borçlu aranacak."});
        QCOMPARE(shell::fileNotes(db, f), QStringLiteral("Borçlu aranacak."));
        // Adds a task for f and returns its Islemler_sira. Islemler_durum may be null, false or
        // true.
        auto task = [&](QDate start, QVariant done, const char* text) {
            return db.insertReturningId("INSERT INTO icraislemlery (Islemler_dosyano, Islemler_baslangictarihi, "
                                        "Islemler_durum, Islemler_aciklama) VALUES (?, ?, ?, ?)",
                                        "Islemler_sira", {f, start, done, text});
        };
        task(QDate(2024, 1, 1), QVariant(), "eski");
        const qint64 newest = task(QDate(2024, 5, 1), false, "yeni");
        task(QDate(2024, 3, 1), true, "bitti");
        // Open tasks are those whose Islemler_durum is null or false, newest start date first. So
        // "yeni" from May comes before "eski" from January, and "bitti" is left out.
        std::vector<shell::OpenTask> open = shell::openTasks(db, f);
        QCOMPARE(open.size(), size_t(2));
        QCOMPARE(open[0].Islemler_aciklama, QStringLiteral("yeni"));
        QCOMPARE(open[1].Islemler_aciklama, QStringLiteral("eski"));
        // A newly inserted task starts at version 1, and markTaskDone takes the version read here.
        QCOMPARE(open[0].Satir_surum, 1);
        shell::markTaskDone(db, newest, open[0].Satir_surum);
        open = shell::openTasks(db, f);
        QCOMPARE(open.size(), size_t(1));
        QCOMPARE(open[0].Islemler_aciklama, QStringLiteral("eski"));
    }

    // The label is YTL for filing dates from the first day of 2005 through the last of 2008, and
    // TL on either side. Decimals are dropped only before 2005, so 1234567.5 rounds to 1.234.568.
    void liraLabelsAndDecimalsByFilingDate_data()
    {
        QTest::addColumn<QDate>("filed");
        QTest::addColumn<QString>("lira");
        QTest::addColumn<QString>("amount");
        QTest::newRow("2004") << QDate(2004, 12, 31) << "TL" << "1.234.568";
        QTest::newRow("2005 first day") << QDate(2005, 1, 1) << "YTL" << "1.234.567,50";
        QTest::newRow("2006") << QDate(2006, 7, 1) << "YTL" << "1.234.567,50";
        QTest::newRow("2008 last day") << QDate(2008, 12, 31) << "YTL" << "1.234.567,50";
        QTest::newRow("2009") << QDate(2009, 1, 1) << "TL" << "1.234.567,50";
    }
    void liraLabelsAndDecimalsByFilingDate()
    {
        QFETCH(QDate, filed);
        QFETCH(QString, lira);
        QFETCH(QString, amount);
        QCOMPARE(shell::liraByDate(filed), lira);
        QCOMPARE(shell::formatSummaryAmount(1234567.5, filed), amount);
    }

    void computerIsUsedWhenInstalled()
    {
        auto t = test::TestDb::make();
        shell::Session s;
        // buildAccountSummary takes a Session, so the session gets its own connection to the test
        // database.
        s.setConnection(db::Database::open(t->spec()));
        const qint64 f = addFile(s.db(), 2024, 1, QStringLiteral("04901"));
        const shell::FileHeader file = *shell::loadFileHeader(s.db(), f);
        // With no computer installed, buildAccountSummary returns an empty optional.
        shell::setAccountComputer({});
        QVERIFY(!shell::buildAccountSummary(s, file));
        qint64 asked = 0;
        // The installed function receives the session and the file's Icra_sira, and its rows come
        // back as they are. It is removed right after so later tests find none installed.
        shell::setAccountComputer([&asked](shell::Session&, qint64 sira) -> std::optional<std::vector<shell::SummaryRow>> {
            asked = sira;
            return std::vector<shell::SummaryRow>{{QStringLiteral("Asıl Alacak"), 7, QStringLiteral("TL")}};
        });
        const auto rows = shell::buildAccountSummary(s, file);
        shell::setAccountComputer({});
        QCOMPARE(asked, f);
        QVERIFY(rows);
        QCOMPARE(captions(*rows), QStringList{"Asıl Alacak|TL"});
    }

    void fetchedTexts()
    {
        // The path is built from the given code alone, which becomes the file name.
        QCOMPARE(shell::officeMessagePath(QStringLiteral("12345")), QStringLiteral("/Update/OmbrelaIcra/Mesajlar/12345.txt"));
        // An empty base address gives an invalid URL rather than a relative one.
        QVERIFY(!shell::makerAddress(QString(), shell::kReleaseDatePath).isValid());
        QCOMPARE(shell::makerAddress(QStringLiteral("https://ornek.test/"), shell::kReleaseDatePath).toString(),
                 QStringLiteral("https://ornek.test/Update/OmbrelaIcra/GuncelTarih.txt"));
        // The first text wants an update check and the licence-renewal text does not.
        QVERIFY(shell::updateCheckWanted(QStringLiteral("Yeni sürüm yakında.")));
        QVERIFY(!shell::updateCheckWanted(QStringLiteral("Lisansınızı yenileyiniz!")));
        // The fetched text may carry words after the value. A different value, or an empty stored
        // one, means an update. An equal value, or an empty fetched text, means none.
        QVERIFY(shell::updateAvailable(QStringLiteral("20240101"), QStringLiteral("20240315 sürüm 2.2")));
        QVERIFY(shell::updateAvailable(QString(), QStringLiteral("20240315")));
        QVERIFY(!shell::updateAvailable(QStringLiteral("20240315"), QStringLiteral("20240315")));
        QVERIFY(!shell::updateAvailable(QStringLiteral("20240101"), QString()));  // a failed fetch asks nothing
    }

    void currentFileHeader()
    {
        auto t = test::TestDb::make();
        const qint64 f = addFile(t->db(), 2024, 5, QStringLiteral("16301"), QStringLiteral("EUR"), QDate(2024, 4, 2));
        // Icra_durum "2" makes the file closed, with the state name compared below. Icra_mudurlugu
        // is never set by addFile, so it stays null.
        t->db().exec("UPDATE icra SET Icra_durum = ?, Icra_kapanistarihi = ?, Icra_mudurluguadi = ? WHERE Icra_sira = ?",
                     {QStringLiteral("2"), QDate(2024, 9, 1), QStringLiteral("ANKARA"), f});
        const std::optional<shell::FileHeader> h = shell::loadFileHeader(t->db(), f);
        QVERIFY(h);
        QVERIFY(h->isClosed());
        QVERIFY(!h->isLira());
        QVERIFY(h->Icra_mudurlugu.isNull());
        QCOMPARE(shell::fileStateName(h->Icra_durum), QStringLiteral("Atıl"));
        // filedAfter is strict: the filing day itself does not count as after.
        QVERIFY(shell::filedAfter(*h, QDate(2024, 4, 1)));
        QVERIFY(!shell::filedAfter(*h, QDate(2024, 4, 2)));
        // A key with no row gives an empty optional.
        QVERIFY(!shell::loadFileHeader(t->db(), f + 100));
    }
};

QTEST_GUILESS_MAIN(TestOverview)
#include "tst_overview.moc"
