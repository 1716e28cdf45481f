#pragma once
// A table written as an Excel workbook (.xlsx): one sheet, a bold header row
// with the column titles, then the rows. Cells hold text, whole numbers,
// amounts or dates as the values are typed.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

struct lxw_workbook;
struct lxw_workbook_options;

namespace icra::io {
class OutputFile;
}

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

// A workbook written beside `path` through the checked writer: open() makes
// it (false with `error` set when it cannot be), finish() closes it, checks
// it on disk and puts it in place of the target (false with `error` set;
// `warning` tells of the `cut` texts).
class WorkbookFile {
public:
    explicit WorkbookFile(const QString& path);
    ~WorkbookFile();
    WorkbookFile(const WorkbookFile&) = delete;
    WorkbookFile& operator=(const WorkbookFile&) = delete;

    bool open(QString* error, const lxw_workbook_options* options = nullptr);
    lxw_workbook* book() const { return book_; }
    bool finish(int cut, QString* error, QString* warning);

private:
    std::unique_ptr<io::OutputFile> out_;
    lxw_workbook* book_ = nullptr;
};

}  // namespace icra::files
