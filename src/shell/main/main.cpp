// Entry of the main program: start-up in the fixed order (configuration,
// database, run-time values, login), then the main window until it closes.

#include "shell/messages.h"
#include "shell/session.h"
#include "shell/startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

using namespace icra;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ombrela"));
    QApplication::setApplicationName(QStringLiteral("Tavrolin"));
    // Amounts everywhere: "." between thousands, "," before decimals.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));

    QCommandLineParser args;
    args.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("ekran-goruntusu"),
                                        QStringLiteral("Ana pencerenin resmini DOSYA'ya kaydedip çıkar."),
                                        QStringLiteral("DOSYA"));
    args.addOption(screenshot);
    args.process(app);

    shell::Session session;
    try {
        session.setConnection(shell::openConnection(session.settings));
    } catch (const shell::StartupError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Tavrolin"), e.message());
        return 1;
    }
    shell::loadRunTimeValues(session);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tavrolin İcra Takip"));
    window.setCentralWidget(new QLabel(QStringLiteral("İcra takip dosyaları"), &window));
    window.resize(1280, 800);
    window.showMaximized();

    if (args.isSet(screenshot)) {
        const QString file = args.value(screenshot);
        QTimer::singleShot(800, &window, [&window, file] {
            const bool ok = window.grab().save(file);
            std::fprintf(stdout, "%s\n", ok ? qPrintable(file) : "");
            QApplication::exit(ok ? 0 : 1);
        });
    }
    return QApplication::exec();
}
