// Entry of the main program: start-up in the fixed order (configuration,
// database, run-time values, the question window, the theme, the login),
// then the main window until it closes.

#include "shell/messages.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "shell/ui/screenmessages.h"
#include "shell/ui/tfrmicra.h"
#include "shell/ui/tfrmsifre.h"
#include "shell/ui/themes.h"

#if defined(ICRA_HAS_CALC)
#include "calc/tfrmhesapla.h"
#endif
#if defined(ICRA_HAS_ACTIVITY_UI)
#include "activity/ui/activitycommands.h"
#endif

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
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

    // Every message and question from here on goes to the screen; the
    // question window Tfrmsor lives as long as the program.
    shell::ScreenMessages screen;
    shell::setMessages(&screen);
    shell::applyTheme(session.themeName);

#if defined(ICRA_HAS_CALC)
    calc::installAccountComputer();
#endif

    // The login, when the office has users besides the manager. No
    // successful login ends the program.
    if (shell::loginRequired(session.db())) {
        shell::Tfrmsifre login(session);
        login.exec();
        if (!login.loggedIn()) {
            shell::setMessages(nullptr);
            return 0;
        }
    }

    int result = 0;
    {
        shell::Tfrmicra window(session);
#if defined(ICRA_HAS_ACTIVITY_UI)
        activity::ui::installActivityCommands(window);
#endif
        window.showMaximized();

        if (args.isSet(screenshot)) {
            const QString file = args.value(screenshot);
            QTimer::singleShot(800, &window, [&window, file] {
                const bool ok = window.grab().save(file);
                std::fprintf(stdout, "%s\n", ok ? qPrintable(file) : "");
                QApplication::exit(ok ? 0 : 1);
            });
        }
        result = QApplication::exec();
    }
    shell::setMessages(nullptr);
    return result;
}
