#pragma once
// What a notification (icrateblig.Teblig_turu) served. An empty kind is the
// payment or enforcement order of the file's form, as the office recorded
// notifications before the kind was kept.

#include <QString>
#include <QStringList>

namespace icra::deadlines::servicekind {

inline const QString kOrder = QStringLiteral("ODEME");          // payment / enforcement / eviction order
inline const QString kObjection = QStringLiteral("ITIRAZ");     // the debtor's objection, served on the creditor
inline const QString kThirdParty1 = QStringLiteral("89/1");     // first third-party attachment notice
inline const QString kThirdParty2 = QStringLiteral("89/2");
inline const QString kThirdParty3 = QStringLiteral("89/3");
inline const QString kValuation = QStringLiteral("KIYMET");     // valuation report
inline const QString kSalary = QStringLiteral("MAAS");          // salary attachment notice to an employer

// Every kind, in the order a window offers them.
inline QStringList all()
{
    return {kOrder, kObjection, kThirdParty1, kThirdParty2, kThirdParty3, kValuation, kSalary};
}

// The kind as the office reads it ("Ödeme / icra emri", "89/1 haciz ihbarnamesi", ...).
QString label(const QString& kind);

}  // namespace icra::deadlines::servicekind
