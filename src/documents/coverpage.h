#pragma once
// The cover page ("KapakSayfa.rtf"): the office, the file numbers and the
// filing costs, with a running total that grows as the amount fields are
// merged in document order ("TOPLAM" between the costs shows what came
// before it, "GENELTOPLAM" at the end all of them).
//
// The single page always writes "TL" and fills the account summary; the
// page of the bulk run writes the file's currency word ("YTL" for a file
// filed 2005-2008) and leaves the summary empty.

#include "calc/money.h"
#include "documents/filedocument.h"
#include "documents/sharedblocks.h"

#include <QHash>
#include <QSet>

namespace icra::documents {

class CoverPageDocument : public FileDocument {
public:
    enum class Mode { Single, Bulk };
    explicit CoverPageDocument(const DocumentContext& ctx, Mode mode = Mode::Single);

    QString templateName() const override { return QStringLiteral("KapakSayfa.rtf"); }
    void prepare(const QTextDocument& templateDoc) override;
    QString resolve(const QString& name) override;

    calc::Money runningTotal() const { return total_; }
    // Set when a cost the total needs is not known (a fee saved without an
    // amount, or no advance fee rate): that field is empty and the totals
    // say "(eksik)".
    bool incomplete() const { return incomplete_; }
    // Set when the account summary failed its consistency check.
    bool summaryFailed() const { return summary_.checkFailed; }
    // Why a figure of the page could not be computed (the advance fee stopped
    // by a rate table or an amount out of range); empty when none.
    const QString& problem() const { return problem_; }

private:
    QString amountText(calc::Money amount) const;
    QString costField(const QString& caption, bool emptyWhenMissing);
    void advanceFailed(const QString& reason);

    Mode mode_;
    db::Row file_;
    QString word_;
    QHash<QString, calc::Money> costs_;
    QSet<QString> unknownCosts_;
    bool incomplete_ = false;
    bool advanceUnknown_ = false;
    calc::Money total_;
    calc::Money advance_;
    bool takesAdvance_ = false;
    AccountSummary summary_;
    QString problem_;
};

// Judgment-based types (codes starting 053, 054, 055, 151) pay no advance
// fee on the cover page.
bool CoverPageWithoutAdvanceFee(const QString& takipTip);

}  // namespace icra::documents
