/*
 * Turns calculation problems into messages. A rate-table stop becomes an error, or an offer of the
 * "Faiz Tablosu" window when the interest type and the day are known. Missing values are found by
 * computing a file's account in a separate TFrmHesapla, then listed with an offer of the first
 * value's window.
 */
#include "calc/valuenotices.h"

#include "calc/tfrmhesapla.h"
#include "shell/messages.h"
#include "shell/valuewindows.h"

#include <QStringList>

namespace icra::calc {

QString RateTableStopText(const RateTableError& e)
{
    const QString detail = e.detail();
    // The detail line is added only when it is not empty.
    return detail.isEmpty() ? e.text() : e.text() + QLatin1Char('\n') + detail;
}

void ReportRateTableStop(const RateTableError& e)
{
    const QString text = RateTableStopText(e);
    // An interest type of 0 or less, or an invalid date, leaves nothing to open, so only the error
    // is shown.
    if (e.interestType() <= 0 || !e.date().isValid()) {
        shell::messages().error(text, RateTableError::title());
        return;
    }
    shell::offerValueWindow(text, {QStringLiteral("Faiz Tablosu"), e.date(), e.interestType(), {}},
                            RateTableError::title());
}

std::vector<MissingValue> MissingValuesOf(shell::Session& session, qint64 file)
{
    TFrmHesapla hesap(session);
    hesap.setCurrentFile(file);
    try {
        hesap.ComputeAccount();
    } catch (const RateTableError&) {
        // A rate-table stop or a money overflow gives an empty list; a database error is not
        // caught here and reaches the caller.
        return {};
    } catch (const MoneyOverflow&) {
        return {};
    }
    return hesap.figures.missing;
}

void OfferMissingValues(const QString& heading, const std::vector<MissingValue>& missing)
{
    if (missing.empty())
        return;
    QStringList lines{heading};
    for (const MissingValue& m : missing)
        lines << QStringLiteral("• ") + m.text();
    const MissingValue& first = missing.front();
    // Only the window and date of the first missing value are offered, with 0 as the type.
    shell::offerValueWindow(lines.join(QLatin1Char('\n')), {first.window, first.date, 0, {}});
}

}  // namespace icra::calc
