/*
 * Runs the calculation operations on the current file and keeps their results in the module's
 * public fields. Most operations first call reload, which reads the file's inputs afresh through
 * the loader, and many then reload the filing parameters before computing. Results go into
 * figures, parameters and claimLines, and later operations read what earlier ones left there:
 * ComputePostFilingInterest reads FilingTotal and PostFilingCosts, and the fee methods read
 * FilingTotalTl. installAccountComputer wraps ComputeAccount for the main window's summary,
 * turning each kind of stop into a message and an empty result.
 */
#include "calc/tfrmhesapla.h"

#include "calc/filekind.h"
#include "calc/filingtotals.h"
#include "calc/lawyerfee.h"
#include "calc/rates.h"
#include "calc/valuenotices.h"
#include "schema/database.h"
#include "shell/accountsummary.h"
#include "shell/messages.h"
#include "shell/session.h"

namespace icra::calc {

namespace {

// Only an Icra_durum that is exactly "0" after trimming counts as pending; for any other state the
// fee and cost updates below return without writing.
bool isPending(const FileRow& file)
{
    return file.Icra_durum.trimmed() == QLatin1String("0");
}

}  // namespace

TFrmHesapla::TFrmHesapla(shell::Session& session) : session_(session), loader_(session.db())
{
}

const FileInputs& TFrmHesapla::reload()
{
    auto loaded = loader_.load(currentFile_);
    // A key the loader cannot find stops the operation with a database error that names the key.
    if (!loaded)
        throw db::DbError(QStringLiteral("Dosya bulunamadı (%1)").arg(currentFile_));
    inputs = std::move(*loaded);
    // The detail switch is copied on every reload, so a change in the session applies from the
    // next operation on.
    recorder.showInterestDetail = session_.showInterestDetail;
    return inputs;
}

void TFrmHesapla::LoadFilingParameters()
{
    reload();
    parameters = calc::LoadFilingParameters(inputs.parameters, inputs.file, session_.CalculationDate);
}

void TFrmHesapla::LoadCollectionFeeParameters()
{
    reload();
    // Unlike LoadFilingParameters, this adds the collection-fee values to the parameters already
    // held instead of replacing them.
    calc::LoadCollectionFeeParameters(parameters, inputs.parameters, inputs.file, session_.CalculationDate);
}

Money TFrmHesapla::RateInForce(int interestType, QDate date)
{
    reload();
    return calc::RateInForce(inputs.rates.rows(interestType), date);
}

void TFrmHesapla::RecomputeClaimLines(bool writeBack)
{
    reload();
    parameters = calc::LoadFilingParameters(inputs.parameters, inputs.file, session_.CalculationDate);
    // The recorder is set to the phase before filing for the lines recomputed here.
    recorder.afterFiling = false;
    const auto lines = calc::RecomputeClaimLines(inputs, parameters, &recorder);
    // Without writeBack, the recomputed lines are only recorded and are not stored.
    if (writeBack)
        loader_.writeClaimLines(inputs, lines);
}

void TFrmHesapla::ComputePostFilingInterest()
{
    reload();
    // FilingTotal and PostFilingCosts are read from figures as they stand and are not recomputed
    // here, so they must already have been computed for this file.
    const PostFilingInterestResult r = calc::ComputePostFilingInterest(
        inputs, figures.FilingTotal, figures.PostFilingCosts, session_.CalculationDate, &recorder);
    figures.PostFilingInterest = r.PostFilingInterest;
    figures.RemainingPrincipal = r.RemainingPrincipal;
    figures.DailyInterest = r.DailyInterest;
    // What was owed and collected along the way; the account recomputes both.
    figures.GrandTotal = r.runningGrandTotal;
    figures.Collections = r.Collections;
    // The claim lines of this run replace those of any earlier run.
    claimLines = r.lines;
}

void TFrmHesapla::WriteInitialCosts()
{
    // ComputeFilingTotals reloads the inputs, so the initial costs are built from totals of the
    // file as it is now.
    ComputeFilingTotals();
    // The missing list starts empty, so it names only what this run finds missing.
    figures.missing.clear();
    parameters = calc::LoadFilingParameters(inputs.parameters, inputs.file, session_.CalculationDate);
    const auto rows = calc::WriteInitialCosts(inputs, parameters, figures);
    loader_.insertInitialCosts(currentFile_, rows);
}

void TFrmHesapla::ComputeAdvanceFee()
{
    reload();
    if (!isPending(inputs.file))
        return;
    parameters = calc::LoadFilingParameters(inputs.parameters, inputs.file, session_.CalculationDate);
    figures.AdvanceFee = calc::ComputeAdvanceFee(inputs.file, figures.FilingTotalTl, parameters);
}

void TFrmHesapla::UpdatePostalAndDocumentCosts()
{
    reload();
    if (!isPending(inputs.file))
        return;
    parameters = calc::LoadFilingParameters(inputs.parameters, inputs.file, session_.CalculationDate);
    figures.PostalCost = PostalCostFor(inputs.file, inputs.debtorCount, parameters);
    figures.DocumentCost = DocumentCostFor(inputs.file, inputs.debtorCount, parameters);
    // With no debtors the postal cost is written without checking the parameter; otherwise an
    // unknown parameter on the filing date passes nullopt instead of an amount.
    const bool postage = inputs.debtorCount <= 0
                         || CheckKnown(parameters, QStringLiteral("Parametre_postagideri"), inputs.file.Icra_takiptarihi,
                                       figures);
    loader_.updateInitialCost(currentFile_, QStringLiteral("POSTA GİDERİ"),
                              postage ? std::optional<Money>(figures.PostalCost) : std::nullopt);
    // The document cost is passed as computed, with no parameter check.
    loader_.updateInitialCost(currentFile_, QStringLiteral("EVRAK GİDERİ"), figures.DocumentCost);
}

void TFrmHesapla::UpdateStampDuty()
{
    reload();
    if (!isPending(inputs.file))
        return;
    parameters = calc::LoadFilingParameters(inputs.parameters, inputs.file, session_.CalculationDate);
    const Money bills = loader_.billsSum(currentFile_);
    figures.StampDuty = StampDutyFor(inputs.file, bills, parameters);
    // When the bills sum to zero or less, the stamp duty is written without checking
    // Parametre_damgapulu1.
    const bool known = !bills.isPositive()
                       || CheckKnown(parameters, QStringLiteral("Parametre_damgapulu1"), inputs.file.Icra_takiptarihi,
                                     figures);
    loader_.updateInitialCost(currentFile_, QStringLiteral("DAMGA PULU"),
                              known ? std::optional<Money>(figures.StampDuty) : std::nullopt);
}

void TFrmHesapla::ComputeInitialCosts()
{
    reload();
    figures.InitialCosts = SumOfInitialCosts(inputs.file, inputs.initialCostsSum);
}

void TFrmHesapla::ComputeCollectionFee()
{
    reload();
    parameters = calc::LoadFilingParameters(inputs.parameters, inputs.file, session_.CalculationDate);
    // Reads FilingTotalTl from figures, as left by an earlier ComputeFilingTotals.
    const CollectionFeeResult r = calc::ComputeCollectionFee(inputs.file, figures.FilingTotalTl, parameters);
    figures.CollectionFee = r.CollectionFee;
    figures.CollectionFeeRate = r.CollectionFeeRate;
}

void TFrmHesapla::ComputeLawyerFee()
{
    reload();
    // Parameters the lawyer fee needs but cannot find are added to figures.missing.
    figures.LawyerFee =
        calc::ComputeLawyerFee(inputs, figures.FilingTotalTl, session_.CalculationDate, &figures.missing);
}

void TFrmHesapla::ComputeFilingTotals()
{
    reload();
    calc::ComputeFilingTotals(inputs, figures);
}

void TFrmHesapla::ComputePostFilingFigures()
{
    reload();
    parameters = calc::LoadFilingParameters(inputs.parameters, inputs.file, session_.CalculationDate);
    recorder.afterFiling = false;
    claimLines = calc::ComputePostFilingFigures(inputs, session_.CalculationDate, figures, &recorder).lines;
}

void TFrmHesapla::ComputeAccount()
{
    reload();
    // The order matters: missing is cleared, the filing totals fill figures, and the figures after
    // filing are built on those totals.
    figures.missing.clear();
    calc::ComputeFilingTotals(inputs, figures);
    parameters = calc::LoadFilingParameters(inputs.parameters, inputs.file, session_.CalculationDate);
    claimLines = calc::ComputePostFilingFigures(inputs, session_.CalculationDate, figures, &recorder).lines;
    // A date set for one computation lasts for that computation only.
    session_.CalculationDate = session_.AccountDate;
    // The list is built from the figures completed above.
    filingFigureList = FilingFigureList(inputs, figures);
    loader_.writeFigureList(filingFigureList, session_.CalculationDate);
}

std::vector<FileAccount> TFrmHesapla::ComputeAccounts(const std::vector<qint64>& keys)
{
    // Reads the files from the connection itself rather than through inputs, so figures and
    // claimLines of the current file are left as they were.
    std::vector<FileAccount> out = calc::ComputeAccounts(session_.db(), keys, session_.CalculationDate);
    session_.CalculationDate = session_.AccountDate;
    return out;
}

void installAccountComputer()
{
    shell::setAccountComputer([](shell::Session& session, qint64 icraSira) -> std::optional<std::vector<shell::SummaryRow>> {
        // Each call builds a fresh module, so no figures carry over from one summary to the next.
        TFrmHesapla module(session);
        module.setCurrentFile(icraSira);
        try {
            // StoredAmountError is a db::DbError, so it reaches the last handler and is shown with
            // its own text.
            module.ComputeAccount();
        } catch (const RateTableError& e) {
            ReportRateTableStop(e);
            return std::nullopt;
        } catch (const MoneyOverflow&) {
            shell::messages().error(MoneyOverflow::text(), MoneyOverflow::title());
            return std::nullopt;
        } catch (const db::DbError& e) {
            shell::messages().error(e.text());
            return std::nullopt;
        }
        std::vector<shell::SummaryRow> rows;
        // The number of decimals shown depends on the file's filing date.
        const int decimals = shell::summaryDecimals(module.inputs.file.Icra_takiptarihi);
        for (const FilingFigureRow& r : AccountSummaryRows(module.inputs, module.figures))
            rows.push_back({r.adi, r.tutar.toDouble(), r.parabirimi, r.tutar.toDisplay(decimals)});
        return rows;
    });
}

}  // namespace icra::calc
