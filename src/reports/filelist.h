#pragma once
// The list of files with what each is owed: the tabs "İcra dosyaları" and
// "İcra dosyaları (Döviz)" of the report screen and `icra-cli rapor`. The
// figures come from the batch account computation, kept in the exact money
// type from the engine to the grid and the workbook.

#include "calc/figures.h"
#include "calc/money.h"
#include "reports/reporttable.h"
#include "schema/database.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace icra::reports {

// The six amounts of one line of the list.
struct FigureLine {
    calc::Money alacak, odenen, iskonto, kalan, asilAlacak, takipOncesiFaiz;
    bool currencyLine = false;  // the file-currency line of a foreign-currency file
};

// The lines of one file: a lira file one line (GrandTotal, Collections,
// Discount, Balance, Principal, PreFilingInterest); a foreign-currency file
// a line in its currency (GrandTotal, CollectionsForeign, DiscountForeign,
// Balance) and one in lira (GrandTotalTl, Collections, Discount, BalanceTl).
// Amounts to the cent (as shown: Money::rounded); an amount below 1 is shown as 0 (for a lira file the
// first four, for a foreign-currency file the first three, so that an
// overpaid currency line shows what was paid over).
std::vector<FigureLine> figureLines(const calc::AccountFigures& f, bool lira);

// "Tipi": the official form example number of a proceeding type.
QString formExampleNumber(const QString& proceedingType);
// The state column: "Der.", "İnfaz", "Atıl", "İade".
QString stateCaption(const QString& state);

struct FileListLine {
    qint64 Icra_sira = 0;
    int Icra_foyyil = 0;
    int Icra_foyno = 0;
    QString Icra_takiptip;
    QDate Icra_takiptarihi;
    QVariant Icra_mudurlugu;
    QString Icra_mudurluguadi;
    QString Icra_dosyayil;
    QVariant Icra_dosyano;
    QString clients;  // names joined by line breaks, a blank for none
    QString debtors;
    QString notes;
    QString currency;  // as stored ("TL" for a file without one)
    QString Icra_durum;
    bool lira = true;
    FigureLine figures;
    QString stopped;  // why the computation of the file stopped, if it did
};

// The lines of the files of `keys` (every file when `keys` is null), in key
// order, with their figures on `date`. `progress(done, total)` is called
// after each file is computed, and with (0, 0) now and then while the files
// are still being read, before their number is known.
std::vector<FileListLine> fileList(db::Database& db, const std::vector<qint64>* keys, QDate date,
                                   const std::function<void(std::size_t, std::size_t)>& progress = {});

// The grid of "İcra dosyaları" (lira lines) or "İcra dosyaları (Döviz)"
// (both lines of the foreign-currency files).
ReportTable fileListTable(const std::vector<FileListLine>& lines, bool foreign);
// Every line with every column, for the command line and the office's own spreadsheets.
ReportTable fileListExport(const std::vector<FileListLine>& lines);

}  // namespace icra::reports
