#pragma once
// The interest of a file period by period ("Yıllara Göre İşlemiş Faiz"):
// the calculation runs with its period recording switched on, the recorded
// periods go into the work table "#temptakip2", and the list reads them
// back with the names of creditors, claim types and interest types.

#include <QDate>
#include <QHash>
#include <QString>
#include <vector>

namespace icra::shell {
class Session;
}

namespace icra::claims {

enum class DetailMode { All, UpToFiling, AfterFiling };

struct InterestDetailLine {
    bool afterFiling = false;
    int creditor = 0;
    int claimType = 0;
    QString creditorName;
    QString claimTypeName;
    double principal = 0;
    QString period;
    double rate = 0;
    double interest = 0;
    int interestType = -1;
    QString interestTypeName;
};

class InterestDetail {
public:
    InterestDetail(shell::Session& session, qint64 icraSira);

    // Proceeding types whose periods name their creditor and claim type.
    bool namesShown() const;
    // Two decimals for a file filed on or after 1 January 2005, none before.
    int decimals() const;

    // Runs the calculation for `mode` and reads the listed rows. Raises what
    // the calculation raises (a missing rate stops it with its message).
    std::vector<InterestDetailLine> fill(DetailMode mode);

private:
    shell::Session& session_;
    qint64 icraSira_;
    QString proceedingType_;
    QDate filingDate_;
    QHash<int, QString> creditors_;
    QHash<int, QString> claimTypes_;
    QHash<int, QString> interestTypes_;
};

}  // namespace icra::claims
