// The file activity windows: the seizure screen (cards, log line, the
// collection-fee stage, closing), a refused notification card put back,
// F5 on the last card, the judgment and rent records, the penalty clause
// field by filing date, the agenda windows and the main window's commands
// and overdue notice.
//
// With ICRA_PICTURES set to a folder, pictures of the screens are saved there.

#include "activity/agenda.h"
#include "activity/claimbasis.h"
#include "activity/fileactivity.h"
#include "activity/ui/fileactivitycommands.h"
#include "activity/ui/tformhacizy.h"
#include "activity/ui/tformkira.h"
#include "activity/ui/tformmahkemey.h"
#include "activity/ui/tformmerhun.h"
#include "activity/ui/tformsozlesme.h"
#include "activity/ui/tformtebligy.h"
#include "activity/ui/tfrmdavaizlence.h"
#include "activity/ui/tfrmdavatumizlenceler.h"
#include "activity/ui/tfrmihtiyati.h"
#include "activity/ui/tfrmsureler.h"
#include "activity/ui/tfrmnotlary.h"
#include "activityfixtures.h"
#include "calc/ui/amountedit.h"
#include "schema/rowconflict.h"
#include "shell/datelimits.h"
#include "shell/ui/datefield.h"
#include "shell/ui/tframeicrailker_.h"
#include "shell/ui/tfrmicra.h"
#include "uitools.h"

#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QTableWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace icra;
using namespace icra::activity;
using namespace icra::activity::ui;

namespace {

QDate D(int y, int m, int d) { return QDate(y, m, d); }

void picture(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("ICRA_PICTURES");
    if (!folder.isEmpty())
        test::savePicture(w, QDir(folder).filePath(name + QStringLiteral(".png")));
}

void parameters(db::Database& db)
{
    db.exec(QStringLiteral("INSERT INTO parametre (Parametre_tarih, Parametre_tahsilharci1, Parametre_tahsilharci2, "
                           "Parametre_tahsilharci3) VALUES (?, ?, ?, ?)"),
            {D(1990, 1, 1), 4.55, 9.10, 11.38});
}

void showActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

template <class T>
T* field(CardScreen& w, int card, const char* column)
{
    return qobject_cast<T*>(w.editor(card, QString::fromLatin1(column)));
}

}  // namespace

class TstFileActivityWindows : public QObject {
    Q_OBJECT
private slots:
    void seizureScreen();
    void seizureClosingAsks();
    void refusedNotificationPutBack();
    void savedNotificationProposesItsPeriods();
    void periodsOfTheFileAndTheOffice();
    void deletingTheLastCard();
    void notesWindow();
    void judgmentByKind();
    void rentProvinceTyping();
    void attachmentAmountsKeepKurus_data();
    void attachmentAmountsKeepKurus();
    void rentUnstampedContract();
    void textsStopAtTheirColumns();
    void penaltyFieldByFilingDate_data();
    void penaltyFieldByFilingDate();
    void agendaWindows();
    void agendaChangedElsewhere();
    void agendaUntouchedAndKeys();
    void mainWindowCommandsAndNotice();
    void typedDatesAreWrittenAsTyped();
};

// A file without debtors offers an empty debtor list and still saves a
// card; every "Kaydet" logs; the stage is written when its list is left.
void TstFileActivityWindows::seizureScreen()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    parameters(t->db());
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    t->db().exec(QStringLiteral("UPDATE icra SET Icra_tahsilharci = '0' WHERE Icra_sira = ?"), {file});

    TFormHacizy w(*session, file);
    w.show();
    QCOMPARE(w.cardCount(), 1);
    auto* debtor = field<QComboBox>(w, 0, "Haciz_borcluadi");
    QVERIFY(debtor);
    QCOMPARE(debtor->count(), 1);
    field<QLineEdit>(w, 0, "Haciz_talimaticradairesi")->setText(QStringLiteral("İZMİR 4."));
    field<shell::DateField>(w, 0, "Haciz_tarihi")->setValue(D(2024, 6, 3));
    field<QCheckBox>(w, 0, "Haciz_muhafaza")->setChecked(true);
    QVERIFY(w.currentChanged());
    picture(&w, QStringLiteral("haciz-bilgileri"));
    QTest::mouseClick(w.saveButtonWidget(), Qt::LeftButton);
    QCOMPARE(test::countRows(t->db(), QStringLiteral("icrahaciz"), QStringLiteral("Haciz_sira"), file), 1);
    QTest::mouseClick(w.saveButtonWidget(), Qt::LeftButton);
    QCOMPARE(test::countRows(t->db(), QStringLiteral("icrahaciz"), QStringLiteral("Haciz_sira"), file), 1);
    QCOMPARE(test::logTexts(t->db()).size(), 2);

    w.stageBox()->setCurrentIndex(2);
    QVERIFY(w.applyStage());
    QCOMPARE(t->db().scalar(QStringLiteral("SELECT Icra_tahsilharcioran FROM icra WHERE Icra_sira = ?"), {file}).toDouble(),
             11.38);
    w.reject();
    QVERIFY(messages.asked.isEmpty());
    QVERIFY(!w.isVisible());
}

// Closing with a changed card asks; "Evet" writes it.
void TstFileActivityWindows::seizureClosingAsks()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    TFormHacizy w(*session, file);
    w.show();
    field<QLineEdit>(w, 0, "Haciz_talimaticrano")->setText(QStringLiteral("7"));
    messages.answers << true;
    w.reject();
    QCOMPARE(messages.asked, QStringList{kAskSaveChanges});
    QCOMPARE(t->db().scalar(QStringLiteral("SELECT Haciz_talimaticrano FROM icrahaciz WHERE Haciz_sira = ?"), {file})
                 .toString()
                 .trimmed(),
             QStringLiteral("7"));
}

// A card that would repeat another debtor's service date is refused with
// the message and shows its stored values again.
void TstFileActivityWindows::refusedNotificationPutBack()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    for (const QDate& d : {D(2024, 4, 1), D(2024, 4, 9)})
        t->db().exec(QStringLiteral("INSERT INTO icrateblig (Teblig_sira, Teblig_borcluadi, Teblig_tarihi, Teblig_kime) "
                                    "VALUES (?, 'ALİ VELİ', ?, 'KENDİSİ')"),
                     {file, d});
    TFormTebligy w(*session, file);
    w.show();
    QCOMPARE(w.cardCount(), 2);
    w.setCurrentCard(1);
    auto* date = field<shell::DateField>(w, 1, "Teblig_tarihi");
    const QDate stored = date->value();
    const QDate other = stored == D(2024, 4, 1) ? D(2024, 4, 9) : D(2024, 4, 1);
    date->setValue(other);
    field<QLineEdit>(w, 1, "Teblig_kime")->setText(QStringLiteral("EŞİ"));
    QVERIFY(!w.saveCurrent());
    QCOMPARE(messages.shown, QStringList{kDuplicateRecord});
    QCOMPARE(field<shell::DateField>(w, 1, "Teblig_tarihi")->value(), stored);
    QCOMPARE(field<QLineEdit>(w, 1, "Teblig_kime")->text(), QStringLiteral("KENDİSİ"));
    QVERIFY(!w.currentChanged());
    picture(&w, QStringLiteral("tebligler"));
}

// A notification saved with a new service date proposes the periods of the
// file's order, due on their last days as the Law counts them; confirmed,
// they are written. A change of another field asks nothing; a new kind and
// e-tebligat ask again, and "Hayır" writes nothing.
void TstFileActivityWindows::savedNotificationProposesItsPeriods()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), D(2025, 5, 2));
    t->db().exec(QStringLiteral("INSERT INTO icrateblig (Teblig_sira, Teblig_borcluadi, Teblig_tarihi) "
                                "VALUES (?, 'ÇİĞDEM ÖZ', ?)"),
                 {file, D(2025, 5, 20)});
    TFormTebligy w(*session, file);
    w.show();
    field<shell::DateField>(w, 0, "Teblig_tarihi")->setValue(D(2025, 5, 30));
    messages.answers << true;
    QVERIFY(w.saveCurrent());
    QCOMPARE(messages.asked.size(), 1);
    QVERIFY2(messages.asked.first().contains(QStringLiteral("Ödeme emrine itiraz")), qPrintable(messages.asked.first()));
    auto items = [&] {
        QStringList out;
        for (const db::Row& r : t->db().rows(QStringLiteral("SELECT Islemler_baslangictarihi, Islemler_gun, Islemler_aciklama "
                                                            "FROM icraislemlery WHERE Islemler_dosyano = ? "
                                                            "ORDER BY Islemler_baslangictarihi, Islemler_aciklama"),
                                             {file}))
            out << r.date(QStringLiteral("Islemler_baslangictarihi")).toString(Qt::ISODate) + QLatin1Char(' ')
                       + r.text(QStringLiteral("Islemler_aciklama")).section(QLatin1Char(' '), 0, 1);
        return out;
    };
    // The Friday before Kurban Bayramı 2025: the 7 days end after the bayram.
    QCOMPARE(items(), (QStringList{"2025-06-10 Ödeme emrine", "2025-06-10 Ödeme ve", "2026-06-01 Haciz isteme"}));

    field<QLineEdit>(w, 0, "Teblig_kime")->setText(QStringLiteral("KENDİSİ"));
    QVERIFY(w.saveCurrent());
    QCOMPARE(messages.asked.size(), 1);

    auto* kind = field<QLineEdit>(w, 0, "Teblig_turu");
    kind->clear();
    QTest::keyClicks(kind, QStringLiteral("89/1"));
    QTest::keyClick(field<QCheckBox>(w, 0, "Teblig_etebligat"), Qt::Key_Space);
    messages.answers << false;
    QVERIFY(w.saveCurrent());
    QCOMPARE(messages.asked.size(), 2);
    QVERIFY2(messages.asked.last().contains(QStringLiteral("89/1")), qPrintable(messages.asked.last()));
    QCOMPARE(items().size(), 3);
    const db::Row saved = t->db().first(QStringLiteral("SELECT Teblig_turu, Teblig_etebligat FROM icrateblig WHERE Teblig_sira = ?"), {file});
    QCOMPARE(saved.text(QStringLiteral("Teblig_turu")), QStringLiteral("89/1"));
    QVERIFY(saved.flag(QStringLiteral("Teblig_etebligat")));
}

// "Süreler": every period of the current file, past ones included; office
// wide, only those due within the chosen days or overdue by at most as many
// (another file's served today); the calendar file of what is shown.
void TstFileActivityWindows::periodsOfTheFileAndTheOffice()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    const qint64 other = test::addFile(t->db(), D(2024, 3, 1), QStringLiteral("TL"), 2024, 18);
    const QString sql = QStringLiteral("INSERT INTO icrateblig (Teblig_sira, Teblig_borcluadi, Teblig_tarihi) VALUES (?, ?, ?)");
    t->db().exec(sql, {file, QStringLiteral("ÇİĞDEM ÖZ"), D(2024, 4, 1)});
    t->db().exec(sql, {other, QStringLiteral("ŞÜKRÜ IŞIK"), QDate::currentDate()});
    TFrmSureler w(*session, file);
    w.show();
    QVERIFY(!w.officeWide()->isChecked());
    QCOMPARE(w.table()->rowCount(), 3);
    QCOMPARE(w.table()->item(0, 2)->text(), QStringLiteral("2024/17"));
    QCOMPARE(w.table()->item(0, 0)->text(), QStringLiteral("08.04.2024"));
    QVERIFY(w.table()->item(0, 1)->text().endsWith(QStringLiteral("gün geçti")));
    QVERIFY(w.table()->item(0, 7)->text().contains(QStringLiteral("İİK 19")));

    QTest::keyClick(w.officeWide(), Qt::Key_Space);
    QVERIFY(w.officeWide()->isChecked());
    // The other file's order: objection and payment within 30 days; its
    // one-year seizure limit is not, and the old file's periods are long past.
    QCOMPARE(w.table()->rowCount(), 2);
    for (int row = 0; row < 2; ++row)
        QCOMPARE(w.table()->item(row, 2)->text(), QStringLiteral("2024/18"));
    w.withinDays()->selectAll();
    QTest::keyClicks(w.withinDays(), QStringLiteral("400"));
    QCOMPARE(w.table()->rowCount(), 3);
    QTemporaryDir dir;
    QVERIFY(w.exportTo(dir.filePath(QStringLiteral("sureler.ics"))));
    QFile ics(dir.filePath(QStringLiteral("sureler.ics")));
    QVERIFY(ics.open(QIODevice::ReadOnly));
    QCOMPARE(ics.readAll().count("BEGIN:VEVENT"), 3);
    picture(&w, QStringLiteral("sureler"));
}

// F5 asks, deletes the current card, and a deletion that leaves no card
// starts a new empty one.
void TstFileActivityWindows::deletingTheLastCard()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    t->db().exec(QStringLiteral("INSERT INTO icraihtiyati (Ihtiyati_sira, Ihtiyati_mahkemeadi, Ihtiyati_ihvu) "
                                "VALUES (?, 'ASLİYE TİCARET', 1200)"),
                 {file});
    Tfrmihtiyati w(*session, file);
    w.show();
    QCOMPARE(field<calc::ui::AmountEdit>(w, 0, "Ihtiyati_ihvu")->text(), QStringLiteral("1.200,00"));
    picture(&w, QStringLiteral("ihtiyati-haciz"));
    QTest::keyClick(&w, Qt::Key_F5);  // "Hayır"
    QCOMPARE(test::countRows(t->db(), QStringLiteral("icraihtiyati"), QStringLiteral("Ihtiyati_sira"), file), 1);
    messages.answers << true;
    QTest::keyClick(&w, Qt::Key_F5);
    QCOMPARE(messages.destructive, (QStringList{kAskDeleteCard, kAskDeleteCard}));
    QCOMPARE(test::countRows(t->db(), QStringLiteral("icraihtiyati"), QStringLiteral("Ihtiyati_sira"), file), 0);
    QCOMPARE(w.cardCount(), 1);
    QCOMPARE(field<QLineEdit>(w, 0, "Ihtiyati_mahkemeadi")->text(), QString());
    w.reject();
    QVERIFY(w.saved());
}

// The first opening creates the notes row; a changed document is offered
// for saving on closing and reads back as it was typed.
void TstFileActivityWindows::notesWindow()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    {
        Tfrmnotlary w(*session, file);
        QCOMPARE(test::countRows(t->db(), QStringLiteral("icranotlar"), QStringLiteral("Notlar_sira"), file), 1);
        w.editor()->insertPlainText(QStringLiteral("Borçlu 15 Mart'ta ödeme sözü verdi."));
        messages.answers << true;
        w.reject();
        QCOMPARE(messages.asked, QStringList{kAskSaveChanges});
    }
    Tfrmnotlary again(*session, file);
    QCOMPARE(again.editor()->toPlainText(), QStringLiteral("Borçlu 15 Mart'ta ödeme sözü verdi."));
    again.show();
    picture(&again, QStringLiteral("notlar"));
    again.reject();
    QCOMPARE(messages.asked.size(), 1);
}

// A new judgment starts as "Mahkeme"; "Noter" hides the place and docket
// and is written without a journal number; a court without docket is refused.
void TstFileActivityWindows::judgmentByKind()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    TFormMahkemey w(*session, file);
    w.show();
    QCOMPARE(int(w.kind()), int(JudgmentKind::Mahkeme));
    QCOMPARE(w.docketLabel()->text(), QStringLiteral("* İlam Esas Numarası"));
    w.issuerField()->setText(QStringLiteral("ANKARA 3. ASLİYE"));
    w.dateField()->setValue(D(2023, 5, 5));
    QVERIFY(!w.ok());
    QCOMPARE(messages.shown, QStringList{kFillMarkedFields});
    picture(&w, QStringLiteral("ilam-bilgileri"));

    w.setKind(JudgmentKind::Noter);
    QVERIFY(!w.placeField()->isVisible());
    QVERIFY(!w.docketNumberField()->isVisible());
    QCOMPARE(w.decisionLabel()->text(), QStringLiteral("  Yevmiye Numarası"));
    QVERIFY(w.ok());
    const auto stored = loadJudgment(t->db(), file);
    QVERIFY(stored);
    QCOMPARE(int(stored->kind), int(JudgmentKind::Noter));
}

// Typing i, s, t into the province shows İST and completes to İSTANBUL with
// the tail selected; a district of another province is refused at "Tamam".
void TstFileActivityWindows::rentProvinceTyping()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    TFormKira w(*session, file);
    w.show();
    w.activateWindow();
    w.provinceField()->setFocus();
    test::typeText(w.provinceField(), QStringLiteral("ist"));
    QCOMPARE(w.provinceField()->text(), QStringLiteral("İSTANBUL"));
    QCOMPARE(w.provinceField()->selectedText(), QStringLiteral("ANBUL"));
    QVERIFY(w.leaveProvince());

    w.districtField()->setText(QStringLiteral("ÇANKAYA"));
    QVERIFY(!w.leaveDistrict());
    QCOMPARE(messages.shown.last(), kWrongDistrict);
    w.provinceField()->setText(QStringLiteral("İSTANBULX"));
    QVERIFY(!w.leaveProvince());
    QCOMPARE(messages.shown.last(), kWrongProvince);
    picture(&w, QStringLiteral("kira-bilgileri"));
}

void TstFileActivityWindows::attachmentAmountsKeepKurus_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");  // null: refused with `message`
    QTest::addColumn<QString>("message");
    const QString kurus = QStringLiteral("Bu alana virgülden sonra en fazla 2 basamak girilebilir.");
    const QString wrong = QStringLiteral("Sayı bilgisini yanlış girdiniz!");
    QTest::newRow("1500.75") << "1500.75" << QVariant(1500.75) << QString();
    QTest::newRow("1.500,5") << "1.500,5" << QVariant(1500.5) << QString();
    QTest::newRow("1500,5") << "1500,5" << QVariant(1500.5) << QString();
    QTest::newRow("2.000") << "2.000" << QVariant(2000.0) << QString();
    QTest::newRow("0,01") << "0,01" << QVariant(0.01) << QString();
    QTest::newRow("1500.755") << "1500.755" << QVariant() << kurus;
    QTest::newRow("1.50.0") << "1.50.0" << QVariant() << wrong;
}

// "Teminat Tutarı" of the precautionary attachment shows the kuruş it holds,
// the card opens unchanged, and what is typed is stored exactly or refused.
void TstFileActivityWindows::attachmentAmountsKeepKurus()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QString, message);
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    t->db().exec(QStringLiteral("INSERT INTO icraihtiyati (Ihtiyati_sira, Ihtiyati_mahkemeadi, Ihtiyati_teminat) "
                                "VALUES (?, 'ASLİYE TİCARET', 1500.5)"),
                 {file});
    const auto security = [&t, file] {
        return t->db().scalar(QStringLiteral("SELECT Ihtiyati_teminat FROM icraihtiyati WHERE Ihtiyati_sira = ?"), {file});
    };
    Tfrmihtiyati w(*session, file);
    w.show();
    auto* amount = field<calc::ui::AmountEdit>(w, 0, "Ihtiyati_teminat");
    QVERIFY(amount);
    QCOMPARE(amount->text(), QStringLiteral("1.500,50"));
    QVERIFY(!w.currentChanged());

    amount->setFocus();
    amount->selectAll();
    QTest::keyClick(amount, Qt::Key_Backspace);
    QTest::keyClicks(amount, typed);
    QCOMPARE(w.currentChanged(), stored.isNull() || stored.toDouble() != 1500.5);
    if (stored.isNull()) {
        QVERIFY(!w.saveCurrent());
        QCOMPARE(messages.shown.last(), message);
        QCOMPARE(amount->text(), typed);
        QCOMPARE(security().toDouble(), 1500.5);
        return;
    }
    QVERIFY(w.saveCurrent());
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(security().toDouble(), stored.toDouble());
    QVERIFY(!w.currentChanged());
}

// An unstamped contract: 0,00 in "Üzerindeki Pul Değeri" and "Olması
// Gereken Değer" is a value; only an empty starred field is refused.
void TstFileActivityWindows::rentUnstampedContract()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    t->db().exec(QStringLiteral("INSERT INTO icrakira (Kira_sira, Kira_baslangictarihi, Kira_suresi, Kira_sonlanmatarihi, "
                                "Kira_hazirlanistarihi, Kira_meblag, Kira_il, Kira_ilce) "
                                "VALUES (?, ?, '1 yıl', ?, ?, 12000, 'ANKARA', 'ÇANKAYA')"),
                 {file, D(2023, 1, 1), D(2024, 1, 1), D(2022, 12, 20)});
    TFormKira w(*session, file);
    w.show();
    QCOMPARE(w.stampField()->text(), QString());  // never filled: empty, not 0
    w.requiredStampField()->setFocus();
    QTest::keyClicks(w.requiredStampField(), QStringLiteral("0"));
    QVERIFY(!w.ok());  // the stamp is still empty
    QCOMPARE(messages.shown.last(), kFillMarkedFields);

    w.stampField()->setFocus();
    QTest::keyClicks(w.stampField(), QStringLiteral("0,00"));
    QVERIFY(w.ok());
    QCOMPARE(messages.shown.size(), 1);
    const auto r = loadRent(t->db(), file);
    QVERIFY(r && r->stamp && r->requiredStamp);
    QCOMPARE(*r->stamp, 0.0);
    QCOMPARE(*r->requiredStamp, 0.0);
    QCOMPARE(*r->amount, 12000.0);

    TFormKira again(*session, file);
    QCOMPARE(again.stampField()->text(), QStringLiteral("0,00"));
    QCOMPARE(again.shown(), *r);
}

// Names and texts stop at their column's width as they are typed: a court's
// full name fits, and a pledge text longer than its column keeps what fits
// and says so; nothing is cut when saved.
void TstFileActivityWindows::textsStopAtTheirColumns()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    const QString court = QStringLiteral("İstanbul Anadolu 12. Asliye Ticaret Mahkemesi");
    {
        TFormMahkemey w(*session, file);
        w.show();
        w.setKind(JudgmentKind::Noter);
        w.dateField()->setValue(D(2023, 5, 5));
        w.issuerField()->setFocus();
        test::typeText(w.issuerField(), court);
        QCOMPARE(w.issuerField()->text(), court);
        QVERIFY(w.ok());
        QCOMPARE(loadJudgment(t->db(), file)->issuer, court);
    }
    {
        Tfrmihtiyati w(*session, file);
        w.show();
        auto* name = field<QLineEdit>(w, 0, "Ihtiyati_mahkemeadi");
        name->setFocus();
        test::typeText(name, court);
        QVERIFY(w.saveCurrent());
        QCOMPARE(t->db().scalar(QStringLiteral("SELECT Ihtiyati_mahkemeadi FROM icraihtiyati")).toString(), court);
    }
    TFormMerhun pledge(*session, file);
    pledge.show();
    pledge.whatField()->setFocus();
    const QString line = QStringLiteral("Plaka 06 ABC 123, 2019 model binek otomobil; ");
    for (int i = 0; i < 8; ++i)
        QTest::keyClicks(pledge.whatField(), line);
    QCOMPARE(pledge.whatField()->toPlainText().size(), 255);
    QVERIFY(pledge.whatField()->toPlainText().startsWith(line));
    pledge.ok();
    QCOMPARE(loadPledge(t->db(), file)->what, pledge.whatField()->toPlainText().trimmed());
}

void TstFileActivityWindows::penaltyFieldByFilingDate_data()
{
    QTest::addColumn<QDate>("filed");
    QTest::addColumn<bool>("oldLira");
    QTest::newRow("31.12.2004") << D(2004, 12, 31) << true;
    QTest::newRow("01.01.2005") << D(2005, 1, 1) << false;
}

// Only the field of the filing date's currency is shown; "Tamam" after a
// change writes it and ends with "saved".
void TstFileActivityWindows::penaltyFieldByFilingDate()
{
    QFETCH(QDate, filed);
    QFETCH(bool, oldLira);
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), filed);
    TFormSozlesme w(*session, file);
    w.show();
    QCOMPARE(w.oldLiraField()->isVisible(), oldLira);
    QCOMPARE(w.liraField()->isVisible(), !oldLira);
    calc::ui::AmountEdit* penalty = oldLira ? w.oldLiraField() : w.liraField();
    penalty->selectAll();
    QTest::keyClicks(penalty, QStringLiteral("2.500"));
    w.ok();
    QVERIFY(w.saved());
    const auto c = loadContract(t->db(), file);
    QVERIFY(c);
    QCOMPARE(oldLira ? c->penaltyOld : c->penalty, 2500.0);
    QVERIFY(messages.asked.isEmpty());
}

// A new item from the editor belongs to the current file and a
// notification date offers its follow-up; the office list shows the rows
// or "Görüntülenecek veri yok".
void TstFileActivityWindows::agendaWindows()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    {
        TFrmDavaTumIzlenceler empty(*session, file);
        QVERIFY(empty.emptyNote()->isVisibleTo(&empty));
    }
    TFrmDavaIzlence editor(*session, -1, file);
    editor.show();
    editor.startField()->setValue(QDate::currentDate().addDays(-10));
    editor.daysField()->setValue(3);
    editor.kindField()->setCurrentIndex(editor.kindField()->findData(kKindNotification));
    editor.taskField()->setPlainText(QStringLiteral("Ödeme emri tebliğ edildi"));
    picture(&editor, QStringLiteral("izlence"));
    messages.answers << true;
    QVERIFY(editor.ok());
    QCOMPARE(messages.asked.size(), 1);
    const auto items = fileAgenda(t->db(), file);
    QCOMPARE(items.size(), size_t(2));

    TFrmDavaTumIzlenceler list(*session, file);
    list.show();
    QCOMPARE(list.model()->rowCount(), 2);
    QVERIFY(!list.emptyNote()->isVisible());
    QCOMPARE(list.model()->item(0, 9)->text(), QStringLiteral("-7"));
    QCOMPARE(list.model()->item(1, 9)->text(), QStringLiteral("-3"));
    picture(&list, QStringLiteral("izlenceler"));
}

// An item changed on another workstation while the editor or the list
// showed it: "Tamam" and "Kayıt sil" say so and ask; "Evet" shows the item
// as it is now, and the next "Tamam" writes.
void TstFileActivityWindows::agendaChangedElsewhere()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    db::Database& other = t->db();  // the other workstation
    const qint64 file = test::addFile(other, D(2024, 3, 1));
    AgendaItem item;
    item.start = QDate::currentDate();
    item.days = 5;
    item.task = QStringLiteral("Haciz talebi");
    const AgendaItem made = saveAgendaItem(other, item, file);
    const QString message = db::RowChangedElsewhere::messageFor(QStringLiteral("izlence kaydı"));

    TFrmDavaIzlence editor(*session, made.sira, file);
    TFrmDavaTumIzlenceler list(*session, file);
    AgendaItem elsewhere = made;
    elsewhere.task = QStringLiteral("Satış talebi");
    saveAgendaItem(other, elsewhere, file);

    editor.doneField()->setPlainText(QStringLiteral("Talep yazıldı"));
    messages.answers = {false};
    QVERIFY(!editor.ok());
    QCOMPARE(messages.shown.last(), message);
    QCOMPARE(messages.asked.last(), db::reloadQuestion());
    QCOMPARE(editor.doneField()->toPlainText(), QStringLiteral("Talep yazıldı"));  // "Hayır": as typed
    messages.answers = {true};
    QVERIFY(!editor.ok());
    QCOMPARE(editor.taskField()->toPlainText(), QStringLiteral("Satış talebi"));
    QCOMPARE(editor.doneField()->toPlainText(), QString());
    editor.doneField()->setPlainText(QStringLiteral("Talep yazıldı"));
    QVERIFY(editor.ok());
    const AgendaItem now = *loadAgendaItem(other, made.sira);
    QCOMPARE(now.task, QStringLiteral("Satış talebi"));
    QCOMPARE(now.done, QStringLiteral("Talep yazıldı"));

    // The list was read before both changes: its removal is refused.
    list.view()->setCurrentIndex(list.model()->index(0, 0));
    messages.answers = {true, true};  // "Emin misiniz?", then reload
    list.removeCurrent();
    QCOMPARE(messages.shown.last(), message);
    QCOMPARE(fileAgenda(other, file).size(), size_t(1));
    QCOMPARE(list.rows().front().item.done, QStringLiteral("Talep yazıldı"));
    messages.answers = {true};
    list.view()->setCurrentIndex(list.model()->index(0, 0));
    list.removeCurrent();
    QVERIFY(fileAgenda(other, file).empty());
}

// "Tamam" on a new item left untouched writes nothing; a double click on a
// task of the overview opens it; "Yapıldı" says what it does; the office
// list keeps "!" in view after reading items with long texts again.
void TstFileActivityWindows::agendaUntouchedAndKeys()
{
    test::RecordingMessages messages;
    test::TempSettings settings;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    {
        TFrmDavaIzlence editor(*session, -1, file);
        editor.show();
        QPushButton* ok = nullptr;
        for (QPushButton* b : editor.findChildren<QPushButton*>())
            if (b->text() == QLatin1String("Tamam"))
                ok = b;
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!editor.isVisible());
        QVERIFY(!editor.saved());
        QVERIFY(fileAgenda(t->db(), file).empty());
    }

    AgendaItem item;
    item.start = QDate::currentDate();
    item.days = 5;
    item.task = QStringLiteral("Haciz talebi");
    const AgendaItem saved = saveAgendaItem(t->db(), item, file);

    shell::Tfrmicra window(*session);
    installFileActivityCommands(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.switchView(shell::View::Overview);
    auto* overview = window.findChild<shell::TFrameIcraIlker_*>();
    QVERIFY(overview);
    QTableView* tasks = nullptr;
    for (QTableView* v : overview->findChildren<QTableView*>())
        if (v->model() == overview->taskModel())
            tasks = v;
    QVERIFY(tasks);
    QTRY_COMPARE(overview->taskModel()->rowCount(), 1);
    qint64 opened = 0;
    QTimer::singleShot(0, [&opened] {
        if (auto* editor = qobject_cast<TFrmDavaIzlence*>(QApplication::activeModalWidget())) {
            opened = editor->shown().sira;
            editor->reject();
        }
    });
    const QRect cell = tasks->visualRect(overview->taskModel()->index(0, 2));
    // A double click as the window system sends it: a click, then the double click.
    QTest::mouseClick(tasks->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(tasks->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(opened, saved.sira);

    QPushButton* done = nullptr;
    for (QPushButton* b : overview->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Yapıldı"))
            done = b;
    QVERIFY(done);
    QCOMPARE(overview->currentTask(), saved.sira);
    done->click();
    QCOMPARE(messages.destructive, QStringList{QStringLiteral("İş yapıldı olarak işaretlensin mi?")});
    QCOMPARE(fileAgenda(t->db(), file).size(), size_t(1));  // "Hayır"
    window.close();

    TFrmDavaTumIzlenceler list(*session, file);
    list.resize(1000, 500);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    AgendaItem longer = saved;
    longer.done = QStringLiteral("Alacaklı vekili ile görüşüldü, ").repeated(12);
    saveAgendaItem(t->db(), longer, file);
    list.reload();
    QCOMPARE(list.model()->rowCount(), 1);
    QTableView* view = list.view();
    QTRY_VERIFY(view->columnViewportPosition(9) >= 0
                && view->columnViewportPosition(9) + view->columnWidth(9) <= view->viewport()->width());
}

// The commands are handed to the main window and the overdue notice shows
// at start when the office has overdue items.
void TstFileActivityWindows::mainWindowCommandsAndNotice()
{
    test::RecordingMessages messages;
    test::TempSettings settings;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    AgendaItem late;
    late.start = QDate::currentDate().addDays(-5);
    late.days = 1;
    const AgendaItem lateSaved = saveAgendaItem(t->db(), late, file);

    shell::Tfrmicra window(*session);
    installFileActivityCommands(window);
    for (shell::Cmd c : {shell::Cmd::HacizBilgileri, shell::Cmd::Tebligler, shell::Cmd::IhtiyatiHaciz, shell::Cmd::Notlar,
                         shell::Cmd::TebligatTakibi, shell::Cmd::IlamBilgileri, shell::Cmd::KiraBilgileri,
                         shell::Cmd::SozlesmeBilgileri, shell::Cmd::MerhunBilgileri, shell::Cmd::Izlenceler})
        QVERIFY(window.hasCommand(c));
    auto* notice = window.statusBar()->findChild<QPushButton*>(QStringLiteral("overdueNotice"));
    QVERIFY(notice);
    QCOMPARE(notice->text(), overdueNotice(1));
    QCOMPARE(trackingAddress(session->settings), QStringLiteral("https://gonderitakip.ptt.gov.tr/"));

    // "Yapıldı" in the overview's task list, for a task another workstation
    // changed after the list was read: refused, and "Evet" reads the list again.
    QCOMPARE(window.currentFile(), file);
    auto* overview = window.findChild<shell::TFrameIcraIlker_*>();
    QVERIFY(overview);
    window.reloadTasks();
    QCOMPARE(overview->taskModel()->rowCount(), 1);
    late = lateSaved;
    late.task = QStringLiteral("Başka istasyonda yazıldı");
    saveAgendaItem(t->db(), late, file);
    messages.answers = {true, true};  // "Kayıt silinecek ...", then reload
    emit overview->taskDoneRequested(lateSaved.sira);
    QCOMPARE(messages.shown.last(), db::RowChangedElsewhere::messageFor(QStringLiteral("izlence kaydı")));
    QCOMPARE(fileAgenda(t->db(), file).size(), size_t(1));
    QCOMPARE(overview->taskModel()->item(0, 2)->text(), late.task);
    messages.answers = {true};
    emit overview->taskDoneRequested(lateSaved.sira);
    QVERIFY(fileAgenda(t->db(), file).empty());
    QCOMPARE(overview->taskModel()->rowCount(), 0);
}

// What a clerk types into the date fields of "Tebliğ", "Haciz Bilgileri",
// "İhtiyati haciz bilgileri", "İlam Bilgileri" and "İzlence" is the date
// written: into an empty field, over another date, after a click in the
// middle of the text or a Tab, with or without the dots. A date typed in
// part is refused with the message, the cursor stays and nothing is written.
void TstFileActivityWindows::typedDatesAreWrittenAsTyped()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    auto stored = [&](const char* sql) { return t->db().scalar(QString::fromLatin1(sql), {file}).toDate(); };

    {  // Tebliğ: an empty field; in part first, then the digit that was missing.
        TFormTebligy w(*session, file);
        showActive(w);
        auto* date = field<shell::DateField>(w, 0, "Teblig_tarihi");
        test::clickAt(date, 4);
        QTest::keyClicks(date, QStringLiteral("2503202"));
        QTest::mouseClick(w.saveButtonWidget(), Qt::LeftButton);
        QCOMPARE(messages.shown, QStringList{shell::incompleteDateMessage()});
        QVERIFY(date->hasFocus());
        QCOMPARE(test::countRows(t->db(), QStringLiteral("icrateblig"), QStringLiteral("Teblig_sira"), file), 0);
        // Closing does not drop it either.
        w.reject();
        QVERIFY(w.isVisible());
        QCOMPARE(messages.shown.size(), 2);
        QTest::keyClicks(date, QStringLiteral("6"));
        QTest::mouseClick(w.saveButtonWidget(), Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 2);
        QCOMPARE(stored("SELECT Teblig_tarihi FROM icrateblig WHERE Teblig_sira = ?"), D(2026, 3, 25));
        // Over the stored date, after a click at its start.
        date = field<shell::DateField>(w, 0, "Teblig_tarihi");
        QCOMPARE(date->value(), D(2026, 3, 25));
        test::clickAt(date, 0);
        QVERIFY(date->hasFocus());
        QTest::keyClicks(date, QStringLiteral("05.11.2026"));
        w.reject();
        QCOMPARE(stored("SELECT Teblig_tarihi FROM icrateblig WHERE Teblig_sira = ?"), D(2026, 11, 5));
    }
    {  // Haciz: typed after a click into the middle of a date shown.
        t->db().exec(QStringLiteral("INSERT INTO icrahaciz (Haciz_sira, Haciz_talimaticrano, Haciz_tarihi) VALUES (?, '4', ?)"),
                     {file, D(2026, 12, 10)});
        TFormHacizy w(*session, file);
        showActive(w);
        auto* date = field<shell::DateField>(w, 0, "Haciz_tarihi");
        QCOMPARE(date->value(), D(2026, 12, 10));
        test::clickAt(date, 4);
        QTest::keyClicks(date, QStringLiteral("09.12.2026"));
        QTest::mouseClick(w.saveButtonWidget(), Qt::LeftButton);
        QCOMPARE(stored("SELECT Haciz_tarihi FROM icrahaciz WHERE Haciz_sira = ?"), D(2026, 12, 9));
        // A day February does not have: refused, the stored date stays.
        date = field<shell::DateField>(w, 0, "Haciz_tarihi");
        test::clickAt(date, 1);
        QTest::keyClicks(date, QStringLiteral("31022026"));
        QTest::mouseClick(w.saveButtonWidget(), Qt::LeftButton);
        QCOMPARE(messages.shown.mid(2), QStringList{shell::wrongDateMessage()});
        QCOMPARE(stored("SELECT Haciz_tarihi FROM icrahaciz WHERE Haciz_sira = ?"), D(2026, 12, 9));
        date->setValue(D(2026, 12, 9));
    }
    {  // İhtiyati haciz: over a filled date, then emptied.
        t->db().exec(QStringLiteral("INSERT INTO icraihtiyati (Ihtiyati_sira, Ihtiyati_mahkemeadi, Ihtiyati_davatarihi, "
                                    "Ihtiyati_karartarihi) VALUES (?, 'ASLİYE TİCARET', ?, ?)"),
                     {file, D(2026, 12, 10), D(2026, 12, 11)});
        Tfrmihtiyati w(*session, file);
        showActive(w);
        auto* filed = field<shell::DateField>(w, 0, "Ihtiyati_davatarihi");
        auto* decided = field<shell::DateField>(w, 0, "Ihtiyati_karartarihi");
        filed->setFocus();
        QTest::keyClicks(filed, QStringLiteral("05112026"));
        QTest::keyClick(filed, Qt::Key_Tab);
        QVERIFY(decided->hasFocus());
        QTest::keyClick(decided, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(decided, Qt::Key_Delete);
        QTest::mouseClick(w.saveButtonWidget(), Qt::LeftButton);
        QVERIFY(w.saved());
        QCOMPARE(stored("SELECT Ihtiyati_davatarihi FROM icraihtiyati WHERE Ihtiyati_sira = ?"), D(2026, 11, 5));
        QVERIFY(t->db().scalar(QStringLiteral("SELECT Ihtiyati_karartarihi FROM icraihtiyati WHERE Ihtiyati_sira = ?"), {file})
                    .isNull());
    }
    QCOMPARE(messages.shown.size(), 3);
    {  // İlam: the judgment date of a notary's document.
        TFormMahkemey w(*session, file);
        showActive(w);
        w.setKind(JudgmentKind::Noter);
        w.issuerField()->setText(QStringLiteral("KADIKÖY 12. NOTERLİĞİ"));
        test::clickAt(w.dateField(), 5);
        QTest::keyClicks(w.dateField(), QStringLiteral("15.09.2025"));
        QCOMPARE(w.dateField()->text(), QStringLiteral("15.09.2025"));
        QVERIFY(w.ok());
        QCOMPARE(stored("SELECT Ilam_karartarihi FROM icrailam WHERE Ilam_sira = ?"), D(2025, 9, 15));
    }
    {  // İzlence: the start date, typed over today's.
        TFrmDavaIzlence w(*session, -1, file);
        showActive(w);
        w.startField()->setValue(QDate::currentDate());
        w.startField()->setFocus();
        QTest::keyClicks(w.startField(), QStringLiteral("02.02.2026"));
        w.taskField()->setPlainText(QStringLiteral("Kıymet takdiri"));
        QVERIFY(w.ok());
        const auto items = fileAgenda(t->db(), file);
        QCOMPARE(items.size(), size_t(1));
        QCOMPARE(items.front().start, D(2026, 2, 2));
    }
    QCOMPARE(messages.shown.size(), 3);
}

QTEST_MAIN(TstFileActivityWindows)
#include "tst_fileactivitywindows.moc"
