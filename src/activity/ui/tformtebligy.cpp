#include "activity/ui/tformtebligy.h"

#include "activity/fileactivity.h"
#include "shell/messages.h"
#include "shell/session.h"

namespace icra::activity::ui {

TFormTebligy::TFormTebligy(shell::Session& session, qint64 icraSira, QWidget* parent)
    : CardScreen(session, icraSira, notificationTable(),
                 {{QStringLiteral("Borçlu Adı"), QStringLiteral("Teblig_borcluadi"), CardLine::Debtor, 80},
                  {QStringLiteral("Tebliğ Tarihi"), QStringLiteral("Teblig_tarihi"), CardLine::Date, 0},
                  {QStringLiteral("Kime"), QStringLiteral("Teblig_kime"), CardLine::Text, 20},
                  {QStringLiteral("Bila"), QStringLiteral("Teblig_bila"), CardLine::Check, 0},
                  {QStringLiteral("İtiraz Tarihi"), QStringLiteral("Teblig_itiraztarihi"), CardLine::Date, 0},
                  {QStringLiteral("Malbeyanı tarihi"), QStringLiteral("Teblig_malbeyanitarihi"), CardLine::Date, 0},
                  {QStringLiteral("Son İşlem"), QStringLiteral("Teblig_sonislem"), CardLine::Text, 20}},
                 QStringLiteral("Tebliğ"), parent)
{
    try {
        debtors_ = debtorNames(session.db(), icraSira);
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    reload();
}

void TFormTebligy::write(const Card& card)
{
    saveNotification(table(), card);
}

bool TFormTebligy::closeSteps()
{
    return saveCurrent();
}

}  // namespace icra::activity::ui
