// The collection notice: the line of text, the locked password, and the
// start of the mail sender, watched through a stand-in program that records
// its arguments and its standard input.

#include "activity/collectionmail.h"
#include "activity/collections.h"
#include "activity/entrygrid.h"
#include "activity/mailsettings.h"
#include "activityfixtures.h"
#include "shell/currentfile.h"

#include <QTest>

using namespace icra;
using namespace icra::activity;
using calc::Money;

// Qt Test class for the collection notice; the tests that start a sender build a fresh Setup each
// and check it before going on.
class TstCollectionMail : public QObject {
    Q_OBJECT
private slots:
    void mailText_data();
    void mailText();
    void passwordLock_data();
    void passwordLock();
    void damagedPasswordGivesNothing();
    void savingStartsSender();
    void noMailWhenNothingIsWritten();
    void missingSenderLeavesCollectionSaved();
    void failedSendingIsLogged();
    void failureReason_data();
    void failureReason();

private:
    // A file, mail settings with switch and password, and a grid of its lira
    // collections as TFormTahsiln keeps them.
    struct Setup {
        // Owns the test database; the session, the file and the grid all work on it.
        std::unique_ptr<test::TestDb> t;
        std::unique_ptr<shell::Session> session;
        qint64 file = 0;
        // Built with an empty folder; prepare then points it at the sender's folder through
        // setProgramFolder.
        CollectionMail mail{QString()};
        // The grid keeps the address of mail through EntryRules; declared last, it is destroyed
        // first, before mail and session.
        std::unique_ptr<EntryGrid> grid;
    };
    // Uses QVERIFY, which returns only from prepare on failure, so every caller checks
    // QTest::currentTestFailed afterwards.
    static void prepare(Setup& s, const QString& senderFolder);
};

void TstCollectionMail::mailText_data()
{
    QTest::addColumn<QString>("dosyayil");
    QTest::addColumn<QVariant>("dosyano");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // 1234.5 becomes 1.234,50 with a dot for thousands and a comma for cents, and the blanks
    // around "kira" are dropped; the date 31.01.2024 comes from the row date set in mailText.
    QTest::newRow("thousands and cents")
        << "2012" << QVariant(345) << "TL" << "1234.5" << "  kira  "
        << "İcra dosya : 2012/345 Tarih : 31.01.2024 Tutar : 1.234,50 TL Açıklama : kira";
    QTest::newRow("quotes and blanks are kept")
        << "2023" << QVariant(7) << "YTL" << "1000000" << "\"A\" ve B"
        << "İcra dosya : 2023/7 Tarih : 31.01.2024 Tutar : 1.000.000,00 YTL Açıklama : \"A\" ve B";
    // An empty QVariant office number leaves "2023/" with nothing after the slash, and an empty
    // description ends the line at "Açıklama :" with no trailing blank.
    QTest::newRow("no description, no office number")
        << "2023" << QVariant() << "TL" << "0.05" << ""
        << "İcra dosya : 2023/ Tarih : 31.01.2024 Tutar : 0,05 TL Açıklama :";
}

void TstCollectionMail::mailText()
{
    QFETCH(QString, dosyayil);
    QFETCH(QVariant, dosyano);
    QFETCH(QString, currency);
    QFETCH(QString, amount);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    shell::FileHeader f;
    f.Icra_dosyayil = dosyayil;
    f.Icra_dosyano = dosyano;
    f.Icra_parabirimi = currency;
    EntryRow r;
    // The amount strings in the data rows all parse, so the result is dereferenced without a
    // check.
    r.amount = *Money::parse(amount);
    r.date = QDate(2024, 1, 31);
    r.text = text;
    QCOMPARE(collectionMailText(f, r), expected);
}

void TstCollectionMail::passwordLock_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << "gizli123";
    QTest::newRow("Turkish letters, blanks and quotes") << "Şifre \"ığü\" 1";
    QTest::newRow("empty") << "";
    QTest::newRow("long") << QString(300, QLatin1Char('x'));
}

// The locked form gives the password back, does not show it, and differs
// every time it is made.
void TstCollectionMail::passwordLock()
{
    QFETCH(QString, password);
    const QString a = lockMailPassword(password);
    const QString b = lockMailPassword(password);
    QCOMPARE(unlockMailPassword(a), password);
    QCOMPARE(unlockMailPassword(b), password);
    // Two locks of the same password must differ, so the lock adds something new each time it
    // runs.
    QVERIFY(a != b);
    QVERIFY(a.startsWith(QStringLiteral("v1$")));
    // Only passwords longer than three characters are checked, since an empty or very short one
    // can appear in any locked text.
    if (password.size() > 3)
        QVERIFY(!a.contains(password));
}

void TstCollectionMail::damagedPasswordGivesNothing()
{
    QString locked = lockMailPassword(QStringLiteral("gizli123"));
    const qsizetype middle = locked.size() / 2;
    // Swaps the middle character for A, or for B when it already is A, so the text always changes
    // and must unlock to nothing.
    locked[middle] = locked[middle] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    QCOMPARE(unlockMailPassword(locked), QString());
    QCOMPARE(unlockMailPassword(QStringLiteral("v1$not base64!")), QString());
    // A value written in the clear is taken as it is.
    QCOMPARE(unlockMailPassword(QStringLiteral("eskisifre")), QStringLiteral("eskisifre"));
}

void TstCollectionMail::prepare(Setup& s, const QString& senderFolder)
{
    s.t = test::TestDb::make(QStringLiteral("sqlite"));
    QVERIFY(s.t);
    s.session = test::sessionOn(*s.t);
    s.session->Email_run = true;
    s.file = test::addFile(s.t->db(), QDate(2024, 1, 10), QStringLiteral("TL"));
    // The Email row stores the locked form of the password, so the sender needs unlockMailPassword
    // to get the plain one back.
    s.t->db().exec(QStringLiteral("INSERT INTO Email (Email_host, Email_port, Email_username, Email_password, "
                                  "Email_recipients, Email_subject, Email_run) VALUES (?, 465, ?, ?, ?, ?, ?)"),
                   {QStringLiteral("smtp.gmail.com"), QStringLiteral("buro@example.com"),
                    lockMailPassword(QStringLiteral("gizli şifre")), QStringLiteral("a@example.com,b@example.com"),
                    QStringLiteral("Konu \"tahsilat\" bildirimi"), true});
    // Points the notice at the folder where the sender's program is looked for.
    s.mail.setProgramFolder(senderFolder);
    s.grid = std::make_unique<EntryGrid>(*s.session, *shell::loadFileHeader(s.t->db(), s.file), icratahsily(),
                                         EntryRules{true, true, &s.mail});
    // Opens the grid on the new file, whose filing date of 10.01.2024 the date rule checks
    // against.
    s.grid->open();
}

// Saving a collection starts the sender once, with every value as its own
// argument and the password on its standard input only; changing the
// description of that collection starts it again.
void TstCollectionMail::savingStartsSender()
{
    test::RecordingMessages messages;
    test::StandInSender sender(epostaProgramName());
    QVERIFY(sender.ok());
    Setup s;
    prepare(s, sender.folder());
    if (QTest::currentTestFailed())
        return;

    s.grid->setAmount(0, *Money::parse(u"1234.5"));
    s.grid->setDate(0, QDate(2024, 1, 31));
    s.grid->setText(0, QStringLiteral("ilk \"taksit\""));
    QCOMPARE(s.grid->saveRow(0), EntryGrid::Save::Written);
    // The sender starts without blocking, so QTRY_COMPARE polls until its start is recorded.
    QTRY_COMPARE(sender.count(), 1);

    const test::MailRecord first = sender.records().at(0);
    // Arguments in order: a fixed first word, host, port as text, user name, recipients, subject
    // and the notice line, each passed whole even with blanks or quotes.
    const QStringList expected{QStringLiteral("QuilbexMail"),
                               QStringLiteral("smtp.gmail.com"),
                               QStringLiteral("465"),
                               QStringLiteral("buro@example.com"),
                               QStringLiteral("a@example.com,b@example.com"),
                               QStringLiteral("Konu \"tahsilat\" bildirimi"),
                               QStringLiteral("İcra dosya : 2024/345 Tarih : 31.01.2024 Tutar : 1.234,50 TL "
                                              "Açıklama : ilk \"taksit\"")};
    QCOMPARE(first.arguments, expected);
    // The unlocked password reaches standard input as UTF-8 followed by a newline and never
    // appears among the arguments.
    QCOMPARE(first.input, QStringLiteral("gizli şifre\n").toUtf8());
    QVERIFY(!first.arguments.join(QLatin1Char(' ')).contains(QStringLiteral("gizli")));

    // Leaving the row unchanged sends nothing; a changed description sends again.
    QCOMPARE(s.grid->saveRow(0), EntryGrid::Save::Unchanged);
    s.grid->setText(0, QStringLiteral("düzeltildi"));
    QCOMPARE(s.grid->saveRow(0), EntryGrid::Save::Written);
    QTRY_COMPARE(sender.count(), 2);
    for (const test::MailRecord& r : sender.records()) {
        // The record of the first start is skipped so the check applies only to the second one.
        if (r.name == first.name)
            continue;
        QCOMPARE(r.arguments.size(), 7);
        QVERIFY(r.arguments.at(6).endsWith(QStringLiteral("Açıklama : düzeltildi")));
    }
    // Waits a while longer to show that no extra start comes late.
    QTest::qWait(200);
    QCOMPARE(sender.count(), 2);
    QVERIFY(messages.shown.isEmpty());
}

// A collection refused by the date rule or by the database, and a
// switched-off notice, start nothing.
void TstCollectionMail::noMailWhenNothingIsWritten()
{
    test::RecordingMessages messages;
    test::StandInSender sender(epostaProgramName());
    QVERIFY(sender.ok());
    Setup s;
    prepare(s, sender.folder());
    if (QTest::currentTestFailed())
        return;

    s.grid->setAmount(0, Money::units(50));
    // 09.01.2024 is before the filing date of 10.01.2024, so the date rule refuses the row and
    // shows kCollectionBeforeFiling.
    s.grid->setDate(0, QDate(2024, 1, 9));
    QCOMPARE(s.grid->saveRow(0), EntryGrid::Save::Refused);

    // With the switch off, the row is written but no sender starts.
    s.session->Email_run = false;
    s.grid->setDate(0, QDate(2024, 1, 10));
    QCOMPARE(s.grid->saveRow(0), EntryGrid::Save::Written);

    s.session->Email_run = true;
    // Dropping the table makes the write fail; the row stays dirty and nothing is sent.
    s.t->db().exec(QStringLiteral("DROP TABLE icratahsily"));
    s.grid->setText(0, QStringLiteral("yazılamayacak"));
    QCOMPARE(s.grid->saveRow(0), EntryGrid::Save::Failed);
    QVERIFY(s.grid->isDirty(0));
    QTest::qWait(300);
    QCOMPARE(sender.count(), 0);
    // Two messages are shown, the date-rule one coming first.
    QCOMPARE(messages.shown.size(), 2);
    QCOMPARE(messages.shown.first(), kCollectionBeforeFiling);
}

// Without the sender's program file the collection is saved and logged all
// the same, and nothing is reported.
void TstCollectionMail::missingSenderLeavesCollectionSaved()
{
    test::RecordingMessages messages;
    // An empty temporary folder holds no sender program.
    QTemporaryDir empty;
    Setup s;
    prepare(s, empty.path());
    if (QTest::currentTestFailed())
        return;
    s.grid->setAmount(0, Money::units(50));
    s.grid->setDate(0, QDate(2024, 2, 1));
    QCOMPARE(s.grid->saveRow(0), EntryGrid::Save::Written);
    QCOMPARE(test::countRows(s.t->db(), QStringLiteral("icratahsily"), QStringLiteral("Tahsil_sira"), s.file), 1);
    // The collection still gets its one line in the activity log.
    QCOMPARE(test::logTexts(s.t->db()).size(), 1);
    QVERIFY(messages.shown.isEmpty());
    // startMailSender returns false when the program is missing from the folder.
    QVERIFY(!startMailSender(empty.path(), {kMailMark}, QString()));
}

// A sender that ends without sending leaves its reason in the activity
// log, after the line of the collection itself; nothing is shown.
void TstCollectionMail::failedSendingIsLogged()
{
    test::RecordingMessages messages;
    test::StandInSender sender(epostaProgramName());
    QVERIFY(sender.ok());
    // Set before prepare and cleared on every way out of this test, so later tests start without
    // it.
    qputenv("ICRA_MAIL_FAIL", "E-posta gönderilemedi (smtp.gmail.com:465): Login denied");
    Setup s;
    prepare(s, sender.folder());
    if (QTest::currentTestFailed()) {
        qunsetenv("ICRA_MAIL_FAIL");
        return;
    }
    s.grid->setAmount(0, Money::units(75));
    s.grid->setDate(0, QDate(2024, 2, 1));
    QCOMPARE(s.grid->saveRow(0), EntryGrid::Save::Written);
    // The log gets the line of the collection first, then the line with the failure reason, so the
    // reason is the last of two.
    QTRY_COMPARE(test::logTexts(s.t->db()).size(), 2);
    qunsetenv("ICRA_MAIL_FAIL");
    const QString line = test::logTexts(s.t->db()).last();
    QVERIFY2(line.contains(kMailNotSentAction + QStringLiteral("E-posta gönderilemedi (smtp.gmail.com:465): Login denied")),
             qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral("Foy yıl/no")), qPrintable(line));
    QVERIFY(messages.shown.isEmpty());
}

void TstCollectionMail::failureReason_data()
{
    QTest::addColumn<bool>("crashed");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("standardError");
    QTest::addColumn<QString>("reason");
    // A clean exit with code 0 gives no reason, whatever standard error holds.
    QTest::newRow("sent") << false << 0 << QByteArray("uyarı\n") << QString();
    // The reason is the last non-empty line of standard error, with CR LF line ends and trailing
    // blank lines ignored.
    QTest::newRow("last line counts") << false << 1 << QByteArray("a\r\nneden\r\n\r\n") << QStringLiteral("neden");
    // A failing exit with empty standard error names the exit code in the reason.
    QTest::newRow("silent failure") << false << 2 << QByteArray() << QStringLiteral("eposta 2 koduyla sona erdi");
    // A crash gives its own reason, whatever the exit code.
    QTest::newRow("crash") << true << 0 << QByteArray() << QStringLiteral("eposta beklenmedik biçimde sona erdi");
}

void TstCollectionMail::failureReason()
{
    QFETCH(bool, crashed);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, standardError);
    QFETCH(QString, reason);
    QCOMPARE(mailFailureReason(crashed, exitCode, standardError), reason);
}

QTEST_GUILESS_MAIN(TstCollectionMail)
#include "tst_collectionmail.moc"
