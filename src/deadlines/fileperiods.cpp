/*
 * Builds the list of legal periods for open files, or for one file, from two kinds of recorded
 * events: notification services in icrateblig and seizures in icrahaciz. Each service row is
 * matched with the rules for its notification kind and the file's proceeding form, and each rule
 * becomes one FilePeriod. Each seizure row gives one sale-request period. Judgment-form files also
 * get one limitation period, counted from their latest event of either kind. Every period is
 * counted through countPeriod on the calendar and given a state relative to the query's day. The
 * result is sorted by end date, and duePeriods and stateText filter and describe it.
 */
#include "deadlines/fileperiods.h"

#include "deadlines/servicekind.h"
#include "schema/database.h"

#include <QHash>

#include <algorithm>

namespace icra::deadlines {

namespace servicekind {

QString label(const QString& kind)
{
    // An empty kind is treated the same as the order itself.
    if (kind.isEmpty() || kind == kOrder)
        return QStringLiteral("Ödeme / icra emri");
    if (kind == kObjection)
        return QStringLiteral("Borçlu itirazının alacaklıya tebliği");
    // The three third-party kinds use their own code as the start of the label.
    if (kind == kThirdParty1 || kind == kThirdParty2 || kind == kThirdParty3)
        return kind + QStringLiteral(" haciz ihbarnamesi");
    if (kind == kValuation)
        return QStringLiteral("Kıymet takdiri raporu");
    if (kind == kSalary)
        return QStringLiteral("Maaş haczi müzekkeresi");
    // An unknown kind is shown as it is.
    return kind;
}

}  // namespace servicekind

namespace {

constexpr Length days(int n) { return {n, Unit::Days}; }

const QString kFinal = QStringLiteral("takip kesinleşir; itiraz hakkı düşer");
const QString kSeizure = QStringLiteral("alacaklı haciz isteyebilir");
const QString kSetAside = QStringLiteral("dosya işlemden kaldırılır; ancak borçluya tebliğ edilen yenileme "
                                         "talebiyle canlanır");

// Örnek 7 general, 10 bills, 13 rent, 14 eviction, 4-5 judgment.
enum class Form { General, Bills, Rent, Eviction, Judgment, Other };

// The form is decided by the prefix of the proceeding type, so "04901" is General. Only the exact
// type "05301" counts as Judgment.
Form formOf(const QString& type)
{
    if (type.startsWith(QLatin1String("049")))
        return Form::General;
    if (type.startsWith(QLatin1String("163")))
        return Form::Bills;
    if (type.startsWith(QLatin1String("051")))
        return Form::Rent;
    if (type.startsWith(QLatin1String("056")))
        return Form::Eviction;
    if (type == QLatin1String("05301"))
        return Form::Judgment;
    return Form::Other;
}

std::vector<PeriodRule> orderRules(Form form)
{
    // The one-year seizure request period is added only for the General and Bills forms.
    const PeriodRule seizureRequest{QStringLiteral("Haciz isteme süresi"), {1, Unit::Years}, QStringLiteral("İİK 78"),
                                    kSetAside};
    switch (form) {
    case Form::General:
        return {{QStringLiteral("Ödeme emrine itiraz (icra dairesine)"), days(7), QStringLiteral("İİK 62"), kFinal},
                {QStringLiteral("Ödeme ve mal beyanı"), days(7), QStringLiteral("İİK 60/2, 60/4, 74"), kSeizure},
                seizureRequest};
    case Form::Bills:
        return {{QStringLiteral("İtiraz / şikâyet (icra mahkemesine)"), days(5), QStringLiteral("İİK 168/3-5"), kFinal},
                {QStringLiteral("Ödeme ve mal beyanı"), days(10), QStringLiteral("İİK 168/6"), kSeizure},
                seizureRequest};
    case Form::Rent:
        return {{QStringLiteral("Ödeme emrine itiraz"), days(7), QStringLiteral("İİK 269"), kFinal},
                {QStringLiteral("Kira borcunun ödenmesi"), days(30), QStringLiteral("İİK 269"),
                 QStringLiteral("tahliye istenebilir (süre bitiminden sonra 6 ay içinde, İİK 269/a)")}};
    case Form::Eviction:
        return {{QStringLiteral("Tahliye emrine itiraz"), days(7), QStringLiteral("İİK 272"), kFinal},
                {QStringLiteral("Taşınmazın boşaltılması"), days(15), QStringLiteral("İİK 272"),
                 QStringLiteral("tahliye istenebilir")}};
    case Form::Judgment:
        return {{QStringLiteral("İcra emri: ödeme"), days(7), QStringLiteral("İİK 32"), kSeizure},
                {QStringLiteral("İcranın geri bırakılması başvurusu"), days(7), QStringLiteral("İİK 33"),
                 QStringLiteral("başvuru hakkı düşer")}};
    // Forms without settled periods return an empty list, so their order services produce no
    // periods.
    case Form::Other: break;
    }
    return {};
}

}  // namespace

std::vector<PeriodRule> serviceRules(const QString& kind, const QString& proceedingType)
{
    using namespace servicekind;
    if (kind.isEmpty() || kind == kOrder)
        return orderRules(formOf(proceedingType));
    if (kind == kObjection) {
        // Both objection periods run from the same service; only the article of the first one
        // depends on the rent form.
        const bool rent = formOf(proceedingType) == Form::Rent;
        return {{QStringLiteral("İtirazın kaldırılması talebi"), {6, Unit::Months},
                 rent ? QStringLiteral("İİK 269/3") : QStringLiteral("İİK 68"),
                 QStringLiteral("itirazın kaldırılması istenemez; alacak için yeni ilamsız takip yapılamaz")},
                {QStringLiteral("İtirazın iptali davası"), {1, Unit::Years}, QStringLiteral("İİK 67"),
                 QStringLiteral("dava hakkı düşer")}};
    }
    if (kind == kThirdParty1 || kind == kThirdParty2)
        return {{QStringLiteral("Üçüncü kişinin itirazı (%1)").arg(kind), days(7), QStringLiteral("İİK ") + kind,
                 QStringLiteral("mal ya da alacak üçüncü kişinin elinde sayılır")}};
    if (kind == kThirdParty3)
        return {{QStringLiteral("Üçüncü kişinin menfi tespit davası"), days(15), QStringLiteral("İİK 89/3"),
                 QStringLiteral("dava hakkı düşer")}};
    if (kind == kValuation)
        return {{QStringLiteral("Kıymet takdirine şikâyet"), days(7), QStringLiteral("İİK 128/a"),
                 QStringLiteral("kıymet takdiri kesinleşir (2 yıl geçerli)")}};
    if (kind == kSalary)
        return {{QStringLiteral("İşverenin cevabı ve kesintiye başlaması"), {1, Unit::Weeks},
                 QStringLiteral("İİK 355, 356"), QStringLiteral("işveren borçtan sorumlu olur")}};
    return {};
}

PeriodRule seizureRule()
{
    return {QStringLiteral("Satış isteme süresi"), {1, Unit::Years}, QStringLiteral("İİK 106, 110"),
            QStringLiteral("haciz düşer")};
}

PeriodRule limitationRule()
{
    return {QStringLiteral("İlamlı takipte zamanaşımı (son işlemden)"), {10, Unit::Years}, QStringLiteral("İİK 39"),
            QStringLiteral("takip zamanaşımına uğrar")};
}

namespace {

// Counts from the event date with the rule's length and e-service flag. daysLeft is measured from
// today to the last day; for example, today the 10th and an end on the 8th give -2, which is
// Overdue. A done period stays Done whatever daysLeft is.
void finish(FilePeriod& p, const Calendar& calendar, const QDate& today, bool done)
{
    p.end = countPeriod({p.eventDate, p.rule.length, p.eTebligat, false}, calendar);
    p.daysLeft = today.daysTo(p.end.end);
    p.state = done ? PeriodState::Done : p.daysLeft < 0 ? PeriodState::Overdue : PeriodState::Running;
}

QString fileLabel(const db::Row& r)
{
    // "Icra_foyyil/Icra_foyno", for example "2025/12".
    return QStringLiteral("%1/%2").arg(r.integer(QStringLiteral("Icra_foyyil"))).arg(r.integer(QStringLiteral("Icra_foyno")));
}

}  // namespace

std::vector<FilePeriod> filePeriods(db::Database& db, const PeriodQuery& query)
{
    return filePeriods(db, Calendar::fromDatabase(db, query.saturdayClosed), query);
}

std::vector<FilePeriod> filePeriods(db::Database& db, const Calendar& calendar, const PeriodQuery& query)
{
    // With a file given, the open-file condition is replaced, so a closed file's periods are
    // listed too.
    QString where = QStringLiteral("i.Icra_kapanistarihi IS NULL");
    QVariantList params;
    if (query.file) {
        where = QStringLiteral("i.Icra_sira = ?");
        params << *query.file;
    }
    std::vector<FilePeriod> out;
    QHash<qint64, FilePeriod> lastAct;  // judgment-based files: their latest event

    // Only judgment-form files are tracked. Each keeps a copy of its latest event, with the rule
    // switched to limitation and the e-service flag cleared. On a date tie the first event seen is
    // kept.
    auto noteAct = [&](const FilePeriod& p, const QString& type) {
        if (formOf(type) != Form::Judgment)
            return;
        FilePeriod& last = lastAct[p.file];
        if (!last.eventDate.isValid() || last.eventDate < p.eventDate) {
            last = p;
            last.event = QStringLiteral("Son işlem: ") + p.event;
            last.eTebligat = false;
            last.rule = limitationRule();
        }
    };

    // Only services with a date are used, and only those whose Teblig_bila is null or false. The
    // bound false comes first, followed by the file parameter if there is one.
    for (const db::Row& r : db.rows(
             QStringLiteral("SELECT t.Teblig_sira, t.Teblig_borcluadi, t.Teblig_tarihi, t.Teblig_turu, "
                            "t.Teblig_etebligat, i.Icra_takiptip, i.Icra_foyyil, i.Icra_foyno "
                            "FROM icrateblig t JOIN icra i ON i.Icra_sira = t.Teblig_sira "
                            "WHERE t.Teblig_tarihi IS NOT NULL AND (t.Teblig_bila IS NULL OR t.Teblig_bila = ?) AND ")
                 + where,
             QVariantList{false} + params)) {
        FilePeriod base;
        base.file = r.integer(QStringLiteral("Teblig_sira"));
        base.fileLabel = fileLabel(r);
        base.debtor = r.text(QStringLiteral("Teblig_borcluadi"));
        base.eventDate = r.date(QStringLiteral("Teblig_tarihi"));
        base.eTebligat = r.flag(QStringLiteral("Teblig_etebligat"));
        base.source = QStringLiteral("icrateblig");
        const QString kind = r.text(QStringLiteral("Teblig_turu"));
        base.event = servicekind::label(kind) + QStringLiteral(" tebliği");
        const QString type = r.text(QStringLiteral("Icra_takiptip"));
        // Each rule gives its own period from the same event. A service with no rules is still
        // passed to noteAct below.
        for (const PeriodRule& rule : serviceRules(kind, type)) {
            FilePeriod p = base;
            p.rule = rule;
            finish(p, calendar, query.today, false);
            out.push_back(p);
        }
        noteAct(base, type);
    }

    for (const db::Row& r : db.rows(
             QStringLiteral("SELECT h.Haciz_sira, h.Haciz_borcluadi, h.Haciz_tarihi, h.Haciz_satistarihi, "
                            "i.Icra_takiptip, i.Icra_foyyil, i.Icra_foyno "
                            "FROM icrahaciz h JOIN icra i ON i.Icra_sira = h.Haciz_sira "
                            "WHERE h.Haciz_tarihi IS NOT NULL AND ")
                 + where,
             params)) {
        FilePeriod p;
        p.file = r.integer(QStringLiteral("Haciz_sira"));
        p.fileLabel = fileLabel(r);
        p.debtor = r.text(QStringLiteral("Haciz_borcluadi"));
        p.eventDate = r.date(QStringLiteral("Haciz_tarihi"));
        p.source = QStringLiteral("icrahaciz");
        p.event = QStringLiteral("Haciz");
        p.rule = seizureRule();
        // A seizure whose sale date is recorded is marked Done.
        finish(p, calendar, query.today, r.date(QStringLiteral("Haciz_satistarihi")).isValid());
        out.push_back(p);
        noteAct(p, r.text(QStringLiteral("Icra_takiptip")));
    }

    // Limitation periods are counted only after both tables have been read, so each file's latest
    // event decides its period.
    for (FilePeriod& p : lastAct) {
        finish(p, calendar, query.today, false);
        out.push_back(p);
    }
    // stable_sort keeps insertion order for periods that share both end date and file, for example
    // two rules from one service.
    std::stable_sort(out.begin(), out.end(), [](const FilePeriod& a, const FilePeriod& b) {
        return a.end.end != b.end.end ? a.end.end < b.end.end : a.file < b.file;
    });
    return out;
}

// With days=30, the periods kept are those with daysLeft from -30 to 30 that are not Done.
std::vector<FilePeriod> duePeriods(const std::vector<FilePeriod>& all, int days)
{
    std::vector<FilePeriod> out;
    for (const FilePeriod& p : all)
        if (p.state != PeriodState::Done && p.daysLeft <= days && p.daysLeft >= -days)
            out.push_back(p);
    return out;
}

QString stateText(const FilePeriod& p)
{
    if (p.state == PeriodState::Done)
        return QStringLiteral("yerine getirildi");
    // A negative daysLeft is shown as a positive number of days passed; for example -2 gives "2
    // gün geçti".
    if (p.daysLeft < 0)
        return QStringLiteral("%1 gün geçti").arg(-p.daysLeft);
    if (p.daysLeft == 0)
        return QStringLiteral("bugün son gün");
    return QStringLiteral("%1 gün kaldı").arg(p.daysLeft);
}

}  // namespace icra::deadlines
