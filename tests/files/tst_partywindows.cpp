// The party windows as a user works them: the checks of the client's
// "Tamam", the lawyer ticks of a client in the current file, Turkish typing
// aids and completion, the list searches, and the two office account windows.
// With ICRA_PICTURES set to a folder, each window is also saved there as a picture.

#include "partyfixtures.h"
#include "testdb.h"
#include "uitools.h"

#include "files/checkdigits.h"
#include "files/clients.h"
#include "files/ibanicra.h"
#include "files/ui/tfrmborcludetay.h"
#include "files/ui/tfrmborcluliste.h"
#include "files/ui/tfrmibanicra.h"
#include "files/ui/tfrmibanicratablo.h"
#include "files/ui/tfrmmuvekkildetay.h"
#include "files/ui/tfrmmuvekkilliste.h"
#include "files/provinces.h"
#include "shell/ui/columnlimit.h"
#include "shell/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolTip>

using namespace icra;
using namespace icra::files::ui;

namespace {

// A valid 26-character Turkish IBAN, the same one the check-digit test accepts; tests cut it to 25
// characters or add a 27th to reach the length rules.
const QString kIban = QStringLiteral("TR330006100519786457841326");

// Saves w as name.png in the ICRA_PICTURES folder; when the variable is unset or empty it does
// nothing, so the checks run the same either way.
void picture(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("ICRA_PICTURES");
    if (!folder.isEmpty())
        test::savePicture(w, QDir(folder).filePath(name + QStringLiteral(".png")));
}

// A database, the run-time values on a connection of their own, and the messages.
struct Office {
    // Members are built in declaration order, so the settings and the test database exist before
    // the session gets its second connection to that database; on destruction the session goes
    // before the database.
    Office() : t(test::TestDb::make())
    {
        session.setConnection(t->connectAgain());
    }
    db::Database& db() { return session.db(); }
    // Returns the first column of the first row of sql as an int, with p bound to the
    // placeholders.
    int count(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toInt(); }

    test::TempSettings settings;
    std::unique_ptr<test::TestDb> t;
    shell::Session session;
    // Records the texts the windows show and ask; answers holds the replies given to their
    // questions, in turn.
    test::RecordingMessages messages;
};

// qobject_cast gives null when the widget is of another type.
QLineEdit* line(QWidget* w) { return qobject_cast<QLineEdit*>(w); }
QComboBox* combo(QWidget* w) { return qobject_cast<QComboBox*>(w); }

// One entry per row, true where the item in column 0 is checked; every row must have an item in
// column 0.
QList<bool> ticks(QTableWidget* list)
{
    QList<bool> out;
    for (int r = 0; r < list->rowCount(); ++r)
        out << (list->item(r, 0)->checkState() == Qt::Checked);
    return out;
}

}  // namespace

// Each test builds its own Office, so every window starts against a fresh database with nothing
// shared between tests.
class TestPartyWindows : public QObject {
    Q_OBJECT

private slots:
    // Each row fills the client window once and presses "Tamam"; answers are the replies to its
    // questions in turn, and an empty message means the client is saved.
    void clientTamamChecks_data()
    {
        QTest::addColumn<bool>("institution");
        QTest::addColumn<QString>("identity");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("district");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("message");  // empty: saved
        const QList<bool> none;
        QTest::newRow("person with identity") << false << "10000000146" << "" << "KONAK" << none << QString();
        // A person needs an identity number even when a tax number is given.
        QTest::newRow("person without identity") << false << "" << "1234567890" << "KONAK" << none
                                                 << "Müvekkilin TC Kimlik numarasını giriniz.";
        // An institution needs a tax number; for an institution the identity field is disabled, as
        // checked below.
        QTest::newRow("institution without tax") << true << "10000000146" << "" << "KONAK" << none
                                                 << "Kurumun vergi numarasını giriniz.";
        QTest::newRow("institution with tax") << true << "" << "1234567890" << "KONAK" << none << QString();
        QTest::newRow("district missing") << false << "10000000146" << "" << "" << none
                                          << "Müvekkilin il ve ilçe bilgilerini giriniz!";
        // The district is accepted in any case and stored as the list spells it.
        QTest::newRow("district in lower case") << false << "10000000146" << "" << "konak" << none << QString();
        QTest::newRow("district not on the list") << false << "10000000146" << "" << "ATLANTİS" << none
                                                  << files::placeNotListed("ATLANTİS");
        // Length is checked before the check digits, so ten digits get a message of their own.
        QTest::newRow("identity of ten digits") << false << "1000000014" << "" << "KONAK" << none
                                                << "TC kimlik nosu 11 haneli olmalıdır!";
        // Wrong check digits only bring a question: true keeps the number and saves, while false
        // refuses and leaves the question as the last text.
        QTest::newRow("wrong check digits kept") << false << "10000000147" << "" << "KONAK" << QList<bool>{true}
                                                 << QString();
        QTest::newRow("wrong check digits not kept") << false << "10000000147" << "" << "KONAK" << QList<bool>{false}
                                                     << files::kIdentityCheckQuestion;
    }
    void clientTamamChecks()
    {
        QFETCH(bool, institution);
        QFETCH(QString, identity);
        QFETCH(QString, tax);
        QFETCH(QString, district);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, message);
        Office o;
        const int lawyer = test::addLawyer(o.db(), "Av. Ayşe Tan", true);
        const int file = test::addFile(o.db());
        o.messages.answers = answers;

        // Client key 0 opens an empty window, and "Tamam" inserts a new client.
        TFrmMuvekkilDetay w(o.session, file, 0);
        w.show();
        line(w.field("Muvekkil_adi"))->setText("Deneme Ticaret");
        qobject_cast<QCheckBox*>(w.field("Muvekkil_kurum"))->setChecked(institution);
        QCOMPARE(w.field("Muvekkil_tckimlikno")->isEnabled(), !institution);
        line(w.field("Muvekkil_tckimlikno"))->setText(identity);
        line(w.field("Muvekkil_verginosu"))->setText(tax);
        // The province is typed in lower case; a saved row must hold "İZMİR".
        combo(w.field("Muvekkil_il"))->setEditText("izmir");
        combo(w.field("Muvekkil_ilce"))->setEditText(district);
        // The second tab is showing, so the rows that expect tab 0 afterwards show that the check
        // brings the first tab back.
        w.tabs()->setCurrentIndex(1);

        const bool saved = w.tamam();
        QCOMPARE(saved, message.isEmpty());
        QCOMPARE(o.count("SELECT count(*) FROM muvekkil"), saved ? 1 : 0);
        if (saved) {
            QVERIFY(o.messages.shown.isEmpty());
            const int key = o.db().scalar("SELECT Muvekkil_sira FROM muvekkil").toInt();
            // A save reports the new client's key in the session.
            QCOMPARE(o.session.SeciliMuvekkilSira, key);
            // The lawyer added with true is linked to the new client in this file, though no tick
            // was set here.
            QCOMPARE(files::linkedLawyers(o.db(), file, key), (std::vector<int>{lawyer}));
            QCOMPARE(w.result(), int(QDialog::Accepted));
            // Stored as the list of provinces spells them.
            QCOMPARE(o.db().scalar("SELECT Muvekkil_il FROM muvekkil").toString().trimmed(), QStringLiteral("İZMİR"));
            QCOMPARE(o.db().scalar("SELECT Muvekkil_ilce FROM muvekkil").toString().trimmed(), QStringLiteral("KONAK"));
        } else {
            // shown comes before asked in the sum, so the last text is the question when one was
            // asked, and otherwise the last shown message.
            QCOMPARE((o.messages.shown + o.messages.asked).last(), message);
            QCOMPARE(o.session.SeciliMuvekkilSira, 0);
            QVERIFY(w.isVisible());
            // Messages that start with "Mü", other than the district one, expect the window back
            // on its first tab.
            if (message.startsWith("Mü") && !message.contains("il ve"))
                QCOMPARE(w.tabs()->currentIndex(), 0);  // the "Adres" tab
        }
    }

    // Lawyer a is linked to the client only in the other file and b only in this file; the window
    // must show and write the links of its own file alone.
    void lawyerTicksOfTheCurrentFile()
    {
        Office o;
        auto& db = o.db();
        const int a = test::addLawyer(db, "Av. Ali Er", true);
        const int b = test::addLawyer(db, "Av. Banu Göç", false);
        const int file = test::addFile(db);
        const int other = test::addFile(db);
        const int client = test::addClient(db, "ÖRNEK GIDA A.Ş.");
        db.exec("UPDATE muvekkil SET Muvekkil_tckimlikno = '10000000146', Muvekkil_il = 'ANKARA', "
                "Muvekkil_ilce = 'ÇANKAYA' WHERE Muvekkil_sira = ?",
                {client});
        test::attachClient(db, file, client);
        test::linkLawyer(db, file, client, b);
        test::linkLawyer(db, other, client, a);

        {
            TFrmMuvekkilDetay w(o.session, file, client);
            w.show();
            picture(&w, "TFrmMuvekkilDetay");
            w.tabs()->setCurrentIndex(1);
            picture(&w, "TFrmMuvekkilDetay-vekalet");
            // The rows list a, then b, and only b, the link of this file, is ticked.
            QCOMPARE(ticks(w.lawyerList()), (QList<bool>{false, true}));
            QCOMPARE(combo(w.field("Muvekkil_ilce"))->currentText(), QStringLiteral("ÇANKAYA"));
            // Saving with nothing changed asks nothing and leaves each file's links as they were.
            QVERIFY(w.tamam());
            QVERIFY(o.messages.asked.isEmpty());
            QCOMPARE(files::linkedLawyers(db, file, client), (std::vector<int>{b}));
            QCOMPARE(files::linkedLawyers(db, other, client), (std::vector<int>{a}));
        }
        {
            // Without any lawyer the question comes first; "Hayır" keeps the window and the links.
            TFrmMuvekkilDetay w(o.session, file, client);
            w.show();
            // Unticking b leaves no lawyer, which brings the question before anything is saved.
            w.lawyerList()->item(1, 0)->setCheckState(Qt::Unchecked);
            o.messages.answers = {false};
            QVERIFY(!w.tamam());
            QCOMPARE(o.messages.asked, QStringList{"Müvekkile bağlı avukat bilgisi girilmedi "});
            QCOMPARE(files::linkedLawyers(db, file, client), (std::vector<int>{b}));
            o.messages.answers = {true};
            QVERIFY(w.tamam());
            // With "Evet" the links of this file are removed, while the other file's link to a
            // stays.
            QCOMPARE(files::linkedLawyers(db, file, client), std::vector<int>{});
            QCOMPARE(files::linkedLawyers(db, other, client), (std::vector<int>{a}));
        }
        {
            // "İptal" drops the edits and reports no client.
            o.session.SeciliMuvekkilSira = client;
            TFrmMuvekkilDetay w(o.session, file, client);
            w.show();
            line(w.field("Muvekkil_adi"))->setText("BAŞKA AD");
            w.lawyerList()->item(0, 0)->setCheckState(Qt::Checked);
            // Escape closes the dialog as "İptal": the edited name and the new tick are never
            // written, so the links stay empty from the block above.
            QTest::keyClick(&w, Qt::Key_Escape);
            QCOMPARE(o.session.SeciliMuvekkilSira, 0);
            QCOMPARE(files::loadClient(db, client).value("Muvekkil_adi").toString(), QStringLiteral("ÖRNEK GIDA A.Ş."));
            QCOMPARE(files::linkedLawyers(db, file, client), std::vector<int>{});
        }
    }

    // Names and addresses get a capital at the start of each word by Turkish rules: i becomes İ
    // and ı becomes I.
    void typingAidsAreTurkish()
    {
        Office o;
        TFrmMuvekkilDetay w(o.session, 0, 0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* name = line(w.field("Muvekkil_adi"));
        test::typeText(name, "ismail ışık ve ortağı");
        QCOMPARE(name->text(), QStringLiteral("İsmail Işık Ve Ortağı"));

        auto* address = qobject_cast<QPlainTextEdit*>(w.field("Muvekkil_adresi"));
        test::typeText(address, "çınar sk. no:3");
        // After a line break, the next word is capitalised too.
        QTest::keyClick(address, Qt::Key_Return);
        test::typeText(address, "üsküdar");
        QCOMPARE(address->toPlainText(), QStringLiteral("Çınar Sk. No:3\nÜsküdar"));

        auto* province = combo(w.field("Muvekkil_il"));
        auto* district = combo(w.field("Muvekkil_ilce"));
        // The province box shows its text in Turkish capitals and fills the district list with
        // that province's districts.
        test::typeText(province->lineEdit(), "istanbul");
        QCOMPARE(province->currentText(), QStringLiteral("İSTANBUL"));
        QVERIFY(district->findText("KADIKÖY") >= 0);
        district->setEditText("KADIKÖY");
        // Another province empties the district.
        province->lineEdit()->clear();
        test::typeText(province->lineEdit(), "ığdır");
        QCOMPARE(province->currentText(), QStringLiteral("IĞDIR"));
        QCOMPARE(district->currentText(), QString());
        QVERIFY(district->findText("KADIKÖY") < 0);

        // The debtor's further address completes province, then its districts.
        TFrmBorcluDetay d(o.session, 0);
        d.show();
        auto* p2 = line(d.field("Borcluadres_il"));
        auto* d2 = line(d.field("Borcluadres_ilce"));
        test::typeText(p2, "is");
        QCOMPARE(p2->text(), QStringLiteral("İSTANBUL"));  // not ISPARTA: "i" is "İ"
        QCOMPARE(p2->selectedText(), QStringLiteral("TANBUL"));
        test::typeText(d2, "kar");
        // Districts are completed from the province in the province field: "kar" gives KARTAL
        // under İstanbul and KARABAĞLAR under İzmir.
        QCOMPARE(d2->text(), QStringLiteral("KARTAL"));
        QCOMPARE(d2->selectedText(), QStringLiteral("TAL"));
        p2->clear();
        test::typeText(p2, "izm");
        QCOMPARE(p2->text(), QStringLiteral("İZMİR"));
        d2->clear();
        test::typeText(d2, "kar");
        QCOMPARE(d2->text(), QStringLiteral("KARABAĞLAR"));
        d2->clear();
        test::typeText(d2, "kad");
        // With no match, the typed text stays as it is, in capitals.
        QCOMPARE(d2->text(), QStringLiteral("KAD"));  // Kadıköy is not in İzmir
        // One picture per tab, numbered from 1.
        for (int i = 0; i < d.tabs()->count(); ++i) {
            d.tabs()->setCurrentIndex(i);
            picture(&d, QStringLiteral("TFrmBorcluDetay-%1").arg(i + 1));
        }
    }

    // Provinces and districts typed into the boxes themselves (where the keys
    // of a user go) come out in capitals, and whatever case they were typed
    // in they are stored as the list spells them.
    void debtorPlacesStoredAsListed()
    {
        Office o;
        TFrmBorcluDetay d(o.session, 0);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        line(d.field("Borclu_adi"))->setText("Ali Veli");
        auto* province = combo(d.field("Borclu_il"));
        // The focus is set first so the typed keys reach the box itself.
        province->setFocus();
        test::typeText(province, "izmir");
        QCOMPARE(province->currentText(), QStringLiteral("İZMİR"));
        // These values are set in lower case without typing, and they are still stored in the
        // list's spelling when saved.
        combo(d.field("Borclu_ilce"))->setEditText("karşıyaka");
        line(d.field("Borcluadres_il"))->setText("ankara");
        line(d.field("Borcluadres_ilce"))->setText("çankaya");
        QVERIFY(d.tamam());
        QVERIFY(o.messages.shown.isEmpty());
        const db::Row r = o.db().first("SELECT * FROM borclu");
        QCOMPARE(r.text("Borclu_il"), QStringLiteral("İZMİR"));
        QCOMPARE(r.text("Borclu_ilce"), QStringLiteral("KARŞIYAKA"));
        const db::Row a = o.db().first("SELECT * FROM borcluadres");
        QCOMPARE(a.text("Borcluadres_il"), QStringLiteral("ANKARA"));
        QCOMPARE(a.text("Borcluadres_ilce"), QStringLiteral("ÇANKAYA"));

        // A district of another province is refused with a word, nothing is written.
        TFrmBorcluDetay other(o.session, 0);
        other.show();
        line(other.field("Borclu_adi"))->setText("Ayşe Kaya");
        combo(other.field("Borclu_il"))->setEditText("İZMİR");
        combo(other.field("Borclu_ilce"))->setEditText("KADIKÖY");
        QVERIFY(!other.tamam());
        // The first window showed nothing, so this refusal is the only message recorded.
        QCOMPARE(o.messages.shown, QStringList{files::placeNotListed("KADIKÖY")});
        QCOMPARE(o.count("SELECT count(*) FROM borclu"), 1);
    }

    // A text field stops at its column's width and says so when more is
    // typed or pasted: a long name is never cut without a word.
    void textFieldsTakeTheirColumnWidth()
    {
        Office o;
        TFrmMuvekkilDetay w(o.session, 0, 0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* name = line(w.field("Muvekkil_adi"));
        // 80 is the width of the name column; the 276-character paste below is cut to 80, and the
        // tooltip says the field is full.
        QCOMPARE(name->maxLength(), 80);
        name->setFocus();
        name->insert(QString(276, QLatin1Char('A')));  // a paste
        QCOMPARE(name->text().size(), 80);
        QCOMPARE(QToolTip::text(), shell::fieldFullText(80));
        // Hidden so the tooltip doesn't linger into later checks.
        QToolTip::hideText();
        TFrmBorcluDetay d(o.session, 0);
        // The debtor window has its limits before it is shown: 11 for the identity number and 20
        // for the province box.
        QCOMPARE(line(d.field("Borclu_tckimlikno"))->maxLength(), 11);
        QCOMPARE(combo(d.field("Borclu_il"))->lineEdit()->maxLength(), 20);
    }

    void listSearchesAndChoice()
    {
        Office o;
        auto& db = o.db();
        // Four clients that mix cases and Turkish letters, so the searches must fold case by
        // Turkish rules.
        for (const char* n : {"Mehmet Ahmetoğlu", "AHMET YILMAZ", "İSMAİL IŞIK", "ışık gıda"})
            files::insertClientByName(db, QString::fromUtf8(n));
        // Every client gets the same address and mobile number, which the card view picture shows.
        db.exec("UPDATE muvekkil SET Muvekkil_adresi = 'Kızılay Meydanı 4, Çankaya', Muvekkil_cep = '0532 111 22 33'");
        const int file = test::addFile(db);
        // Only "AHMET YILMAZ" starts with AHMET; it is attached to the file, so deleting it is
        // refused below.
        const int ahmet = files::listClients(db, files::ListFilter::StartsWith, "AHMET").front().key;
        test::attachClient(db, file, ahmet);

        TFrmMuvekkilListe w(o.session, file, true);
        w.show();
        QCOMPARE(w.shownNames().size(), 4);
        // Typing filters by the start of the name, so "ah" matches only AHMET YILMAZ.
        test::typeText(w.searchField(), "ah");
        QCOMPARE(w.shownNames(), QStringList{"AHMET YILMAZ"});
        // Return searches anywhere in the name, which adds "Mehmet Ahmetoğlu".
        QTest::keyClick(w.searchField(), Qt::Key_Return);
        QCOMPARE(w.shownNames(), (QStringList{"AHMET YILMAZ", "Mehmet Ahmetoğlu"}));
        w.searchField()->clear();
        test::typeText(w.searchField(), "I");
        QCOMPARE(w.shownNames(), QStringList{"ışık gıda"});
        w.searchField()->clear();
        // searchAll brings back every client before the pictures are taken.
        w.searchAll();
        w.showCards(true);
        picture(&w, "TFrmMuvekkilListe-kartli");
        w.showCards(false);
        picture(&w, "TFrmMuvekkilListe");

        // A client of a file is not deleted.
        w.selectKey(ahmet);
        // Refused with a message, and all four clients remain.
        w.deleteSelected();
        QCOMPARE(o.messages.shown.last(), QStringLiteral("Silmek istediğiniz müvekkil bir veya birden fazla icra kartına bağlıdır!"));
        QCOMPARE(o.count("SELECT count(*) FROM muvekkil"), 4);
        // Lists the clients attached to no file, which are the three other than ahmet.
        w.showUnattached();
        QCOMPARE(w.shownNames().size(), 3);

        w.selectKey(files::listClients(db, files::ListFilter::StartsWith, "Mehmet").front().key);
        const int mehmet = w.selectedKey();
        // Attaching reports the chosen client in the session and accepts the window.
        w.attachSelected();
        QCOMPARE(o.session.SeciliMuvekkilSira, mehmet);
        QCOMPARE(w.result(), int(QDialog::Accepted));

        // The list exists before the debtor does; searchAll reads the database again, so the new
        // debtor shows.
        TFrmBorcluListe debtors(o.session, false);
        test::addDebtor(db, "Ayşe Öztürk");
        debtors.searchAll();
        debtors.show();
        QCOMPARE(debtors.shownNames(), QStringList{"Ayşe Öztürk"});
        picture(&debtors, "TFrmBorcluListe");
    }

    void officeAccountWindow()
    {
        Office o;
        TFrmIbanIcra w(o.session);
        QSignalSpy saved(&w, &TFrmIbanIcra::saved);
        w.show();
        w.tabs()->setCurrentIndex(1);
        picture(&w, "TFrmIbanIcra-bos-liste");
        // Opening for an office capitalises its name, shows its number and leaves the IBAN empty,
        // since the office has no account yet.
        w.showForOffice("izmir", 5);
        QCOMPARE(w.nameField()->text(), QStringLiteral("İZMİR"));
        QCOMPARE(w.numberField()->text(), QStringLiteral("5"));
        QVERIFY(w.ibanField()->text().isEmpty());
        picture(&w, "TFrmIbanIcra");

        // The field takes no 27th character; 25 characters are refused.
        test::typeText(w.ibanField(), kIban + "9");
        QCOMPARE(w.ibanField()->text(), kIban);
        w.ibanField()->setText(kIban.left(25));
        w.branchField()->setText("Ziraat Konak");
        // Refusals write nothing: 25 characters give kCheckTheEntries, and a letter as the number
        // gives kOfficeNumberWrong.
        QVERIFY(!w.kaydet());
        QCOMPARE(o.messages.shown.last(), files::kCheckTheEntries);
        w.ibanField()->setText(kIban);
        w.numberField()->setText("v");
        QVERIFY(!w.kaydet());
        QCOMPARE(o.messages.shown.last(), files::kOfficeNumberWrong);
        QCOMPARE(o.count("SELECT count(*) FROM IbanIcra"), 0);
        w.numberField()->setText("5");
        // A save confirms with "Kaydedildi ", emits saved once and hides the window.
        QVERIFY(w.kaydet());
        QCOMPARE(o.messages.shown.last(), QStringLiteral("Kaydedildi "));
        QCOMPARE(saved.count(), 1);
        QVERIFY(!w.isVisible());
        QVERIFY(files::findOfficeAccount(o.db(), "İZMİR", 5));

        // An office without number is stored with a null number.
        w.showForOffice("BOLU", QVariant());
        w.ibanField()->setText(kIban);
        w.branchField()->setText("Halkbank Bolu");
        QVERIFY(w.kaydet());
        QVERIFY(files::findOfficeAccount(o.db(), "BOLU", std::nullopt));
        w.show();
        w.tabs()->setCurrentIndex(1);
        // Both saved accounts are listed.
        QCOMPARE(w.list()->model()->rowCount(), 2);
        picture(&w, "TFrmIbanIcra-liste");
    }

    void officeAccountTableNeverLosesRowsOnClosing()
    {
        Office o;
        auto& db = o.db();
        files::addOfficeAccount(db, {0, "ANKARA", 5, kIban, "Ziraat Kızılay"});
        TFrmIbanIcraTablo w(o.session);
        w.show();
        QCOMPARE(w.grid()->rowCount(), 1);
        picture(&w, "TFrmIbanIcraTablo");

        // An edited row, closed with "Hayır": the change is dropped, the row stays.
        w.grid()->item(0, 3)->setText("Başka Şube");
        o.messages.answers = {false};
        // reject asks whether to save the changes; "Hayır" hides the window and writes nothing.
        w.reject();
        QCOMPARE(o.messages.asked, QStringList{"Değişiklikler kaydedilsin mi?..."});
        QVERIFY(!w.isVisible());
        QCOMPARE(o.count("SELECT count(*) FROM IbanIcra"), 1);
        QCOMPARE(files::officeAccounts(db).front().branch, QStringLiteral("Ziraat Kızılay"));

        // A new row with a 25-character IBAN is refused on "Evet" and the window stays.
        w.show();
        // Shown again, the grid holds the stored branch, not the dropped edit.
        QCOMPARE(w.grid()->item(0, 3)->text(), QStringLiteral("Ziraat Kızılay"));
        // A new row is added at the end, with the cursor in its first cell.
        w.yeniKayit();
        QCOMPARE(w.grid()->rowCount(), 2);
        QCOMPARE(w.grid()->currentRow(), 1);
        QCOMPARE(w.grid()->currentColumn(), 0);
        // The number cell is left empty, so the row is an office without a number.
        w.grid()->item(1, 0)->setText("bolu");
        w.grid()->item(1, 2)->setText(kIban.left(25));
        w.grid()->item(1, 3)->setText("Halkbank");
        o.messages.asked.clear();
        o.messages.answers = {true};
        // "Evet" with a bad row keeps the window open, shows the entry message and writes nothing.
        w.reject();
        QVERIFY(w.isVisible());
        QCOMPARE(o.messages.shown.last(), files::kCheckTheEntries);
        QCOMPARE(o.count("SELECT count(*) FROM IbanIcra"), 1);

        // Corrected and closed with "Evet": saved with a null number.
        w.grid()->item(1, 2)->setText(kIban);
        o.messages.answers = {true};
        w.reject();
        QVERIFY(!w.isVisible());
        QCOMPARE(o.count("SELECT count(*) FROM IbanIcra"), 2);
        QVERIFY(files::findOfficeAccount(db, "BOLU", std::nullopt));

        // "Seçili kaydı sil" asks first.
        w.show();
        // Deleting asks first: "Hayır" keeps both rows, and "Evet" deletes the selected one.
        w.grid()->setCurrentCell(0, 0);
        o.messages.answers = {false};
        w.seciliKaydiSil();
        QCOMPARE(o.count("SELECT count(*) FROM IbanIcra"), 2);
        o.messages.answers = {true};
        w.seciliKaydiSil();
        QCOMPARE(o.count("SELECT count(*) FROM IbanIcra"), 1);
        QCOMPARE(o.messages.asked.last(), QStringLiteral("Bunu silmek istediğinizden emin misiniz?"));
    }

    // Enter moves from cell to cell; leaving the last cell of the last row
    // saves the row and opens the first cell of a new one.
    void officeAccountTableByKeyboard()
    {
        Office o;
        TFrmIbanIcraTablo w(o.session);
        w.show();
        // The window must be active so the cell editors get the keyboard focus.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.yeniKayit();
        // For each cell the focus must be in a line editor; Return commits the cell and moves on.
        for (const QString& cell : {QStringLiteral("izmir"), QStringLiteral("5"), kIban, QStringLiteral("Ziraat")}) {
            QApplication::processEvents();
            QWidget* editor = QApplication::focusWidget();
            QVERIFY(qobject_cast<QLineEdit*>(editor));
            test::typeText(editor, cell);
            QTest::keyClick(editor, Qt::Key_Return);
        }
        // After the last cell the row is saved without any message, and a new row is open for
        // editing in its first cell.
        QApplication::processEvents();
        QCOMPARE(w.grid()->rowCount(), 2);
        QCOMPARE(w.grid()->currentRow(), 1);
        QCOMPARE(w.grid()->currentColumn(), 0);
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        const auto saved = files::findOfficeAccount(o.db(), "İZMİR", 5);
        QVERIFY(saved);
        QCOMPARE(saved->branch, QStringLiteral("Ziraat"));
        QVERIFY(o.messages.shown.isEmpty());
    }
};

// QTEST_MAIN creates a QApplication, which the windows need.
QTEST_MAIN(TestPartyWindows)
#include "tst_partywindows.moc"
