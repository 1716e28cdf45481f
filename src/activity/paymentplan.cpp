#include "activity/paymentplan.h"

#include "activity/collectionmail.h"
#include "activity/collections.h"
#include "activity/entrytable.h"
#include "calc/valuenotices.h"
#include "shell/activitylog.h"
#include "shell/currentfile.h"
#include "calc/account.h"
#include "calc/fileloader.h"
#include "calc/interest.h"
#include "calc/storedamount.h"
#include "schema/rowconflict.h"
#include "shell/messages.h"
#include "shell/session.h"

namespace icra::activity {

namespace {

QVariant dateOrNull(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

QVariant amountOrNull(const std::optional<calc::Money>& m)
{
    return m ? QVariant(m->toDouble()) : QVariant(QMetaType(QMetaType::Double));
}

// The file's balance with the planned instalments counted as lira collections.
calc::Money balanceWith(const calc::FileInputs& in, QDate calculationDate, const std::vector<Instalment>& plan)
{
    calc::FileInputs withPlan = in;
    for (const Instalment& i : plan)
        withPlan.collectionsLira.push_back({i.vade, i.borc});
    calc::AccountFigures f;
    calc::ComputeAccount(withPlan, calculationDate, f);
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

std::vector<Instalment> ComputeInstalments(const calc::FileInputs& in, QDate calculationDate, QDate start,
                                           int count, int passLimit)
{
    calc::AccountFigures before;
    calc::ComputeAccount(in, calculationDate, before);
    calc::Money amount = before.Balance / count;

    std::vector<Instalment> plan;
    for (int k = 0; k < count; ++k)
        plan.push_back({k + 1, instalmentDue(start, k), amount});

    const calc::Money tolerance = calc::Money::units(20) * count;
    calc::Money balance;
    for (int pass = 0;; ++pass) {
        balance = balanceWith(in, calculationDate, plan);
        const calc::Money distance = balance.isNegative() ? -balance : balance;
        if (distance < tolerance)
            break;
        if (pass >= passLimit)
            throw PlanNotConverging(passLimit);
        // Every instalment moves by its share of what is left, as a whole amount.
        amount += balance / count;
        for (Instalment& i : plan)
            i.borc = amount.truncToMultipleOf(1);
    }
    // The last instalment carries the rest, cents included.
    plan.back().borc += balance.roundCents();
    return plan;
}

bool PaymentPlanStore::hasPlan()
{
    return db_.scalar(QStringLiteral("SELECT COUNT(*) FROM dosyataksit WHERE dosyaid = ?"), {icraSira_}).toInt() > 0;
}

bool PaymentPlanStore::hasCollectionsFrom(QDate start)
{
    return db_.scalar(QStringLiteral("SELECT COUNT(*) FROM icratahsily WHERE Tahsil_sira = ? AND Tahsil_tarih >= ?"),
                      {icraSira_, start})
               .toInt() > 0;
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
    if (!newlyReceived) {
        row.version = PaymentPlanStore(session.db(), file.Icra_sira).saveRow(row);
        return true;
    }
    const calc::Money received = row.alinan.value_or(calc::Money());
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
        db::Transaction tx(session.db());
        collection.key = EntryTable(session.db(), icratahsily(), file.Icra_sira).insert(collection);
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
    if (count < 2) {
        shell::messages().error(kPlanCountMissing, kPlanErrorTitle);
        return false;
    }
    try {
        calc::FileLoader loader(session.db());
        const std::optional<calc::FileInputs> in = loader.load(icraSira);
        if (!in)
            throw db::DbError(QStringLiteral("Dosya bulunamadı (%1)").arg(icraSira));
        if (!start.isValid() || (in->file.Icra_takiptarihi.isValid() && start < in->file.Icra_takiptarihi)) {
            shell::messages().error(kPlanStartBeforeFiling, kPlanErrorTitle);
            return false;
        }
        PaymentPlanStore store(session.db(), icraSira);
        if (store.hasPlan() && !shell::messages().ask(kPlanReplaceQuestion))
            return false;
        // Checked before anything changes: the old plan stays when this stops.
        if (store.hasCollectionsFrom(start)) {
            shell::messages().warn(kPlanCollectionsFound, kPlanCollectionsTitle);
            return false;
        }
        const QDate calculationDate = session.CalculationDate.isValid() ? session.CalculationDate : QDate::currentDate();
        session.CalculationDate = session.AccountDate;
        const std::vector<Instalment> plan = ComputeInstalments(*in, calculationDate, start, count);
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
