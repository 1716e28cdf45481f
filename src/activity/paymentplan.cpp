/*
 * Computes a file's payment plan, stores it in `dosyataksit`, and turns instalments received into
 * real collections. ComputeInstalments runs the account computation again and again on a copy of
 * the file's inputs, with the planned instalments added as collections. It searches for the
 * instalment size by straight-line interpolation and switches to halving when one end keeps
 * moving. buildPaymentPlan runs the checks, the question, the computation and
 * PaymentPlanStore::replace in that order. saveInstalment writes a received amount to the
 * collection table and the instalment row in one transaction, then logs it and sends mail if a
 * mailer is given.
 */
#include "activity/paymentplan.h"

#include "activity/collectionmail.h"
#include "activity/collections.h"
#include "activity/entrytable.h"
#include "calc/valuenotices.h"
#include "shell/activitylog.h"
#include "shell/currentfile.h"
#include "calc/account.h"
#include "calc/dates.h"
#include "calc/filekind.h"
#include "calc/fileloader.h"
#include "calc/interest.h"
#include "calc/storedamount.h"
#include "schema/rowconflict.h"
#include "shell/messages.h"
#include "shell/session.h"

#include <algorithm>

namespace icra::activity {

namespace {

QVariant dateOrNull(const QDate& d)
{
    // An invalid date becomes a typed null, so the column gets NULL rather than an invalid date.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

QVariant amountOrNull(const std::optional<calc::Money>& m)
{
    return m ? QVariant(m->toDouble()) : QVariant(QMetaType(QMetaType::Double));
}

// The file with the planned instalments counted as collections in the unit
// its balance is kept in: the file's currency for a foreign-currency file,
// old lira for a file of the old unit, lira otherwise.
calc::FileInputs withPlan(const calc::FileInputs& in, const std::vector<Instalment>& plan)
{
    calc::FileInputs out = in;
    // A non-lira currency picks the foreign table first; only a lira file is then split by its
    // filing date into old-unit or lira.
    std::vector<calc::CollectionRow>& table = !calc::IsLiraCurrency(in.file.Icra_parabirimi) ? out.collectionsForeign
                                              : calc::IsOldUnit(in.file.Icra_takiptarihi)   ? out.collectionsOld
                                                                                            : out.collectionsLira;
    for (const Instalment& i : plan)
        table.push_back({i.vade, i.borc});
    return out;
}

// The balance left on `date` when the instalments are paid on their due dates.
calc::Money balanceWith(const calc::FileInputs& in, QDate date, const std::vector<Instalment>& plan)
{
    calc::AccountFigures f;
    // ComputeAccount works on the copy made by withPlan, so the caller's inputs keep their real
    // collections only.
    calc::ComputeAccount(withPlan(in, plan), date, f);
    return f.Balance;
}

}  // namespace

PlanNotConverging::PlanNotConverging(int passes)
    : std::runtime_error("payment plan does not converge"), passes_(passes)
{
}

QString PlanNotConverging::text() const
{
    return QStringLiteral("Taksit tutarı %1 denemede bulunamadı; ödeme planı kaydedilmedi.").arg(passes_);
}

QDate instalmentDue(QDate start, int k)
{
    return start.addMonths(k);
}

std::vector<Instalment> ComputeInstalments(const calc::FileInputs& in, QDate start, int count, int passLimit)
{
    // A count below 1 gives an empty plan, which callers treat the same as nothing owed.
    if (count < 1)
        return {};
    std::vector<Instalment> plan;
    for (int k = 0; k < count; ++k)
        plan.push_back({k + 1, instalmentDue(start, k), calc::Money()});
    const QDate last = plan.back().vade;

    // What the file owes on the last due date when nothing is paid.
    const calc::Money owed = balanceWith(in, last, {});
    // A balance of zero or below also gives an empty plan; buildPaymentPlan reports this as
    // kPlanNothingOwed.
    if (!owed.isPositive())
        return {};
    // Instalments of whole units; of whole cents when a unit each is too much.
    const calc::Money step = owed / count < calc::Money::units(1) ? calc::Money::fromRaw(calc::Money::Scale / 100)
                                                                  : calc::Money::units(1);
    int passes = 0;
    // Every account computation counts as a pass. The call after passLimit passes throws, and the
    // plan is not saved.
    const auto balanceFor = [&](std::int64_t steps) {
        if (passes++ >= passLimit)
            throw PlanNotConverging(passLimit);
        for (Instalment& i : plan)
            i.borc = step * steps;
        return balanceWith(in, last, plan);
    };

    // The largest number of steps `lo` whose instalments leave a balance of
    // zero or more. The balance falls as the instalments grow, by at least
    // count × what each grows (a collection also stops interest), so
    // instalments of the whole amount owed leave less than zero: the search
    // starts between nothing paid and that.
    std::int64_t lo = 0;
    calc::Money bLo = owed;
    // At hi steps each instalment alone is more than the amount owed. Example: owing 1000.50 with
    // a one-unit step gives 1000 + 1 = 1001.
    std::int64_t hi = owed.raw() / step.raw() + 1;
    calc::Money bHi = owed - step * hi * count;  // at most this
    int lastMoved = 0;                           // -1 lo, +1 hi
    int sameEnd = 0;
    // A negative balance moves hi, and zero or more moves lo. sameEnd counts how many times in a
    // row the same end moved; two such moves switch to halving.
    const auto take = [&](std::int64_t k, calc::Money b) {
        const int moved = b.isNegative() ? 1 : -1;
        if (moved < 0) {
            lo = k;
            bLo = b;
        } else {
            hi = k;
            bHi = b;
        }
        sameEnd = moved == lastMoved ? sameEnd + 1 : 0;
        lastMoved = moved;
    };
    // The loop stops when hi = lo + 1, which leaves lo as the largest step count with a balance of
    // zero or more.
    while (hi - lo > 1) {
        std::int64_t k;
        if (sameEnd >= 2) {
            k = lo + (hi - lo) / 2;  // the straight line keeps missing: halve
        } else {
            // Where the straight line between the two ends crosses zero.
            const __int128 span = static_cast<__int128>(bLo.raw()) - bHi.raw();
            // Example: lo 0 with balance 1000, hi 1001 with balance −2003, 3 instalments: 1000 ×
            // 1001 / 3003 gives k = 333. __int128 keeps the product from overflowing.
            k = lo + static_cast<std::int64_t>(static_cast<__int128>(bLo.raw()) * (hi - lo) / span);
        }
        // Clamping keeps k strictly between the ends, so each pass narrows the range.
        k = std::clamp(k, lo + 1, hi - 1);
        const calc::Money b = balanceFor(k);
        take(k, b);
        // The neighbour on the other side usually closes the search.
        const std::int64_t next = b.isNegative() ? k - 1 : k + 1;
        if (next > lo && next < hi)
            take(next, balanceFor(next));
    }

    for (Instalment& i : plan)
        i.borc = step * lo;
    // The last instalment carries the rest, cents included.
    plan.back().borc += bLo.roundCents();
    return plan;
}

bool PaymentPlanStore::hasPlan()
{
    return db_.scalar(QStringLiteral("SELECT COUNT(*) FROM dosyataksit WHERE dosyaid = ?"), {icraSira_}).toInt() > 0;
}

bool PaymentPlanStore::hasCollectionsFrom(QDate start, bool foreign)
{
    // Both tables key the file by Tahsil_sira; the foreign flag picks icratahsilxx.
    const QString sql =
        foreign ? QStringLiteral("SELECT COUNT(*) FROM icratahsilxx WHERE Tahsil_sira = ? AND Tahsil_tarih >= ?")
                : QStringLiteral("SELECT COUNT(*) FROM icratahsily WHERE Tahsil_sira = ? AND Tahsil_tarih >= ?");
    return db_.scalar(sql, {icraSira_, start}).toInt() > 0;
}

std::vector<PlanRow> PaymentPlanStore::load()
{
    std::vector<PlanRow> out;
    const QString table = QStringLiteral("dosyataksit");
    db::Query q = db_.query(QStringLiteral("SELECT * FROM dosyataksit WHERE dosyaid = ? ORDER BY taksitno"), {icraSira_});
    while (q.next()) {
        PlanRow r;
        r.taksitno = static_cast<int>(q.integer(QStringLiteral("taksitno")));
        r.vade = q.date(QStringLiteral("vade"));
        r.tarih = q.date(QStringLiteral("tarih"));
        r.borc = calc::StoredAmount(q.value(QStringLiteral("borc")), table, QStringLiteral("borc"), icraSira_);
        // A NULL `alinan` stays nullopt, meaning nothing has been received yet.
        if (!q.isNull(QStringLiteral("alinan")))
            r.alinan = calc::StoredAmount(q.value(QStringLiteral("alinan")), table, QStringLiteral("alinan"), icraSira_);
        r.kalan = calc::StoredAmount(q.value(QStringLiteral("kalan")), table, QStringLiteral("kalan"), icraSira_);
        r.aciklama = q.text(QStringLiteral("aciklama"));
        r.version = static_cast<int>(q.integer(db::kRowVersion));
        out.push_back(r);
    }
    return out;
}

void PaymentPlanStore::replace(const std::vector<Instalment>& plan, QDate today)
{
    db::Transaction tx(db_);
    db_.exec(QStringLiteral("DELETE FROM dosyataksit WHERE dosyaid = ?"), {icraSira_});
    for (const Instalment& i : plan)
        db_.exec(QStringLiteral("INSERT INTO dosyataksit (dosyaid, taksitno, vade, tarih, borc, kalan) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {icraSira_, i.taksitno, dateOrNull(i.vade), dateOrNull(today), i.borc.toDouble(), i.borc.toDouble()});
    tx.commit();
}

int PaymentPlanStore::saveRow(const PlanRow& row)
{
    // The description is trimmed and cut to 250 characters. The version read is sent along, so a
    // row changed since then is refused.
    return db::updateVersioned(db_, QStringLiteral("dosyataksit"),
                               QStringLiteral("alinan = ?, tarih = ?, kalan = ?, aciklama = ?"),
                               QStringLiteral("dosyaid = ? AND taksitno = ?"),
                               {amountOrNull(row.alinan), dateOrNull(row.tarih), row.kalan.toDouble(),
                                row.aciklama.trimmed().left(250), icraSira_, row.taksitno},
                               row.version);
}

void receiveInstalment(PlanRow& row, std::optional<calc::Money> received, QDate today)
{
    row.alinan = received;
    // An empty amount counts as zero, so `kalan` goes back to `borc`.
    row.kalan = row.borc - received.value_or(calc::Money());
    row.tarih = today;
}

QString instalmentCollectionText(int taksitno)
{
    return QStringLiteral("Ödeme planı %1. taksit").arg(taksitno);
}

bool saveInstalment(shell::Session& session, const shell::FileHeader& file, PlanRow& row, bool newlyReceived,
                    const CollectionMail* mail)
{
    // An edit that is not a new receipt, such as a changed description, saves only the instalment
    // row and creates no collection.
    if (!newlyReceived) {
        row.version = PaymentPlanStore(session.db(), file.Icra_sira).saveRow(row);
        return true;
    }
    const calc::Money received = row.alinan.value_or(calc::Money());
    // Only a negative amount is refused here; a zero amount is not checked.
    if (received.isNegative()) {
        shell::messages().warn(calc::NegativeAmountText());
        return false;
    }
    if (!collectionDateAccepted(row.tarih, file.Icra_takiptarihi)) {
        shell::messages().warn(kCollectionBeforeFiling);
        return false;
    }
    EntryRow collection;
    collection.amount = received;
    collection.date = row.tarih;
    collection.text = instalmentCollectionText(row.taksitno);
    {
        // The collection insert and the instalment save are committed together at commit(). The
        // log line and the mail come only after that.
        db::Transaction tx(session.db());
        const bool foreign = collectionScreenFor(file.Icra_parabirimi) == CollectionScreen::Foreign;
        EntryTable table(session.db(), foreign ? icratahsilxx() : icratahsily(), file.Icra_sira);
        collection.key = table.insert(collection);
        row.version = PaymentPlanStore(session.db(), file.Icra_sira).saveRow(row);
        tx.commit();
    }
    shell::WriteActivityLog(session, collectionSavedLogMessage(file));
    if (mail)
        mail->announce(session, file, collection);
    return true;
}

bool buildPaymentPlan(shell::Session& session, qint64 icraSira, QDate start, int count)
{
    // Plans of fewer than 2 instalments are refused here, although ComputeInstalments would accept
    // 1.
    if (count < 2) {
        shell::messages().error(kPlanCountMissing, kPlanErrorTitle);
        return false;
    }
    try {
        calc::FileLoader loader(session.db());
        const std::optional<calc::FileInputs> in = loader.load(icraSira);
        if (!in)
            throw db::DbError(QStringLiteral("Dosya bulunamadı (%1)").arg(icraSira));
        // An invalid start is refused. A start before the filing date is refused only when the
        // filing date is valid.
        if (!start.isValid() || (in->file.Icra_takiptarihi.isValid() && start < in->file.Icra_takiptarihi)) {
            shell::messages().error(kPlanStartBeforeFiling, kPlanErrorTitle);
            return false;
        }
        PaymentPlanStore store(session.db(), icraSira);
        // The question is asked only when a plan already exists; answering no ends with nothing
        // changed.
        if (store.hasPlan() && !shell::messages().ask(kPlanReplaceQuestion))
            return false;
        // Checked before anything changes: the old plan stays when this stops.
        if (store.hasCollectionsFrom(start, !calc::IsLiraCurrency(in->file.Icra_parabirimi))) {
            shell::messages().warn(kPlanCollectionsFound, kPlanCollectionsTitle);
            return false;
        }
        // The computation runs with the session's calculation date set to its account date.
        session.CalculationDate = session.AccountDate;
        const std::vector<Instalment> plan = ComputeInstalments(*in, start, count);
        if (plan.empty()) {
            shell::messages().warn(kPlanNothingOwed, kPlanErrorTitle);
            return false;
        }
        store.replace(plan, QDate::currentDate());
        return true;
    } catch (const PlanNotConverging& e) {
        shell::messages().error(e.text(), kPlanErrorTitle);
    } catch (const calc::RateTableError& e) {
        calc::ReportRateTableStop(e);
    } catch (const calc::MoneyOverflow&) {
        shell::messages().error(calc::MoneyOverflow::text(), calc::MoneyOverflow::title());
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    return false;
}

}  // namespace icra::activity
