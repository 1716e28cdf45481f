#pragma once
// Numbers in the maintenance windows: shown and read in the office's format
// ("1.234,50"); an empty cell is a missing value.

#include <QLocale>
#include <QString>
#include <optional>

namespace icra::claims::ui {

inline QString formatNumber(double v, int decimals)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(v, 'f', decimals);
}

inline QString formatNumber(const std::optional<double>& v, int decimals)
{
    return v ? formatNumber(*v, decimals) : QString();
}

// nullopt for an empty text; `ok` false for a text that is not a number.
inline std::optional<double> readNumber(const QString& text, bool* ok = nullptr)
{
    if (ok)
        *ok = true;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool good = false;
    double v = QLocale(QLocale::Turkish, QLocale::Turkey).toDouble(t, &good);
    if (!good)
        v = QLocale::c().toDouble(t, &good);
    if (ok)
        *ok = good;
    if (!good)
        return std::nullopt;
    return v;
}

}  // namespace icra::claims::ui
