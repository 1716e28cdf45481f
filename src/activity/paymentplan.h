#pragma once
// The payment plan of a file: its remaining balance split into monthly
// instalments that together settle the debt, kept in `dosyataksit`.
//
// The plan closes the file on its last due date: the planned instalments are
// counted as collections on their due dates (so interest runs on what is
// left until each of them) and the balance is computed on the last due date.
// Every instalment holds the same whole amount, the largest that leaves a
// balance of zero or more; the last one carries that rest, cents included,
// so the instalments add up to what the plan collects. A foreign-currency
// file gets its plan in its own currency. The planned collections live only
// in memory while the plan is computed; computing a plan never changes the
// file's collections.
//
// What is received on an instalment ("Alınan") is a real collection of the
// file: it is written to `icratahsily` (`icratahsilxx` for a file in a
// foreign currency) together with the instalment row, so the file's balance
// follows it, and a later plan counts it as any other
// collection (a new plan must then start after it).

#include "calc/inputs.h"
#include "calc/money.h"
#include "schema/database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

namespace icra::shell {
struct FileHeader;
class Session;
}

namespace icra::activity {

class CollectionMail;

inline const QString kPlanErrorTitle = QStringLiteral("Hata");
inline const QString kPlanCountMissing = QStringLiteral("Lütfen taksit sayısını giriniz");
inline const QString kPlanStartBeforeFiling = QStringLiteral(
    "Lütfen ödeme başlangıç tarihini kontrol ediniz --> takip tarihinden küçük bir tarih girdiniz...");
inline const QString kPlanReplaceQuestion = QStringLiteral(
    "Seçili Takibinize ait sistemde daha önce girdiğiniz taksitlendirme varsa silinecek. Devam etsin mi?");
inline const QString kPlanCollectionsFound = QStringLiteral("Ödeme başlangıç tarihli ve sonrası tahsilat kaydı bulundu...");
inline const QString kPlanCollectionsTitle = QStringLiteral("Ödeme tablosu kontrol");
inline const QString kPlanNothingOwed = QStringLiteral("Dosyanın ödenecek bakiyesi yok; ödeme planı yapılmadı.");

// The account computations of the instalment search before it gives up.
constexpr int kPlanPassLimit = 200;

// The instalment search did not end within its passes.
class PlanNotConverging : public std::runtime_error {
public:
    explicit PlanNotConverging(int passes);
    int passes() const { return passes_; }
    // "Taksit tutarı 200 denemede bulunamadı; ödeme planı kaydedilmedi."
    QString text() const;

private:
    int passes_;
};

struct Instalment {
    int taksitno = 0;
    QDate vade;
    calc::Money borc;
};

// Due date of instalment k (0 for the first): the start plus k months, on the
// same day of the month or the month's last day.
QDate instalmentDue(QDate start, int k);

// The instalments of a plan of `count` instalments from `start` for the file
// of `in`, in the unit of its balance; none when the file owes nothing on the
// last due date. Throws PlanNotConverging after `passLimit` passes,
// RateTableError or MoneyOverflow when the computation stops.
std::vector<Instalment> ComputeInstalments(const calc::FileInputs& in, QDate start, int count,
                                           int passLimit = kPlanPassLimit);

// One stored instalment, as the plan grid shows it.
struct PlanRow {
    int taksitno = 0;
    QDate vade;
    QDate tarih;
    calc::Money borc;
    std::optional<calc::Money> alinan;  // nothing received yet
    calc::Money kalan;
    QString aciklama;
    int version = 0;  // the row's version as read
};

class PaymentPlanStore {
public:
    PaymentPlanStore(db::Database& db, qint64 icraSira) : db_(db), icraSira_(icraSira) {}

    bool hasPlan();
    // Collections of the file dated on or after `start`: in lira, or with
    // `foreign` in the file's currency.
    bool hasCollectionsFrom(QDate start, bool foreign = false);
    std::vector<PlanRow> load();
    // The old plan deleted and the new one written, in one transaction;
    // `today` becomes every row's `tarih`, `kalan` equals `borc`.
    void replace(const std::vector<Instalment>& plan, QDate today);
    // An instalment's received amount, date, rest and description; refused
    // with db::RowChangedElsewhere when another workstation changed the
    // instalment (or replaced the plan) since it was read. Returns the
    // version the row has now.
    int saveRow(const PlanRow& row);

private:
    db::Database& db_;
    qint64 icraSira_;
};

// What typing an amount into "Alınan" does to its row: `kalan` becomes
// `borc` − received and `tarih` today.
void receiveInstalment(PlanRow& row, std::optional<calc::Money> received, QDate today);

// "Ödeme planı 3. taksit": the description of the collection of an instalment.
QString instalmentCollectionText(int taksitno);

// Writes an instalment typed into. With `newlyReceived` (an amount above
// zero typed into "Alınan" of an instalment that had none), the amount
// becomes a collection of the file in the plan's currency (lira, or the
// file's foreign currency) dated the row's `tarih`, written in one
// transaction with the instalment, under the collection window's rules:
// an amount below zero ("Tutar sıfırdan küçük olamaz!") or a date before the
// filing date (kCollectionBeforeFiling) is refused with its message and
// nothing is written (false); once written, the activity log gets
// " > Tahsilat kaydı" and `mail` (when given) announces the collection.
// Raises db::RowChangedElsewhere and db::DbError as PaymentPlanStore::saveRow.
bool saveInstalment(shell::Session& session, const shell::FileHeader& file, PlanRow& row, bool newlyReceived,
                    const CollectionMail* mail = nullptr);

// "Hesapla": the checks, the question, the computation and the new plan, in
// that order; every message through shell::messages(). True when a plan was
// written.
bool buildPaymentPlan(shell::Session& session, qint64 icraSira, QDate start, int count);

}  // namespace icra::activity
