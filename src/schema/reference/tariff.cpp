/*
 * Checks the brackets of one lawyer fee tariff, then fills in the fee that all brackets below each
 * one add up to.
 */
#include "schema/reference/tariff.h"

#include <cmath>

namespace icra::reference {

namespace {

bool isWhole(double v) { return std::isfinite(v) && std::floor(v) == v; }

}  // namespace

QString bracketProblem(const std::vector<TariffBracket>& brackets)
{
    if (brackets.empty())
        return QStringLiteral("dilim yok");
    for (size_t i = 0; i < brackets.size(); ++i) {
        const TariffBracket& b = brackets[i];
        const QString at = QStringLiteral("%1. dilim").arg(i + 1);
        if (b.position != int(i) + 1)
            return QStringLiteral("%1: sıra numarası %2, %3 olmalı").arg(at).arg(b.position).arg(i + 1);
        if (!isWhole(b.lower) || !isWhole(b.upper))
            return QStringLiteral("%1: sınırlar tam sayı olmalı").arg(at);
        // Brackets must join with no gap: if the first ends at 5000, the second must start at
        // 5001.
        const double expectedLower = i == 0 ? 1.0 : brackets[i - 1].upper + 1;
        if (b.lower != expectedLower)
            return QStringLiteral("%1: alt sınır %2, %3 olmalı")
                .arg(at, QString::number(b.lower, 'f', 0), QString::number(expectedLower, 'f', 0));
        if (b.upper < b.lower)
            return QStringLiteral("%1: üst sınır alt sınırdan küçük").arg(at);
        // Written negated so that a NaN rate fails too.
        if (!(b.rate >= 0 && b.rate <= 100))
            return QStringLiteral("%1: oran 0 ile 100 arasında olmalı").arg(at);
    }
    return {};
}

void computeAccumulated(std::vector<TariffBracket>& brackets)
{
    // Ten-thousandths of a lira: the bracket fees are exact at that precision.
    qint64 total = 0;
    for (TariffBracket& b : brackets) {
        // Set before this bracket's own fee is added, so the first bracket always gets 0.
        b.accumulated = double(total) / 10000.0;
        const long double width = (long double)b.upper - (long double)b.lower + 1;
        // Example: brackets 1 to 5000 at 10% add 5000·10·100 = 5,000,000 ten-thousandths, that is
        // 500 lira.
        total += std::llround(width * (long double)b.rate * 100.0L);
    }
}

}  // namespace icra::reference
