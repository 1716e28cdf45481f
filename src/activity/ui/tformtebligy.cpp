/*
 * Shows the service records of one file as cards over the notification table, with one card line
 * for each entry in the list passed to CardScreen. The constructor reads the file's debtor names
 * and then calls reload() to load the cards. write() saves a card and then calls
 * proposeDeadlines(). That compares the card's date, kind, e-tebligat and returned flags with the
 * stored row, and when they changed it asks whether to add the agenda items they start.
 * closeSteps() saves the current card.
 */
#include "activity/ui/tformtebligy.h"

#include "activity/deadlineitems.h"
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
                  {QStringLiteral("Son İşlem"), QStringLiteral("Teblig_sonislem"), CardLine::Text, 20},
                  {QStringLiteral("Tebliğ Türü (boş/ODEME, ITIRAZ, 89/1, 89/2, 89/3, KIYMET, MAAS)"),
                   QStringLiteral("Teblig_turu"), CardLine::Text, 10},
                  {QStringLiteral("E-tebligat"), QStringLiteral("Teblig_etebligat"), CardLine::Check, 0}},
                 QStringLiteral("Tebliğ"), parent)
{
    try {
        // On error debtors_ keeps its previous contents and the cards still load.
        debtors_ = debtorNames(session.db(), icraSira);
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    reload();
}

void TFormTebligy::write(const Card& card)
{
    saveNotification(table(), card);
    // Runs only after saveNotification() returns; if the save throws, nothing is proposed.
    proposeDeadlines(card);
}

// A notification saved with a new service date, kind or way proposes the
// periods it starts; the items are written only when the user confirms.
void TFormTebligy::proposeDeadlines(const Card& card)
{
    const CardTableDef& def = table().def();
    auto value = [&](const char* column) { return card.values.value(def.indexOf(QLatin1String(column))); };
    auto storedValue = [&](const char* column) {
        // A new card has no stored row, so every stored value reads as an invalid QVariant. stored
        // is read one position later (+1) than the matching index in values.
        return card.isNew() ? QVariant() : card.stored.value(def.indexOf(QLatin1String(column)) + 1);
    };
    auto storedDate = [&](const char* column) {
        const QVariant v = storedValue(column);
        // A stored date may come back as text, and only its date part is compared, so a time part
        // does not count as a change.
        return v.typeId() == QMetaType::QString ? db::datePartOf(v.toString()) : v.toDate();
    };
    ServedNotification n;
    n.file = fileKey();
    n.debtor = value("Teblig_borcluadi").toString().trimmed();
    n.date = value("Teblig_tarihi").toDate();
    // The kind is compared trimmed and upper-cased on both sides, so "odeme" and "ODEME " count as
    // the same.
    n.kind = value("Teblig_turu").toString().trimmed().toUpper();
    n.eTebligat = value("Teblig_etebligat").toBool();
    n.returned = value("Teblig_bila").toBool();
    // The debtor name is not part of this check, so renaming the debtor alone proposes nothing.
    const bool unchanged = !card.isNew() && storedDate("Teblig_tarihi") == n.date
                           && storedValue("Teblig_turu").toString().trimmed().toUpper() == n.kind
                           && storedValue("Teblig_etebligat").toBool() == n.eTebligat
                           && storedValue("Teblig_bila").toBool() == n.returned;
    if (unchanged)
        return;
    try {
        const std::vector<AgendaItem> items = deadlineItems(session().db(), n);
        // Nothing is written when no item results or the user declines. Otherwise every item is
        // saved with the file key.
        if (items.empty() || !shell::messages().ask(askDeadlineItems(items)))
            return;
        for (const AgendaItem& item : items)
            saveAgendaItem(session().db(), item, fileKey());
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
}

bool TFormTebligy::closeSteps()
{
    // Closing returns whatever saveCurrent() reports, without asking first.
    return saveCurrent();
}

}  // namespace icra::activity::ui
