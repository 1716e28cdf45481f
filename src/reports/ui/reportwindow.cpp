/*
 * Runs a report's life in the window: start() calls beforeStart, then the criteria screen when
 * used, then rebuild(). rebuild() calls the builder between beforeBuild and afterBuild and shows
 * the returned document. Database errors become messages and never leave these methods.
 */
#include "reports/ui/reportwindow.h"

#include "calc/storedamount.h"
#include "reports/ui/filechooser.h"
#include "schema/database.h"
#include "shell/messages.h"

#include <QAction>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

namespace icra::reports {

// The chooser starts as chooseFiles, so the real criteria screen runs unless setChooser replaces
// it.
ReportWindow::ReportWindow(db::Database& db, const QString& caption, QWidget* parent)
    : documents::DocumentWindow(caption, parent), db_(db), chooser_(&chooseFiles)
{
    QAction* filter = toolBar()->addAction(QStringLiteral("Kayıt Süz"));
    filter->setObjectName(QStringLiteral("filter"));
    connect(filter, &QAction::triggered, this, &ReportWindow::filterAgain);
}

void ReportWindow::setReadOnly(bool on)
{
    readOnly_ = on;
    editor()->setReadOnly(on);
}

void ReportWindow::offerWordProcessor(UrlOpener opener)
{
    opener_ = std::move(opener);
    QAction* word = toolBar()->addAction(QStringLiteral("Word'e Gönder"));
    word->setObjectName(QStringLiteral("word"));
    connect(word, &QAction::triggered, this, &ReportWindow::sendToWord);
}

bool ReportWindow::start()
{
    beforeStart();
    if (usesCriteria_) {
        try {
            // A database error counts as a cancel, so run() never opens the window.
            if (!chooser_(this, db_))
                return false;
        } catch (const db::DbError& e) {
            shell::messages().error(e.text());
            return false;
        }
    }
    rebuild();
    return true;
}

void ReportWindow::rebuild()
{
    // Without a builder nothing runs, not even the hooks.
    if (!builder_)
        return;
    beforeBuild();
    try {
        std::unique_ptr<QTextDocument> doc = builder_();
        // A null document keeps the one already shown.
        if (doc)
            setDocument(std::move(doc));
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    // Re-applied after every build, failed ones too, so the flag covers whatever document is
    // shown.
    editor()->setReadOnly(readOnly_);
    afterBuild();
}

void ReportWindow::filterAgain()
{
    try {
        // Cancelling leaves the current document as it is.
        if (!chooser_(this, db_))
            return;
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return;
    }
    rebuild();
}

void ReportWindow::sendToWord()
{
    if (!document())
        return;
    QString message;
    if (!sendToWordProcessor(*document(), windowTitle(), &message, opener_))
        shell::messages().error(message, windowTitle());
}

int ReportWindow::run()
{
    if (!start())
        return 0;
    return documents::DocumentWindow::run();
}

}  // namespace icra::reports
