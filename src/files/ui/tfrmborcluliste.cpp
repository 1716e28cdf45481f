/*
 * Debtor version of the shared party list window. It supplies the debtor list source and detail
 * captions, opens the debtor detail dialog modally, deletes through deleteDebtor, and records the
 * chosen debtor in the session's SeciliBorcluSira.
 */
#include "files/ui/tfrmborcluliste.h"

#include "files/debtors.h"
#include "files/ui/tfrmborcludetay.h"
#include "shell/session.h"

namespace icra::files::ui {

TFrmBorcluListe::TFrmBorcluListe(shell::Session& session, bool fromFileEditor, QWidget* parent)
    : PartyListWindow(session, 0, fromFileEditor, debtorDetailCaptions(), parent)
{
    setWindowTitle(QStringLiteral("Borçlu Liste"));
    start();
}

const PartyListSource& TFrmBorcluListe::source() const { return debtorListSource(); }

int TFrmBorcluListe::openDetail(int key)
{
    // The list reports only the debtor chosen with "İcra Kartına Ekle".
    const int chosen = session_.SeciliBorcluSira;
    // The dialog runs modally, and its debtorKey is returned afterwards, so a new debtor (opened
    // with key 0) reports the key it received on save.
    TFrmBorcluDetay detail(session_, key, this);
    detail.exec();
    // Writing back the value read before exec undoes any change made while the detail dialog was
    // open, so only choose sets the chosen debtor.
    session_.SeciliBorcluSira = chosen;
    return detail.debtorKey();
}

DeleteResult TFrmBorcluListe::remove(int key, int version) { return deleteDebtor(session_.db(), key, version); }

QString TFrmBorcluListe::attachedMessage() const
{
    return QStringLiteral("Silmek istediğiniz borçlu bir veya birden fazla icra kartına bağlıdır!");
}

void TFrmBorcluListe::choose(int key) { session_.SeciliBorcluSira = key; }

}  // namespace icra::files::ui
