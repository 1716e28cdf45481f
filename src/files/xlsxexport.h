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

// Writes the workbook to `path` (through io::OutputFile: the previous file
// stays whole on failure); false (with `error` set to the message for the
// user) when it could not be written. Text with line breaks wraps inside its
// cell. Text is always written as text, never as a formula. `warning` is set
// when texts had to be cut to the cell limit (empty otherwise).
bool writeXlsx(const QString& path, const QString& sheetName, const std::vector<SheetColumn>& columns,
               const std::vector<QVariantList>& rows, QString* error = nullptr, QString* warning = nullptr);

// The most characters a workbook cell holds.
constexpr qsizetype kCellTextLimit = 32767;
// `text` as it goes into a workbook cell: a longer text is cut to the limit
// and ends with kCutMark; `cut` (when given) is raised for each cut text.
QString cellText(const QString& text, int* cut = nullptr);
extern const QString kCutMark;
// The warning for the user when `cut` texts were shortened; empty for none.
QString cutCellsWarning(int cut);
// True when `path` ends as a complete workbook does (the zip directory's
// closing record), read back from the disk.
bool workbookComplete(const QString& path);

}  // namespace icra::files
