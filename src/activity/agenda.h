#pragma once
// The agenda ("İzlence"): dated to-do items of the office's files in
// icraislemlery. An item is open while Islemler_durum is not 1; removing it
// sets Islemler_durum to 1 and keeps the row. It falls due Islemler_gun days
// after its start date.

#include "schema/database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace icra::activity {

// Progress (Islemler_yapildi): empty = to do, 1 = partly done, 999 = done.
enum class Progress { ToDo = 0, Partly = 1, Done = 999 };
QString progressText(Progress p);  // "Yapılacak", "Kısmen yapıldı", "Yapıldı"

// The kinds (Islemler_grupadi) in the order of the pick list.
struct AgendaKind {
    int value;
    QString text;
};
const QList<AgendaKind>& agendaKinds();
QString agendaKindText(int value);  // "" for an unknown value
inline constexpr int kKindNotification = 4;  // "Tebliğ tarihi"

struct AgendaItem {
    qint64 sira = -1;       // Islemler_sira; -1 for a new item
    qint64 file = 0;        // Islemler_dosyano
    QDate start;            // Islemler_baslangictarihi
    int days = 0;           // Islemler_gun, 0-99
    int kind = 0;           // Islemler_grupadi; 0 when none chosen
    QString task;           // Islemler_aciklama
    QString done;           // Islemler_sonuc
    Progress progress = Progress::ToDo;
    int version = 0;        // Satir_surum as read; 0 for a new item

    QDate due() const { return start.isValid() ? start.addDays(days) : QDate(); }
    bool operator==(const AgendaItem&) const = default;
};

// Due date minus today; negative when overdue (0 for an item without a start date).
int daysLeft(const AgendaItem& item, const QDate& today);

inline const QString kAskRemoveItem = QStringLiteral("Kayıt silinecek ...");
inline const QString kAskRemoveItemSure = QStringLiteral("Kayıt silinecek, Emin misiniz?");
inline const QString kItemRefused = QStringLiteral("Girmiş olduğunuz kaydın aynısı mevcuttur.");

std::optional<AgendaItem> loadAgendaItem(db::Database& db, qint64 sira);
// Writes the item; a new one belongs to `currentFile` unless it already
// names a file of its own. A change states the version the item was read
// with: when another workstation changed or removed it since, nothing is
// written and db::RowChangedElsewhere is raised. Returns the item as
// written: its key, its file and the version it has now.
AgendaItem saveAgendaItem(db::Database& db, AgendaItem item, qint64 currentFile);
// Takes the item read with `version` off the agenda (Islemler_durum = 1);
// the row stays. Raises db::RowChangedElsewhere as saveAgendaItem does.
void removeAgendaItem(db::Database& db, qint64 sira, int version);

// The open items of one file, newest start date first.
std::vector<AgendaItem> fileAgenda(db::Database& db, qint64 icraSira);

// The office-wide list.
enum class ProgressFilter { ToDo, Done, Partly, All };  // "Yapılacak", "Yapıldı", "Kısmen yapıldı", "Tümü"
enum class DueFilter { Any, Within, Overdue };          // every item, due within N days, overdue
struct OfficeAgendaRow {
    AgendaItem item;
    QString office;       // Icra_mudurluguadi
    QVariant officeNo;    // Icra_mudurlugu
    QString caseYear;     // Icra_dosyayil
    QVariant caseNo;      // Icra_dosyano
    int daysLeft = 0;
    bool showDays = true; // false for done and partly done items
};
// Open items of every file: to-do items first, then partly done, then done;
// within each, fewest days left first. `withinDays` serves DueFilter::Within.
std::vector<OfficeAgendaRow> officeAgenda(db::Database& db, ProgressFilter progress, const QDate& today,
                                          DueFilter due = DueFilter::Any, int withinDays = 7);

// Open items not done whose due date has passed; the notice of the main window.
int overdueCount(db::Database& db, const QDate& today);
QString overdueNotice(int count);  // "" when 0

// The objection period that follows a notification date: the item to
// propose after an item of kind "Tebliğ tarihi" was written, for the user
// to confirm; nullopt for other kinds. Bills of exchange allow 5 days,
// other proceedings 7.
std::optional<AgendaItem> objectionFollowUp(const AgendaItem& notification, const QString& proceedingType);
inline const QString kAskFollowUp =
    QStringLiteral("Tebliğe göre itiraz süresinin sonu (%1) izlenceye eklensin mi?");

}  // namespace icra::activity
