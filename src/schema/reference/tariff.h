#pragma once
// The lawyer's fee tariff as brackets of the file total. Each bracket holds
// the fee accumulated over all lower brackets, so that the fee of a total T
// in a bracket is (T - lower + 1) x rate / 100 + accumulated.

#include <QDate>
#include <QString>

#include <vector>

namespace icra::reference {

struct TariffBracket {
    int position = 0;      // 1, 2, 3 ... in ascending totals
    double lower = 0;      // first amount in the bracket (1, 45 001 ...)
    double upper = 0;      // last amount in the bracket, inclusive
    double rate = 0;       // % applied to the part of the total in the bracket
    double accumulated = 0;  // fee at lower - 1
};

struct Tariff {
    QDate date;  // first day of validity
    std::vector<TariffBracket> brackets;
};

// Empty when the brackets of one tariff form a proper table: positions 1, 2,
// 3 ... in order, the first bracket starting at 1, each next one starting
// right after the previous upper bound, whole-number bounds, rates of 0 to
// 100 %. Otherwise a description of the first fault, naming the position.
QString bracketProblem(const std::vector<TariffBracket>& brackets);

// Sets `accumulated` of every bracket from the widths and rates of the
// brackets below it, in four-decimal money. Call on a table without problems.
void computeAccumulated(std::vector<TariffBracket>& brackets);

}  // namespace icra::reference
