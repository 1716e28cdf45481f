// eposta: the suite's mail sender. The main program starts it to announce a
// collection; it sends one message and ends. The command line is read by
// mailcommand.h; the password arrives on standard input. It exits with 0
// when the server took the message, otherwise with a non-zero code and the
// reason on standard error; it never waits for a person.

#include "tools/eposta/mailcommand.h"
#include "tools/eposta/mimemessage.h"
#include "tools/eposta/smtpsender.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

using namespace icra::eposta;

namespace {

enum Exit { Sent = 0, NotSent = 1, Refused = 2 };

QStringList commandArguments(int argc, char* argv[])
{
    QStringList out;
    for (int i = 1; i < argc; ++i)
        out << QString::fromLocal8Bit(argv[i]);
    return out;
}

QString readPassword()
{
    std::string line;
    if (!std::getline(std::cin, line))
        return {};
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

void fail(const QString& reason)
{
    std::fprintf(stderr, "%s\n", reason.toLocal8Bit().constData());
}

// Without a display (a server without a desktop session) the window is
// drawn nowhere instead of ending the program.
void chooseDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
}

// Standard error carries the reason of a failure and nothing else: the
// main program writes it into its activity log.
void quietQt(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char* argv[])
{
    const QStringList arguments = commandArguments(argc, argv);
    if (!passesGate(arguments)) {
        fail(QStringLiteral("eposta yalnızca İcra programı tarafından çalıştırılır."));
        return Refused;
    }

    QString problem;
    const MailCommand command = parseCommand(arguments, &problem);
    if (!problem.isEmpty()) {
        fail(problem);
        return NotSent;
    }
    const QString password = readPassword();

    MimeParts parts;
    parts.from = command.account;
    parts.to = command.recipients;
    parts.subject = command.subject;
    parts.text = command.text;
    if (!command.attachment.isEmpty()) {
        QFile f(command.attachment);
        if (!f.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("Ek dosyası okunamadı: %1").arg(command.attachment));
            return NotSent;
        }
        parts.attachment = f.readAll();
        parts.attachmentName = QFileInfo(command.attachment).fileName();
    }

    chooseDisplay();
    qInstallMessageHandler(quietQt);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ombrela"));
    QApplication::setApplicationName(QStringLiteral("Tavrolin"));

    SmtpJob job;
    job.host = command.host;
    job.port = command.port;
    job.implicitTls = command.implicitTls;
    job.login = command.account;
    job.password = password;
    job.from = command.account;
    job.recipients = command.recipients;
    job.message = buildMessage(parts);
    // An office with its own mail server names the certificate of its own
    // authority here; otherwise the system's store is used.
    job.caFile = QSettings(QStringLiteral("Ombrela"), QStringLiteral("Tavrolin"))
                     .value(QStringLiteral("EpostaSertifika"))
                     .toString()
                     .trimmed();

    // The one window, without a taskbar button, while the message goes out.
    QWidget window(nullptr, Qt::Tool);
    window.setWindowTitle(QStringLiteral("E-posta gönder"));
    window.resize(530, 248);
    window.show();

    QString result;
    std::thread sender([&job, &result] {
        result = sendMail(job);
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    QApplication::exec();
    sender.join();
    window.close();

    if (!result.isEmpty()) {
        fail(result);
        return NotSent;
    }
    return Sent;
}
