#include "documents/amountwords.h"

#include <array>

namespace icra::documents {

namespace {

const std::array<QString, 10> Units = {QString(), QStringLiteral("Bir"), QStringLiteral("İki"),
    QStringLiteral("Üç"), QStringLiteral("Dört"), QStringLiteral("Beş"), QStringLiteral("Altı"),
    QStringLiteral("Yedi"), QStringLiteral("Sekiz"), QStringLiteral("Dokuz")};
const std::array<QString, 10> Tens = {QString(), QStringLiteral("On"), QStringLiteral("Yirmi"),
    QStringLiteral("Otuz"), QStringLiteral("Kırk"), QStringLiteral("Elli"), QStringLiteral("Atmış"),
    QStringLiteral("Yetmiş"), QStringLiteral("Seksen"), QStringLiteral("Doksan")};
const std::array<QString, 10> Hundreds = {QString(), QStringLiteral("yüz"), QStringLiteral("İkiyuz"),
    QStringLiteral("Üçyüz"), QStringLiteral("Dörtyüz"), QStringLiteral("Beşyüz"), QStringLiteral("Altıyüz"),
    QStringLiteral("Yediyüz"), QStringLiteral("Sekizyüz"), QStringLiteral("Dokuzyüz")};
const std::array<QString, 7> Scale = {QString(), QString(), QStringLiteral("bin"), QStringLiteral("milyon"),
    QStringLiteral("milyar"), QStringLiteral("trilyon"), QStringLiteral("katrilyon")};

int digit(QChar c) { return c.isDigit() ? c.digitValue() : 0; }

// The whole digits of an amount text rounded half away from zero; "" when
// it is not a number.
QString wholeDigits(const QString& text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    QChar decimal;
    if (t.contains(QLatin1Char(',')))
        decimal = QLatin1Char(',');
    else if (t.count(QLatin1Char('.')) == 1)
        decimal = QLatin1Char('.');
    QString whole = t;
    QString frac;
    if (!decimal.isNull()) {
        const qsizetype at = t.lastIndexOf(decimal);
        whole = t.left(at);
        frac = t.mid(at + 1);
    }
    whole.remove(QLatin1Char('.'));
    if (whole.isEmpty() && frac.isEmpty())
        return {};
    for (QChar c : whole + frac)
        if (!c.isDigit() || c.unicode() > '9')
            return {};
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    if (!frac.isEmpty() && digit(frac[0]) >= 5) {
        // add one to the whole digits
        int i = int(whole.size()) - 1;
        while (i >= 0 && whole[i] == QLatin1Char('9'))
            whole[i--] = QLatin1Char('0');
        if (i < 0)
            whole.prepend(QLatin1Char('1'));
        else
            whole[i] = QChar(whole[i].unicode() + 1);
    }
    while (whole.size() > 1 && whole[0] == QLatin1Char('0'))
        whole.remove(0, 1);
    return whole;
}

}  // namespace

QString ThreeDigitWords(const QString& group)
{
    const QString g = group.right(3).rightJustified(3, QLatin1Char('0'));
    QString words = Units[size_t(digit(g[2]))];
    words.prepend(Tens[size_t(digit(g[1]))]);
    words.prepend(Hundreds[size_t(digit(g[0]))]);
    return words;
}

QString AmountToWords(const QString& text)
{
    const QString digits = wholeDigits(text);
    if (digits.isEmpty())
        return {};
    QString out;
    const int groups = int((digits.size() + 2) / 3);
    for (int n = groups; n >= 1; --n) {
        const qsizetype end = digits.size() - qsizetype(n - 1) * 3;
        const qsizetype begin = qMax<qsizetype>(0, end - 3);
        const QString group = digits.mid(begin, end - begin);
        QString words = ThreeDigitWords(group);
        const bool zero = group.toInt() == 0;
        if (n == 2 && words == QLatin1String("Bir"))
            words = QString();
        if (!zero && n < int(Scale.size()))
            words += Scale[size_t(n)];
        out += words;
    }
    return out;
}

}  // namespace icra::documents
