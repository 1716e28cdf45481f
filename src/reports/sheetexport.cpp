/*
 * Turns a ReportTable into a Sheet of its visible columns with optional sum lines, and writes a
 * Sheet out either as an .xlsx workbook through libxlsxwriter or as a UTF-8 CSV file. sheetOf
 * decides what is shown, and the two writers only lay out what the Sheet holds. The workbook gets
 * widths by column kind, a frozen title row, outline levels, and bold group and footer rows; the
 * CSV gets titles and rows only. Cell texts in the workbook go through files::cellText, whose
 * count `cut` is handed to the workbook's finish.
 */
#include "reports/sheetexport.h"

#include "files/xlsxexport.h"
#include "schema/outputfile.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QStringList>

#include <algorithm>

#include <xlsxwriter.h>

namespace icra::reports {

using calc::Money;

Sheet sheetOf(const ReportTable& t, const QString& name, bool sums)
{
    Sheet s;
    s.name = name;
    // Holds the table's column indexes of the visible columns, so that rows and sums can be mapped
    // back to the table.
    std::vector<int> shown;
    bool anySum = false;
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
        if (!t.columns[c].visible)
            continue;
        shown.push_back(int(c));
        s.columns.push_back(t.columns[c]);
        anySum = anySum || t.columns[c].summed;
    }
    s.rows.reserve(t.rows.size());
    for (const QVariantList& r : t.rows) {
        SheetRow row;
        for (int c : shown)
            row.values << (c < r.size() ? r[c] : QVariant());
        s.rows.push_back(std::move(row));
    }
    if (sums && anySum) {
        // -1 matches no shown column, so without a key field the footer lines carry sums only.
        const int key = t.sumKeyField.isEmpty() ? -1 : t.columnOf(t.sumKeyField);
        std::vector<QMap<QString, Money>> byKey;
        // Keys are gathered from all summed columns. A key that only one column has still gets its
        // line, and the other columns read QMap::value's default Money for it.
        QStringList keys;
        for (int c : shown) {
            byKey.push_back(t.columns[std::size_t(c)].summed ? t.sumsByKey(c) : QMap<QString, Money>());
            for (const QString& k : byKey.back().keys())
                if (!keys.contains(k))
                    keys << k;
        }
        // There is one footer line per key, in sorted order. For example, keys "A" and "B" give
        // two lines, each holding that key's sum under every summed column and the key itself
        // under the key column.
        keys.sort();
        for (const QString& k : keys) {
            QVariantList line;
            for (std::size_t i = 0; i < shown.size(); ++i) {
                if (t.columns[std::size_t(shown[i])].summed)
                    line << amountValue(byKey[i].value(k));
                else
                    line << (shown[i] == key ? QVariant(k) : QVariant());
            }
            s.footer.push_back(line);
        }
    }
    return s;
}

namespace {

double columnWidth(const ReportColumn& c)
{
    switch (c.kind) {
    case ColumnKind::Amount: return 14;
    case ColumnKind::Date: return 11;
    case ColumnKind::Number: return 9;
    case ColumnKind::Currency:
    case ColumnKind::State: return 7;
    case ColumnKind::RichText: return 40;
    case ColumnKind::Text: return 24;
    }
    return 12;
}

struct Formats {
    lxw_format* header;
    lxw_format* text;
    lxw_format* number;
    lxw_format* amount;
    lxw_format* date;
    lxw_format* groupText;
    lxw_format* groupAmount;
};

void writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const QVariant& v, bool bold, const Formats& f,
               int* cut)
{
    // Null and invalid values leave the cell blank.
    if (!v.isValid() || v.isNull())
        return;
    // Money is checked before the type switch because it is a custom type; bold selects the group
    // amount format.
    if (v.metaType() == QMetaType::fromType<Money>()) {
        worksheet_write_number(sheet, row, col, v.value<Money>().toDouble(), bold ? f.groupAmount : f.amount);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        // Bold numbers take the group text format, which is bold but has no number format.
        worksheet_write_number(sheet, row, col, v.toDouble(), bold ? f.groupText : f.number);
        return;
    case QMetaType::Bool: worksheet_write_boolean(sheet, row, col, v.toBool(), f.number); return;
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        // Date-times keep only the date; the time is written as midnight.
        const QDate d = v.toDate();
        if (!d.isValid())
            return;
        lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0.0};
        worksheet_write_datetime(sheet, row, col, &dt, f.date);
        return;
    }
    default: break;
    }
    // always as a string: a text that looks like a formula stays text
    const QByteArray utf8 = files::cellText(v.toString(), cut).toUtf8();
    worksheet_write_string(sheet, row, col, utf8.constData(), bold ? f.groupText : f.text);
}

}  // namespace

bool writeSheetXlsx(const QString& path, const Sheet& s, QString* error, QString* warning)
{
    if (warning)
        warning->clear();
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    files::WorkbookFile workbook(path);
    if (!workbook.open(error, &options))
        return false;
    lxw_workbook* book = workbook.book();
    int cut = 0;
    // Worksheet names are limited to 31 characters; an empty name lets libxlsxwriter choose its
    // default name.
    const QByteArray name = s.name.left(31).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book, name.isEmpty() ? nullptr : name.constData());

    Formats f{};
    f.header = workbook_add_format(book);
    format_set_bold(f.header);
    f.text = workbook_add_format(book);
    format_set_text_wrap(f.text);
    format_set_align(f.text, LXW_ALIGN_VERTICAL_TOP);
    f.number = workbook_add_format(book);
    format_set_align(f.number, LXW_ALIGN_VERTICAL_TOP);
    f.amount = workbook_add_format(book);
    format_set_num_format(f.amount, "#,##0;-#,##0");
    format_set_align(f.amount, LXW_ALIGN_VERTICAL_TOP);
    f.date = workbook_add_format(book);
    format_set_num_format(f.date, "dd.mm.yyyy");
    format_set_align(f.date, LXW_ALIGN_VERTICAL_TOP);
    f.groupText = workbook_add_format(book);
    format_set_bold(f.groupText);
    f.groupAmount = workbook_add_format(book);
    format_set_bold(f.groupAmount);
    format_set_num_format(f.groupAmount, "#,##0;-#,##0");

    for (std::size_t c = 0; c < s.columns.size(); ++c) {
        const auto col = lxw_col_t(c);
        worksheet_set_column(sheet, col, col, columnWidth(s.columns[c]), nullptr);
        const QByteArray title = files::cellText(s.columns[c].title, &cut).toUtf8();
        worksheet_write_string(sheet, 0, col, title.constData(), f.header);
    }
    worksheet_freeze_panes(sheet, 1, 0);
    // The group rows stand above their members; the outline buttons with them.
    worksheet_outline_settings(sheet, LXW_TRUE, LXW_FALSE, LXW_TRUE, LXW_FALSE);

    lxw_row_t row = 1;
    for (const SheetRow& r : s.rows) {
        if (r.level > 0) {
            lxw_row_col_options o{};
            o.hidden = LXW_FALSE;
            // Outline levels above 7, the spreadsheet's maximum, are clamped to 7.
            o.level = uint8_t(std::min(r.level, 7));
            o.collapsed = LXW_FALSE;
            worksheet_set_row_opt(sheet, row, LXW_DEF_ROW_HEIGHT, nullptr, &o);
        }
        // Values beyond the column count are dropped rather than written into untitled columns.
        for (qsizetype c = 0; c < r.values.size() && c < qsizetype(s.columns.size()); ++c)
            writeCell(sheet, row, lxw_col_t(c), r.values[c], r.group, f, &cut);
        ++row;
    }
    // Footer lines follow the last row directly and are always bold.
    for (const QVariantList& line : s.footer) {
        for (qsizetype c = 0; c < line.size() && c < qsizetype(s.columns.size()); ++c)
            writeCell(sheet, row, lxw_col_t(c), line[c], true, f, &cut);
        ++row;
    }

    return workbook.finish(cut, error, warning);
}

namespace {

QString csvField(const QVariant& v)
{
    QString text;
    if (!v.isValid() || v.isNull())
        text = QString();
    else if (v.metaType() == QMetaType::fromType<Money>()) {
        // "1234.56": two decimals, no thousands separator, for other programs to read.
        const qint64 cents = v.value<Money>().rounded(2).raw() / (Money::Scale / 100);
        const qint64 a = cents < 0 ? -cents : cents;
        text = QStringLiteral("%1%2.%3").arg(cents < 0 ? QStringLiteral("-") : QString()).arg(a / 100).arg(a % 100, 2, 10,
                                                                                                         QLatin1Char('0'));
    }
    else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        text = v.toDate().toString(Qt::ISODate);
    else {
        text = v.toString();
        // A text that a spreadsheet program would take for a formula (or
        // for a number with a sign) is marked as text; numbers, amounts and
        // dates above are ours and stay as they are.
        static const QString formulaStart = QStringLiteral("=+-@\t\r\n\uFF1D\uFF0B\uFF0D\uFF20");
        // Only real strings are marked; a formula-like text that comes from another type is left
        // as it is.
        const bool isText = v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
        if (isText && !text.isEmpty() && formulaStart.contains(text.at(0)))
            text.prepend(QLatin1Char('\''));
    }
    // A field containing a comma, quote or line break is enclosed in quotes and its quotes are
    // doubled, so a"b becomes "a""b".
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1String("\""), QLatin1String("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

}  // namespace

bool writeSheetCsv(const QString& path, const Sheet& s, QString* error)
{
    io::OutputFile file(path);
    if (!file.open()) {
        if (error)
            *error = file.message();
        return false;
    }
    // the byte-order mark tells spreadsheet programs on Windows that this is UTF-8
    file.write("\xEF\xBB\xBF");
    auto line = [&](const QVariantList& values) {
        QStringList fields;
        for (const QVariant& v : values)
            fields << csvField(v);
        // Lines end with CRLF; the sheet's footer is not written to the CSV.
        file.write((fields.join(QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8());
    };
    QVariantList titles;
    for (const ReportColumn& c : s.columns)
        titles << c.title;
    line(titles);
    for (const SheetRow& r : s.rows)
        line(r.values);
    // A failed commit is reported with the file's message, just like a failed open.
    if (!file.commit()) {
        if (error)
            *error = file.message();
        return false;
    }
    return true;
}

}  // namespace icra::reports
