/*
 * Collects period-by-period interest rows for one execution file. The constructor reads the file's
 * proceeding type and filing date and caches the names of offered interest types, of the file's
 * creditors and of all claim types. fill runs the calculation module with its recorder switched
 * on, has the recorded rows written to the work table, and reads them back with those cached
 * names. The names are read once, at construction.
 */
#include "claims/interestdetail.h"

#include "calc/tfrmhesapla.h"
#include "shell/session.h"

namespace icra::claims {

InterestDetail::InterestDetail(shell::Session& session, qint64 icraSira) : session_(session), icraSira_(icraSira)
{
    db::Database& db = session_.db();
    const db::Row file = db.first(QStringLiteral("select Icra_takiptip, Icra_takiptarihi from icra where Icra_sira = ?"), {icraSira});
    // When no file matches, the type stays empty and the date invalid, so namesShown gives false
    // and decimals 0.
    proceedingType_ = file.has(QStringLiteral("Icra_takiptip")) ? file.text(QStringLiteral("Icra_takiptip")) : QString();
    filingDate_ = file.has(QStringLiteral("Icra_takiptarihi")) ? file.date(QStringLiteral("Icra_takiptarihi")) : QDate();
    // Only offered types (Faizadi_durum = 1) are cached; a line of any other type gets an empty
    // name from value().
    for (const db::Row& r : db.rows(QStringLiteral("select Faizadi_tip, Faizadi_adi from faizadi where Faizadi_durum = 1 "
                                                   "order by Faizadi_pos")))
        interestTypes_.insert(int(r.integer(QStringLiteral("Faizadi_tip"))), r.text(QStringLiteral("Faizadi_adi")));
    // Keyed by Muvekkil_sira of the file's plaintiffs; a line naming another creditor gets an
    // empty name.
    for (const db::Row& r : db.rows(QStringLiteral("select Muvekkil_adi, Muvekkil_sira from muvekkil, icradavaci "
                                                   "where Icradavaci_kartsira = ? and Muvekkil_sira = Icradavaci_davacisira"),
                                    {icraSira}))
        creditors_.insert(int(r.integer(QStringLiteral("Muvekkil_sira"))), r.text(QStringLiteral("Muvekkil_adi")));
    for (const db::Row& r : db.rows(QStringLiteral("select Alacaktip_no, Alacaktip_adi from alacaktip")))
        claimTypes_.insert(int(r.integer(QStringLiteral("Alacaktip_no"))), r.text(QStringLiteral("Alacaktip_adi")));
}

bool InterestDetail::namesShown() const
{
    // Built once; the comparison is on exact text, leading zeros included.
    static const QStringList types{QStringLiteral("05301"), QStringLiteral("15201"), QStringLiteral("04999"),
                                   QStringLiteral("05199"), QStringLiteral("15101"), QStringLiteral("05401"),
                                   QStringLiteral("05501")};
    return types.contains(proceedingType_);
}

// 31 December 2004 gives 0 decimals, 1 January 2005 gives 2; an invalid date gives 0.
int InterestDetail::decimals() const { return filingDate_.isValid() && filingDate_ >= QDate(2005, 1, 1) ? 2 : 0; }

std::vector<InterestDetailLine> InterestDetail::fill(DetailMode mode)
{
    // A fresh module for each fill, with its recorder cleared, so one call's rows never mix with
    // another's.
    calc::TFrmHesapla module(session_);
    module.setCurrentFile(icraSira_);
    module.recorder.clear();
    module.recorder.InterestDetailRows = true;
    module.RecomputeClaimLines(false);
    // All and AfterFiling both need the post-filing steps; only UpToFiling skips them.
    if (mode != DetailMode::UpToFiling) {
        // The interest after filing rests on the filing total and the costs
        // after it, worked out first without recording.
        module.recorder.InterestDetailRows = false;
        module.ComputeFilingTotals();
        module.ComputePostFilingFigures();
        module.recorder.InterestDetailRows = true;
        // The flag is on only while the post-filing interest is computed and is reset right after.
        module.recorder.afterFiling = true;
        module.ComputePostFilingInterest();
        module.recorder.afterFiling = false;
    }
    // Recording is switched off before the rows are written out.
    module.recorder.InterestDetailRows = false;

    db::Database& db = session_.db();
    calc::FileLoader(db).writeInterestDetail(module.recorder.detailRows);
    QString filter;
    // SQL "<> 1" also drops rows whose Tip_to_ts is null, so such rows appear only under All.
    if (mode == DetailMode::AfterFiling)
        filter = QStringLiteral(" where Tip_to_ts = 1");
    else if (mode == DetailMode::UpToFiling)
        filter = QStringLiteral(" where Tip_to_ts <> 1");
    std::vector<InterestDetailLine> out;
    for (const db::Row& r : db.rows(QStringLiteral("select * from %1%2").arg(db.tempName(QStringLiteral("#temptakip2")), filter))) {
        InterestDetailLine l;
        l.afterFiling = r.integer(QStringLiteral("Tip_to_ts")) == 1;
        l.creditor = int(r.integer(QStringLiteral("Tip_alacakliadi")));
        l.claimType = int(r.integer(QStringLiteral("Tip_alacaktip")));
        l.creditorName = creditors_.value(l.creditor);
        l.claimTypeName = claimTypes_.value(l.claimType);
        l.principal = r.real(QStringLiteral("Tip_alacak"));
        l.period = r.text(QStringLiteral("Tip_fbt"));
        l.rate = r.real(QStringLiteral("Tip_oran"));
        l.interest = r.real(QStringLiteral("Tip_faiz"));
        // A null type becomes -1; value() then gives an empty name unless -1 is a cached key.
        l.interestType = r.isNull(QStringLiteral("Tip_faiztip")) ? -1 : int(r.integer(QStringLiteral("Tip_faiztip")));
        l.interestTypeName = interestTypes_.value(l.interestType);
        out.push_back(l);
    }
    return out;
}

}  // namespace icra::claims
