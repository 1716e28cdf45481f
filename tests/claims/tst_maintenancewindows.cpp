// The windows that keep the reference tables, driven as the office uses
// them, and the interest detail window. Pictures of the windows go to the
// folder named by ICRA_PICTURES when it is set.

#include "claimfixtures.h"

#include "calc/valuenotices.h"
#include "claims/ui/tformkurtablosu.h"
#include "claims/ui/tfrmalacaktipduzenle.h"
#include "claims/ui/tfrmfaizler.h"
#include "claims/ui/tfrmfaizlerdetay.h"
#include "claims/ui/tfrmprmtr.h"
#include "claims/ui/tfrmprmtrav.h"
#include "schema/rowconflict.h"
#include "shell/datelimits.h"
#include "shell/session.h"
#include "shell/ui/datefield.h"
#include "shell/valuewindows.h"
#include "support/testdb.h"
#include "support/uitools.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTemporaryDir>

using namespace icra;
using namespace icra::claims::ui;
namespace fx = icra::claims::fixtures;

namespace {

// Writes a PNG of the widget only when ICRA_PICTURES is set and not empty, so the tests run the
// same without it; "faiz-tablosu" becomes faiz-tablosu.png inside that folder.
void picture(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("ICRA_PICTURES");
    if (!folder.isEmpty())
        test::savePicture(w, QDir(folder).filePath(name + QStringLiteral(".png")));
}

// A cell editor is open in the view.
bool editorOpen(const QAbstractItemView* view)
{
    // Only a visible line edit under the viewport counts, so a hidden editor left over from an
    // earlier edit does not make a key press look as if it opened the cell.
    for (const QLineEdit* e : view->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            return true;
    return false;
}

// Each test builds its own Office: a fresh test database, a session on a second connection to it,
// calculation and account dates fixed to 30 June 2017, and a known set of reference rows. Members
// are built in declaration order, so settings and the database exist before the constructor body
// runs.
struct Office {
    Office() : t(test::TestDb::make())
    {
        // The session gets a connection of its own, so writes made through t->db() act as another
        // workstation changing rows behind the window's back.
        session.setConnection(t->connectAgain());
        session.CalculationDate = session.AccountDate = QDate(2017, 6, 30);
        // These five tables are emptied first, so the counts in the tests see only what
        // referenceRows and the inserts below add.
        for (const char* t : {"alacaktip", "faizadi", "parametreav", "avukatlikasgari", "kurtablosu"})
            db().exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        fx::referenceRows(db());
        // Three interest names with types 2, 3 and 7, each with a position equal to its type, so
        // the type list shows them as 2, 3, 7 (row 1 is type 3 in rateTable).
        for (auto [tip, name] : {std::pair{2, "Mevduat Faizi"}, std::pair{3, "Ankara"}, std::pair{7, "Avans Faizi"}})
            db().exec("insert into faizadi (Faizadi_tip, Faizadi_adi, Faizadi_pos, Faizadi_durum) values (?, ?, ?, 1)",
                      {tip, QString::fromUtf8(name), tip});
    }
    db::Database& db() { return session.db(); }
    // The first column of the first row as an int; a null result counts as 0.
    int count(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toInt(); }

    test::TempSettings settings;
    std::unique_ptr<test::TestDb> t;
    shell::Session session;
    // Records the texts shown, asked and asked before a deletion, and gives the queued answers in
    // turn; with no answer queued a question is answered no, as the first press in
    // rateTableDeleteKeys shows.
    test::RecordingMessages messages;
};

}  // namespace

// QTest runs each private slot as a test function; a slot ending in _data feeds rows to the slot
// of the same name, which runs once per row.
class TestMaintenanceWindows : public QObject {
    Q_OBJECT
private slots:
    void claimTypes();
    void rateTable();
    void rateTableDeleteKeys_data();
    void rateTableDeleteKeys();
    void exchangeRates();
    void exchangeRateTypedAndDeleted();
    void constantsShowMissing();
    void constantsKeepWhatIsTyped_data();
    void constantsKeepWhatIsTyped();
    void ratesKeepWhatIsTyped_data();
    void ratesKeepWhatIsTyped();
    void namesStopAtTheirWidth();
    void feeTariff();
    void changedElsewhere();
    void interestDetail();
    void windowsOpenAtTheMissingValue();
};

// Four claim types on interest type 2 fill the grid; the test reorders them in move mode, adds a
// fifth, and checks the positions written back.
void TestMaintenanceWindows::claimTypes()
{
    Office o;
    for (const char* name : {"Asıl Alacak", "Vekalet Ücreti", "Yargılama Gideri", "Faiz"})
        fx::claimType(o.db(), QString::fromUtf8(name), 2);
    TFrmAlacakTipDuzenle w(o.session);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Alacak Tipleri"));
    QCOMPARE(w.grid()->rowCount(), 4);
    picture(&w, QStringLiteral("alacak-tipleri"));

    w.toggleMoveMode();
    QCOMPARE(w.moveButton()->text(), QStringLiteral("Kayıt Taşıma Modunu Kapat"));
    // Row 3 ("Faiz") is dropped at row 1, which pushes the other rows down; the order saved below
    // is Asıl Alacak, Faiz, Vekalet Ücreti, Yargılama Gideri.
    w.dropRow(3, 1);
    QCOMPARE(w.grid()->item(1, 0)->text(), QStringLiteral("Faiz"));
    w.toggleMoveMode();
    QCOMPARE(w.moveButton()->text(), QStringLiteral("Kayıt Taşıma Modunu Aç"));

    // A new row without an interest type stays in editing.
    w.appendRow();
    // Row 4 is the appended row, after rows 0 to 3.
    w.grid()->item(4, 0)->setText(QStringLiteral("Masraf"));
    QVERIFY(!w.saveCurrent());
    QCOMPARE(o.messages.shown.last(), QStringLiteral("Alacak Tip ve Faiz Tip alanlarını doldurunuz!"));
    // The interest type is chosen from a combo box set into the cell, not typed as text; "Ankara"
    // is type 3.
    auto* combo = qobject_cast<QComboBox*>(w.grid()->cellWidget(4, 1));
    combo->setCurrentIndex(combo->findText(QStringLiteral("Ankara")));
    QVERIFY(w.saveCurrent());
    // The appended row gets the next position, 5, after the four reordered ones.
    w.accept();
    QStringList order;
    for (const db::Row& r : o.db().rows("select Alacaktip_adi, Alacaktip_pos from alacaktip order by Alacaktip_pos"))
        order << r.text("Alacaktip_adi") + QString::number(r.integer("Alacaktip_pos"));
    QCOMPARE(order, (QStringList{"Asıl Alacak1", "Faiz2", "Vekalet Ücreti3", "Yargılama Gideri4", "Masraf5"}));
}

// The rate window lists the interest types, shows the chosen type's description and its rates, and
// writes each rate cell as soon as it is committed.
void TestMaintenanceWindows::rateTable()
{
    Office o;
    TFrmfaizler w(o.session);
    w.show();
    QCOMPARE(w.typeList()->count(), 3);
    w.typeList()->setCurrentRow(1);  // type 3
    QVERIFY(w.description()->text().startsWith(QStringLiteral("Ankara icra hakimliklerine")));
    w.typeList()->setCurrentRow(0);  // type 2: two rates
    QCOMPARE(w.grid()->rowCount(), 2);
    // Dates show as dd.MM.yyyy and rates with a decimal comma and two decimals.
    QCOMPARE(w.grid()->item(0, 0)->text(), QStringLiteral("01.10.2015"));
    QCOMPARE(w.grid()->item(0, 1)->text(), QStringLiteral("20,00"));
    picture(&w, QStringLiteral("faiz-tablosu"));

    w.addRow();
    int at = w.grid()->currentRow();
    QCOMPARE(w.grid()->rowCount(), 3);
    // A date far in the past is refused as incomplete; one two years ahead is refused as wrong;
    // one year ahead is taken.
    QVERIFY(!w.commitCell(at, 0, QStringLiteral("28.10.1926")));
    QCOMPARE(o.messages.shown.last(), QStringLiteral("Lütfen tarih bilgisini tam olarak giriniz."));
    QVERIFY(!w.commitCell(at, 0, QStringLiteral("01.01.%1").arg(QDate::currentDate().year() + 2)));
    QCOMPARE(o.messages.shown.last(), QStringLiteral("Tarih bilgisini yanlış girdiniz!"));
    QVERIFY(w.commitCell(at, 0, QStringLiteral("01.01.%1").arg(QDate::currentDate().year() + 1)));
    QVERIFY(w.commitCell(at, 1, QStringLiteral("37,5")));
    // The rate is in the table right after the cell commit, with no separate save.
    QCOMPARE(o.count("select count(*) from faiz where Faiz_tip = 2 and Faiz_oran = 37.5"), 1);
    // A second rate for a date the type already has is cancelled.
    w.addRow();
    at = w.grid()->currentRow();
    // The date alone is taken; the clash with the existing 01.10.2015 rate comes out only when the
    // rate is committed, which clears the row's date and leaves the 3 rows (2 fixture rows and the
    // 37,5 one).
    QVERIFY(w.commitCell(at, 0, QStringLiteral("01.10.2015")));
    QVERIFY(!w.commitCell(at, 1, QStringLiteral("5")));
    QCOMPARE(o.messages.shown.last(), QStringLiteral("Lütfen tekrar deneyin..."));
    QCOMPARE(w.grid()->item(at, 0)->text(), QString());
    QCOMPARE(o.count("select count(*) from faiz where Faiz_tip = 2"), 3);
}

// The three ways to delete a rate, each run as its own row of rateTableDeleteKeys.
void TestMaintenanceWindows::rateTableDeleteKeys_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("F2") << "F2";
    QTest::newRow("F5") << "F5";
    QTest::newRow("Sil") << "Sil";
}

// F2, F5 and "Sil" on the rate grid all ask and delete the current rate; the
// grid never takes F2 for opening its cell.
void TestMaintenanceWindows::rateTableDeleteKeys()
{
    QFETCH(QString, how);
    Office o;
    TFrmfaizler w(o.session);
    w.show();
    // Waits until the window is exposed so the key presses below reach the grid.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.typeList()->setCurrentRow(0);  // type 2: two rates
    QCOMPARE(w.grid()->rowCount(), 2);
    w.grid()->setFocus();
    w.grid()->setCurrentCell(0, 0);
    // For "Sil" every button with that text is clicked; otherwise F2 or F5 goes to the grid
    // itself.
    const auto press = [&] {
        if (how == QLatin1String("Sil")) {
            for (QPushButton* b : w.findChildren<QPushButton*>())
                if (b->text() == QLatin1String("Sil"))
                    b->click();
        } else {
            QTest::keyClick(w.grid(), how == QLatin1String("F2") ? Qt::Key_F2 : Qt::Key_F5);
        }
    };
    // "Hayır" keeps the rate.
    press();
    QCOMPARE(o.messages.destructive, QStringList{QStringLiteral("K A Y D I  S İ L İ Y O R U M...")});
    QVERIFY(!editorOpen(w.grid()));
    QCOMPARE(o.count("select count(*) from faiz where Faiz_tip = 2"), 2);
    // The second press is answered yes, so this time the rate goes and the grid drops to one row.
    o.messages.answers << true;
    press();
    QCOMPARE(o.messages.destructive.size(), 2);
    QVERIFY(!editorOpen(w.grid()));
    QCOMPARE(o.count("select count(*) from faiz where Faiz_tip = 2"), 1);
    QCOMPARE(w.grid()->rowCount(), 1);
}

// The exchange-rate window finds a day's row, imports a rate file over it after asking, adds a row
// for a missing day and asks to save typed changes on close.
void TestMaintenanceWindows::exchangeRates()
{
    Office o;
    // A row for 11 December 2026 with USD 43 and EUR 50, and its long date text as the window
    // would write it.
    o.db().exec("insert into kurtablosu (Kur_tarih, Kur_tarihlong, Kur_usd, Kur_euro) values (?, ?, 43, 50)",
                {QDate(2026, 12, 11), QStringLiteral("11 Aralık 2026 Cuma")});
    TFormkurtablosu w(o.session);
    w.show();
    QVERIFY(!w.fetchButton()->isEnabled());  // no address set
    w.dateField()->setValue(QDate(2026, 12, 11));
    // findDate is true only when the table has a row for the date in the field; the rate shows
    // with four decimals.
    QVERIFY(w.findDate());
    QCOMPARE(w.grid()->item(0, 1)->text(), QStringLiteral("43,0000"));

    // ICRA_CLAIMS_TEST_DATA names the folder holding the sample rate file.
    QFile f(QStringLiteral(ICRA_CLAIMS_TEST_DATA "/kurlar-20261211.xml"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    // The import asks before overwriting the day's rates; "no" leaves USD at 43.
    o.messages.answers = {false};
    w.importFile(xml);
    QVERIFY(o.messages.asked.last().startsWith(QStringLiteral("11.12.2026 tarihli kurlar")));
    QCOMPARE(o.count("select count(*) from kurtablosu where Kur_usd = 43"), 1);
    // "Yes" lets the file's rate replace it, shown as 42,6888.
    o.messages.answers = {true};
    w.importFile(xml);
    QCOMPARE(w.grid()->item(0, 1)->text(), QStringLiteral("42,6888"));
    picture(&w, QStringLiteral("kur-tablosu"));

    // A day without a row gets one for rates typed by hand.
    w.dateField()->setValue(QDate(2026, 12, 14));
    QVERIFY(!w.findDate());
    w.addDate();
    QVERIFY(w.findDate());
    QCOMPARE(w.grid()->rowCount(), 2);
    QCOMPARE(w.grid()->item(1, 0)->text(), QStringLiteral("14 Aralık 2026 Pazartesi"));
    // Column 3 of the 11 December row is the Kur_dm rate; the reject below asks to save and "yes"
    // writes 1.5.
    w.grid()->item(0, 3)->setText(QStringLiteral("1,5"));
    QVERIFY(w.hasChanges());
    o.messages.answers = {true};
    w.reject();
    QCOMPARE(o.messages.asked.last(), QStringLiteral("D E Ğ İ Ş İ K L İ K L E R  K A Y D E D İ L S İ N  M İ ?"));
    QCOMPARE(o.count("select count(*) from kurtablosu where Kur_dm = 1.5"), 1);
}

// "02.02.2026" typed into the date field over today's date, after a click
// in the middle, and "Ekle" make a row dated 2 February 2026; a date typed
// in part makes none. A mistaken row is deleted with F2, F5 or "Sil" after
// the question; one changed on another workstation since it was read is
// not, and "Evet" shows it as it is now.
void TestMaintenanceWindows::exchangeRateTypedAndDeleted()
{
    Office o;
    TFormkurtablosu w(o.session);
    w.show();
    // Waits until the window is active so typed keys reach the date field.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
    // The buttons are found by their text.
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("Ekle"))
            add = b;
        else if (b->text() == QStringLiteral("Sil"))
            remove = b;
    }
    QVERIFY(add && remove);
    shell::DateField* date = w.dateField();
    QCOMPARE(date->value(), QDate::currentDate());
    // A click inside the field that already shows today's date, then the typed digits, give
    // 02.02.2026.
    test::clickAt(date, 4);
    QTest::keyClicks(date, QStringLiteral("02.02.2026"));
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(o.count("select count(*) from kurtablosu"), 1);
    QCOMPARE(o.count("select count(*) from kurtablosu where Kur_tarih = ?", {QDate(2026, 2, 2)}), 1);
    QCOMPARE(w.grid()->item(0, 0)->text(), QStringLiteral("2 Şubat 2026 Pazartesi"));

    // Select all and Delete clear the field; "0302" leaves the year out, so "Ekle" shows the
    // incomplete-date message, keeps the focus on the field and adds nothing.
    test::clickAt(date, 0);
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(date, Qt::Key_Delete);
    QTest::keyClicks(date, QStringLiteral("0302"));
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(o.messages.shown, QStringList{shell::incompleteDateMessage()});
    QVERIFY(date->hasFocus());
    QCOMPARE(o.count("select count(*) from kurtablosu"), 1);
    // Typing the year completes the same text to 03.02.2026, and this time "Ekle" adds the row
    // with no new message.
    QTest::keyClicks(date, QStringLiteral("2026"));
    QCOMPARE(date->text(), QStringLiteral("03.02.2026"));
    QTest::keyClick(date, Qt::Key_Return);
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(o.count("select count(*) from kurtablosu where Kur_tarih = ?", {QDate(2026, 2, 3)}), 1);
    QCOMPARE(o.messages.shown.size(), 1);

    // F2 on the grid asks (and does not open the cell); "Hayır" keeps the row.
    w.grid()->setFocus();
    w.grid()->setCurrentCell(0, 1);
    o.messages.answers = {false};
    QTest::keyClick(w.grid(), Qt::Key_F2);
    // Row 0 is 2 February, the earlier date, and the question names it.
    QCOMPARE(o.messages.destructive, QStringList{QStringLiteral("02.02.2026  Kayıt silinecek ...")});
    QCOMPARE(QApplication::focusWidget(), w.grid());  // no cell editor was opened
    QCOMPARE(o.count("select count(*) from kurtablosu"), 2);
    o.messages.answers = {true};
    QTest::keyClick(w.grid(), Qt::Key_F5);
    // The confirmed F5 deletes 2 February without showing any further message.
    QVERIFY2(o.messages.shown.size() == 1, qPrintable(o.messages.shown.join('\n')));
    QCOMPARE(o.messages.destructive.size(), 2);
    QCOMPARE(o.count("select count(*) from kurtablosu where Kur_tarih = ?", {QDate(2026, 2, 2)}), 0);
    QCOMPARE(w.grid()->rowCount(), 1);

    // Changed elsewhere since it was read: not deleted.
    o.t->db().exec("update kurtablosu set Kur_usd = 36.5, Satir_surum = Satir_surum + 1 where Kur_tarih = ?",
                   {QDate(2026, 2, 3)});
    w.grid()->setCurrentCell(0, 1);
    o.messages.answers = {true, true};  // delete, then read again
    QTest::mouseClick(remove, Qt::LeftButton);
    // The delete is stopped with the row-changed message for this table, and the second "yes"
    // reads the row again, so the grid shows 36,5000.
    QCOMPARE(o.messages.shown.last(), db::RowChangedElsewhere::messageFor(db::recordName(QStringLiteral("kurtablosu"))));
    QCOMPARE(o.count("select count(*) from kurtablosu"), 1);
    QCOMPARE(w.grid()->item(0, 1)->text(), QStringLiteral("36,5000"));
    // Now that the window holds the current row, the same delete goes through.
    w.grid()->setCurrentCell(0, 1);
    o.messages.answers = {true};
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(o.count("select count(*) from kurtablosu"), 0);
    QCOMPARE(w.grid()->rowCount(), 0);
}

// A missing value and a zero are shown apart on the constants card: null gives an empty field with
// a placeholder and a style, 0 gives "0,00".
void TestMaintenanceWindows::constantsShowMissing()
{
    Office o;
    // Every card loses its application fee, so both cards count as missing it at the end of the
    // test.
    o.db().exec("update parametre set Parametre_basvuruharci = null, Parametre_vekaletharci = 0");
    Tfrmprmtr w(o.session);
    w.show();
    QCOMPARE(w.dateList()->count(), 2);
    QCOMPARE(w.dateList()->currentText(), QStringLiteral("01.01.2016"));
    QCOMPARE(w.heading()->text(), QStringLiteral("01.01.2016 başlangıç tarihli ilk icra masrafları ve sabitler"));
    QLineEdit* fee = w.field(QStringLiteral("Parametre_basvuruharci"));
    QCOMPARE(fee->text(), QString());
    QCOMPARE(fee->placeholderText(), Tfrmprmtr::missingText());
    QVERIFY(!fee->styleSheet().isEmpty());
    QCOMPARE(w.field(QStringLiteral("Parametre_vekaletharci"))->text(), QStringLiteral("0,00"));
    QCOMPARE(w.field(QStringLiteral("Parametre_faiz"))->text(), QStringLiteral("18,00"));
    picture(&w, QStringLiteral("on-degerler"));

    // Next year's card starts from this one; the office fills the gap.
    w.newCard();
    QCOMPARE(w.dateField()->text(), QStringLiteral("01.01.%1").arg(QDate::currentDate().year() + 1));
    w.field(QStringLiteral("Parametre_basvuruharci"))->setText(QStringLiteral("732,50"));
    w.tamam();
    QCOMPARE(o.count("select count(*) from parametre where Parametre_basvuruharci = 732.5 and Parametre_faiz = 18"), 1);
    QCOMPARE(o.count("select count(*) from parametre where Parametre_basvuruharci is null"), 2);
}

namespace {

// The refusal shown for more than four decimals.
const QString kFourDecimals = QStringLiteral("Bu alana virgülden sonra en fazla 4 basamak girilebilir.");
// The refusal shown for a text that is not a number.
const QString kNotANumber = QStringLiteral("Sayı bilgisini yanlış girdiniz!");

// What a typed number becomes: the value stored and shown, or the refusal.
void typedNumbers()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");  // null: refused
    QTest::addColumn<QString>("shown");    // the text shown afterwards, or the refusal
    QTest::newRow("0,075") << "0,075" << QVariant(0.075) << "0,075";
    QTest::newRow("13,125") << "13,125" << QVariant(13.125) << "13,125";
    QTest::newRow("0,0001") << "0,0001" << QVariant(0.0001) << "0,0001";
    QTest::newRow("12,5") << "12,5" << QVariant(12.5) << "12,50";
    QTest::newRow("1.234,5") << "1.234,5" << QVariant(1234.5) << "1.234,50";
    QTest::newRow("1500.75") << "1500.75" << QVariant(1500.75) << "1.500,75";
    QTest::newRow("1.500") << "1.500" << QVariant(1500.0) << "1.500,00";
    QTest::newRow("0,00005") << "0,00005" << QVariant() << kFourDecimals;
    QTest::newRow("12,34567") << "12,34567" << QVariant() << kFourDecimals;
    QTest::newRow("12a") << "12a" << QVariant() << kNotANumber;
    QTest::newRow("1,2,3") << "1,2,3" << QVariant() << kNotANumber;
}

}  // namespace

// The same rows feed the constants card test.
void TestMaintenanceWindows::constantsKeepWhatIsTyped_data() { typedNumbers(); }

// "Damga Pulu %" keeps what is typed, shows it again as stored, and a later
// save of the card (another field changed) does not round it; too many
// decimals or a text that is no number is refused and nothing is written.
void TestMaintenanceWindows::constantsKeepWhatIsTyped()
{
    // Each row types into "Damga Pulu %" on the 2016 card and checks the value stored, the text
    // shown, and that a later save of the card leaves the value as it is.
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    Office o;
    const QDate card(2016, 1, 1);
    const auto value = [&o, card] {
        return o.db().scalar("select Parametre_damgapulu1 from parametre where Parametre_tarih = ?", {card});
    };
    // Read before typing, so a refusal can be checked to have written nothing.
    const QVariant before = value();
    {
        Tfrmprmtr w(o.session);
        w.show();
        QCOMPARE(w.dateList()->currentText(), QStringLiteral("01.01.2016"));
        QLineEdit* stamp = w.field(QStringLiteral("Parametre_damgapulu1"));
        // Select all and Backspace clear the field, so the keys typed are all that is in it.
        stamp->setFocus();
        stamp->selectAll();
        QTest::keyClick(stamp, Qt::Key_Backspace);
        QTest::keyClicks(stamp, typed);
        if (stored.isNull()) {
            QVERIFY(!w.save());
            QCOMPARE(o.messages.shown.last(), shown);
            QCOMPARE(stamp->text(), typed);  // kept for correction
            QCOMPARE(value(), before);
            return;
        }
        QVERIFY(w.save());
        QCOMPARE(value().toDouble(), stored.toDouble());
        QCOMPARE(w.field(QStringLiteral("Parametre_damgapulu1"))->text(), shown);
    }
    // Opened again, another field changed and saved: the value stays.
    Tfrmprmtr again(o.session);
    QCOMPARE(again.field(QStringLiteral("Parametre_damgapulu1"))->text(), shown);
    QLineEdit* other = again.field(QStringLiteral("Parametre_baropulu"));
    other->setFocus();
    // One typed key changes the other field, so the save below writes the whole card again.
    QTest::keyClicks(other, QStringLiteral("1"));
    QVERIFY(again.save());
    QCOMPARE(value().toDouble(), stored.toDouble());
}

void TestMaintenanceWindows::ratesKeepWhatIsTyped_data() { typedNumbers(); }

// A rate typed into the cell of "Faiz Tablosu" and into "Oran (%)" of the
// lawyer's fee tariff, as the cells hand it over.
void TestMaintenanceWindows::ratesKeepWhatIsTyped()
{
    // The same rows typed into the rate cell of type 2's 01.10.2015 rate and into the rate column
    // of a fee tariff.
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    Office o;
    // Setting the item's text is enough for the grid to take it, as a finished cell edit would.
    const auto typeInto = [&typed](QTableWidget* grid, int row, int column) {
        grid->setCurrentCell(row, column);
        grid->item(row, column)->setText(typed);
    };
    {
        TFrmfaizler w(o.session);
        w.show();
        w.typeList()->setCurrentRow(0);  // type 2
        QCOMPARE(w.grid()->item(0, 0)->text(), QStringLiteral("01.10.2015"));
        const QVariant before = o.db().scalar("select Faiz_oran from faiz where Faiz_tip = 2 and Faiz_tarih = ?", {QDate(2015, 10, 1)});
        typeInto(w.grid(), 0, 1);
        const QVariant after = o.db().scalar("select Faiz_oran from faiz where Faiz_tip = 2 and Faiz_tarih = ?", {QDate(2015, 10, 1)});
        if (stored.isNull()) {
            // The rate grid shows its own wording for a text that is not a number, but the same
            // four-decimals refusal.
            QCOMPARE(o.messages.shown.last(), shown == kNotANumber ? QStringLiteral("Oran bilgisini yanlış girdiniz!") : shown);
            QCOMPARE(after, before);
        } else {
            QCOMPARE(after.toDouble(), stored.toDouble());
            QCOMPARE(w.grid()->item(0, 1)->text(), shown);
        }
    }
    {
        // A new window shows the stored rate in the same form, so nothing is rounded on reading.
        TFrmfaizler again(o.session);
        again.typeList()->setCurrentRow(0);
        if (!stored.isNull())
            QCOMPARE(again.grid()->item(0, 1)->text(), shown);
    }

    // Rows above 100 (1.234,5, 1500.75, 1.500) end here, since the tariff only takes a percentage
    // of 0 to 100.
    if (!stored.isNull() && stored.toDouble() > 100)
        return;  // a tariff's rate is a percentage of 0 to 100
    // A one-band tariff for 2026 with rate 16, which a refused entry must leave as it is.
    o.db().exec("insert into parametreav (Parametreav_tarih, Parametreav_pos, Parametreav_dilimalt, Parametreav_dilimust, "
                "Parametreav_oran, Parametreav_deger) values (?, 1, 1, 100000, 16, 0)",
                {QDate(2026, 1, 1)});
    Tfrmprmtrav tariff(o.session);
    tariff.show();
    // Column 2 of the tariff grid holds the rate.
    typeInto(tariff.grid(), 0, 2);
    if (stored.isNull()) {
        QCOMPARE(o.messages.shown.last(), shown);
        QVERIFY(!tariff.save());
        QCOMPARE(o.count("select count(*) from parametreav where Parametreav_oran = 16"), 1);
        tariff.grid()->item(0, 2)->setText(QStringLiteral("16"));
        return;
    }
    QCOMPARE(tariff.grid()->item(0, 2)->text(), shown);
    QVERIFY(tariff.save());
    QCOMPARE(o.db().scalar("select Parametreav_oran from parametreav where Parametreav_pos = 1").toDouble(), stored.toDouble());
    QCOMPARE(tariff.grid()->item(0, 2)->text(), shown);
}

// Names of claim and interest types stop at their column's width as they
// are typed: nothing is cut when they are saved.
void TestMaintenanceWindows::namesStopAtTheirWidth()
{
    // Typing a long claim-type name stops at the column's width, so the name saved is exactly what
    // the editor holds.
    Office o;
    fx::claimType(o.db(), QStringLiteral("Asıl Alacak"), 2);
    TFrmAlacakTipDuzenle w(o.session);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.grid()->setCurrentCell(0, 0);
    // editItem opens the cell's line edit, which takes the focus, so it is found as the focus
    // widget.
    w.grid()->editItem(w.grid()->item(0, 0));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral(" (Kambiyo Senetlerine Dayanan)"));
    const QString name = editor->text();
    // "Asıl Alacak" has 11 characters, so only 19 of the 30 typed ones fit, and the name ends at
    // "Senetleri".
    QCOMPARE(name, QStringLiteral("Asıl Alacak (Kambiyo Senetleri"));
    // Return closes the editor and hands its text to the cell before the save.
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(w.saveCurrent());
    QCOMPARE(o.db().scalar("select Alacaktip_adi from alacaktip").toString(), name);
}

// Two bands for 2026 (up to 100.000 at 16%, above it at 15%) and no minimum fee row, so the note
// says the minimum is unknown.
void TestMaintenanceWindows::feeTariff()
{
    Office o;
    o.db().exec("insert into parametreav (Parametreav_tarih, Parametreav_pos, Parametreav_dilimalt, Parametreav_dilimust, "
                "Parametreav_oran, Parametreav_deger) values (?, 1, 1, 100000, 16, 0), (?, 2, 100001, 999999999, 15, 16000)",
                {QDate(2026, 1, 1), QDate(2026, 1, 1)});
    Tfrmprmtrav w(o.session);
    w.show();
    QCOMPARE(w.heading()->text(), QStringLiteral("01.01.2026 başlangıç tarihli TBB Avukatlık Asgari Ücret Tarifesi"));
    QCOMPARE(w.minimumNote()->text(), QStringLiteral("Bu tarifenin asgari ücreti bilinmiyor"));
    // Band limits show with dots grouping thousands.
    QCOMPARE(w.grid()->item(1, 0)->text(), QStringLiteral("100.001"));

    const QDate next(QDate::currentDate().year() + 1, 1, 1);
    w.newTariff(next);
    // The first band now ends at 120.000, so the second starts at 120.001, and the second band's
    // Parametreav_deger is worked out again on save: 120000 × 16% = 19200, where 100000 × 16% gave
    // 16000.
    w.grid()->item(0, 1)->setText(QStringLiteral("120.000"));
    w.grid()->item(1, 0)->setText(QStringLiteral("120.001"));
    // The minimum is written to avukatlikasgari for the same date, and the note is cleared once it
    // is known.
    w.minimumField()->setText(QStringLiteral("4.500"));
    picture(&w, QStringLiteral("avukat-ucret-tarifesi"));
    QVERIFY(w.save());
    QCOMPARE(o.count("select count(*) from parametreav where Parametreav_tarih = ? and Parametreav_pos = 2 "
                     "and Parametreav_deger = 19200",
                     {next}),
             1);
    QCOMPARE(o.count("select count(*) from avukatlikasgari where Avukatlikasgari_tarih = ? and Avukatlikasgari_tutar = 4500", {next}),
             1);
    // After the save the date list shows the new tariff's date.
    QCOMPARE(w.dateList()->currentText(), next.toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(w.minimumNote()->text(), QString());
}

// A card, a tariff and a rate row changed on another workstation while the
// window showed them: the save says so and asks; "Hayır" keeps what was
// typed, "Evet" shows the record as it is now, and the save after it goes
// through.
void TestMaintenanceWindows::changedElsewhere()
{
    Office o;
    db::Database& other = o.t->db();  // the other workstation
    // Checks that the save showed the row-changed message naming the record and then asked whether
    // to read it again.
    const auto refused = [&o](const char* record) {
        QCOMPARE(o.messages.shown.last(), db::RowChangedElsewhere::messageFor(QString::fromUtf8(record)));
        QCOMPARE(o.messages.asked.last(), db::reloadQuestion());
    };

    // The windows are built before the other connection changes the rows, so each holds the older
    // version.
    Tfrmprmtr constants(o.session);
    QLineEdit* fee = constants.field(QStringLiteral("Parametre_basvuruharci"));
    other.exec("update parametre set Parametre_basvuruharci = 99, Satir_surum = Satir_surum + 1 where Parametre_tarih = ?",
               {QDate(2016, 1, 1)});
    fee->setText(QStringLiteral("10,00"));
    // "No" leaves the save refused and the typed 10,00 in the field.
    o.messages.answers = {false};
    QVERIFY(!constants.save());
    refused("harç ve masraf parametresi");
    QCOMPARE(fee->text(), QStringLiteral("10,00"));
    // "Yes" reads the card again, so the save still returns false but the field now shows the
    // other workstation's 99,00; the next save goes through.
    o.messages.answers = {true};
    QVERIFY(!constants.save());
    QCOMPARE(fee->text(), QStringLiteral("99,00"));
    fee->setText(QStringLiteral("10,00"));
    QVERIFY(constants.save());
    QCOMPARE(o.count("select count(*) from parametre where Parametre_basvuruharci = 10"), 1);

    // The tariff row exists before the window opens, and is changed only after.
    other.exec("insert into parametreav (Parametreav_tarih, Parametreav_pos, Parametreav_dilimalt, Parametreav_dilimust, "
               "Parametreav_oran, Parametreav_deger) values (?, 1, 1, 999999999, 16, 0)",
               {QDate(2026, 1, 1)});
    Tfrmprmtrav tariff(o.session);
    other.exec("update parametreav set Parametreav_oran = 12, Satir_surum = Satir_surum + 1");
    tariff.grid()->item(0, 2)->setText(QStringLiteral("14"));
    // Reading again shows 12,00 and leaves nothing marked as changed, so the 14 has to be typed
    // again before the save works.
    o.messages.answers = {true};
    QVERIFY(!tariff.save());
    refused("avukatlık ücret tarifesi satırı");
    QCOMPARE(tariff.grid()->item(0, 2)->text(), QStringLiteral("12,00"));
    QVERIFY(!tariff.changed());
    tariff.grid()->item(0, 2)->setText(QStringLiteral("14"));
    QVERIFY(tariff.save());
    QCOMPARE(o.count("select count(*) from parametreav where Parametreav_oran = 14"), 1);

    TFrmfaizler rates(o.session);
    // Rates are listed newest first, so row 0 is the 01.10.2015 rate the other connection changes.
    rates.typeList()->setCurrentRow(0);  // type 2, newest rate first
    other.exec("update faiz set Faiz_oran = 21, Satir_surum = Satir_surum + 1 where Faiz_tip = 2 and Faiz_tarih = ?",
               {QDate(2015, 10, 1)});
    o.messages.answers = {true};
    // The commit is refused, the cell is read again as 21,00, and the same commit then goes
    // through.
    QVERIFY(!rates.commitCell(0, 1, QStringLiteral("25")));
    refused("faiz oranı");
    QCOMPARE(rates.grid()->item(0, 1)->text(), QStringLiteral("21,00"));
    QVERIFY(rates.commitCell(0, 1, QStringLiteral("25")));
    QCOMPARE(o.count("select count(*) from faiz where Faiz_tip = 2 and Faiz_oran = 25"), 1);
}

// The interest detail window for one file shows the interest before filing, after it, or both, and
// can write the grid to a workbook.
void TestMaintenanceWindows::interestDetail()
{
    Office o;
    // A file "05301" dated 1 July 2016 with one creditor and a claim type on interest type 7.
    const qint64 sira = fx::file(o.db(), QStringLiteral("05301"), QDate(2016, 7, 1));
    const int creditor = fx::creditor(o.db(), sira, QStringLiteral("AHMET YILMAZ"));
    const int type = fx::claimType(o.db(), QStringLiteral("Asıl Alacak"), 7);
    // One claim of 10000 dated 1 July 2015, a year before the file's date, so the window has rows
    // both before and after it.
    o.db().exec("insert into tip05301 (Tip_sira, Tip_alacakliadi, Tip_alacaktip, Tip_alacak, Tip_fbt, Tip_faiztip) "
                "values (?, ?, ?, ?, ?, ?)", {sira, creditor, type, 10000.0, QDate(2015, 7, 1), 7});
    TFrmfaizlerdetay w(o.session, sira);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The window opens on the interest before filing, its rows marked "T. Önce".
    QCOMPARE(w.mode(), claims::DetailMode::UpToFiling);
    const int upTo = w.grid()->rowCount();
    QVERIFY(upTo >= 2);
    QCOMPARE(w.grid()->item(0, 0)->text(), QStringLiteral("T. Önce"));
    QCOMPARE(w.grid()->item(0, 1)->text(), QStringLiteral("AHMET YILMAZ"));
    QVERIFY(w.footer()->text().startsWith(QStringLiteral("Devre Faizi toplamı: ")));

    // Toggling shows only the rows after filing, each marked "T. Sonra", and the button then
    // offers the rows before.
    w.toggle();
    QCOMPARE(w.toggleButton()->text(), QStringLiteral("Takip Öncesi İşleyen Faizi Göster"));
    QVERIFY(w.grid()->rowCount() > 0);
    for (int r = 0; r < w.grid()->rowCount(); ++r)
        QCOMPARE(w.grid()->item(r, 0)->text(), QStringLiteral("T. Sonra"));
    const int after = w.grid()->rowCount();
    // Showing all gives both sets together, so the row count is their sum.
    w.showAll();
    QCOMPARE(w.grid()->rowCount(), upTo + after);
    picture(&w, QStringLiteral("yillara-gore-faiz"));

    // The temporary folder and the workbook in it are removed when the test ends.
    QTemporaryDir dir;
    QVERIFY(w.saveWorkbook(dir.filePath(QStringLiteral("faiz.xlsx"))));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("faiz.xlsx"))).size() > 0);
}

// Expands to a main function that creates the application and runs every test slot of the class.
QTEST_MAIN(TestMaintenanceWindows)
// A stop or a missing value names its place; the window offered opens there:
// the interest type and the rate in force on the day, the constants card of
// the day, the exchange-rate row of the day (added when missing).
void TestMaintenanceWindows::windowsOpenAtTheMissingValue()
{
    // A stop in the calculation names the interest type and day it missed; the offered window is
    // checked to open at that place, and each maintenance window is checked to open at the type,
    // card or row for a day.
    Office o;
    QList<shell::ValuePlace> opened;
    // The opener for "Faiz Tablosu" is replaced by one that records where it was asked to open, so
    // no window appears during the test.
    shell::setValueWindowOpener(QStringLiteral("Faiz Tablosu"), [&](const shell::ValuePlace& at) { opened << at; });
    // The offer to open the window is answered yes.
    o.messages.answers << true;
    calc::ReportRateTableStop(calc::RateTableError(QStringLiteral("Faiz tablosunu kontrol ediniz"), 7, QDate(2026, 2, 1)));
    // An empty function takes the recording opener off again right after the stop.
    shell::setValueWindowOpener(QStringLiteral("Faiz Tablosu"), {});
    QCOMPARE(o.messages.asked.size(), 1);
    QVERIFY2(o.messages.asked.front().contains(
                 QStringLiteral("7 numaralı faiz tipinin 01.02.2026 tarihinde geçerli oranı yok")),
             qPrintable(o.messages.asked.front()));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.front().interestType, 7);
    QCOMPARE(opened.front().date, QDate(2026, 2, 1));

    TFrmfaizler rates(o.session);
    rates.show();
    // Asking for type 3 selects type 3.
    rates.showTypeAt(3, QDate(2026, 2, 1));
    QCOMPARE(rates.currentType(), 3);
    // For type 2 on 1 March 2014 the selected rate is the one starting 01.01.2010, the one in
    // force on that day.
    rates.showTypeAt(2, QDate(2014, 3, 1));
    QCOMPARE(rates.currentType(), 2);
    QCOMPARE(rates.grid()->item(rates.grid()->currentRow(), 0)->text(), QStringLiteral("01.01.2010"));

    Tfrmprmtr constants(o.session);
    constants.show();
    // 5 May 2015 falls under the card starting 01.01.2015.
    constants.showCardFor(QDate(2015, 5, 5));
    QCOMPARE(constants.dateList()->currentText(), QStringLiteral("01.01.2015"));

    TFormkurtablosu exchange(o.session);
    exchange.show();
    // 4 March 2026 has no row, so showDate adds one, puts the date in the field and selects a row.
    exchange.showDate(QDate(2026, 3, 4));
    QCOMPARE(o.count("select count(*) from kurtablosu where Kur_tarih = ?", {QDate(2026, 3, 4)}), 1);
    QCOMPARE(exchange.dateField()->value(), QDate(2026, 3, 4));
    QVERIFY(exchange.grid()->currentRow() >= 0);
}

#include "tst_maintenancewindows.moc"
