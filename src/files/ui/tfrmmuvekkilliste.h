#pragma once
// Client list window ("Müvekkil Liste"), from the main menu ("Müvekkil
// Listesi") and from the file editor's "Listeden Kayıt Ekle". The client
// chosen with "İcra Kartına Ekle" is returned in SeciliMuvekkilSira.

#include "files/ui/partylistwindow.h"

namespace icra::files::ui {

class TFrmMuvekkilListe : public PartyListWindow {
    Q_OBJECT
public:
    // `fileKey`: the file loaded in the main window (0: none);
    // `fromFileEditor` shows "İcra Kartına Ekle".
    TFrmMuvekkilListe(shell::Session& session, int fileKey, bool fromFileEditor, QWidget* parent = nullptr);

protected:
    const PartyListSource& source() const override;
    int openDetail(int key) override;
    DeleteResult remove(int key, int version) override;
    QString attachedMessage() const override;
    void choose(int key) override;
};

}  // namespace icra::files::ui
