#include "files/ui/tfrmmuvekkilliste.h"

#include "files/clients.h"
#include "files/ui/officewindow.h"
#include "files/ui/tfrmmuvekkildetay.h"
#include "shell/session.h"

namespace icra::files::ui {

TFrmMuvekkilListe::TFrmMuvekkilListe(shell::Session& session, int fileKey, bool fromFileEditor, QWidget* parent)
    : PartyListWindow(session, fileKey, fromFileEditor, clientDetailCaptions(), parent)
{
    setWindowTitle(QStringLiteral("Müvekkil Liste"));
    start();
}

const PartyListSource& TFrmMuvekkilListe::source() const { return clientListSource(); }

int TFrmMuvekkilListe::openDetail(int key)
{
    // The lawyers of a new client are chosen from the office's lawyers:
    // an office without any enters them first.
    if (key == 0 && lawyerCount(session_.db()) == 0)
        openOfficeWindow(this);
    // The detail window reports a new client in SeciliMuvekkilSira; the list
    // itself reports only the client chosen with "İcra Kartına Ekle".
    const int chosen = session_.SeciliMuvekkilSira;
    TFrmMuvekkilDetay detail(session_, fileKey_, key, this);
    detail.exec();
    session_.SeciliMuvekkilSira = chosen;
    return detail.clientKey();
}

DeleteResult TFrmMuvekkilListe::remove(int key, int version) { return deleteClient(session_.db(), key, version); }

QString TFrmMuvekkilListe::attachedMessage() const
{
    return QStringLiteral("Silmek istediğiniz müvekkil bir veya birden fazla icra kartına bağlıdır!");
}

void TFrmMuvekkilListe::choose(int key) { session_.SeciliMuvekkilSira = key; }

}  // namespace icra::files::ui
