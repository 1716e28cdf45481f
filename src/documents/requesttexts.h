#pragma once
// The texts of the enforcement request and the payment or enforcement
// order: creditors, debtors, the claim listing with its interest-rate
// footnotes, the office's own explanation texts and the single values of
// the request templates. BuildRequestTexts computes them all for the
// current file of a calculation module; RequestFieldText hands them to the
// merge by field name.

#include "calc/figures.h"
#include "calc/interest.h"
#include "documents/sharedblocks.h"

#include <QDate>
#include <QMap>
#include <QString>

#include <optional>
#include <vector>

namespace icra::db {
class Database;
}
namespace icra::calc {
class TFrmHesapla;
}

namespace icra::documents {

// The name of a court under its place ("Ankara", "12", "Asliye Ticaret"
// gives "Ankara 12. Asliye Ticaret Mahkemesi"): the place once even when the
// name begins with it, the number once, and "Mahkemesi" added to a court's
// name that lacks it when `court` is set.
QString CourtNameText(const QString& place, const QString& number, const QString& name, bool court);
// The name with its genitive ending after an apostrophe, by the last vowel:
// "Mahkemesi'nin", "Heyeti'nin", "Ticaret'in", "Kurulu'nun".
QString WithGenitive(const QString& name);

// "icramud": the place and the office's ordinal, "İSTANBUL 5." ("İSTANBUL"
// for an office without a number).
QString OfficeNameText(const QString& place, const QString& number);
// "05301" gives "53", "04903" "49", "16301" "163": the order template number.
QString OrderTemplateNumber(const QString& takipTip);
// The caption of the order button ("ÖRNEK 7" ...), `current` when the type
// has none of its own.
QString ExampleNumber(const QString& takipTip, const QString& current = QStringLiteral("Örnek xx"));
// The types whose claims are kept in tip05301 with a creditor per row.
bool IsTip05301Family(const QString& takipTip);
// The types that have a second order ("53.rtf").
bool HasSecondOrder(const QString& takipTip);
// Five or more creditors among the claim rows of a judgment-like file.
bool CreditorDetailMode(db::Database& db, qint64 icraSira, const QString& takipTip);
// "Amerikan Doları" for USD, "İngiliz Sterlini" for GBP, else the code.
QString CurrencyDisplayName(const QString& currency);
// The proceeding path ("takipyolu") of a type.
QString ProceedingPathText(const QString& takipTip);
// The name an interest type carries in a footnote.
QString InterestTypeFootnoteName(int interestType);

// The interest-rate footnotes of one request: one entry per interest type
// and item start (or per type alone when the interest detail is off).
class InterestFootnotes {
public:
    struct Entry {
        QString number;  // empty until first used
        int type = 0;
        qint64 start = 1;  // the item start as a day number; 1 for none
        QString text;      // "01.01.2020 %9 - 01.07.2020 %10 Akdi Faiz"
    };

    // From the recorded rate periods: duplicates removed, entries in
    // ascending type and start, periods in date order.
    static InterestFootnotes fromPeriods(const std::vector<calc::RequestRatePeriod>& periods);

    // The marker after an interest amount; numbers the entry on first use
    // and adds its line to text(). No start: the first entry of the type.
    // Gives "" when no entry matches.
    QString marker(int type, std::optional<qint64> start);

    const std::vector<Entry>& entries() const { return entries_; }
    const QString& text() const { return text_; }

private:
    std::vector<Entry> entries_;
    int counter_ = 0;
    QString text_;
};

// The day number a footnote keys an item start by (1 for no date).
qint64 FootnoteDayNumber(const QDate& date);

struct RequestTexts {
    QString currency;      // Icra_parabirimi
    QString currencyName;  // CurrencyDisplayName
    bool foreign = false;
    bool creditorDetailMode = false;
    InterestFootnotes footnotes;
    QString creditorBlock;
    QString debtorBlock;
    QString claimLines;
    QString creditorTotals;
    QString requestText;               // without footnotes
    QString requestTextWithFootnotes;  // with them
    int claimLineCount = 0;            // tip05301 family: rows plus interest lines
    // Every field of the request templates by name.
    QMap<QString, QString> fields;
};

struct RequestBuildOptions {
    QDate today;
    bool request48 = true;  // the request itself: IBAN lines in the creditor block
    bool creditorDetailMode = false;
    bool showInterestDetail = true;
    bool showCreditorAddress = false;
    bool withAccountSummary = true;  // the account summary and office bank fields
};

// Everything for the current file of `hesap`, whose filing figures are
// already computed. Reruns the interest up to filing with the rate periods
// recorded (nothing is written back).
RequestTexts BuildRequestTexts(calc::TFrmHesapla& hesap, const RequestBuildOptions& options);

// The parts that need no calculation module, for tests and the detail page.
RequestTexts BuildRequestTexts(db::Database& db, qint64 icraSira, const calc::AccountFigures& figures,
                               const std::vector<calc::RequestRatePeriod>& periods, const RequestBuildOptions& options);

// The interest that runs after filing, for ">@faiz2<" in the office's texts
// (followed there by "faizi"): each claim item's type with its rate, each once
// ("yıllık %39,75 ve değişen oranlarda ticari temerrüt (avans)", "yıllık %24
// akdi"); empty when no item takes interest. Needs the file's inputs loaded.
QString PostFilingInterestText(calc::TFrmHesapla& hesap);
// The word of an interest type in that text ("yasal", "akdi" ...).
QString PostFilingInterestName(int interestType);

// The field names of the request templates, in the order of the vocabulary.
const QStringList& RequestFieldNames();

}  // namespace icra::documents
