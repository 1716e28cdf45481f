/*
 * Presents a ClaimSheet as a table with one row per item. While entry is allowed, a trailing empty
 * row becomes a new item once something is typed into it. Edits pass from setData to
 * sheet_.setCell, and the row operations call the sheet and report its Outcome through show().
 * rowChanged repaints a row, its header and the footer sums. A change made elsewhere can schedule
 * a full reload with the last calculation date.
 */
#include "claims/ui/claimgridmodel.h"

#include "claims/cellentry.h"
#include "shell/messages.h"
#include "shell/rowconflictprompt.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QTimer>

#include <algorithm>

namespace icra::claims::ui {

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

bool isTick(CellKind k) { return k == CellKind::Marker || k == CellKind::Flag; }
bool isNumber(CellKind k) { return k == CellKind::Amount || k == CellKind::Rate; }

}  // namespace

ClaimGridModel::ClaimGridModel(ClaimSheet& sheet, QObject* parent) : QAbstractTableModel(parent), sheet_(sheet) {}

const GridColumn& ClaimGridModel::gridColumn(int section) const
{
    return form().columns.at(static_cast<std::size_t>(section));
}

void ClaimGridModel::reload(QDate calculationDate)
{
    calculationDate_ = calculationDate;
    beginResetModel();
    templateRow_ = QPersistentModelIndex();
    // A database error is reported, but the reset still ends and the sums are still refreshed, so
    // the view matches whatever the sheet holds.
    try {
        sheet_.enter(calculationDate);
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    endResetModel();
    emit sumsChanged();
}

void ClaimGridModel::setEntryAllowed(bool on)
{
    // Nothing is reset when the setting is unchanged. Otherwise the reset adds or drops the empty
    // row.
    if (on == entryAllowed_)
        return;
    beginResetModel();
    entryAllowed_ = on;
    endResetModel();
}

int ClaimGridModel::rowCount(const QModelIndex& parent) const
{
    // For example, 3 items with entry allowed give 4 rows; the fourth is the empty row.
    return parent.isValid() ? 0 : sheet_.count() + (entryAllowed_ ? 1 : 0);
}

int ClaimGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(form().columns.size());
}

QVariant ClaimGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const GridColumn& c = gridColumn(index.column());
    // Rows from sheet_.count() up form the empty row, which gets alignment and background but no
    // value.
    const bool blank = index.row() >= sheet_.count();

    switch (role) {
    case Qt::TextAlignmentRole:
        if (isNumber(c.kind))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (c.kind == CellKind::Date || isTick(c.kind))
            return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (!blank && sheet_.isPending(index.row()))
            return QBrush(QColor(0xFF, 0xF8, 0xDC));  // typed and not saved
        // Grey marks cells that take no typing: computed columns always, and fixed-rate-only
        // columns on the empty row or where isTyped is false for the item.
        if (c.entry == Entry::Computed
            || (c.entry == Entry::FixedRateOnly && (blank || !sheet_.isTyped(index.row(), c))))
            return QBrush(QColor(0xF0, 0xF0, 0xF0));
        return {};
    default: break;
    }
    if (blank)
        return {};

    const ClaimRow& r = sheet_.row(index.row());
    if (role == Qt::CheckStateRole) {
        if (!isTick(c.kind))
            return {};
        return r.ticked(c.column) ? Qt::Checked : Qt::Unchecked;
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (isTick(c.kind))
        return {};
    switch (c.kind) {
    case CellKind::Amount:
    case CellKind::Rate:
        if (const auto m = r.amount(c.column))
            return role == Qt::EditRole ? AmountEditText(*m) : m->toDisplay(2);
        return QString();
    case CellKind::Date: return r.date(c.column).isValid() ? r.date(c.column).toString(kDateFormat) : QString();
    case CellKind::InterestType:
    case CellKind::Creditor:
    case CellKind::ClaimType:
        if (const auto code = r.code(c.column))
            return role == Qt::EditRole ? QVariant(*code) : QVariant(sheet_.choiceName(c.kind, *code));
        // An empty choice edits as an invalid value, which matches the empty first entry of the
        // drop-down.
        return role == Qt::EditRole ? QVariant() : QVariant(QString());
    case CellKind::Text: return r.text(c.column);
    default: return {};
    }
}

QVariant ClaimGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role != Qt::DisplayRole)
            return {};
        // Items are numbered from 1 and the empty row shows *. For example, with 2 items, sections
        // 0, 1 and 2 read 1, 2 and *.
        return section >= sheet_.count() ? QStringLiteral("*") : QString::number(section + 1);
    }
    if (section < 0 || section >= columnCount())
        return {};
    const GridColumn& c = gridColumn(section);
    if (role == Qt::DisplayRole)
        return c.caption;
    if (role == FooterRole) {
        if (c.kind != CellKind::Amount)
            return {};
        const auto sum = sheet_.sum(c.column);  // empty beyond the range of the calculation
        return sum ? sum->toDisplay(2) : QString();
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ClaimGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!entryAllowed_)
        return f;
    const GridColumn& c = gridColumn(index.column());
    // On the empty row the column's own entry kind decides; on an item, the sheet decides for that
    // row.
    const bool typed = index.row() >= sheet_.count() ? c.entry == Entry::Typed : sheet_.isTyped(index.row(), c);
    if (!typed)
        return f;
    // Tick cells become checkable rather than editable, so they open no editor and the delegate
    // toggles them.
    return f | (isTick(c.kind) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool ClaimGridModel::acceptsTyped(const QModelIndex& index, const QString& text, QString* message) const
{
    message->clear();
    if (!index.isValid())
        return false;
    switch (gridColumn(index.column()).kind) {
    // A date passes only when DateRefusal returns no text, and that text goes back through
    // message.
    case CellKind::Date: *message = DateRefusal(ReadDateEntry(text)); return message->isEmpty();
    case CellKind::Amount:
    // Only an Invalid entry is refused here; any other state passes.
    case CellKind::Rate: return ReadAmountEntry(text).state != AmountEntry::State::Invalid;
    default: return true;
    }
}

bool ClaimGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const GridColumn& c = gridColumn(index.column());

    CellValue v;
    if (role == Qt::CheckStateRole) {
        if (!isTick(c.kind))
            return false;
        const bool on = value.toInt() == Qt::Checked;
        // Marker columns store the letters T and F; Flag columns store a bool.
        if (c.kind == CellKind::Marker)
            v = on ? QStringLiteral("T") : QStringLiteral("F");
        else
            v = on;
    } else if (role == Qt::EditRole) {
        switch (c.kind) {
        case CellKind::Amount:
        case CellKind::Rate: {
            const AmountEntry e = ReadAmountEntry(value.toString());
            if (e.state == AmountEntry::State::Invalid)
                return false;
            // Any state other than Valid or Invalid leaves v empty, which clears the cell. An
            // accepted date that is not Complete does the same below.
            if (e.state == AmountEntry::State::Valid)
                v = e.value;
            break;
        }
        case CellKind::Date: {
            const DateEntry e = ReadDateEntry(value.toString());
            if (!DateRefusal(e).isEmpty())
                return false;
            if (e.state == DateEntry::State::Complete)
                v = e.date;
            break;
        }
        case CellKind::InterestType:
        case CellKind::Creditor:
        case CellKind::ClaimType:
            if (value.isValid() && !value.isNull())
                v = value.toInt();
            break;
        // Text is trimmed and cut to the column width. A width of 0 or less keeps the whole text,
        // since left(-1) returns the full string.
        case CellKind::Text: v = value.toString().trimmed().left(c.width > 0 ? c.width : -1); break;
        case CellKind::Marker:
        case CellKind::Flag: return false;
        }
    } else {
        return false;
    }

    int row = index.row();
    if (row >= sheet_.count()) {
        if (std::holds_alternative<std::monostate>(v))
            return false;  // nothing typed into the empty row
        const int blank = sheet_.count() + 1;
        beginInsertRows(QModelIndex(), blank, blank);
        // The new item is appended from the template row, and its index replaces the empty row's
        // index for setCell.
        row = sheet_.append(templateRow());
        endInsertRows();
    }
    const Outcome o = sheet_.setCell(row, c.column, v);
    // The row is repainted whether or not the sheet accepted the value.
    rowChanged(row);
    if (!o.ok()) {
        if (o.kind == Outcome::Kind::Silent)
            QApplication::beep();
        // show() acts only on Refused and ChangedElsewhere outcomes, so a Silent refusal gets just
        // the beep.
        show(o);
        return false;
    }
    return true;
}

bool ClaimGridModel::leaveRow(int row)
{
    if (row < 0 || row >= sheet_.count())
        return true;
    // An item never touched is dropped instead of saved, and the header numbers from it down are
    // refreshed.
    if (sheet_.isUntouched(row)) {
        beginRemoveRows(QModelIndex(), row, row);
        sheet_.revert(row);
        endRemoveRows();
        emit headerDataChanged(Qt::Vertical, row, rowCount() - 1);
        return true;
    }
    const Outcome o = sheet_.save(row);
    rowChanged(row);
    show(o);
    return o.ok();
}

bool ClaimGridModel::saveAll(int* failedRow)
{
    *failedRow = -1;
    // Items are saved from the top, and the first failure stops the loop, so later pending items
    // stay unsaved; failedRow tells the caller which row failed.
    for (int row = 0; row < sheet_.count(); ++row) {
        if (!sheet_.isPending(row))
            continue;
        const Outcome o = sheet_.save(row);
        rowChanged(row);
        if (!o.ok()) {
            show(o);
            *failedRow = row;
            return false;
        }
    }
    return true;
}

bool ClaimGridModel::removeItem(int row)
{
    if (row < 0 || row >= sheet_.count())
        return false;
    // The stored record is deleted first. Only when that succeeds does the row leave the model, so
    // a refused deletion keeps the row on screen.
    const Outcome o = sheet_.deleteStored(row);
    if (!o.ok()) {
        show(o);
        return false;
    }
    beginRemoveRows(QModelIndex(), row, row);
    sheet_.remove(row);
    endRemoveRows();
    emit headerDataChanged(Qt::Vertical, row, rowCount() - 1);
    emit sumsChanged();
    return true;
}

int ClaimGridModel::insertItem(int row)
{
    // For example, with 3 items a requested row of 7 is clamped to 3, just before the empty row.
    row = std::clamp(row, 0, sheet_.count());
    beginInsertRows(QModelIndex(), row, row);
    const int at = sheet_.insert(row, row < sheet_.count() ? row : row - 1);
    endInsertRows();
    emit headerDataChanged(Qt::Vertical, at, rowCount() - 1);
    return at;
}

int ClaimGridModel::copyItem(int row)
{
    if (row < 0 || row >= sheet_.count())
        return -1;
    // A typed item is saved before it is copied.
    if (sheet_.isPending(row) && !leaveRow(row))
        return -1;
    // Only a stored item can be copied; otherwise the result is -1 and nothing is inserted.
    if (!sheet_.isStored(row))
        return -1;
    // The copy goes in at the end, before the empty row.
    const int at = sheet_.count();
    int copy = -1;
    beginInsertRows(QModelIndex(), at, at);
    // copyNextMonth reports the new row through copy, which is then repainted and returned.
    const Outcome o = sheet_.copyNextMonth(row, &copy);
    endInsertRows();
    rowChanged(copy);
    show(o);
    return copy;
}

void ClaimGridModel::revertItem(int row)
{
    if (row < 0 || row >= sheet_.count())
        return;
    // A stored item gets its saved values back and stays; an item never stored is removed from the
    // model.
    if (sheet_.isStored(row)) {
        sheet_.revert(row);
        rowChanged(row);
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    sheet_.revert(row);
    endRemoveRows();
    emit headerDataChanged(Qt::Vertical, row, rowCount() - 1);
    emit sumsChanged();
}

void ClaimGridModel::rowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, row, row);
    emit sumsChanged();
}

void ClaimGridModel::show(const Outcome& o)
{
    if (o.kind == Outcome::Kind::Refused && !o.text.isEmpty())
        shell::messages().error(o.text, o.title);
    // The reload is posted to the event loop rather than run at once. show() is reached from
    // inside setData and the save calls, where a model reset would replace the rows under the
    // caller.
    if (o.kind == Outcome::Kind::ChangedElsewhere && shell::offerReload(o.text))
        QTimer::singleShot(0, this, [this] { reload(calculationDate_); });
}

}  // namespace icra::claims::ui
