/*
 * Edits the stored request pages of a file through a RequestStore. Each button calls showPage,
 * which first offers to save edits and then loads that page's stored RTF into a new text document.
 * watchEdits clears modified_ and marks it on any content change, so the save question appears
 * only after typing. save writes the shown page back as RTF; when another workstation changed the
 * row, it offers to reopen and reload. prepare regenerates every page after confirmation and
 * returns to the request page. When open fails in the constructor, the message is shown and no
 * page is loaded.
 */
#include "documents/ui/tfrmtakipy.h"

#include "documents/layoutmarkers.h"
#include "documents/rtfreader.h"
#include "documents/rtfwriter.h"
#include "schema/rowconflict.h"
#include "shell/messages.h"
#include "shell/session.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

namespace icra::documents::ui {

TFrmtakipy::TFrmtakipy(shell::Session& session, qint64 icraSira, calc::TFrmHesapla* hesap, QWidget* parent)
    : DocumentWindow(QStringLiteral("Takip Kartı"), parent),
      // The request is dated the day it is made, whatever date the account runs to.
      store_(std::make_unique<RequestStore>(session, icraSira, QDate::currentDate(), hesap))
{
    // Each button goes in just before the row's last entry, so the buttons keep their creation
    // order and that last widget stays at the end.
    auto button = [this](const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttonRow()->insertWidget(buttonRow()->count() - 1, b);
        return b;
    };
    request_ = button(QStringLiteral("Örnek 1"), [this] { showPage(RequestStore::RequestNumber); });
    // The order button's caption and its page both come from the store's proceeding type, and
    // documentName later derives the order's name from this caption.
    order_ = button(ExampleNumber(store_->type()), [this] { showPage(store_->orderNumber()); });
    second_ = button(QStringLiteral("Örnek 53"), [this] { showPage(RequestStore::SecondOrderNumber); });
    detail_ = button(QStringLiteral("Talep detay"), [this] { showPage(RequestStore::DetailNumber); });
    prepare_ = button(QStringLiteral("Hazırla"), [this] { prepare(); });
    balance_ = button(QStringLiteral("Balans"), [this] { balance(); });
    addEditingBar();  // the texts are finished by hand before printing
    second_->setVisible(HasSecondOrder(store_->type()));
    detail_->setVisible(store_->creditorDetailMode());
    balance_->setVisible(false);

    QAction* saveAction = new QAction(QStringLiteral("Kaydet"), this);
    saveAction->setObjectName(QStringLiteral("kaydet"));
    saveAction->setShortcut(QKeySequence::Save);
    connect(saveAction, &QAction::triggered, this, [this] { save(); });
    QAction* pageAction = new QAction(QStringLiteral("Sayfa"), this);
    pageAction->setObjectName(QStringLiteral("sayfa"));
    connect(pageAction, &QAction::triggered, this, [this] { pageSetup(); });
    // The page action goes before the toolbar's first action and the save action before that, so
    // the bar starts with "Kaydet", "Sayfa". On an empty toolbar value(0) is null, and the action
    // is appended.
    toolBar()->insertAction(toolBar()->actions().value(0), pageAction);
    toolBar()->insertAction(pageAction, saveAction);

    QString message;
    try {
        // An exception from open becomes the message, so it produces the same error box as a false
        // return.
        opened_ = store_->open(&message);
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    }
    if (!opened_) {
        shell::messages().error(message);
        return;
    }
    load(RequestStore::RequestNumber);
}

TFrmtakipy::~TFrmtakipy() = default;

void TFrmtakipy::watchEdits()
{
    // The flag is cleared before the connection is made, so a freshly loaded page counts as
    // unmodified and only later edits set it.
    modified_ = false;
    if (QTextDocument* d = document())
        connect(d, &QTextDocument::contentsChanged, this, [this] { modified_ = true; });
}

void TFrmtakipy::load(int page)
{
    auto doc = std::make_unique<QTextDocument>();
    const QByteArray rtf = store_->page(page);
    // An empty stored page leaves the new document empty instead of passing nothing to the RTF
    // reader.
    if (!rtf.isEmpty())
        readRtf(rtf, *doc);
    setDocument(std::move(doc));
    current_ = page;
    watchEdits();
}

QString TFrmtakipy::documentName() const
{
    switch (current_) {
    case RequestStore::RequestNumber: return QStringLiteral("Takip Talebi");
    case RequestStore::SecondOrderNumber: return QStringLiteral("Örnek 53");
    case RequestStore::DetailNumber: return QStringLiteral("Talep Detay");
    default: break;
    }
    // Any other page number is the order, named after its button: a caption such as "ÖRNEK 7"
    // yields "Örnek 7".
    QString example = order_->text();
    return example.replace(QStringLiteral("ÖRNEK"), QStringLiteral("Örnek"));
}

void TFrmtakipy::askToSave()
{
    if (modified_ && shell::messages().ask(saveQuestion()))
        save();
}

void TFrmtakipy::showPage(int page)
{
    // The question must come before load, because load replaces the document and clears modified_.
    askToSave();
    load(page);
}

void TFrmtakipy::prepare()
{
    if (shell::messages().ask(prepareQuestion())) {
        QString message;
        bool ok = false;
        try {
            ok = store_->generate(&message);
        } catch (const std::exception& e) {
            message = QString::fromUtf8(e.what());
        }
        if (!ok)
            shell::messages().error(message);
        else
            load(RequestStore::RequestNumber);
    }
    modified_ = false;
}

void TFrmtakipy::save()
{
    if (!document())
        return;
    try {
        store_->save(current_, writeRtf(*document()));
        // modified_ is cleared only after the store accepts the text; on an error it stays set, so
        // leaving the page still asks.
        modified_ = false;
    } catch (const db::RowChangedElsewhere& e) {
        shell::messages().error(e.text());
        // On yes, the store reopens and the current page is loaded again from it, which replaces
        // the text in the window.
        if (shell::messages().ask(db::reloadQuestion())) {
            QString message;
            if (store_->open(&message))
                load(current_);
            else
                shell::messages().error(message);
        }
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
}

void TFrmtakipy::balance()
{
    // This works on the shown document at the editor cursor's position; without a document it does
    // nothing.
    if (document())
        TableOperationA(*document(), editor()->textCursor().position());
}

void TFrmtakipy::closeEvent(QCloseEvent* e)
{
    // The question comes before the base close handling, so edits can be stored while the document
    // still exists.
    askToSave();
    DocumentWindow::closeEvent(e);
}

}  // namespace icra::documents::ui
