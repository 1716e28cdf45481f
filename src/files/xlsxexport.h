#pragma once
// A table written as an Excel workbook (.xlsx): one sheet, a bold header row
// with the column titles, then the rows. Cells hold text, whole numbers,
// amounts or dates as the values are typed.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace icra::files {

struct SheetColumn {
    QString title;
    double width = 12;  // in characters
};

// Writes the workbook to `path`; false (with `error` set) when it could not
// be written. Text with line breaks wraps inside its cell.
bool writeXlsx(const QString& path, const QString& sheetName, const std::vector<SheetColumn>& columns,
               const std::vector<QVariantList>& rows, QString* error = nullptr);

}  // namespace icra::files
