#pragma once
// Debtor list window ("Borçlu Liste"), from the main menu ("Borçlu Listesi")
// and from the file editor's "Listeden Kayıt Ekle". The debtor chosen with
// "İcra Kartına Ekle" is returned in SeciliBorcluSira.

#include "files/ui/partylistwindow.h"

namespace icra::files::ui {

class TFrmBorcluListe : public PartyListWindow {
    Q_OBJECT
public:
    TFrmBorcluListe(shell::Session& session, bool fromFileEditor, QWidget* parent = nullptr);

protected:
    const PartyListSource& source() const override;
    int openDetail(int key) override;
    DeleteResult remove(int key, int version) override;
    QString attachedMessage() const override;
    void choose(int key) override;
};

}  // namespace icra::files::ui
