/*
 * Table model of the search results over a vector of SearchRow, with the columns given by the Col
 * constants. exportValue gives the raw value of each column, and data uses it for display except
 * for the ticks, the name columns, the numbers and the date, which it formats itself. The tick in
 * ColSec is the only thing that can be changed, through setData or toggleTick. setFullNames
 * switches the creditor and debtor columns between all their lines and the first line only.
 */
#include "files/ui/searchresultmodel.h"

#include "files/filecodes.h"

#include <QPainter>
#include <QPixmap>

namespace icra::files::ui {

namespace {

QIcon currencyIcon(const QString& sign, const QColor& colour)
{
    // A transparent 16 by 16 pixmap with a filled circle and the sign in bold white on it.
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawEllipse(0, 0, 15, 15);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, sign);
    return QIcon(pix);
}

QString numberOrEmpty(const QVariant& v)
{
    // A null or invalid value shows as an empty cell.
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

}  // namespace

SearchResultModel::SearchResultModel(QObject* parent)
    : QAbstractTableModel(parent),
      dollar_(currencyIcon(QStringLiteral("$"), QColor(0x2e, 0x7d, 0x32))),
      euro_(currencyIcon(QStringLiteral("€"), QColor(0x15, 0x65, 0xc0)))
{
}

void SearchResultModel::setRows(std::vector<SearchRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void SearchResultModel::setFullNames(bool full)
{
    // Setting the same mode again sends no signal.
    if (full == full_)
        return;
    full_ = full;
    if (!rows_.empty())
        emit dataChanged(index(0, ColAlacakli), index(int(rows_.size()) - 1, ColBorclu));
}

int SearchResultModel::lineCount(int row) const
{
    const SearchRow& r = rows_[size_t(row)];
    // The number of lines is the larger newline count of the two names plus one. Example: a
    // creditor with two newlines and a debtor with none give 3. The row must be in range.
    return int(std::max(r.a.count(QLatin1Char('\n')), r.b.count(QLatin1Char('\n')))) + 1;
}

QString SearchResultModel::names(const QString& text) const
{
    if (full_)
        return text;
    const qsizetype br = text.indexOf(QLatin1Char('\n'));
    // In short mode a multi-line name becomes its first line followed by " …"; for example "A\nB"
    // shows as "A …".
    return br < 0 ? text : text.left(br) + QStringLiteral(" …");
}

int SearchResultModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int SearchResultModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SearchResultModel::exportValue(int row, int column) const
{
    const SearchRow& r = rows_[size_t(row)];
    switch (column) {
    case ColSec: return r.c;
    // The stored type code is turned into its description.
    case ColTip: return searchTypeDescription(r.Icra_takiptip);
    case ColFoyYil: return r.Icra_foyyil;
    case ColFoyNo: return r.Icra_foyno;
    case ColAlacakli: return r.a;
    case ColBorclu: return r.b;
    case ColKlasor: return r.Icra_klasor;
    case ColMudurluk: return r.Icra_mudurluguadi;
    case ColMudurlukNo: return r.Icra_mudurlugu;
    case ColDosyaYil: return r.Icra_dosyayil;
    case ColDosyaNo: return r.Icra_dosyano;
    // An invalid date gives a null QVariant rather than an invalid date.
    case ColTakipTarihi: return r.Icra_takiptarihi.isValid() ? QVariant(r.Icra_takiptarihi) : QVariant();
    case ColParaBirimi: return r.Icra_parabirimi;
    case ColDurum: return stateName(r.Icra_durum);
    default: return {};
    }
}

QVariant SearchResultModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const SearchRow& r = rows_[size_t(index.row())];
    const int c = index.column();
    // ColSec shows only a check box, ticked from the row's flag.
    if (role == Qt::CheckStateRole && c == ColSec)
        return r.c ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::DecorationRole && c == ColParaBirimi) {
        // Only USD and EUR get an icon; any other currency has none.
        if (r.Icra_parabirimi == QLatin1String("USD"))
            return dollar_;
        if (r.Icra_parabirimi == QLatin1String("EUR"))
            return euro_;
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        // Number columns are right-aligned; every column aligns to the top so multi-line rows read
        // from their first line.
        if (c == ColFoyYil || c == ColFoyNo || c == ColMudurlukNo || c == ColDosyaNo)
            return int(Qt::AlignRight | Qt::AlignTop);
        return int(Qt::AlignLeft | Qt::AlignTop);
    }
    // The tooltip always holds the whole names, even in short mode.
    if (role == Qt::ToolTipRole && (c == ColAlacakli || c == ColBorclu))
        return c == ColAlacakli ? r.a : r.b;
    if (role != Qt::DisplayRole)
        return {};
    switch (c) {
    case ColSec: return {};
    case ColAlacakli: return names(r.a);
    case ColBorclu: return names(r.b);
    case ColFoyYil: return r.Icra_foyyil;
    case ColFoyNo: return r.Icra_foyno;
    case ColMudurlukNo: return numberOrEmpty(r.Icra_mudurlugu);
    case ColDosyaNo: return numberOrEmpty(r.Icra_dosyano);
    // The date is shown as day.month.year, and as empty when it is invalid.
    case ColTakipTarihi: return r.Icra_takiptarihi.isValid() ? r.Icra_takiptarihi.toString(QStringLiteral("dd.MM.yyyy"))
                                                             : QString();
    // The other columns show exactly what exportValue returns.
    default: return exportValue(index.row(), c);
    }
}

bool SearchResultModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= int(rows_.size()) || index.column() != ColSec || role != Qt::CheckStateRole)
        return false;
    // Only Qt::Checked as an int ticks the row; any other value unticks it.
    rows_[size_t(index.row())].c = value.toInt() == Qt::Checked;
    // Only the check state role is reported as changed.
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags SearchResultModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only ColSec can be ticked.
    if (index.isValid() && index.column() == ColSec)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void SearchResultModel::toggleTick(int row)
{
    if (row < 0 || row >= int(rows_.size()))
        return;
    // Goes through setData so views get the same dataChanged signal as a click.
    setData(index(row, ColSec), rows_[size_t(row)].c ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

QVariant SearchResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return searchColumnTitles().value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace icra::files::ui
