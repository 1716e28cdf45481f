#pragma once
// Small builders for the calculation tests: amounts from text, dates, rate
// rows and a plain file to start from.

#include "calc/inputs.h"
#include "calc/money.h"

#include <QDate>
#include <QMetaType>
#include <QTest>

namespace icra::calc::test {

inline Money M(const char* text)
{
    const auto m = Money::parse(QString::fromLatin1(text));
    if (!m)
        qFatal("bad amount in test: %s", text);
    return *m;
}

inline QDate D(int y, int m, int d)
{
    return QDate(y, m, d);
}

inline RateTable rates(std::initializer_list<std::pair<QDate, const char*>> rows)
{
    RateTable t;
    for (const auto& [d, r] : rows)
        t.push_back({d, M(r)});
    return t;
}

// A pending lira file of `type` filed on `filed`, day basis 360, collection
// fee stage "0".
inline FileInputs plainFile(const QString& type, QDate filed, const QString& currency = QStringLiteral("TL"))
{
    FileInputs in;
    in.file.Icra_sira = 1;
    in.file.Icra_takiptip = type;
    in.file.Icra_takiptarihi = filed;
    in.file.Icra_parabirimi = currency;
    in.file.Icra_durum = QStringLiteral("0");
    in.file.Icra_tahsilharci = QStringLiteral("0");
    in.hasLawyer = true;
    in.debtorCount = 1;
    return in;
}

inline ClaimItem item(ClaimTable table, const char* principal, QDate start, int interestType, const char* rate = "0")
{
    ClaimItem i;
    i.table = table;
    i.Tip_alacak = M(principal);
    i.Tip_fbt = start;
    i.Tip_faiztip = interestType;
    i.Tip_oran = M(rate);
    return i;
}

}  // namespace icra::calc::test

// Lets QTest compare and print amounts.
namespace QTest {
template <>
inline char* toString(const icra::calc::Money& m)
{
    return qstrdup(m.toString().toLatin1().constData());
}
}  // namespace QTest

Q_DECLARE_METATYPE(icra::calc::Money)
