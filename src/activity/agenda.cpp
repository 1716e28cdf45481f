/*
 * Reads, writes and lists agenda items of icraislemlery, mapping each row to an AgendaItem through
 * readItem and back through the parameter list of saveAgendaItem. The per-file list and the
 * office-wide list both filter on kOpen, so items whose Islemler_durum is 1 never appear in them.
 * officeAgenda applies the progress filter in SQL but the due filters in C++, because days left
 * depend on the date passed in. overdueCount reuses officeAgenda, so the notice counts by the same
 * rules as the overdue list. objectionFollowUp only builds an unsaved item, which saveAgendaItem
 * writes as new because its key is still -1.
 */
#include "activity/agenda.h"

#include "schema/rowconflict.h"
#include "shell/currentfile.h"

#include <algorithm>

namespace icra::activity {

namespace {

AgendaItem readItem(const db::Row& r)
{
    AgendaItem i;
    i.sira = r.integer(QStringLiteral("Islemler_sira"));
    i.file = r.integer(QStringLiteral("Islemler_dosyano"));
    i.start = r.date(QStringLiteral("Islemler_baslangictarihi"));
    i.days = int(r.integer(QStringLiteral("Islemler_gun")));
    i.kind = int(r.integer(QStringLiteral("Islemler_grupadi")));
    i.task = r.value(QStringLiteral("Islemler_aciklama")).toString();
    i.done = r.value(QStringLiteral("Islemler_sonuc")).toString();
    const int p = int(r.integer(QStringLiteral("Islemler_yapildi")));
    i.progress = p == 999 ? Progress::Done : p == 1 ? Progress::Partly : Progress::ToDo;
    i.version = int(r.integer(db::kRowVersion));
    return i;
}

QVariant progressValue(Progress p)
{
    return p == Progress::ToDo ? QVariant(QMetaType(QMetaType::Int)) : QVariant(int(p));
}

int progressRank(Progress p)
{
    // Sort rank for officeAgenda: to do 0, partly done 1, done 2, independent of the stored codes.
    return p == Progress::ToDo ? 0 : p == Progress::Partly ? 1 : 2;
}

// The IS NULL branch is needed because "<> 1" is unknown for a NULL status in SQL, and without it
// rows never removed would be dropped.
const QString kOpen = QStringLiteral("((Islemler_durum <> 1) OR (Islemler_durum IS NULL))");

}  // namespace

QString progressText(Progress p)
{
    switch (p) {
    case Progress::ToDo: return QStringLiteral("Yapılacak");
    case Progress::Partly: return QStringLiteral("Kısmen yapıldı");
    case Progress::Done: return QStringLiteral("Yapıldı");
    }
    return {};
}

const QList<AgendaKind>& agendaKinds()
{
    // Built once on first call. The order is the pick list's, not the values', so agendaKindText
    // searches it linearly.
    static const QList<AgendaKind> kinds{
        {3, QStringLiteral("Haciz")},         {5, QStringLiteral("Mehil")},
        {7, QStringLiteral("Satış günü")},    {2, QStringLiteral("Ödeme taahhüdü")},
        {1, QStringLiteral("Taksit tarihi")}, {4, QStringLiteral("Tebliğ tarihi")},
        {6, QStringLiteral("Haciz randevu tarihi")},
    };
    return kinds;
}

QString agendaKindText(int value)
{
    for (const AgendaKind& k : agendaKinds())
        if (k.value == value)
            return k.text;
    return {};
}

int daysLeft(const AgendaItem& item, const QDate& today)
{
    // Example: a start five days ago with days 3 gives a due date two days ago, so -2. An item
    // without a start date gives 0, which the due filters exclude through their own start check.
    return item.start.isValid() ? int(today.daysTo(item.due())) : 0;
}

std::optional<AgendaItem> loadAgendaItem(db::Database& db, qint64 sira)
{
    const db::Row r = db.first(QStringLiteral("SELECT * FROM icraislemlery WHERE Islemler_sira = ?"), {sira});
    // A row lacking the key column is taken as no match and gives nullopt.
    if (!r.has(QStringLiteral("Islemler_sira")))
        return std::nullopt;
    return readItem(r);
}

AgendaItem saveAgendaItem(db::Database& db, AgendaItem item, qint64 currentFile)
{
    // A file key of 0 or below means no file was chosen, so the current file is used.
    if (item.file <= 0)
        item.file = currentFile;
    // The parameter order follows the column lists of both statements. Days are clamped to 0-99,
    // so 120 is written as 99 and -3 as 0. A kind of 0 and a missing start date are written as
    // typed NULLs.
    const QVariantList values{item.file,
                              item.start.isValid() ? QVariant(item.start) : QVariant(QMetaType(QMetaType::QDate)),
                              std::clamp(item.days, 0, 99),
                              item.kind > 0 ? QVariant(item.kind) : QVariant(QMetaType(QMetaType::Int)),
                              item.task,
                              item.done,
                              progressValue(item.progress)};
    // A key of 0 or below inserts: the new key comes back from the database and the version starts
    // at 1.
    if (item.sira <= 0) {
        item.sira = db.insertReturningId(QStringLiteral("INSERT INTO icraislemlery (Islemler_dosyano, Islemler_baslangictarihi, "
                                                        "Islemler_gun, Islemler_grupadi, Islemler_aciklama, Islemler_sonuc, "
                                                        "Islemler_yapildi) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                         QStringLiteral("Islemler_sira"), values);
        item.version = 1;
        return item;
    }
    // The key goes last to fill the WHERE placeholder after the seven SET values. updateVersioned
    // checks item.version and returns the version now stored.
    QVariantList params = values;
    params << item.sira;
    item.version = db::updateVersioned(db, QStringLiteral("icraislemlery"),
                                       QStringLiteral("Islemler_dosyano = ?, Islemler_baslangictarihi = ?, Islemler_gun = ?, "
                                                      "Islemler_grupadi = ?, Islemler_aciklama = ?, Islemler_sonuc = ?, "
                                                      "Islemler_yapildi = ?"),
                                       QStringLiteral("Islemler_sira = ?"), params, item.version);
    return item;
}

void removeAgendaItem(db::Database& db, qint64 sira, int version)
{
    // The main window's task list takes items off the agenda the same way.
    shell::markTaskDone(db, sira, version);
}

std::vector<AgendaItem> fileAgenda(db::Database& db, qint64 icraSira)
{
    std::vector<AgendaItem> out;
    // Ordered by start date, newest first, then by key, higher first, so two items with the same
    // start keep a fixed order.
    for (const db::Row& r : db.rows(QStringLiteral("SELECT * FROM icraislemlery WHERE Islemler_dosyano = ? AND ") + kOpen
                                        + QStringLiteral(" ORDER BY Islemler_baslangictarihi DESC, Islemler_sira DESC"),
                                    {icraSira}))
        out.push_back(readItem(r));
    return out;
}

std::vector<OfficeAgendaRow> officeAgenda(db::Database& db, ProgressFilter progress, const QDate& today, DueFilter due,
                                          int withinDays)
{
    QString sql = QStringLiteral("SELECT Icra_mudurluguadi, Icra_mudurlugu, Icra_dosyayil, Icra_dosyano, icraislemlery.* "
                                 "FROM icraislemlery, icra WHERE Islemler_dosyano = Icra_sira AND ")
                  + kOpen;
    if (progress == ProgressFilter::ToDo)
        sql += QStringLiteral(" AND Islemler_yapildi IS NULL");
    else if (progress == ProgressFilter::Done)
        sql += QStringLiteral(" AND Islemler_yapildi = 999");
    else if (progress == ProgressFilter::Partly)
        sql += QStringLiteral(" AND Islemler_yapildi = 1");
    std::vector<OfficeAgendaRow> out;
    for (const db::Row& r : db.rows(sql)) {
        OfficeAgendaRow row;
        row.item = readItem(r);
        row.office = r.text(QStringLiteral("Icra_mudurluguadi"));
        row.officeNo = r.value(QStringLiteral("Icra_mudurlugu"));
        row.caseYear = r.text(QStringLiteral("Icra_dosyayil"));
        row.caseNo = r.value(QStringLiteral("Icra_dosyano"));
        row.daysLeft = daysLeft(row.item, today);
        // showDays is set only for to-do items, yet a partly done item still counts as open in the
        // due filters below.
        row.showDays = row.item.progress == Progress::ToDo;
        const bool open = row.item.progress != Progress::Done;
        // The due filters run here because they need today. Overdue keeps open items with a start
        // date and daysLeft below 0. Within keeps those with 0 to withinDays days left, both ends
        // included: with 7, an item due today or in a week passes and one due in 8 days does not.
        if (due == DueFilter::Overdue && !(open && row.item.start.isValid() && row.daysLeft < 0))
            continue;
        if (due == DueFilter::Within
            && !(open && row.item.start.isValid() && row.daysLeft >= 0 && row.daysLeft <= withinDays))
            continue;
        out.push_back(row);
    }
    // The stable sort with a key tie-break gives a fully determined order: rank first, then fewest
    // days left (most overdue first), then lower key.
    std::stable_sort(out.begin(), out.end(), [](const OfficeAgendaRow& a, const OfficeAgendaRow& b) {
        const int ra = progressRank(a.item.progress);
        const int rb = progressRank(b.item.progress);
        if (ra != rb)
            return ra < rb;
        if (a.daysLeft != b.daysLeft)
            return a.daysLeft < b.daysLeft;
        return a.item.sira < b.item.sira;
    });
    return out;
}

int overdueCount(db::Database& db, const QDate& today)
{
    // Counts with the Overdue rules of officeAgenda, so the number matches that list. The
    // withinDays default plays no part here.
    return int(officeAgenda(db, ProgressFilter::All, today, DueFilter::Overdue).size());
}

QString overdueNotice(int count)
{
    // Zero or a negative count gives an empty text, so no notice is shown.
    if (count <= 0)
        return {};
    return QStringLiteral("Süresi geçmiş %1 izlence kaydı var (görmek için tıklayın).").arg(count);
}

std::optional<AgendaItem> objectionFollowUp(const AgendaItem& notification, const QString& proceedingType)
{
    // Only an item of the notification kind that has a start date gets a follow-up.
    if (notification.kind != kKindNotification || !notification.start.isValid())
        return std::nullopt;
    // The trimmed proceeding type must equal this code exactly to get 5 days; any other value,
    // empty included, gives 7.
    const bool bills = proceedingType.trimmed() == QLatin1String("16301");
    AgendaItem f;
    f.file = notification.file;
    f.start = notification.start;
    f.days = bills ? 5 : 7;
    f.kind = kKindNotification;
    f.task = QStringLiteral("İtiraz süresi sonu (tebliğ: %1)").arg(notification.start.toString(QStringLiteral("dd.MM.yyyy")));
    return f;
}

}  // namespace icra::activity
