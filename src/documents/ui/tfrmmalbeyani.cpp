/*
 * Opens a merged-document window with no single file (0) whose document is an AssetListDocument.
 * Before each merge the files are chosen. Without a chooser, ChooseEveryFile picks every file;
 * with one, "tempfiltre" is recreated empty and the chooser fills it. The constructor and "Kayıt
 * Süz" both run choose and then remerge, and the page buttons scroll the editor by one page step.
 */
#include "documents/ui/tfrmmalbeyani.h"

#include "documents/assetlist.h"
#include "schema/worktables.h"
#include "shell/session.h"

#include <QAction>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolBar>

namespace icra::documents {

TFrmMalbeyani::TFrmMalbeyani(shell::Session& session, FileChooser chooseFiles, QWidget* parent)
    : MergedDocumentWindow(QStringLiteral("Mal Beyanında Bulunmayanlar Listesi"), session, 0, parent),
      chooser_(std::move(chooseFiles))
{
    toolBar()->addAction(QStringLiteral("Kayıt Süz"), this, &TFrmMalbeyani::filterAgain);
    toolBar()->addAction(QStringLiteral("Önceki Sayfa"), this, &TFrmMalbeyani::previousPage);
    toolBar()->addAction(QStringLiteral("Sonraki Sayfa"), this, &TFrmMalbeyani::nextPage);
    choose();
    remerge();
}

void TFrmMalbeyani::choose()
{
    if (!chooser_) {
        ChooseEveryFile(session_.db());
        return;
    }
    schema::recreateWorkTable(session_.db(), QStringLiteral("tempfiltre"));
    chooser_(this);
}

void TFrmMalbeyani::filterAgain()
{
    choose();
    remerge();
}

void TFrmMalbeyani::nextPage()
{
    QScrollBar* bar = editor()->verticalScrollBar();
    // QScrollBar clamps the value to its range, so paging past either end stops there.
    bar->setValue(bar->value() + bar->pageStep());
}

void TFrmMalbeyani::previousPage()
{
    QScrollBar* bar = editor()->verticalScrollBar();
    bar->setValue(bar->value() - bar->pageStep());
}

std::unique_ptr<FileDocument> TFrmMalbeyani::makeDocument(const DocumentContext& ctx)
{
    return std::make_unique<AssetListDocument>(ctx);
}

}  // namespace icra::documents
