/*
 * Implements the fixed-point arithmetic of Money. Every operation works in 128-bit integers and
 * passes its result through checked, which throws MoneyOverflow when the result leaves the 64-bit
 * range. Products, quotients and the whole-unit and cent rounding steps go through
 * divRoundHalfEven. Display rounding goes through shownRaw, which rounds an exact half away from
 * zero instead. digitsOf and grouped build text from the unsigned magnitude, so the most negative
 * amount prints too.
 */
#include "calc/money.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace icra::calc {

namespace {

constexpr __int128 MaxRaw = std::numeric_limits<std::int64_t>::max();
constexpr __int128 MinRaw = std::numeric_limits<std::int64_t>::min();

Money checked(__int128 raw)
{
    if (raw > MaxRaw || raw < MinRaw)
        throw MoneyOverflow();
    return Money::fromRaw(static_cast<std::int64_t>(raw));
}

QString digitsOf(unsigned __int128 v)
{
    if (v == 0)
        return QStringLiteral("0");
    QString s;
    while (v > 0) {
        // Digits come out least significant first, so each one is prepended.
        s.prepend(QChar(u'0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    return s;
}

// Groups the digits of a whole number by three with ".".
QString grouped(const QString& digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        // A dot goes before each digit that leaves a multiple of three digits after it: "1234567"
        // gives "1.234.567".
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits[i];
    }
    return out;
}

// The ten-thousandths of `raw` rounded to `decimals` (0 to 4), an exact half
// away from zero; in 128 bits, so that showing the largest amount never fails.
__int128 shownRaw(std::int64_t raw, int decimals)
{
    decimals = std::clamp(decimals, 0, 4);
    std::int64_t step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    const std::int64_t q = raw / step;  // towards zero
    const std::int64_t r = raw % step;  // the sign of raw
    // step is 10^(4 − decimals). For example, raw 1250 (0,125) at 2 decimals gives step 100, q 12
    // and r 50; since 2 × 50 ≥ 100 the result moves away to 1300 (0,13), and raw −1250 gives
    // −1300. At 4 decimals the step is 1 and nothing moves.
    const bool away = step > 1 && 2 * (r < 0 ? -r : r) >= step;
    return (static_cast<__int128>(q) + (away ? (raw < 0 ? -1 : 1) : 0)) * step;
}

}  // namespace

__int128 divRoundHalfEven(__int128 num, __int128 den)
{
    if (den == 0)
        throw std::domain_error("division by zero");
    // A negative divisor is moved into the numerator, so the checks below can rely on den > 0.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // Most amounts fit 64 bits, where division is much cheaper; same rule.
    if (num >= INT64_MIN && num <= INT64_MAX && den <= INT64_MAX) {
        const std::int64_t n = static_cast<std::int64_t>(num);
        const std::int64_t d = static_cast<std::int64_t>(den);
        std::int64_t q = n / d;
        const std::int64_t r = n % d;
        if (r == 0)
            return q;
        // Since |r| < d, twice the remainder fits in unsigned 64 bits. 25/10 gives q 2 with twice
        // equal to d and q even, so the result stays 2; 35/10 gives 4; −25/10 stays −2.
        const std::uint64_t twice = (r < 0 ? -static_cast<std::uint64_t>(r) : static_cast<std::uint64_t>(r)) * 2;
        if (twice > static_cast<std::uint64_t>(d) || (twice == static_cast<std::uint64_t>(d) && (q % 2 != 0)))
            q += n < 0 ? -1 : 1;
        return q;
    }
    __int128 q = num / den;  // truncated towards zero
    __int128 r = num % den;  // same sign as num
    if (r == 0)
        return q;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    const int sign = num < 0 ? -1 : 1;
    if (twice > den || (twice == den && (q % 2 != 0)))
        q += sign;
    return q;
}

Money Money::units(std::int64_t whole)
{
    return checked(static_cast<__int128>(whole) * Scale);
}

Money Money::fromDouble(double value)
{
    if (std::isnan(value))
        return Money();
    const double scaled = std::nearbyint(value * Scale);  // default mode: half to even
    // The range check keeps the cast below defined; an infinity fails it and throws.
    if (!(scaled >= -9.2e18 && scaled <= 9.2e18))
        throw MoneyOverflow();
    return fromRaw(static_cast<std::int64_t>(scaled));
}

std::optional<Money> Money::parse(QStringView text)
{
    QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (t.front() == u'-' || t.front() == u'+') {
        negative = t.front() == u'-';
        t = t.mid(1);
    }
    if (t.isEmpty())
        return std::nullopt;
    __int128 whole = 0;
    __int128 frac = 0;
    int fracDigits = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    for (QChar c : t) {
        // Either '.' or ',' can be the one decimal mark; a sign is taken only at the front.
        if (c == u'.' || c == u',') {
            if (seenPoint)
                return std::nullopt;
            seenPoint = true;
        } else if (c >= u'0' && c <= u'9') {
            seenDigit = true;
            const int d = c.unicode() - u'0';
            if (seenPoint) {
                if (++fracDigits > 4)
                    return std::nullopt;
                frac = frac * 10 + d;
            } else {
                whole = whole * 10 + d;
                // Checked at each digit so that whole stays far inside 128 bits; the scaled total
                // is checked again below.
                if (whole > MaxRaw)
                    return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    // Pads the fraction to four digits: "1.5" gives frac 5000 and raw 15000. "5." and "-.5" are
    // accepted, "." alone is not.
    for (int i = fracDigits; i < 4; ++i)
        frac *= 10;
    __int128 raw = whole * Scale + frac;
    if (negative)
        raw = -raw;
    if (raw > MaxRaw || raw < MinRaw)
        return std::nullopt;
    return fromRaw(static_cast<std::int64_t>(raw));
}

Money Money::roundWhole() const
{
    // Whole units, half to even: raw 25000 (2,5) gives 2 and raw 35000 (3,5) gives 4.
    return checked(divRoundHalfEven(raw_, Scale) * Scale);
}

Money Money::roundCents() const
{
    // Rounds to cents, half to even: 0,125 becomes 0,12 here, while rounded(2) and toDisplay give
    // 0,13.
    return checked(divRoundHalfEven(raw_, 100) * 100);
}

Money Money::rounded(int decimals) const
{
    return checked(shownRaw(raw_, decimals));
}

Money Money::truncToMultipleOf(std::int64_t wholeUnits) const
{
    const __int128 step = static_cast<__int128>(wholeUnits) * Scale;
    if (step <= 0)
        throw std::domain_error("step must be positive");
    // Integer division truncates towards zero: 1234,5 to multiples of 1000 gives 1000, and −1234,5
    // gives −1000.
    return checked((raw_ / step) * step);
}

Money Money::operator+(Money o) const
{
    return checked(static_cast<__int128>(raw_) + o.raw_);
}

Money Money::operator-(Money o) const
{
    return checked(static_cast<__int128>(raw_) - o.raw_);
}

Money Money::operator-() const
{
    return checked(-static_cast<__int128>(raw_));
}

Money Money::operator*(Money o) const
{
    // The raw product has eight decimals: 1,5 × 2,5 is 15000 × 25000 = 375000000, and dividing by
    // Scale gives 37500 (3,75).
    return checked(divRoundHalfEven(static_cast<__int128>(raw_) * o.raw_, Scale));
}

Money Money::operator/(Money o) const
{
    // A zero divisor throws std::domain_error from divRoundHalfEven.
    return checked(divRoundHalfEven(static_cast<__int128>(raw_) * Scale, o.raw_));
}

Money Money::operator*(std::int64_t n) const
{
    return checked(static_cast<__int128>(raw_) * n);
}

Money Money::operator/(std::int64_t n) const
{
    return checked(divRoundHalfEven(raw_, n));
}

Money Money::mulDiv(std::int64_t num, std::int64_t den) const
{
    return checked(divRoundHalfEven(static_cast<__int128>(raw_) * num, den));
}

Money Money::percentOf(Money base, Money percent, std::int64_t num, std::int64_t den)
{
    // base.raw × (percent.raw / Scale) / 100 × num / den
    const __int128 n = static_cast<__int128>(base.raw_) * percent.raw_ * num;
    // Example: base 1000 at 9 % for 90/365 years gives n = 10000000 × 90000 × 90 and d =
    // 365000000, so the result is 221918 raw (22,1918).
    const __int128 d = static_cast<__int128>(Scale) * 100 * den;
    return checked(divRoundHalfEven(n, d));
}

QString Money::toString() const
{
    const bool neg = raw_ < 0;
    // Negated in 128 bits, so the most negative raw value still has a magnitude.
    const unsigned __int128 a = neg ? static_cast<unsigned __int128>(-static_cast<__int128>(raw_))
                                    : static_cast<unsigned __int128>(raw_);
    QString frac = digitsOf(a % Scale);
    frac = frac.rightJustified(4, QLatin1Char('0'));
    return (neg ? QStringLiteral("-") : QString()) + digitsOf(a / Scale) + QLatin1Char('.') + frac;
}

QString Money::toDisplay(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    __int128 step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    // shownRaw returns a multiple of step, so this division is exact; an amount that rounds to
    // zero prints without a minus sign.
    const __int128 r = shownRaw(raw_, decimals) / step;  // count of 10^-decimals
    const bool neg = r < 0;
    const unsigned __int128 a = static_cast<unsigned __int128>(neg ? -r : r);
    unsigned __int128 unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    QString out = grouped(digitsOf(a / unit));
    if (decimals > 0)
        out += QLatin1Char(',') + digitsOf(a % unit).rightJustified(decimals, QLatin1Char('0'));
    return neg ? QStringLiteral("-") + out : out;
}

QString Money::toGeneral() const
{
    QString s = toString();
    // toString always gives a '.' followed by four digits, so stripping zeros stops at the point
    // and never eats into the whole part: "18.0000" gives "18".
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

Money OldToNewLira(Money oldLira)
{
    // Rounds twice: to four decimals inside mulDiv, then to cents, each time an exact half to
    // even.
    return oldLira.mulDiv(1, 1000000).roundCents();
}

}  // namespace icra::calc
