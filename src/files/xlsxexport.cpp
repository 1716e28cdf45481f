/*
 * Writes rows of values to a one-sheet .xlsx workbook through libxlsxwriter. WorkbookFile wraps an
 * io::OutputFile: open creates the workbook on the output's temporary path, writeXlsx fills it,
 * and finish closes it, checks that the zip ends properly and commits the output. Texts longer
 * than a cell can hold are cut and counted, and finish turns that count into a warning.
 */
#include "files/xlsxexport.h"

#include "schema/outputfile.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QLocale>

#include <xlsxwriter.h>

namespace icra::files {

// Appended to every cut text; its length is taken out of the limit.
const QString kCutMark = QStringLiteral("… [kesildi]");

QString cellText(const QString& text, int* cut)
{
    if (text.size() <= kCellTextLimit)
        return text;
    // Room is kept for the mark, so the result is no longer than kCellTextLimit. A text one
    // character over the limit keeps the limit minus the mark's length, then the mark.
    qsizetype keep = kCellTextLimit - kCutMark.size();
    // If the last kept unit is the first half of a surrogate pair, it is dropped too, which makes
    // the result one unit shorter.
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;  // never half a character
    // cut may be null when the caller does not count cut cells.
    if (cut)
        ++*cut;
    return text.left(keep) + kCutMark;
}

QString cutCellsWarning(int cut)
{
    // With no cut cells there is no warning: the result is an empty string.
    if (cut <= 0)
        return {};
    // The limit is printed with Turkish digit grouping.
    return QStringLiteral("%1 hücredeki metin, bir hücrenin alabileceği %2 karakteri aştığı için kısaltıldı "
                          "(sonunda \"%3\" yazar).")
        .arg(cut)
        .arg(QLocale(QLocale::Turkish).toString(kCellTextLimit), kCutMark);
}

bool workbookComplete(const QString& path)
{
    // The end-of-central-directory record: its signature within the last
    // 22 bytes plus the longest comment.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 22)
        return false;
    // A file shorter than 22 + 65535 bytes is searched whole; a 100-byte file, for example, is
    // read from offset 0.
    const qint64 tail = qMin<qint64>(f.size(), 22 + 0xFFFF);
    if (!f.seek(f.size() - tail))
        return false;
    return f.read(tail).lastIndexOf(QByteArray("PK\x05\x06", 4)) >= 0;
}

bool writeXlsx(const QString& path, const QString& sheetName, const std::vector<SheetColumn>& columns,
               const std::vector<QVariantList>& rows, QString* error, QString* warning)
{
    if (warning)
        warning->clear();
    WorkbookFile workbook(path);
    if (!workbook.open(error))
        return false;
    lxw_workbook* book = workbook.book();
    int cut = 0;
    // Sheet names are cut to 31 characters. An empty name passes null, so the library picks its
    // default name.
    const QByteArray sheetUtf8 = sheetName.left(31).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetUtf8.isEmpty() ? nullptr : sheetUtf8.constData());

    lxw_format* header = workbook_add_format(book);
    format_set_bold(header);
    lxw_format* wrap = workbook_add_format(book);
    format_set_text_wrap(wrap);
    format_set_align(wrap, LXW_ALIGN_VERTICAL_TOP);
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd.mm.yyyy");
    format_set_align(date, LXW_ALIGN_VERTICAL_TOP);
    lxw_format* amount = workbook_add_format(book);
    format_set_num_format(amount, "#,##0.00");
    format_set_align(amount, LXW_ALIGN_VERTICAL_TOP);
    lxw_format* whole = workbook_add_format(book);
    format_set_align(whole, LXW_ALIGN_VERTICAL_TOP);

    // Row 0 holds the bold column titles and is frozen; data rows start at row 1.
    for (size_t c = 0; c < columns.size(); ++c) {
        const auto col = static_cast<lxw_col_t>(c);
        worksheet_set_column(sheet, col, col, columns[c].width, nullptr);
        worksheet_write_string(sheet, 0, col, columns[c].title.toUtf8().constData(), header);
    }
    worksheet_freeze_panes(sheet, 1, 0);

    for (size_t r = 0; r < rows.size(); ++r) {
        const auto row = static_cast<lxw_row_t>(r + 1);
        const QVariantList& values = rows[r];
        // Values past the last column are ignored; invalid or null values leave their cell empty.
        for (qsizetype c = 0; c < values.size() && c < static_cast<qsizetype>(columns.size()); ++c) {
            const QVariant& v = values[c];
            const auto col = static_cast<lxw_col_t>(c);
            if (!v.isValid() || v.isNull())
                continue;
            switch (v.typeId()) {
            case QMetaType::Bool:
                worksheet_write_boolean(sheet, row, col, v.toBool(), whole);
                break;
            // Integers are written as numbers without a number format, while doubles get grouping
            // and two decimals.
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
                worksheet_write_number(sheet, row, col, v.toDouble(), whole);
                break;
            case QMetaType::Double:
                worksheet_write_number(sheet, row, col, v.toDouble(), amount);
                break;
            case QMetaType::QDate:
            // A date-time keeps only its date, written at midnight; an invalid date leaves the
            // cell empty.
            case QMetaType::QDateTime: {
                const QDate d = v.toDate();
                if (!d.isValid())
                    break;
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0.0};
                worksheet_write_datetime(sheet, row, col, &dt, date);
                break;
            }
            default:
                // Everything else is written as wrapped text, cut to the cell limit and counted in
                // cut.
                worksheet_write_string(sheet, row, col, cellText(v.toString(), &cut).toUtf8().constData(), wrap);
                break;
            }
        }
    }

    // Sets warning only when the commit succeeds.
    return workbook.finish(cut, error, warning);
}

WorkbookFile::WorkbookFile(const QString& path) : out_(std::make_unique<io::OutputFile>(path)) {}

WorkbookFile::~WorkbookFile()
{
    if (book_)
        workbook_close(book_);  // an unfinished workbook: its temporary file goes with out_
}

bool WorkbookFile::open(QString* error, const lxw_workbook_options* options)
{
    if (!out_->open()) {
        if (error)
            *error = out_->message();
        return false;
    }
    // The workbook is written to the output's temporary path, encoded for the file system.
    const QByteArray file = QFile::encodeName(out_->temporaryPath());
    // const_cast because workbook_new_opt takes non-const options.
    book_ = options ? workbook_new_opt(file.constData(), const_cast<lxw_workbook_options*>(options))
                    : workbook_new(file.constData());
    if (!book_) {
        out_->fail(QStringLiteral("Çalışma kitabı oluşturulamadı"));
        if (error)
            *error = out_->message();
        return false;
    }
    return true;
}

bool WorkbookFile::finish(int cut, QString* error, QString* warning)
{
    const lxw_error rc = workbook_close(book_);
    // Cleared at once so the destructor does not close the workbook a second time.
    book_ = nullptr;
    // A close error or a missing end record marks the output as failed before the commit.
    if (rc != LXW_NO_ERROR)
        out_->fail(QStringLiteral("Çalışma kitabı yazılamadı (%1)").arg(QString::fromUtf8(lxw_strerror(rc))));
    else if (!workbookComplete(out_->temporaryPath()))
        out_->fail(QStringLiteral("Çalışma kitabı eksik yazıldı"));
    if (!out_->commit()) {
        if (error)
            *error = out_->message();
        return false;
    }
    if (warning)
        *warning = cutCellsWarning(cut);
    return true;
}

}  // namespace icra::files
