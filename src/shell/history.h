#pragma once
// The history of a file for the overview: judgment, expenses, collections,
// notifications, seizures and sales, table after table.

#include "schema/database.h"

#include <QDate>
#include <QString>
#include <vector>

namespace icra::shell {

enum class HistoryKind { Ilam = 0, Masraf = 1, Tahsil = 2, Teblig = 3, Haciz = 4, Satis = 5 };

// "İlam", "Masraf", "Tahsil", "Tebliğ", "Haciz", "Satış".
QString historyKindName(HistoryKind kind);

struct HistoryRow {
    QDate tarih;  // invalid (null) when the record has no date
    HistoryKind tip = HistoryKind::Ilam;
    QString aciklama;
};

// Amounts of the history texts: thousands separated, without decimals or with two.
QString wholeAmount(double amount);
QString centsAmount(double amount);

// The rows in the order of the tables: judgment, old-lira and lira
// expenses, old-lira and lira collections, foreign-currency collections (a
// foreign-currency file only), notifications, seizures, sales. Old-lira
// amounts are labelled "TL"; lira amounts "TL" or "YTL" by the filing date.
std::vector<HistoryRow> fileHistory(db::Database& db, qint64 icraSira, const QString& fileCurrency,
                                    QDate filingDate);

}  // namespace icra::shell
