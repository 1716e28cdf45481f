#pragma once
// Money of the calculation: a signed 64-bit count of ten-thousandths.
//
// Sums and differences are exact. Products and quotients are worked out
// exactly in 128 bits and brought back to four decimals by rounding an exact
// half to the even neighbour. The two rounding steps of the office's figures,
// whole units and cents, also round an exact half to the even neighbour.
// What is shown (every window, report, list, workbook and document) is the
// exact amount rounded once at the shown precision, an exact half away from
// zero: rounded() and toDisplay().
// Database columns are floating point: fromDouble()/toDouble() are the only
// places where a double meets an amount.

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace icra::calc {

// An amount that does not fit the 64-bit range of ten-thousandths. A
// computation that meets one stops; the caller shows text() under title().
class MoneyOverflow : public std::overflow_error {
public:
    MoneyOverflow() : std::overflow_error("amount out of range") {}
    static QString text()
    {
        return QStringLiteral("Tutarlar hesaplanabilecek sınırı aşıyor (en çok 922.337.203.685.477,58). "
                              "Hesap yapılamadı; dosyanın tutarlarını kontrol ediniz.");
    }
    static QString title() { return QStringLiteral("Hatalı Bilgi Girişi"); }
};

// The refusal of a typed amount below zero where only zero and above are taken.
inline QString NegativeAmountText()
{
    return QStringLiteral("Tutar sıfırdan küçük olamaz!");
}

class Money {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;

    static constexpr Money fromRaw(std::int64_t tenThousandths)
    {
        Money m;
        m.raw_ = tenThousandths;
        return m;
    }
    // A whole number of units.
    static Money units(std::int64_t whole);
    // Nearest ten-thousandth (an exact half to the even neighbour). NaN gives 0.
    static Money fromDouble(double value);
    // "1234.5", "-0.0001", "12"; a "," is taken as the decimal point too.
    // More than four decimals, thousands separators or anything else: nullopt.
    static std::optional<Money> parse(QStringView text);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / Scale; }

    constexpr bool isZero() const { return raw_ == 0; }
    constexpr bool isPositive() const { return raw_ > 0; }
    constexpr bool isNegative() const { return raw_ < 0; }

    // Nearest whole unit / nearest cent, an exact half to the even neighbour.
    Money roundWhole() const;
    Money roundCents() const;
    // The amount as shown with `decimals` decimals (0 to 4): the nearest
    // multiple of 10^-decimals, an exact half away from zero (0,125 → 0,13;
    // 383.698,50 → 383.699). The one rounding of every shown amount.
    Money rounded(int decimals) const;
    // Cut down (towards zero) to a multiple of `wholeUnits` units.
    Money truncToMultipleOf(std::int64_t wholeUnits) const;

    Money operator+(Money o) const;
    Money operator-(Money o) const;
    Money operator-() const;
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }

    // Product and quotient rounded to four decimals.
    Money operator*(Money o) const;
    Money operator/(Money o) const;  // throws std::domain_error on a zero divisor
    Money operator*(std::int64_t n) const;
    Money operator/(std::int64_t n) const;

    // this × num / den, worked out exactly and rounded once to four decimals.
    Money mulDiv(std::int64_t num, std::int64_t den) const;
    // base × percent / 100 × num / den, exactly, rounded once to four decimals:
    // the interest of a period (rate in % a year, num/den years) and every
    // percentage charge (num = den = 1).
    static Money percentOf(Money base, Money percent, std::int64_t num = 1, std::int64_t den = 1);

    friend constexpr auto operator<=>(Money, Money) = default;
    friend constexpr bool operator==(Money, Money) = default;

    // "10450.0000": machine form, four decimals, "." as the decimal point.
    QString toString() const;
    // "1.234.567,50": Turkish display, "." thousands, "," decimals; rounded()
    // to `decimals` (0 to 4).
    QString toDisplay(int decimals = 2) const;
    // General format with "," as the decimal point and no trailing zeros:
    // "3,5", "18", "-0,0001".
    QString toGeneral() const;

private:
    std::int64_t raw_ = 0;
};

// Rounds num/den to the nearest integer, an exact half to the even neighbour.
// den must not be 0.
__int128 divRoundHalfEven(__int128 num, __int128 den);

// Old lira to new lira: divided by 1 000 000, then rounded to cents.
Money OldToNewLira(Money oldLira);

}  // namespace icra::calc
