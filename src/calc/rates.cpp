/*
 * Looks up values in force on a date. RateBook::rows gives the rate rows of an interest type.
 * ParametersInForce and the Load functions pick the parameter row of the filing date and, for a
 * pending file, the collection-fee values of the calculation date. YearlyRateGrid splits a span
 * into twelve-month periods, each priced with RateInForce at its first day.
 */
#include "calc/rates.h"

#include "schema/reference/referenceset.h"

#include <algorithm>

namespace icra::calc {

const RateTable& RateBook::rows(int interestType) const
{
    // A shared empty table, so an unknown type still gets a reference that outlives the call.
    static const RateTable none;
    const auto it = byType.find(interestType);
    return it == byType.end() ? none : it->second;
}

Parameters ParametersInForce(const std::vector<ParameterRow>& rows, QDate date)
{
    Parameters found;
    // Every column starts out unknown. A matching row replaces the whole Parameters, its unknown
    // set included, and the last match in vector order wins.
    found.unknown = QSet<QString>(reference::parameterColumns().begin(), reference::parameterColumns().end());
    for (const ParameterRow& r : rows) {
        if (r.Parametre_tarih.isValid() && r.Parametre_tarih <= date)
            found = r.values;
    }
    return found;
}

void LoadCollectionFeeParameters(Parameters& values, const std::vector<ParameterRow>& rows, const FileRow& file,
                                 QDate calculationDate)
{
    if (file.Icra_durum.trimmed() != QLatin1String("0"))
        return;
    const Parameters now = ParametersInForce(rows, calculationDate);
    values.Parametre_tahsilharci1 = now.Parametre_tahsilharci1;
    values.Parametre_tahsilharci2 = now.Parametre_tahsilharci2;
    values.Parametre_tahsilharci3 = now.Parametre_tahsilharci3;
    values.Parametre_teminatorani = now.Parametre_teminatorani;
    // Each of the four columns takes its known/unknown mark from the calculation-date row, since
    // the values copied above came from that row.
    for (const QString& column : {QStringLiteral("Parametre_tahsilharci1"), QStringLiteral("Parametre_tahsilharci2"),
                                  QStringLiteral("Parametre_tahsilharci3"), QStringLiteral("Parametre_teminatorani")}) {
        if (now.known(column))
            values.unknown.remove(column);
        else
            values.unknown.insert(column);
    }
}

Parameters LoadFilingParameters(const std::vector<ParameterRow>& rows, const FileRow& file, QDate calculationDate)
{
    // The order matters: the filing-date row is loaded first, then the four collection-fee values
    // overwrite it.
    Parameters values = ParametersInForce(rows, file.Icra_takiptarihi);
    LoadCollectionFeeParameters(values, rows, file, calculationDate);
    return values;
}

Money RateInForce(const RateTable& rows, QDate date)
{
    if (rows.empty())
        return Money();
    Money rate = rows.front().Faiz_oran;
    for (const RateRow& r : rows) {
        // The scan stops at the first later row, so the rows must be in date order.
        if (r.Faiz_tarih > date)
            break;
        rate = r.Faiz_oran;
    }
    return rate;
}

YearlyRateGrid YearlyRateGrid::Build(const RateTable& rows, QDate anchor, QDate end)
{
    YearlyRateGrid g;
    if (!anchor.isValid() || !end.isValid()) {
        // An invalid anchor or end gives a single entry with the rate at the anchor.
        g.entries_.push_back({end, RateInForce(rows, anchor)});
        return g;
    }
    QDate s = anchor;
    QDate p = AddMonths(anchor, 12);
    for (;;) {
        bool last = false;
        // An end 30 months after the anchor gives entries ending at 12, 24 and 30 months, priced
        // at the anchor, at 12 months and at 24 months. An end within 12 months gives a single
        // entry.
        if (p >= end) {
            p = end;
            last = true;
        }
        g.entries_.push_back({p, RateInForce(rows, s)});
        if (last)
            break;
        s = p;
        p = AddMonths(s, 12);
    }
    return g;
}

const YearlyRateGrid::Entry& YearlyRateGrid::query(QDate date) const
{
    for (const Entry& e : entries_) {
        if (e.end > date)
            return e;
    }
    // Build always pushes at least one entry, so back() exists for any grid it built.
    return entries_.back();
}

}  // namespace icra::calc
