/*
 * Holds a payment plan's rows in a table model, with two flag vectors kept the same length as
 * rows_: dirty_ marks rows edited since they were loaded or last written, and receivedWritten_
 * records whether a row had a received amount when it was loaded or last written. setRows replaces
 * all rows and rebuilds both flags. setData edits "Alınan" or "Açıklama" and marks the row dirty.
 * After writing a row, the caller calls markWritten to clear the mark and store the new version.
 * newlyReceived tells which rows become collections when written, and sumsChanged fires after each
 * reset or edit so totals from sum() can be redrawn.
 */
#include "activity/ui/paymentplanmodel.h"

#include "activity/amounts.h"
#include "shell/messages.h"

namespace icra::activity::ui {

namespace {

QString dateText(const QDate& d)
{
    // An invalid date, such as an unset vade or tarih, shows as an empty cell.
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

}  // namespace

PaymentPlanModel::PaymentPlanModel(QObject* parent) : QAbstractTableModel(parent) {}

void PaymentPlanModel::setRows(std::vector<PlanRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    // Both flag vectors match rows_ in size, so data() and flags() can index them by row without
    // their own bounds check.
    dirty_.assign(rows_.size(), false);
    receivedWritten_.clear();
    for (const PlanRow& r : rows_)
        receivedWritten_.push_back(r.alinan.has_value());
    endResetModel();
    emit sumsChanged();
}

void PaymentPlanModel::markWritten(int row, int version)
{
    // An out-of-range row is ignored without any signal.
    if (row >= 0 && row < int(dirty_.size())) {
        dirty_[row] = false;
        rows_[row].version = version;
        // This is read again from the row, so clearing "Alınan" before writing unlocks the cell
        // and setting it locks the cell.
        receivedWritten_[row] = rows_[row].alinan.has_value();
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    }
}

bool PaymentPlanModel::newlyReceived(int row) const
{
    // A row whose amount was already written is never newly received, even if its value now
    // differs.
    if (row < 0 || row >= int(rows_.size()) || receivedWritten_[row])
        return false;
    const std::optional<calc::Money>& a = rows_[row].alinan;
    // An empty or zero amount does not count: after typing "0" the row is dirty, but this returns
    // false.
    return a && !a->isZero();
}

calc::Money PaymentPlanModel::sum(Column column) const
{
    calc::Money total;
    // An empty alinan adds a default Money; any column other than the three amount columns leaves
    // the total as it started.
    for (const PlanRow& r : rows_) {
        if (column == Borc)
            total += r.borc;
        else if (column == Alinan)
            total += r.alinan.value_or(calc::Money());
        else if (column == Kalan)
            total += r.kalan;
    }
    return total;
}

int PaymentPlanModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat, so child indexes have no rows.
    return parent.isValid() ? 0 : int(rows_.size());
}

int PaymentPlanModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PaymentPlanModel::data(const QModelIndex& index, int role) const
{
    // Only the row is bounds-checked; an unknown column falls through to the empty results below.
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const PlanRow& r = rows_[index.row()];
    const int c = index.column();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue((c == Borc || c == Alinan || c == Kalan) ? (Qt::AlignRight | Qt::AlignVCenter)
                                                                          : (Qt::AlignLeft | Qt::AlignVCenter));
    if (role == Qt::DisplayRole) {
        switch (c) {
        case Vade: return dateText(r.vade);
        case Borc: return amountText(r.borc, AmountFormat::Cents);
        case Alinan: return r.alinan ? amountText(*r.alinan, AmountFormat::Cents) : QString();
        case Tarih: return dateText(r.tarih);
        case Kalan: return amountText(r.kalan, AmountFormat::Cents);
        case Aciklama: return r.aciklama;
        default: return {};
        }
    }
    // The tooltip appears only on locked cells and says where the amount is changed instead.
    if (role == Qt::ToolTipRole && c == Alinan && receivedWritten_[index.row()])
        return QStringLiteral("Tahsilat olarak kaydedildi; Tahsilatlar penceresinden değiştirilir.");
    if (role == Qt::EditRole) {
        // Editing shows amountEditText, not the Cents display text, so the editor gets a form
        // parseAmount can read back.
        if (c == Alinan)
            return r.alinan ? amountEditText(*r.alinan) : QString();
        if (c == Aciklama)
            return r.aciklama;
    }
    return {};
}

bool PaymentPlanModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= int(rows_.size()))
        return false;
    PlanRow& r = rows_[index.row()];
    if (index.column() == Alinan) {
        // A locked cell refuses the edit even if a delegate calls setData anyway.
        if (receivedWritten_[index.row()])
            return false;
        const QString typed = value.toString().trimmed();
        std::optional<calc::Money> received;
        // Blank text clears the received amount instead of being rejected.
        if (!typed.isEmpty()) {
            received = parseAmount(typed);
            if (!received) {
                // A bad amount is reported and the row stays untouched and not dirty.
                shell::messages().error(QStringLiteral("Geçersiz tutar: %1").arg(typed));
                return false;
            }
        }
        // Today's date is passed as the date the instalment was received.
        receiveInstalment(r, received, QDate::currentDate());
    } else if (index.column() == Aciklama) {
        // The description is cut to its first 250 characters.
        r.aciklama = value.toString().left(250);
    } else {
        return false;
    }
    // The row is marked dirty even when the typed value equals the old one.
    dirty_[index.row()] = true;
    // The whole row is signalled, so columns other than the edited one redraw too.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    emit sumsChanged();
    return true;
}

QVariant PaymentPlanModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList titles{QStringLiteral("Vade"),  QStringLiteral("Borç"),  QStringLiteral("Alınan"),
                                    QStringLiteral("Tarih"), QStringLiteral("Kalan"), QStringLiteral("Açıklama")};
    // The titles' order must follow the Column enum, since the section number is used as an index.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < titles.size())
        return titles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags PaymentPlanModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // "Açıklama" is always editable; "Alınan" is editable only while no received amount is
    // written.
    if ((index.column() == Alinan && !receivedWritten_[index.row()]) || index.column() == Aciklama)
        f |= Qt::ItemIsEditable;
    return f;
}

}  // namespace icra::activity::ui
