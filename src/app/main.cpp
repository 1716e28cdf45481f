// Entry of the main program: start-up in the fixed order (configuration,
// database, run-time values, the question window, the theme, the login),
// then the main window until it closes.

#include "schema/outputfile.h"
#include "shell/commandfailure.h"
#include "shell/messages.h"
#include "shell/qttranslations.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "shell/ui/guardedapplication.h"
#include "shell/ui/screenmessages.h"
#include "shell/ui/tfrmicra.h"
#include "shell/ui/tfrmsifre.h"
#include "shell/ui/tfrmyoneticisifre.h"
#include "shell/ui/themes.h"

#if defined(ICRA_HAS_CALC)
#include "calc/tfrmhesapla.h"
#endif
#if defined(ICRA_HAS_FILES_UI)
#include "files/ui/claimframeslot.h"
#include "files/ui/fileviews.h"
#include "files/ui/partycommands.h"
#endif
#if defined(ICRA_HAS_CLAIMS_UI)
#include "claims/ui/claimframes.h"
#include "claims/ui/tformalacakbilgileri.h"
#include "claims/ui/maintenancecommands.h"
#endif
#if defined(ICRA_HAS_ACTIVITY_UI)
#include "activity/ui/accountcommands.h"
#include "activity/ui/activitycommands.h"
#include "activity/ui/fileactivitycommands.h"
#include "activity/ui/tformtahsiln.h"
#endif
#if defined(ICRA_HAS_ETAKIP_UI)
#include "etakip/ui/tfrmetakip.h"
#endif
#if defined(ICRA_HAS_GUNCELLE_DOWNLOAD)
#include "tools/guncelle/download/updatecommands.h"
#endif
#if defined(ICRA_HAS_REPORTS_UI)
#include "reports/ui/filechooser.h"
#include "reports/ui/printedreportcommands.h"
#include "reports/ui/reportcommands.h"
#endif
#if defined(ICRA_HAS_DOCUMENTS_UI)
#include "documents/ui/documentcommands.h"
#include "documents/ui/petitioncommands.h"
#include "documents/ui/requestcommands.h"
#include "documents/ui/tfrmtahsilatmakbuzu.h"
#endif
#if defined(ICRA_HAS_CALC_UI)
#include "calc/ui/calcwindows.h"
#include "calc/ui/tfrmhesapnakli.h"
#endif

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

using namespace icra;

int main(int argc, char* argv[])
{
    // the last guard: no exception of an event handler ends the program
    shell::GuardedApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ombrela"));
    QApplication::setApplicationName(QStringLiteral("Tavrolin"));
    // Amounts everywhere: "." between thousands, "," before decimals.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Qt's own dialogs (save, print, page set-up) in Turkish as well.
    shell::installQtTranslations();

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
    shell::setFailureSession(&session);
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
    // The first start of an office: the manager's own password, and where
    // the manager panel is (not asked when only a picture is taken).
    if (!args.isSet(screenshot) && shell::TFrmYoneticiSifre::wanted(session)) {
        shell::TFrmYoneticiSifre first(session);
        first.exec();
    }

    int result = 0;
    {
        shell::Tfrmicra window(session);
#if defined(ICRA_HAS_FILES_UI)
        files::ui::installFileViews(window, session);
        files::ui::installPartyCommands(window, session);
#endif
#if defined(ICRA_HAS_CLAIMS_UI)
#if defined(ICRA_HAS_FILES_UI)
        files::ui::setClaimFrameFactory([](const files::ui::ClaimFrameContext& c, QWidget* parent) {
            return claims::ui::createClaimFrame(c.proceedingType, *c.session, c.icraSira, parent);
        });
        files::ui::setClaimFrameLeaver([](QWidget* frame) { return claims::ui::leaveClaimFrame(frame); });
#endif
        window.setCommand(shell::Cmd::AlacakBilgileri, [&window, &session] {
            claims::ui::TFormAlacakBilgileri w(session, window.currentFile(), &window);
            w.exec();
        });
        claims::ui::installMaintenanceCommands(window, session);
#endif
#if defined(ICRA_HAS_ACTIVITY_UI)
        activity::ui::installActivityCommands(window);
        activity::ui::installAccountCommands(window);
        activity::ui::installFileActivityCommands(window);
#endif
#if defined(ICRA_HAS_ETAKIP_UI)
        etakip::ui::installEtakipCommand(window, session);
#endif
#if defined(ICRA_HAS_CALC_UI)
        calc::ui::TFrmHesapNakli* accountTable = calc::ui::installCalcWindows(window, session);
        window.setCommand(shell::Cmd::DosyaHesabi,
                          [&window, accountTable] { accountTable->showFor(window.currentFile()); });
#endif
#if defined(ICRA_HAS_DOCUMENTS_UI)
        documents::ui::installRequestCommands(window, session);
        documents::installPetitionCommands(window, session);
#endif
#if defined(ICRA_HAS_REPORTS_UI)
        reports::ui::installReportCommands(window, session);
#endif
#if defined(ICRA_HAS_GUNCELLE_DOWNLOAD)
        guncelle::ui::installUpdateCommands(window);
#endif
#if defined(ICRA_HAS_REPORTS_UI)
        reports::installPrintedReportCommands(window, session);
#endif
#if defined(ICRA_HAS_DOCUMENTS_UI)
#if defined(ICRA_HAS_REPORTS_UI)
        // The asset declaration list chooses its files with the report criteria screen.
        documents::installDocumentCommands(window, session, [&session](QWidget* parent) {
            return reports::chooseFiles(parent, session.db());
        });
#else
        documents::installDocumentCommands(window, session);
#endif
#if defined(ICRA_HAS_ACTIVITY_UI)
        // "Tahsilat Makbuzu" of the collection screen, for the current file.
        activity::ui::TFormTahsiln::setReceiptOpener(
            [&window, &session](QWidget* parent, const QDate& date, calc::Money amount, const QString& currency) {
                documents::TFrmTahsilatMakbuzu w(session, window.currentFile(), date, amount, currency, parent);
                w.run();
            });
#endif
#endif
        window.showMaximized();

        if (args.isSet(screenshot)) {
            const QString file = args.value(screenshot);
            QTimer::singleShot(800, &window, [&window, file] {
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                QString message;
                const bool ok = window.grab().save(&buffer, "PNG") && io::writeFile(file, png, &message);
                if (!ok)
                    std::fprintf(stderr, "%s\n", qPrintable(message));
                std::fprintf(stdout, "%s\n", ok ? qPrintable(file) : "");
                QApplication::exit(ok ? 0 : 1);
            });
        }
        result = QApplication::exec();
    }
    shell::setFailureSession(nullptr);
    shell::setMessages(nullptr);
    return result;
}
