// The mail settings window TFrmEmail on both engines: the defaults of an
// empty table, "İptal" and "Tamam", the stored host and port, and the locked
// password read back by the collection notice.

#include "activity/mailsettings.h"
#include "activity/ui/tfrmemail.h"
#include "activityfixtures.h"
#include "uitools.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace icra;
using namespace icra::activity;
using namespace icra::activity::ui;

// Both slots run once for each row that test::addEngineRows adds; each slot reads that row through
// QFETCH(QString, engine) and opens that engine's database with ICRA_NEED_DB.
class TstMailSettings : public QObject {
    Q_OBJECT
private slots:
    void emptyTableShowsDefaults_data() { test::addEngineRows(); }
    void emptyTableShowsDefaults();
    void storedRowIsKeptAndEdited_data() { test::addEngineRows(); }
    void storedRowIsKeptAndEdited();
};

namespace {

// Counts the rows of the Email table. The tests use it to show that "İptal" writes nothing and
// that "Tamam" leaves exactly one row, whether the table started empty or already held one.
int emailRows(db::Database& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Email")).toInt();
}

}  // namespace

void TstMailSettings::emptyTableShowsDefaults()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    test::TempSettings settings;
    test::RecordingMessages messages;
    auto session = test::sessionOn(*t);
    {
        // The first window lives only inside this block, so it is destroyed before the table is
        // checked and a second window is built on the same session.
        TFrmEmail w(*session);
        QCOMPARE(w.windowTitle(), QStringLiteral("Email ayarları"));
        QCOMPARE(w.subject()->text(), kDefaultMailSubject);
        QVERIFY(w.run()->isChecked());
        QCOMPARE(w.host()->text(), kDefaultMailHost);
        QCOMPARE(w.port()->value(), 465);
        QCOMPARE(w.password()->echoMode(), QLineEdit::Password);
        // A picture of the dialog is saved only when ICRA_PICTURES names a folder; otherwise this
        // step is skipped.
        const QString pictures = qEnvironmentVariable("ICRA_PICTURES");
        if (!pictures.isEmpty())
            test::savePicture(&w, QDir(pictures).filePath(QStringLiteral("TFrmEmail.png")));
        w.cancelButton()->click();
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }
    // A cancelled dialog leaves the table empty, and session->Email_run stays false even though
    // the run box was shown checked.
    QCOMPARE(emailRows(t->db()), 0);
    QVERIFY(!session->Email_run);

    TFrmEmail w(*session);
    w.account()->setText(QStringLiteral("buro@example.com"));
    test::typeText(w.password(), QStringLiteral("Şifre İğ 1"));
    w.recipients()->setText(QStringLiteral("a@example.com,b@example.com"));
    w.okButton()->click();
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(emailRows(t->db()), 1);
    // Accepting copies the checked run box into the session as well as into the row.
    QVERIFY(session->Email_run);
    const auto stored = readMailSettings(t->db());
    QVERIFY(stored);
    // readMailSettings gives back the typed text while the raw column does not hold it, so reading
    // undoes the stored form.
    QCOMPARE(stored->password, QStringLiteral("Şifre İğ 1"));
    QCOMPARE(stored->username, QStringLiteral("buro@example.com"));
    QCOMPARE(stored->host, kDefaultMailHost);
    QCOMPARE(stored->port, 465);
    QCOMPARE(stored->subject, kDefaultMailSubject);
    // The stored form is not the password itself.
    const QString raw = t->db().scalar(QStringLiteral("SELECT Email_password FROM Email")).toString();
    QVERIFY(!raw.contains(QStringLiteral("Şifre")));
    QVERIFY(messages.shown.isEmpty());
}

void TstMailSettings::storedRowIsKeptAndEdited()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    test::TempSettings settings;
    test::RecordingMessages messages;
    auto session = test::sessionOn(*t);
    // The stored row differs from every default checked above, run included, so each field below
    // shows it was loaded from the table.
    MailSettings m;
    m.host = QStringLiteral("posta.buro.local");
    m.port = 587;
    m.username = QStringLiteral("icra@buro.local");
    m.password = QStringLiteral("eski");
    m.recipients = QStringLiteral("avukat@buro.local");
    m.subject = QStringLiteral("Tahsilat");
    m.run = false;
    writeMailSettings(t->db(), m);

    TFrmEmail w(*session);
    QCOMPARE(w.host()->text(), m.host);
    QCOMPARE(w.port()->value(), 587);
    QCOMPARE(w.password()->text(), QStringLiteral("eski"));
    QVERIFY(!w.run()->isChecked());
    w.subject()->setText(QStringLiteral("Yeni tahsilat"));
    // The certificate path goes to the session settings under EpostaSertifika, not into the Email
    // row.
    w.certificate()->setText(QStringLiteral("/etc/buro/ca.pem"));
    w.run()->setChecked(true);
    w.okButton()->click();

    // Still one row: saving over a stored row updates it rather than adding another.
    QCOMPARE(emailRows(t->db()), 1);
    const auto stored = readMailSettings(t->db());
    QVERIFY(stored);
    QCOMPARE(stored->host, m.host);
    QCOMPARE(stored->port, 587);
    QCOMPARE(stored->subject, QStringLiteral("Yeni tahsilat"));
    // The password field was left untouched, so the old password is written back unchanged.
    QCOMPARE(stored->password, QStringLiteral("eski"));
    QVERIFY(stored->run);
    QVERIFY(session->Email_run);
    QCOMPARE(session->settings.value(shell::Settings::EpostaSertifika), QStringLiteral("/etc/buro/ca.pem"));
}

// QTEST_MAIN rather than the GUI-less variant, because these tests build widgets.
QTEST_MAIN(TstMailSettings)
#include "tst_mailsettings.moc"
