#include "files/ui/fileviews.h"

#include "files/filerecord.h"
#include "files/ui/tframearabul_.h"
#include "files/ui/tframeicrakayit_.h"
#include "shell/messages.h"
#include "shell/session.h"
#include "shell/ui/tfrmicra.h"

namespace icra::files::ui {

namespace {

using shell::Cmd;
using shell::Tfrmicra;
using shell::View;

// Makes `key` the current file, adding it to the navigation list when the
// list does not hold it (a file just opened or saved).
void showFile(Tfrmicra& w, qint64 key)
{
    QList<qint64> keys = w.navigationList().files();
    qsizetype row = keys.indexOf(key);
    if (row < 0) {
        keys << key;
        row = keys.size() - 1;
    }
    w.setNavigationList(keys, int(row));
}

// The navigation list without `key`; the row that follows becomes current.
void dropFile(Tfrmicra& w, qint64 key)
{
    const shell::FileList& list = w.navigationList();
    QList<qint64> keys;
    int row = list.row();
    for (int i = 0; i < list.size(); ++i) {
        if (list.files()[i] == key) {
            if (i < list.row())
                --row;
            continue;
        }
        keys << list.files()[i];
    }
    w.setNavigationList(keys, std::max(0, row));
}

Cmd basisCommand(BasisRecord record)
{
    return record == BasisRecord::Rent ? Cmd::KiraBilgileri : Cmd::IlamBilgileri;
}

}  // namespace

FileViews installFileViews(Tfrmicra& w, shell::Session& session)
{
    auto* search = new TFrameArabul_(session);
    auto* editor = new TFrameIcraKayit_(session);
    w.setView(View::Search, search);
    w.setView(View::Editor, editor);

    // The search result is the navigation list; its last row is current.
    QObject::connect(search, &TFrameArabul_::searched, &w,
                     [&w](const QList<qint64>& keys) { w.setNavigationList(keys, int(keys.size()) - 1); });
    QObject::connect(search, &TFrameArabul_::rowChosen, &w, &Tfrmicra::chooseRow);
    QObject::connect(search, &TFrameArabul_::rowOpened, &w, &Tfrmicra::openRow);
    QObject::connect(&w, &Tfrmicra::currentFileChanged, search,
                     [&w, search] { search->selectRow(w.navigationList().row()); });
    QObject::connect(&w, &Tfrmicra::viewChanged, search, [search, editor](View v) {
        if (v == View::Search)
            search->enter();
        else if (v == View::Editor)
            editor->enter();
    });

    // "Yeni", "Değiştir", "Sil".
    w.setCommand(Cmd::Yeni, [&w, editor] {
        const qint64 key = editor->newFile();
        if (key <= 0)
            return;
        showFile(w, key);
        w.switchView(View::Editor);
    });
    w.setCommand(Cmd::Degistir, [&w, editor] {
        const qint64 key = w.currentFile();
        if (key > 0 && editor->editFile(key))
            w.switchView(View::Editor);
    });
    w.setCommand(Cmd::Sil, [&w, &session] {
        const qint64 key = w.currentFile();
        if (key <= 0 || !shell::messages().askDestructive(fileText::AskDeleteFile))
            return;
        // The file as the window shows it; one changed elsewhere since is
        // not deleted, and the window then shows it as it is now.
        const auto& shown = w.currentHeader();
        const int version = shown && shown->Icra_sira == key ? shown->Satir_surum : 0;
        if (!deleteFile(session, key, version)) {
            w.setNavigationList(w.navigationList().files(), w.navigationList().row());
            return;
        }
        dropFile(w, key);
        if (w.navigationList().isEmpty()) {
            const qint64 last = lastFileKey(session.db());
            if (last <= 0) {
                w.close();  // no file is left
                return;
            }
            w.setNavigationList({last}, 0);
        }
        w.switchView(w.view());
    });

    // After "Tamam": the enforcement request, then the overview of the file.
    QObject::connect(editor, &TFrameIcraKayit_::saved, &w, [&w](qint64 key, bool) {
        showFile(w, key);
        if (w.hasCommand(Cmd::TakipTalebi))
            w.run(Cmd::TakipTalebi);
        w.switchView(View::Overview);
    });
    QObject::connect(editor, &TFrameIcraKayit_::cancelled, &w, [&w](qint64 removed, qint64 next) {
        dropFile(w, removed);
        if (next <= 0) {
            w.close();  // no file is left
            return;
        }
        showFile(w, next);
        w.switchView(View::Overview);
    });
    editor->setBasisWindowCheck([&w](BasisRecord r) { return w.hasCommand(basisCommand(r)); });
    QObject::connect(editor, &TFrameIcraKayit_::basisWindowWanted, &w,
                     [&w](BasisRecord r) { w.run(basisCommand(r)); });

    // Closing the main window during entry removes the new file.
    w.setBeforeClose([editor] { editor->discardOnClose(); });
    return {search, editor};
}

}  // namespace icra::files::ui
