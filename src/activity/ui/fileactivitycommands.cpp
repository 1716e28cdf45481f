/*
 * Wires the main window's file-activity commands to their dialogs, each opened modally, with only
 * what it may have changed refreshed afterwards. Commands that need a file go through withFile,
 * which does nothing while no file is current. The two screens that can change a claim item take
 * the filing total before they open and recompute the totals against it when they report a save;
 * errors on that path are reported but never keep the screen from opening. The task list gets its
 * add, edit and print handler, and the status bar can get a notice of overdue tasks.
 */
#include "activity/ui/fileactivitycommands.h"

#include "activity/agenda.h"
#include "activity/fileactivity.h"
#include "activity/ui/tformhacizy.h"
#include "activity/ui/tformkira.h"
#include "activity/ui/tformmahkemey.h"
#include "activity/ui/tformmerhun.h"
#include "activity/ui/tformsozlesme.h"
#include "activity/ui/tformtebligy.h"
#include "activity/ui/tfrmdavaizlence.h"
#include "activity/ui/tfrmdavatumizlenceler.h"
#include "activity/ui/tfrmsureler.h"
#include "activity/ui/tfrmihtiyati.h"
#include "activity/ui/tfrmnotlary.h"
#include "calc/interest.h"
#include "calc/money.h"
#include "calc/valuenotices.h"
#include "shell/messages.h"
#include "shell/session.h"
#include "shell/ui/tfrmicra.h"

#include <QDesktopServices>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTextDocument>
#include <QUrl>

namespace icra::activity::ui {

namespace {

// Settings key of the tracking address; an empty or blank value falls back to kTrackingDefault.
const QString kTrackingSetting = QStringLiteral("TebligatTakipAdresi");
const QString kTrackingDefault = QStringLiteral("https://gonderitakip.ptt.gov.tr/");

// The filing total before a screen that may change a claim item; nullopt
// when it cannot be computed (the screen still opens).
std::optional<calc::Money> totalBefore(shell::Session& session, qint64 file)
{
    // Rate table, overflow and database errors all yield nullopt here without a message, and the
    // screen opens anyway.
    try {
        return filingTotal(session, file);
    } catch (const calc::RateTableError&) {
    } catch (const calc::MoneyOverflow&) {
    } catch (const db::DbError&) {
    }
    return std::nullopt;
}

void totalsAfter(shell::Session& session, qint64 file, std::optional<calc::Money> before)
{
    try {
        // A missing before-total is passed as Money::fromRaw(-1). Each error kind gets its own
        // report.
        refreshFilingTotals(session, file, before.value_or(calc::Money::fromRaw(-1)));
    } catch (const calc::RateTableError& e) {
        calc::ReportRateTableStop(e);
    } catch (const calc::MoneyOverflow&) {
        shell::messages().error(calc::MoneyOverflow::text(), calc::MoneyOverflow::title());
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
}

void printTasks(shell::Tfrmicra& window)
{
    std::vector<AgendaItem> items;
    try {
        items = fileAgenda(window.session().db(), window.currentFile());
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        // On a read error, no preview opens.
        return;
    }
    QString html = QStringLiteral("<h3>İzlence ve yapılacak işler</h3><table border=1 cellspacing=0 cellpadding=2>"
                                  "<tr><th>Başlama T.</th><th>Süre (gün)</th><th>Grup Adı</th><th>Yapılacak işlem</th>"
                                  "<th>Yapılanlar</th><th>Durum</th></tr>");
    // Each free-text field is HTML-escaped before it goes into the table, and dates are written as
    // dd.MM.yyyy.
    for (const AgendaItem& i : items)
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td></tr>")
                    .arg(i.start.toString(QStringLiteral("dd.MM.yyyy")), QString::number(i.days),
                         agendaKindText(i.kind).toHtmlEscaped(), i.task.toHtmlEscaped(), i.done.toHtmlEscaped(),
                         progressText(i.progress));
    html += QStringLiteral("</table>");
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, &window);
    // The HTML is captured by value and built into a new document each time the preview asks to
    // paint.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &window, [html](QPrinter* p) {
        QTextDocument doc;
        doc.setHtml(html);
        doc.print(p);
    });
    preview.exec();
}

void addOverdueNotice(shell::Tfrmicra& window)
{
    int count = 0;
    try {
        count = overdueCount(window.session().db(), QDate::currentDate());
    } catch (const db::DbError&) {
        return;  // the notice is a courtesy; the list itself reports errors
    }
    if (count == 0)
        return;
    // The button is parented to the status bar and stretched across it; its text comes from
    // overdueNotice(count).
    auto* notice = new QPushButton(overdueNotice(count), window.statusBar());
    notice->setObjectName(QStringLiteral("overdueNotice"));
    notice->setFlat(true);
    notice->setStyleSheet(QStringLiteral("color: #b00000; text-align: left;"));
    notice->setCursor(Qt::PointingHandCursor);
    window.statusBar()->addWidget(notice, 1);
    // The list opens showing the overdue tasks, and the window reloads its tasks once the list
    // closes.
    QObject::connect(notice, &QPushButton::clicked, &window, [&window] {
        TFrmDavaTumIzlenceler list(window.session(), window.currentFile(), &window);
        list.showOverdue();
        list.exec();
        window.reloadTasks();
    });
}

}  // namespace

QString trackingAddress(const shell::Settings& settings)
{
    const QString v = settings.value(kTrackingSetting).trimmed();
    return v.isEmpty() ? kTrackingDefault : v;
}

void installFileActivityCommands(shell::Tfrmicra& window)
{
    using shell::Cmd;
    shell::Session& s = window.session();
    // withFile turns a handler that takes the session and a file number into a command without
    // arguments, which runs only while currentFile() is non-zero.
    const auto withFile = [&window](auto open) {
        return [&window, open] {
            if (window.currentFile() != 0)
                open(window.session(), window.currentFile());
        };
    };
    window.setCommand(Cmd::HacizBilgileri, withFile([&window](shell::Session& ss, qint64 f) {
                          TFormHacizy w(ss, f, &window);
                          w.exec();
                          // The current file is reloaded only when the dialog wrote a stage.
                          if (w.stageWritten())
                              window.loadCurrentFile();
                      }));
    window.setCommand(Cmd::Tebligler, withFile([&window](shell::Session& ss, qint64 f) {
                          TFormTebligy w(ss, f, &window);
                          w.exec();
                      }));
    window.setCommand(Cmd::IhtiyatiHaciz, withFile([&window](shell::Session& ss, qint64 f) {
                          // The total is taken before the dialog opens and is recomputed against
                          // it only when the dialog reports a save.
                          const auto before = totalBefore(ss, f);
                          Tfrmihtiyati w(ss, f, &window);
                          w.exec();
                          if (w.saved())
                              totalsAfter(ss, f, before);
                      }));
    window.setCommand(Cmd::Notlar, withFile([&window](shell::Session& ss, qint64 f) {
                          Tfrmnotlary w(ss, f, &window);
                          w.exec();
                      }));
    window.setCommand(Cmd::IlamBilgileri, withFile([&window](shell::Session& ss, qint64 f) {
                          TFormMahkemey w(ss, f, &window);
                          w.exec();
                      }));
    window.setCommand(Cmd::KiraBilgileri, withFile([&window](shell::Session& ss, qint64 f) {
                          TFormKira w(ss, f, &window);
                          w.exec();
                      }));
    window.setCommand(Cmd::MerhunBilgileri, withFile([&window](shell::Session& ss, qint64 f) {
                          TFormMerhun w(ss, f, &window);
                          w.exec();
                      }));
    window.setCommand(Cmd::SozlesmeBilgileri, withFile([&window](shell::Session& ss, qint64 f) {
                          const auto before = totalBefore(ss, f);
                          TFormSozlesme w(ss, f, &window);
                          w.exec();
                          if (w.saved())
                              totalsAfter(ss, f, before);
                      }));
    // Opens the configured tracking address with the desktop's default handler; no file is needed.
    window.setCommand(Cmd::TebligatTakibi, [&s] { QDesktopServices::openUrl(QUrl(trackingAddress(s.settings))); });
    window.setCommand(Cmd::Izlenceler, [&window] {
        TFrmDavaTumIzlenceler list(window.session(), window.currentFile(), &window);
        list.exec();
        // The list opens with or without a current file, and tasks reload only when there is one.
        if (window.currentFile() != 0)
            window.reloadTasks();
    });
    window.setCommand(Cmd::Sureler, [&window] {
        TFrmSureler list(window.session(), window.currentFile(), &window);
        list.exec();
    });
    window.setTaskHandler([&window](shell::Tfrmicra::TaskAction action, qint64 sira) {
        switch (action) {
        case shell::Tfrmicra::TaskAction::Add: {
            if (window.currentFile() == 0)
                return;
            // Add passes -1 in place of a task number, and the overview is refreshed only when the
            // editor is accepted.
            TFrmDavaIzlence editor(window.session(), -1, window.currentFile(), &window);
            if (editor.exec() == QDialog::Accepted)
                window.refreshOverview();
            return;
        }
        case shell::Tfrmicra::TaskAction::Edit: {
            // Edit ignores non-positive task numbers, and its result triggers no refresh.
            if (sira <= 0)
                return;
            TFrmDavaIzlence editor(window.session(), sira, window.currentFile(), &window);
            editor.exec();
            return;
        }
        case shell::Tfrmicra::TaskAction::Print:
            printTasks(window);
            return;
        }
    });
    // The overdue notice is added once, when the commands are installed.
    addOverdueNotice(window);
}

}  // namespace icra::activity::ui
