/*
 * Edits a file's notes. The constructor reads the stored text and its version, and loadNotesInto
 * chooses how to show it. saveDocument writes the HTML with the version it holds and keeps the new
 * version it gets back. done handles every way of closing (accept, reject, Esc) and asks about an
 * unsaved change. One printer object, shared by print and print setup, keeps its page choices for
 * as long as the process runs.
 */
#include "activity/ui/tfrmnotlary.h"

#include "activity/fileactivity.h"
#include "documents/rtfreader.h"
#include "shell/messages.h"
#include "shell/session.h"

#include <QAction>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace icra::activity::ui {

void loadNotesInto(QTextEdit* editor, const QString& stored)
{
    // Text starting with "{\rtf" is handed to the RTF reader as Latin-1 bytes. If the reader
    // fails, the text falls through to the checks below.
    if (stored.startsWith(QLatin1String("{\\rtf"))) {
        QTextDocument doc;
        if (documents::readRtf(stored.toLatin1(), doc)) {
            editor->setHtml(doc.toHtml());
            return;
        }
    }
    // HTML from the editor is detected as rich text. Anything else is set as plain text, so
    // characters such as '<' are not parsed as markup.
    if (Qt::mightBeRichText(stored))
        editor->setHtml(stored);
    else
        editor->setPlainText(stored);
}

namespace {

QPrinter& notesPrinter()
{
    // The printer is created on first use and kept afterwards. Choices made in "Yazıcı Ayarları"
    // therefore apply to later prints, in this window and in other "Notlar" windows.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

}  // namespace

Tfrmnotlary::Tfrmnotlary(shell::Session& session, qint64 icraSira, QWidget* parent)
    : QDialog(parent), session_(session), file_(icraSira)
{
    setWindowTitle(QStringLiteral("Notlar"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    save_ = bar->addAction(QStringLiteral("Kaydet"), this, [this] { saveDocument(); });
    bar->addAction(QStringLiteral("Yazdır"), this, &Tfrmnotlary::print);
    bar->addAction(QStringLiteral("Yazıcı Ayarları"), this, &Tfrmnotlary::printSetup);
    layout->addWidget(bar);
    editor_ = new QTextEdit(this);
    editor_->setAcceptRichText(true);
    editor_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor_, &QTextEdit::customContextMenuRequested, this, &Tfrmnotlary::showMenu);
    layout->addWidget(editor_, 1);
    resize(640, 480);

    try {
        loadNotesInto(editor_, openNotes(session.db(), icraSira));
        // The version read here goes into the first saveNotes call, which compares it with the
        // stored version.
        version_ = notesVersion(session.db(), icraSira);
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    // The modified flag is cleared after loading, so only the user's own edits count as a change
    // when done() runs.
    editor_->document()->setModified(false);
}

bool Tfrmnotlary::saveDocument()
{
    try {
        // An empty document is stored as an empty string instead of the editor's empty HTML. The
        // version returned here is used for the next save.
        version_ = saveNotes(session_.db(), file_, editor_->document()->isEmpty() ? QString() : editor_->toHtml(),
                             version_);
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return false;
    }
    editor_->document()->setModified(false);
    return true;
}

void Tfrmnotlary::showMenu(const QPoint& at)
{
    QMenu menu(this);
    // "Geri Al" is disabled when there is nothing to undo.
    menu.addAction(QStringLiteral("Geri Al"), editor_, &QTextEdit::undo)->setEnabled(editor_->document()->isUndoAvailable());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Kes"), editor_, &QTextEdit::cut);
    menu.addAction(QStringLiteral("Kopyala"), editor_, &QTextEdit::copy);
    menu.addAction(QStringLiteral("Yapıştır"), editor_, &QTextEdit::paste);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Tümünü Seç"), editor_, &QTextEdit::selectAll);
    menu.exec(editor_->mapToGlobal(at));
}

void Tfrmnotlary::print()
{
    QPrintDialog dialog(&notesPrinter(), this);
    if (dialog.exec() == QDialog::Accepted)
        editor_->print(&notesPrinter());
}

void Tfrmnotlary::printSetup()
{
    QPageSetupDialog dialog(&notesPrinter(), this);
    dialog.exec();
}

void Tfrmnotlary::done(int result)
{
    // If saving fails, the method returns and the window stays open. If the user declines to save,
    // the changes are dropped and the window closes.
    if (editor_->document()->isModified()) {
        if (shell::messages().ask(kAskSaveChanges)) {
            if (!saveDocument())
                return;
        }
    }
    QDialog::done(result);
}

}  // namespace icra::activity::ui
