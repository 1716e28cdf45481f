// SunucuTanimla: makes this workstation the server or a client of the
// office database by writing the configuration the main program reads.
// "--tek-istasyon" sets up a single-workstation server on the embedded
// database without asking anything (used by the start script). "--kur"
// runs the window's set-up from the command line, for offices that script
// their workstations:
//   SunucuTanimla --kur --rol sunucu|istemci --motor sqlite|postgresql
//                 --sunucu-adi AD [--veri KLASÖR] [--kullanici HESAP] [--port PORT]
// The PostgreSQL password is the first line of standard input.

#include "shell/messages.h"
#include "shell/qttranslations.h"
#include "shell/settings.h"
#include "shell/ui/guardedapplication.h"
#include "shell/startup.h"
#include "tools/sunucutanimla/serversetup.h"
#include "tools/sunucutanimla/ui/tfrmsunucutanimla.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Messages of this program as plain message boxes.
class BoxMessages final : public icra::shell::Messages {
public:
    // Each box uses the active window as its parent and falls back to the tool's caption when no
    // title is given.
    void inform(const QString& text, const QString& title) override
    {
        QMessageBox::information(QApplication::activeWindow(), title.isEmpty() ? caption() : title, text);
    }
    void warn(const QString& text, const QString& title) override
    {
        QMessageBox::warning(QApplication::activeWindow(), title.isEmpty() ? caption() : title, text);
    }
    void error(const QString& text, const QString& title) override
    {
        QMessageBox::critical(QApplication::activeWindow(), title.isEmpty() ? caption() : title, text);
    }
    bool ask(const QString& question) override
    {
        // The box starts with no buttons so that the two labelled buttons can be added with their
        // roles.
        QMessageBox box(QMessageBox::Question, caption(), question, QMessageBox::NoButton, QApplication::activeWindow());
        QPushButton* yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
        box.exec();
        // Any outcome other than a click on the yes button, including closing the box, counts as
        // no.
        return box.clickedButton() == static_cast<QAbstractButton*>(yes);
    }

private:
    static QString caption() { return QStringLiteral("Sunucu tanımla"); }
};

// Console path for the start script. It needs no widgets, so a QCoreApplication is enough. The
// organization and application names are the same as on the other two paths, so each path uses the
// same Settings.
int singleWorkstation(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Ombrela"));
    QCoreApplication::setApplicationName(QStringLiteral("Tavrolin"));
    const QStringList args = QCoreApplication::arguments().mid(1);
    icra::shell::Settings settings;
    // An existing configuration is kept unless "--yeniden" is also given. Either way the exit code
    // is 0.
    if (settings.exists() && !args.contains(QStringLiteral("--yeniden"))) {
        std::printf("Bu bilgisayar zaten tanımlı: %s\n", qPrintable(icra::shell::Settings::location()));
        return 0;
    }
    const QString folder = icra::shell::configureSingleWorkstation(settings);
    std::printf("Bu bilgisayar tek istasyonlu sunucu olarak tanımlandı. Veri klasörü: %s\n", qPrintable(folder));
    return 0;
}

QString optionValue(const QStringList& args, const QString& name)
{
    // Returns the argument that follows "--name". With args {"--rol", "sunucu"} and name "rol" it
    // gives "sunucu"; when the option is missing or is the last argument it gives "".
    const qsizetype i = args.indexOf(QStringLiteral("--") + name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
}

int scriptedSetup(int argc, char* argv[])
{
    using namespace icra::sunucutanimla;
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Ombrela"));
    QCoreApplication::setApplicationName(QStringLiteral("Tavrolin"));
    const QStringList args = QCoreApplication::arguments().mid(1);
    const QString role = optionValue(args, QStringLiteral("rol"));
    const QString engine = optionValue(args, QStringLiteral("motor"));
    // A missing or unknown role or engine prints the usage and exits with 2, which keeps it apart
    // from 1 for a set-up that ran and failed.
    if ((role != QLatin1String("sunucu") && role != QLatin1String("istemci"))
        || (engine != QLatin1String("sqlite") && engine != QLatin1String("postgresql"))) {
        std::fprintf(stderr, "Kullanım: SunucuTanimla --kur --rol sunucu|istemci --motor sqlite|postgresql "
                             "--sunucu-adi AD [--veri KLASÖR] [--kullanici HESAP] [--port PORT]\n");
        return 2;
    }
    SetupChoice c;
    c.engine = engine == QLatin1String("postgresql") ? Engine::Postgres : Engine::Embedded;
    c.serverMachine = role == QLatin1String("sunucu");
    c.serverName = optionValue(args, QStringLiteral("sunucu-adi"));
    c.dataFolder = optionValue(args, QStringLiteral("veri"));
    c.user = optionValue(args, QStringLiteral("kullanici"));
    const QString port = optionValue(args, QStringLiteral("port"));
    // Without --port, the default port of SetupChoice is kept.
    if (!port.isEmpty())
        c.port = port.toInt();
    if (c.engine == Engine::Postgres) {
        std::string line;
        // Only the first line of standard input is read, and only for PostgreSQL. A trailing '\r'
        // from a CRLF line ending is dropped so it does not become part of the password. Empty
        // input leaves the password empty.
        if (std::getline(std::cin, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            c.password = QString::fromStdString(line);
        }
    }
    SetupReport report;
    // Log lines go to stdout as they are, status lines go to stdout with "> " in front, and what
    // the window would show as a message box goes to stderr. All three use the local 8-bit
    // encoding.
    report.log = [](const QString& l) { std::printf("%s\n", l.toLocal8Bit().constData()); };
    report.status = [](const QString& l) { std::printf("> %s\n", l.toLocal8Bit().constData()); };
    report.message = [](const QString& l) { std::fprintf(stderr, "%s\n", l.toLocal8Bit().constData()); };
    icra::shell::Settings settings;
    // Exit code 0 means the configuration was written; 1 means it was not.
    return runSetup(c, settings, report) ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    // The arguments are scanned in order, and whichever of the two switches comes first decides
    // the mode. With neither, the window opens.
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--tek-istasyon")
            return singleWorkstation(argc, argv);
        if (QByteArray(argv[i]) == "--kur")
            return scriptedSetup(argc, argv);
    }

    // the last guard: no exception of an event handler ends the program
    icra::shell::GuardedApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ombrela"));
    QApplication::setApplicationName(QStringLiteral("Tavrolin"));
    icra::shell::installQtTranslations();
    // The message sink is registered before the window exists. The inner block destroys the window
    // and its Settings before the sink is unregistered and before messages goes out of scope, so
    // no message reaches a destroyed object.
    BoxMessages messages;
    icra::shell::setMessages(&messages);
    int result = 0;
    {
        icra::shell::Settings settings;
        icra::sunucutanimla::ui::TFrmSunucuTanimla window(settings);
        window.show();
        result = QApplication::exec();
    }
    icra::shell::setMessages(nullptr);
    return result;
}
