/*
 * Turns a GroupingGrid as it is displayed into a Sheet for export, and paints the same grid on
 * printer pages. Both walk the rows with grid.forEachRow, which passes each row's proxy index and
 * outline level. Both use only the columns the header shows, in its visual order. Group rows take
 * their caption from proxy column 0 and their sums from the proxy. Plain rows are read from the
 * source ReportModel through proxy->sourceRow. The footer repeats the proxy's total sums, with one
 * line per sum key when there are keys.
 */
#include "reports/ui/gridoutput.h"

#include "reports/ui/reportmodel.h"
#include "shell/ui/groupinggrid.h"

#include <QHeaderView>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTreeView>

#include <algorithm>

namespace icra::reports::ui {

using calc::Money;

namespace {

// The shown columns in the order the header shows them.
QList<int> shownColumns(const shell::GroupingGrid& grid)
{
    const QHeaderView* h = grid.view()->header();
    QList<int> out;
    // Walks visual positions and maps each to its logical column, skipping hidden ones. For
    // example, logical columns 0, 1 and 2 with 2 dragged to the front and 1 hidden give [2, 0].
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (!h->isSectionHidden(c))
            out << c;
    }
    return out;
}

}  // namespace

Sheet sheetOfGrid(const shell::GroupingGrid& grid, const ReportModel& model, const QString& name)
{
    const shell::GroupingProxyModel* proxy = grid.proxy();
    const QList<int> columns = shownColumns(grid);
    const QList<int> summed = proxy->sumColumns();
    Sheet s;
    s.name = name;
    for (int c : columns)
        s.columns.push_back(model.column(c));
    grid.forEachRow([&](const QModelIndex& index, int level) {
        SheetRow row;
        row.level = level;
        if (proxy->isGroup(index)) {
            row.group = true;
            for (int c : columns) {
                // The caption goes in the first shown column even when that is not logical column
                // 0. A summed column with sums under more than one key gets the proxy's multi-line
                // text joined with ", ". With one key or none, the raw sum becomes an amount
                // value, so the workbook keeps a number.
                if (c == columns.first())
                    row.values << proxy->index(index.row(), 0, index.parent())
                                      .data(shell::GroupingProxyModel::CaptionRole)
                                      .toString();
                else if (summed.contains(c) && proxy->sumsByKey(index, c).size() > 1)
                    row.values << proxy->sumText(index, c).replace(QLatin1Char('\n'), QStringLiteral(", "));
                else if (summed.contains(c))
                    row.values << amountValue(Money::fromRaw(proxy->sum(index, c)));
                else
                    row.values << QVariant();
            }
        } else {
            // Plain rows read EditRole from the source model, so amounts and dates reach the sheet
            // as their native values and not as display text.
            const int r = proxy->sourceRow(index);
            for (int c : columns)
                row.values << model.index(r, c).data(Qt::EditRole);
        }
        s.rows.push_back(std::move(row));
    });
    if (grid.footerVisible() && !summed.isEmpty()) {
        // One line, or one per currency with the currency in its column.
        const ReportTable& table = model.table();
        // The table index of the sum-key field, or -1 when there is none. It is compared with
        // model.tableColumn(c), so the key is written in its own column.
        const int keyColumn = table.sumKeyField.isEmpty() ? -1 : table.columnOf(table.sumKeyField);
        // Keys from all summed columns, deduplicated and sorted, each giving one footer line. For
        // example, sums keyed "USD" and "EUR" give two lines, EUR first.
        QStringList keys;
        for (int c : summed)
            for (const auto& [key, sum] : proxy->totalSumsByKey(c))
                if (!keys.contains(key))
                    keys << key;
        keys.sort();
        // Without any keys, a single line holds each summed column's overall total.
        if (keys.isEmpty()) {
            QVariantList line;
            for (int c : columns)
                line << (summed.contains(c) ? amountValue(Money::fromRaw(proxy->totalSum(c))) : QVariant());
            s.footer.push_back(line);
        }
        for (const QString& key : keys) {
            QVariantList line;
            for (int c : columns) {
                // A summed column with no sum under this key shows 0 on the key's line.
                qint64 sum = 0;
                for (const auto& [k, v] : proxy->totalSumsByKey(c))
                    if (k == key)
                        sum = v;
                if (summed.contains(c))
                    line << amountValue(Money::fromRaw(sum));
                else
                    line << (model.tableColumn(c) == keyColumn ? QVariant(key) : QVariant());
            }
            s.footer.push_back(line);
        }
    }
    return s;
}

void setUpGridPage(QPrinter& printer)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(12.7, 6.35, 12.7, 6.35), QPageLayout::Millimeter));
}

void printGrid(QPrinter& printer, const shell::GroupingGrid& grid)
{
    const shell::GroupingProxyModel* proxy = grid.proxy();
    const QHeaderView* h = grid.view()->header();
    const QList<int> columns = shownColumns(grid);
    // With no shown columns nothing is printed and no painter is opened.
    if (columns.isEmpty())
        return;
    int total = 0;
    for (int c : columns)
        total += h->sectionSize(c);
    QPainter p(&printer);
    // If the printer cannot begin painting, nothing is drawn.
    if (!p.isActive())
        return;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF area(0, 0, page.width(), page.height());
    // Shrunk (never stretched) to the page width.
    const double natural = printer.resolution() / 96.0;
    // The scale is natural = dpi/96 times min(1, fit). For example, at 600 dpi natural is 6.25; a
    // 6000-pixel paint area is 960 screen pixels, and 1500 pixels of columns give fit 0.64 and
    // scale 4.0. max(1, total) keeps the division off zero.
    const double scale = natural * std::min(1.0, area.width() / natural / std::max(1, total));
    p.scale(scale, scale);
    // The width and height are in unscaled screen pixels, the units of every coordinate drawn
    // below.
    const double width = area.width() / scale;
    const double height = area.height() / scale;
    QFont font = grid.view()->font();
    font.setPixelSize(12);
    p.setFont(font);
    const QFontMetrics fm(font);
    const int lineHeight = fm.height() + 4;
    // When rows fit their content, each line break in a cell adds a text line to the row height.
    // Otherwise line breaks become spaces and every row is one line high.
    const bool multiLine = grid.rowsFitContent();

    double y = 0;
    auto header = [&] {
        QFont bold = font;
        bold.setBold(true);
        p.setFont(bold);
        double x = 0;
        for (int c : columns) {
            const double w = h->sectionSize(c);
            p.drawText(QRectF(x + 2, y, w - 4, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       proxy->headerData(c, Qt::Horizontal).toString());
            x += w;
        }
        y += lineHeight;
        // The rule under the header ends at the last column or at the page width, whichever comes
        // first.
        p.drawLine(QPointF(0, y), QPointF(std::min(width, x), y));
        p.setFont(font);
    };
    header();
    grid.forEachRow([&](const QModelIndex& index, int level) {
        const bool group = proxy->isGroup(index);
        int lines = 1;
        QStringList texts;
        for (int c : columns) {
            const QString t = proxy->index(index.row(), c, index.parent()).data().toString();
            texts << (multiLine ? t : QString(t).replace(QLatin1Char('\n'), QLatin1Char(' ')));
            if (multiLine)
                lines = std::max(lines, int(t.count(QLatin1Char('\n'))) + 1);
        }
        const double rowHeight = (lines * fm.height()) + 4;
        // A row that does not fit goes to a new page, which starts with the header again.
        if (y + rowHeight > height) {
            printer.newPage();
            y = 0;
            header();
        }
        QFont f = font;
        f.setBold(group);
        p.setFont(f);
        double x = 0;
        // A group row is drawn as one text across the page, indented 12 per level, instead of cell
        // by cell.
        if (group) {
            // Caption and sums across the page, as the grid shows the row.
            const QString text = proxy->index(index.row(), 0, index.parent()).data().toString();
            p.drawText(QRectF(2 + level * 12.0, y + 2, width - 4 - level * 12.0, rowHeight - 2),
                       Qt::AlignLeft | Qt::AlignTop, text);
            y += rowHeight;
            return;
        }
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const int c = columns[i];
            const double w = h->sectionSize(c);
            const QVariant align = proxy->index(index.row(), c, index.parent()).data(Qt::TextAlignmentRole);
            // Horizontal alignment comes from the model's TextAlignmentRole (right for amounts and
            // numbers), left when unset; text is always top-aligned.
            const int flags = (align.isValid() ? align.toInt() & Qt::AlignHorizontal_Mask : Qt::AlignLeft) | Qt::AlignTop;
            // Only the first shown column is indented by the outline level.
            const double indent = i == 0 ? level * 12.0 : 0;
            p.drawText(QRectF(x + 2 + indent, y + 2, w - 4 - indent, rowHeight - 2), flags, texts[i]);
            x += w;
        }
        y += rowHeight;
    });
    if (grid.footerVisible()) {
        int lines = 1;
        for (int c : proxy->sumColumns())
            lines = std::max(lines, int(proxy->totalSumsByKey(c).size()));
        const double footerHeight = lines * fm.height() + 4;
        // The footer moves to a new page when it does not fit, with no header repeated there.
        if (y + footerHeight > height) {
            printer.newPage();
            y = 0;
        }
        QFont bold = font;
        bold.setBold(true);
        p.setFont(bold);
        p.drawLine(QPointF(0, y), QPointF(width, y));
        double x = 0;
        for (int c : columns) {
            const double w = h->sectionSize(c);
            if (proxy->sumColumns().contains(c))
                p.drawText(QRectF(x + 2, y, w - 4, footerHeight), Qt::AlignRight | Qt::AlignVCenter,
                           proxy->totalSumText(c));
            x += w;
        }
    }
}

}  // namespace icra::reports::ui
