#pragma once
// The account statement of a file ("sondurum.rtf"): every account figure
// with the part the collections paid and the part that remains, then the
// expenses, the collections and the initial costs. The texts of the
// parties and the claim are those of the enforcement request.

#include "calc/claimlines.h"
#include "calc/figures.h"
#include "documents/filedocument.h"
#include "documents/requesttexts.h"

#include <memory>
#include <vector>

namespace icra::calc {
class TFrmHesapla;
}

namespace icra::documents {

struct StatementRow {
    QString caption;
    calc::Money amount;
    calc::Money paid;
    calc::Money remaining;
    QString currency;
};

struct StatementRows {
    std::vector<StatementRow> rows;
    int foreignCount = 0;  // F: the rows in the file's currency come first
};

// The rows of the figures, in the statement's order (row 1 always
// "Faize Esas Alacak"); nothing allocated yet.
StatementRows BuildStatementRows(const calc::AccountFigures& f, const QString& takipTip, const QString& currency,
                                 const QString& liraLabel);

// Pays `amount` over rows [first, last) of `rows`: from the first row on,
// or from the last back to the first when `bk84` is set (the principal
// then last).
void AllocateOver(std::vector<StatementRow>& rows, size_t first, size_t last, calc::Money amount, bool bk84);

// The collections over the rows (a foreign-currency file pays its foreign
// rows from CollectionsForeign and its lira rows from Collections), the
// remaining parts, and the principal as the interest computation paid it.
void AllocateStatement(StatementRows& s, const calc::AccountFigures& f, bool foreign, bool bk84);

// "Takip faizi": the rates the claim lines ran at last after filing, each
// once ("39,75", "24 / 39,75"); "0" when no line takes interest.
QString PostFilingRateText(const std::vector<calc::FaizRecord>& lines);

// The decimals of the statement's amounts: 0 before 1 January 2005, else 2.
int StatementDecimals(const QDate& filingDate);

class StatementDocument : public FileDocument {
public:
    // `hesap`: computed here (ComputeAccount on the context's date) when null.
    StatementDocument(const DocumentContext& ctx, calc::TFrmHesapla* hesap = nullptr);
    ~StatementDocument() override;

    QString templateName() const override { return QStringLiteral("sondurum.rtf"); }
    void prepare(const QTextDocument& templateDoc) override;
    QString resolve(const QString& name) override;
    std::vector<RepeatGroup> groups() override;
    void finish(QTextDocument& merged) override;

    const StatementRows& rows() const { return rows_; }

private:
    struct ListRow {
        calc::Money amount;
        QDate date;
        QString text;
        bool known = true;  // false: stored without an amount (a fee not known), printed empty
    };
    QString amount(calc::Money m, int decimals) const;
    QString masterCell(const QString& name) const;

    calc::TFrmHesapla* hesap_;
    std::unique_ptr<calc::TFrmHesapla> own_;
    db::Row file_;
    RequestTexts texts_;
    StatementRows rows_;
    bool foreign_ = false;
    int decimals_ = 2;
    QString lira_;
    std::vector<ListRow> expenses_, collections_, initialCosts_;
    size_t master_ = 1, expense_ = 0, collection_ = 0, initialCost_ = 0;
    calc::Money expenseTotal_, collectionTotal_;
};

}  // namespace icra::documents
