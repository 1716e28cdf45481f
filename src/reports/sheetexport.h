#pragma once
// A report written out as a workbook (.xlsx, through libxlsxwriter) or as
// comma-separated text (.csv). Group rows stay in the sheet, expanded, as
// outline levels, with their sums; amounts and dates keep their native cell
// types and formats.

#include "reports/reporttable.h"

#include <QString>
#include <QVariantList>

#include <vector>

namespace icra::reports {

struct SheetRow {
    QVariantList values;
    int level = 0;       // outline level: 0 for a row outside any group
    bool group = false;  // a group row (caption and sums), written bold
};

struct Sheet {
    QString name;
    std::vector<ReportColumn> columns;
    std::vector<SheetRow> rows;
    // Lines of sums under the rows: none, one, or one per currency (the
    // currency in its column) where the amounts are in several.
    std::vector<QVariantList> footer;
};

// The shown columns and every row of `t`; with `sums`, a footer with the
// sums of the summed columns.
Sheet sheetOf(const ReportTable& t, const QString& name, bool sums = true);

// Both write through io::OutputFile: false, with `error` set to the message
// for the user, when the file could not be written; the previous file is
// then unchanged.
// Text is written as text, never as a formula; a text longer than a cell
// holds is cut with a mark, and `warning` then says how many cells.
bool writeSheetXlsx(const QString& path, const Sheet& sheet, QString* error = nullptr, QString* warning = nullptr);
// Amounts with a "." and two decimals, dates as YYYY-MM-DD, UTF-8 with a
// byte-order mark. A text cell that begins like a formula (= + - @, a tab
// or a line break) gets a leading apostrophe, so that it is shown as text.
bool writeSheetCsv(const QString& path, const Sheet& sheet, QString* error = nullptr);

}  // namespace icra::reports
