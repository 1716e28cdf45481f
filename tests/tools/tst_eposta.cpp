// The mail sender against a real SMTP server on 127.0.0.1 (aiosmtpd, with a
// certificate made for the run): SMTPS and STARTTLS, a Turkish message with
// an attachment read back by Python's MIME parser, one RCPT TO per
// recipient, a refused login, an untrusted certificate, and the gate.

#include "testdb.h"
#include "tools/eposta/mailcommand.h"
#include "tools/eposta/mimemessage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace icra::eposta;

namespace {

// Runs the mail program as a child process against a local SMTP test server and checks what that
// server recorded, plus two pure checks of command parsing and header encoding. initTestCase
// creates two self-signed certificates and starts the Python server, which prints its SMTPS and
// STARTTLS ports on one line. init empties the mail folder before each test, so received() returns
// only that test's messages. send writes a fresh configuration that names the trusted certificate,
// then passes the password on standard input. kUser and kPassword are also given to the server as
// the only account it accepts.
const QString kUser = QStringLiteral("buro@example.com");
const QString kPassword = QStringLiteral("Gizli şifre 1");

// Debian's interpreter, which has the aiosmtpd package, before any other.
QString python()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                            : QStringLiteral("python3");
}

// The outcome of one run of the mail program. An exitCode of -1 means it did not start, did not
// finish within 60 s, or did not exit normally.
struct Run {
    int exitCode = -1;
    QString error;
};

}  // namespace

class TstEposta : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void commandLine_data();
    void commandLine();
    void longTurkishSubjectIsFolded();

    void turkishMessageWithAttachment_data();
    void turkishMessageWithAttachment();
    void twoRecipientsGiveTwoRcpt();
    void missingAttachmentIsIgnored();
    void wrongPasswordFails();
    void untrustedCertificateIsRefused_data();
    void untrustedCertificateIsRefused();
    void gateSendsNothing_data();
    void gateSendsNothing();

private:
    // Writes <name>.pem and <name>.key into dir_. Returns true only if openssl exits with 0 within
    // 60 s.
    bool makeCertificate(const QString& name);
    Run send(const QStringList& arguments, const QString& password, const QString& caFile);
    QList<QJsonObject> received();

    QTemporaryDir dir_;
    QProcess server_;
    // Both ports come from the server's READY line in initTestCase. They stay 0 if that line never
    // arrives.
    int smtpsPort_ = 0;
    int starttlsPort_ = 0;
    QString mailDir_;
};

bool TstEposta::makeCertificate(const QString& name)
{
    const QString base = dir_.filePath(name);
    QProcess p;
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-keyout"), base + QStringLiteral(".key"), QStringLiteral("-out"),
             base + QStringLiteral(".pem"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
             QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
             QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

void TstEposta::initTestCase()
{
    QVERIFY(dir_.isValid());
    QProcess probe;
    probe.start(python(), {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")});
    // A missing aiosmtpd module skips the whole case locally but fails it under CI.
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0) {
        if (icra::test::underCi())
            QFAIL("python3-aiosmtpd is needed for the mail tests");
        QSKIP("python3-aiosmtpd is not installed");
    }
    QVERIFY(makeCertificate(QStringLiteral("server")));
    // The second certificate is never served. It exists so that a certificate that did not sign
    // the server's can be named as the trusted one.
    QVERIFY(makeCertificate(QStringLiteral("other")));
    mailDir_ = dir_.filePath(QStringLiteral("mail"));
    QVERIFY(QDir().mkpath(mailDir_));

    // The server's stderr goes straight to the test output, so stdout carries only the READY line
    // read below.
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.start(python(),
                  {QStringLiteral(ICRA_SMTP_SERVER), dir_.filePath(QStringLiteral("server.pem")),
                   dir_.filePath(QStringLiteral("server.key")), mailDir_, kUser, kPassword});
    QVERIFY(server_.waitForStarted());
    QByteArray line;
    // Waits at most 100 × 200 ms = 20 s, until a full line has arrived.
    for (int i = 0; i < 100 && !line.contains('\n'); ++i) {
        server_.waitForReadyRead(200);
        line += server_.readAll();
    }
    // Example: "READY 40001 40002\n" gives smtpsPort_ = 40001 and starttlsPort_ = 40002. A missing
    // word turns into 0, which the check below rejects.
    const QList<QByteArray> words = line.trimmed().split(' ');
    QCOMPARE(words.value(0), QByteArray("READY"));
    smtpsPort_ = words.value(1).toInt();
    starttlsPort_ = words.value(2).toInt();
    QVERIFY(smtpsPort_ > 0 && starttlsPort_ > 0);
}

void TstEposta::cleanupTestCase()
{
    if (server_.state() != QProcess::NotRunning) {
        // Closes the server's stdin first, allows it 10 s to finish, and kills it only if it is
        // still running after that.
        server_.closeWriteChannel();
        if (!server_.waitForFinished(10000))
            server_.kill();
        server_.waitForFinished();
    }
}

void TstEposta::init()
{
    // Runs before every test function, so the msg-*.json count in received() starts at zero each
    // time.
    for (const QString& f : QDir(mailDir_).entryList(QDir::Files))
        QFile::remove(QDir(mailDir_).filePath(f));
}

Run TstEposta::send(const QStringList& arguments, const QString& password, const QString& caFile)
{
    // eposta reads the certificate setting from the user's configuration.
    const QString config = dir_.filePath(QStringLiteral("config"));
    // The config folder is rebuilt on every call, so a certificate set by an earlier call never
    // carries over. With an empty caFile no settings file exists at all.
    QDir(config).removeRecursively();
    QDir().mkpath(config);
    if (!caFile.isEmpty()) {
        QSettings s(config + QStringLiteral("/Ombrela/Tavrolin.conf"), QSettings::IniFormat);
        s.setValue(QStringLiteral("EpostaSertifika"), caFile);
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // XDG_CONFIG_HOME and HOME both point into the temporary folder, so the child reads and writes
    // no real user settings.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("HOME"), dir_.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Only our certificate counts: the system's store must not vouch for it.
    env.remove(QStringLiteral("SSL_CERT_FILE"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ICRA_EPOSTA_PROGRAM), arguments);
    if (!p.waitForStarted())
        return {};
    // The password goes to stdin with a trailing newline. Closing the channel afterwards gives the
    // child end-of-file instead of leaving it waiting.
    p.write(password.toUtf8() + '\n');
    p.closeWriteChannel();
    // After 60 s the child is killed and the default Run (exitCode -1) is returned.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    // A crash is reported as -1 even when exitCode holds some value. stderr is kept for the
    // failure message of the calling test.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardError())};
}

// Returns one JSON object per msg-*.json file, in file-name order. A file that fails to open is
// skipped. Text that is not a JSON object gives an empty object.
QList<QJsonObject> TstEposta::received()
{
    QList<QJsonObject> out;
    const QDir d(mailDir_);
    QStringList names = d.entryList({QStringLiteral("msg-*.json")}, QDir::Files, QDir::Name);
    for (const QString& n : names) {
        QFile f(d.filePath(n));
        if (f.open(QIODevice::ReadOnly))
            out << QJsonDocument::fromJson(f.readAll()).object();
    }
    return out;
}

void TstEposta::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("implicitTls");
    QTest::addColumn<QString>("host");
    const QString m = kMark;
    const QString ok = QStringLiteral("a@b.com");
    QTest::newRow("465 is smtps") << QStringList{m, QStringLiteral("smtp.x.com"), QStringLiteral("465"), ok, ok}
                                  << QString() << true << QStringLiteral("smtp.x.com");
    QTest::newRow("587 is starttls") << QStringList{m, QStringLiteral("smtp.x.com"), QStringLiteral("587"), ok, ok}
                                     << QString() << false << QStringLiteral("smtp.x.com");
    QTest::newRow("scheme chooses") << QStringList{m, QStringLiteral("smtps://mail.buro"), QStringLiteral("2465"), ok, ok}
                                    << QString() << true << QStringLiteral("mail.buro");
    QTest::newRow("port not a number") << QStringList{m, QStringLiteral("h"), QStringLiteral("46x"), ok, ok}
                                       << QStringLiteral("Geçersiz port") << false << QStringLiteral("h");
    // " , " splits into blank addresses only, so no recipient is left.
    QTest::newRow("no recipient") << QStringList{m, QStringLiteral("h"), QStringLiteral("465"), ok, QStringLiteral(" , ")}
                                  << QStringLiteral("Alıcı adresi yok") << true << QStringLiteral("h");
    // A CR LF inside the recipient must be rejected rather than passed on as a second SMTP
    // command.
    QTest::newRow("header injection") << QStringList{m, QStringLiteral("h"), QStringLiteral("465"), ok,
                                                     QStringLiteral("x@y.com>\r\nRCPT TO:<z@w.com")}
                                      << QStringLiteral("Geçersiz alıcı adresi") << true << QStringLiteral("h");
    // This row has no recipient argument. The sender "buro" is checked and refused first.
    QTest::newRow("bad sender") << QStringList{m, QStringLiteral("h"), QStringLiteral("465"), QStringLiteral("buro")}
                                << QStringLiteral("Geçersiz gönderen adresi") << true << QStringLiteral("h");
}

void TstEposta::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(bool, implicitTls);
    QFETCH(QString, host);
    // startsWith lets the program add detail after the fixed text. The mode and host are checked
    // even on error rows, so parsing still fills them in.
    QString problem;
    const MailCommand c = parseCommand(arguments, &problem);
    if (error.isEmpty())
        QCOMPARE(problem, QString());
    else
        QVERIFY2(problem.startsWith(error), qPrintable(problem));
    QCOMPARE(c.implicitTls, implicitTls);
    QCOMPARE(c.host, host);
}

void TstEposta::longTurkishSubjectIsFolded()
{
    // Eight repeats of a 16-character Turkish phrase are far too long for one encoded-word, so the
    // encoder has to split the text across lines.
    const QString subject = QString(QStringLiteral("İçişleri ğüşıöç ")).repeated(8);
    const QByteArray encoded = encodeHeaderText(subject);
    for (const QByteArray& line : encoded.split('\n')) {
        const QByteArray word = line.trimmed();
        // Each folded line must be a complete UTF-8 base64 encoded-word of at most 75 characters,
        // the RFC 2047 limit.
        QVERIFY2(word.size() <= 75, word.constData());
        QVERIFY(word.startsWith("=?UTF-8?B?") && word.endsWith("?="));
    }
    // At least two newlines means at least three encoded-words.
    QVERIFY(encoded.count('\n') >= 2);
    // Plain ASCII is left unencoded, and the CR LF becomes one space, which keeps the text on a
    // single header line.
    QCOMPARE(encodeHeaderText(QStringLiteral("Plain\r\nsubject")), QByteArray("Plain subject"));
}

void TstEposta::turkishMessageWithAttachment_data()
{
    // The same message is sent once over SMTPS and once over STARTTLS.
    QTest::addColumn<bool>("smtps");
    QTest::newRow("smtps") << true;
    QTest::newRow("starttls") << false;
}

void TstEposta::turkishMessageWithAttachment()
{
    QFETCH(bool, smtps);
    const QString subject = QStringLiteral("Tahsilat bildirimi: ŞİĞÜÖÇ şığüöç — İcra 2024/15");
    const QString text = QStringLiteral("İcra dosya : 2024/15 Tarih : 31.01.2024 Tutar : 1.234,50 TL Açıklama : kira ödemesi ğüşiöç");
    // The file name contains a space and "ö", so the received filename also checks how non-ASCII
    // parameter values are encoded.
    const QString attachment = dir_.filePath(QStringLiteral("Hesap özeti.pdf"));
    QByteArray content;
    // i*7 % 256 runs through every byte value, since 7 and 256 share no factor. For example i=37
    // gives 259 % 256 = 3. The attachment is therefore binary, and only an exact transfer keeps
    // its SHA-256.
    for (int i = 0; i < 5000; ++i)
        content += char(i * 7 % 256);
    {
        QFile f(attachment);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const int port = smtps ? smtpsPort_ : starttlsPort_;
    // The scheme prefix selects the mode here, because the server's ports are arbitrary numbers,
    // not 465 or 587.
    const QString host = (smtps ? QStringLiteral("smtps://") : QStringLiteral("smtp://")) + QStringLiteral("127.0.0.1");
    const Run r = send({kMark, host, QString::number(port), kUser, QStringLiteral("muvekkil@example.com"), subject,
                        text, attachment},
                       kPassword, dir_.filePath(QStringLiteral("server.pem")));
    QVERIFY2(r.exitCode == 0, qPrintable(r.error));

    const QList<QJsonObject> mails = received();
    QCOMPARE(mails.size(), 1);
    const QJsonObject m = mails.first();
    // The tls, authenticated, mail_from, defects and parsed-part fields all come from the server's
    // JSON record and its MIME parse.
    QVERIFY(m.value(QStringLiteral("tls")).toBool());
    QVERIFY(m.value(QStringLiteral("authenticated")).toBool());
    QCOMPARE(m.value(QStringLiteral("mail_from")).toString(), kUser);
    QVERIFY(m.value(QStringLiteral("is_multipart")).toBool());
    QCOMPARE(m.value(QStringLiteral("defects")).toArray().size(), 0);
    QCOMPARE(m.value(QStringLiteral("subject")).toString(), subject);
    QCOMPARE(m.value(QStringLiteral("text")).toString().trimmed(), text);
    const QJsonArray att = m.value(QStringLiteral("attachments")).toArray();
    QCOMPARE(att.size(), 1);
    QCOMPARE(att.at(0).toObject().value(QStringLiteral("filename")).toString(), QStringLiteral("Hesap özeti.pdf"));
    QCOMPARE(att.at(0).toObject().value(QStringLiteral("sha256")).toString(),
             QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex()));
}

void TstEposta::twoRecipientsGiveTwoRcpt()
{
    // The recipient string holds two addresses separated by a comma and a space. Each one must get
    // its own RCPT TO, in the given order.
    const Run r = send({kMark, QStringLiteral("127.0.0.1"), QString::number(starttlsPort_), kUser,
                        QStringLiteral("bir@example.com, iki@example.com"), QStringLiteral("Konu"), QStringLiteral("Metin")},
                       kPassword, dir_.filePath(QStringLiteral("server.pem")));
    QVERIFY2(r.exitCode == 0, qPrintable(r.error));
    const QList<QJsonObject> mails = received();
    QCOMPARE(mails.size(), 1);
    const QJsonArray rcpt = mails.first().value(QStringLiteral("rcpt_commands")).toArray();
    QCOMPARE(rcpt.size(), 2);
    QCOMPARE(rcpt.at(0).toString(), QStringLiteral("bir@example.com"));
    QCOMPARE(rcpt.at(1).toString(), QStringLiteral("iki@example.com"));
    // With no attachment argument, the message must be single-part.
    QVERIFY(!mails.first().value(QStringLiteral("is_multipart")).toBool());
}

void TstEposta::missingAttachmentIsIgnored()
{
    // The last argument names a file that does not exist. The send must still succeed, with zero
    // attachments.
    const Run r = send({kMark, QStringLiteral("smtps://127.0.0.1"), QString::number(smtpsPort_), kUser,
                        QStringLiteral("a@example.com"), QStringLiteral("Konu"), QStringLiteral("Metin"),
                        dir_.filePath(QStringLiteral("yok.pdf"))},
                       kPassword, dir_.filePath(QStringLiteral("server.pem")));
    QVERIFY2(r.exitCode == 0, qPrintable(r.error));
    const QList<QJsonObject> mails = received();
    QCOMPARE(mails.size(), 1);
    QCOMPARE(mails.first().value(QStringLiteral("attachments")).toArray().size(), 0);
}

void TstEposta::wrongPasswordFails()
{
    const Run r = send({kMark, QStringLiteral("smtps://127.0.0.1"), QString::number(smtpsPort_), kUser,
                        QStringLiteral("a@example.com"), QStringLiteral("Konu"), QStringLiteral("Metin")},
                       QStringLiteral("yanlis"), dir_.filePath(QStringLiteral("server.pem")));
    // Requiring > 0 separates a reported failure from a crash or timeout (-1) and from success
    // (0).
    QVERIFY(r.exitCode > 0);
    QVERIFY2(r.error.contains(QStringLiteral("E-posta gönderilemedi")), qPrintable(r.error));
    QCOMPARE(received().size(), 0);
}

void TstEposta::untrustedCertificateIsRefused_data()
{
    QTest::addColumn<QString>("caFile");
    QTest::addColumn<bool>("smtps");
    // The empty caFile row writes no setting, and SSL_CERT_FILE is removed in send(), so nothing
    // vouches for the self-signed server certificate. The other.pem row trusts an authority that
    // did not sign it.
    QTest::newRow("system store, smtps") << QString() << true;
    QTest::newRow("other authority, starttls") << QStringLiteral("other.pem") << false;
}

void TstEposta::untrustedCertificateIsRefused()
{
    QFETCH(QString, caFile);
    QFETCH(bool, smtps);
    const int port = smtps ? smtpsPort_ : starttlsPort_;
    const QString host = (smtps ? QStringLiteral("smtps://") : QStringLiteral("smtp://")) + QStringLiteral("127.0.0.1");
    const Run r = send({kMark, host, QString::number(port), kUser, QStringLiteral("a@example.com"),
                        QStringLiteral("Konu"), QStringLiteral("Metin")},
                       kPassword, caFile.isEmpty() ? QString() : dir_.filePath(caFile));
    QVERIFY(r.exitCode > 0);
    // Some diagnostic text is required, but not its wording.
    QVERIFY(!r.error.trimmed().isEmpty());
    QCOMPARE(received().size(), 0);
}

void TstEposta::gateSendsNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Index 1 of rest (index 2 of a full argument list) is a placeholder port "0".
    const QStringList rest{QStringLiteral("smtps://127.0.0.1"), QStringLiteral("0"), kUser, QStringLiteral("a@example.com"),
                           QStringLiteral("Konu"), QStringLiteral("Metin")};
    QTest::newRow("no arguments") << QStringList();
    QTest::newRow("letter case") << (QStringList{QStringLiteral("quilbexmail")} + rest);
    QTest::newRow("other word") << (QStringList{QStringLiteral("Mail")} + rest);
}

void TstEposta::gateSendsNothing()
{
    QFETCH(QStringList, arguments);
    // The placeholder is swapped for the live SMTPS port. If the gate let the call through, a real
    // message would reach the server and the count below would catch it. The "no arguments" row
    // has no port to replace.
    if (arguments.size() > 2)
        arguments[2] = QString::number(smtpsPort_);
    const Run r = send(arguments, kPassword, dir_.filePath(QStringLiteral("server.pem")));
    // Exit code 2 is the gate's refusal. passesGate is also asked about the same list directly.
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(received().size(), 0);
    QVERIFY(!passesGate(arguments));
}

QTEST_GUILESS_MAIN(TstEposta)
#include "tst_eposta.moc"
