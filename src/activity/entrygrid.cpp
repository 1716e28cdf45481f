/*
 * Holds the rows of one collection or expense grid in memory and writes them through EntryTable.
 * Each GridRow keeps the values being typed, the values last read or written (storedValues), and
 * stored and dirty flags. The setters change only the values and mark the row dirty. saveRow
 * checks the row, writes it, then logs and mails. A conflict sets reloadWanted_, which the window
 * collects with takeReloadWanted and answers by calling open() again.
 */
#include "activity/entrygrid.h"

#include "activity/amounts.h"
#include "activity/collectionmail.h"
#include "activity/collections.h"
#include "calc/dates.h"
#include "shell/activitylog.h"
#include "shell/messages.h"
#include "shell/rowconflictprompt.h"
#include "shell/session.h"

namespace icra::activity {

namespace {

QString amountAndDate(const EntryRow& r)
{
    // The amount with cents and the short date, used for both the old and the new side of the
    // change log line.
    return QStringLiteral("%1 (%2)").arg(amountText(r.amount, AmountFormat::Cents), calc::ShortDate(r.date));
}

}  // namespace

EntryGrid::EntryGrid(shell::Session& session, shell::FileHeader file, EntryTableDef def, EntryRules rules)
    : session_(session), file_(std::move(file)), table_(session.db(), std::move(def), file_.Icra_sira), rules_(rules)
{
}

void EntryGrid::open()
{
    rows_.clear();
    try {
        // Each row read starts stored and clean, with storedValues equal to its values, so saveRow
        // passes over it until a setter changes it.
        for (const EntryRow& r : table_.load())
            rows_.push_back({r, true, r, false});
    } catch (const db::DbError& e) {
        // A failed read drops any rows already taken, so the grid never shows part of the file's
        // set.
        rows_.clear();
        shell::messages().error(e.text());
    }
    if (rows_.empty())
        appendEditRow();
    // The rows as stored may already sum beyond the range. This is only reported; the rows stay.
    if (!total())
        shell::messages().error(calc::MoneyOverflow::text(), calc::MoneyOverflow::title());
}

bool EntryGrid::takeReloadWanted()
{
    // Reading clears the flag, so one yes from the user leads to one reload.
    const bool wanted = reloadWanted_;
    reloadWanted_ = false;
    return wanted;
}

std::vector<EntryRow> EntryGrid::storedRows() const
{
    std::vector<EntryRow> out;
    for (const GridRow& g : rows_)
        if (g.stored)
            out.push_back(g.storedValues);
    return out;
}

bool EntryGrid::isUntouchedNew(int i) const
{
    return !rows_[i].stored && rows_[i].values.blank();
}

QString EntryGrid::changeQuestion() const
{
    return QStringLiteral("Kayıtlı %1 değiştirilsin mi?").arg(rules_.recordName);
}

bool EntryGrid::setAmount(int i, calc::Money amount)
{
    // An equal amount changes nothing and leaves dirty as it was, so entering the same value again
    // does not cause a save.
    if (rows_[i].values.amount == amount)
        return true;
    const calc::Money before = rows_[i].values.amount;
    rows_[i].values.amount = amount;
    // total() sums every row's current values, so the check already includes the new amount.
    if (!total()) {
        // The grid's sum would leave the range of the calculation.
        rows_[i].values.amount = before;
        shell::messages().error(calc::MoneyOverflow::text(), calc::MoneyOverflow::title());
        return false;
    }
    rows_[i].dirty = true;
    return true;
}

void EntryGrid::setDate(int i, const QDate& date)
{
    if (rows_[i].values.date == date)
        return;
    rows_[i].values.date = date;
    rows_[i].dirty = true;
}

void EntryGrid::setText(int i, const QString& text)
{
    // The text is trimmed and cut to the column width before it is compared. A change only in
    // surrounding spaces, or beyond the width, leaves the row clean.
    const QString t = text.trimmed().left(def().textWidth);
    if (rows_[i].values.text == t)
        return;
    rows_[i].values.text = t;
    rows_[i].dirty = true;
}

int EntryGrid::appendEditRow()
{
    // The new row is not stored, not dirty and blank, so it counts as untouched new until
    // something is typed.
    rows_.push_back({});
    return rowCount() - 1;
}

bool EntryGrid::dropUntouchedRow(int i)
{
    // The last remaining row is never dropped, so the grid keeps at least one row.
    if (rowCount() < 2 || !isUntouchedNew(i))
        return false;
    rows_.erase(rows_.begin() + i);
    return true;
}

// Writes row i: a keyed table gets the row itself, a table without a key
// the file's whole set with row i as it is now.
void EntryGrid::write(int i)
{
    GridRow& g = rows_[i];
    if (def().keyed()) {
        if (g.stored) {
            // update returns the new version, which the next update or delete of this row must
            // match.
            g.values.version = table_.update(g.values);
        } else {
            // The new key and version 1 make later writes of this row versioned like a row that
            // was read.
            g.values.key = table_.insert(g.values);
            g.values.version = 1;
        }
    } else {
        // The set is row i's current values plus the stored values of every other stored row.
        // Unsaved edits and unwritten rows elsewhere stay out. For example, stored A and B with
        // new row C at i gives A.stored, B.stored, C.values.
        std::vector<EntryRow> set;
        for (int j = 0; j < rowCount(); ++j) {
            if (j == i)
                set.push_back(g.values);
            else if (rows_[j].stored)
                set.push_back(rows_[j].storedValues);
        }
        // storedRows() is the set as this grid last read or wrote it; replaceAll compares it with
        // the table before deleting.
        table_.replaceAll(storedRows(), set);
    }
    // These run only after a write that did not throw. On an exception the flags and storedValues
    // stay as they were, so the row stays as typed and dirty.
    g.stored = true;
    g.storedValues = g.values;
    g.dirty = false;
    wrote_ = true;
}

EntryGrid::Save EntryGrid::saveRow(int i)
{
    // Rows out of range, unchanged, or new and blank are skipped, so saveAll can offer every row;
    // a new row typed into and then cleared is not written.
    if (i < 0 || i >= rowCount() || !rows_[i].dirty || isUntouchedNew(i))
        return Save::Unchanged;
    if (rows_[i].values.amount.isNegative()) {
        shell::messages().warn(calc::NegativeAmountText());
        return Save::Refused;
    }
    if (rules_.collectionDate && !collectionDateAccepted(rows_[i].values.date, file_.Icra_takiptarihi)) {
        shell::messages().warn(kCollectionBeforeFiling);
        return Save::Refused;
    }
    // Both are taken before write() overwrites storedValues. The log line needs the old values and
    // whether the row was new.
    const bool wasStored = rows_[i].stored;
    const EntryRow before = rows_[i].storedValues;
    try {
        write(i);
    } catch (const db::RowChangedElsewhere& e) {
        // Only the user's answer is kept; the grid is not reloaded here but by the window after
        // takeReloadWanted.
        reloadWanted_ = shell::offerReload(e);
        return Save::Failed;
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return Save::Failed;
    }
    if (wasStored)
        shell::WriteActivityLog(session_, shell::fileLogMessage(file_.Icra_sira, file_.Icra_foyyil, file_.Icra_foyno,
                                                               QStringLiteral(" > Kayıtlı %1 değiştirildi: %2 yerine %3")
                                                                   .arg(rules_.recordName, amountAndDate(before),
                                                                        amountAndDate(rows_[i].values))));
    else if (rules_.activityLog)
        shell::WriteActivityLog(session_, collectionSavedLogMessage(file_));
    // The mail goes out for new and changed rows alike, only after the row was written.
    if (rules_.mail)
        rules_.mail->announce(session_, file_, rows_[i].values);
    return Save::Written;
}

bool EntryGrid::saveAll(int* stoppedAt)
{
    // Unchanged and Written rows let the loop go on. The first Refused or Failed row stops it and
    // leaves the later rows unsaved.
    for (int i = 0; i < rowCount(); ++i) {
        const Save s = saveRow(i);
        if (s == Save::Refused || s == Save::Failed) {
            if (stoppedAt)
                *stoppedAt = i;
            return false;
        }
    }
    return true;
}

bool EntryGrid::removeRow(int i)
{
    if (i < 0 || i >= rowCount())
        return false;
    // A row never written is only removed from memory, with no database call and no log line.
    if (rows_[i].stored) {
        try {
            if (def().keyed()) {
                table_.remove(rows_[i].storedValues);
            } else {
                // The set left behind is the stored values of every other stored row; unsaved
                // edits are not written along with it.
                std::vector<EntryRow> set;
                for (int j = 0; j < rowCount(); ++j)
                    if (j != i && rows_[j].stored)
                        set.push_back(rows_[j].storedValues);
                table_.replaceAll(storedRows(), set);
            }
        } catch (const db::RowChangedElsewhere& e) {
            // Unlike saveRow, the rows are read again at once when the user agrees, and the row
            // stays.
            if (shell::offerReload(e))
                open();
            return false;
        } catch (const db::DbError& e) {
            shell::messages().error(e.text());
            return false;
        }
        wrote_ = true;
        if (rules_.activityLog)
            shell::WriteActivityLog(session_, collectionDeletedLogMessage(file_));
    }
    rows_.erase(rows_.begin() + i);
    if (rows_.empty())
        appendEditRow();
    return true;
}

int EntryGrid::appendMonthLater(int i)
{
    // A blank new row has nothing to copy.
    if (i < 0 || i >= rowCount() || isUntouchedNew(i))
        return -1;
    const Save s = saveRow(i);
    if (s == Save::Refused || s == Save::Failed)
        return -1;
    // The copy takes the values just saved. Key 0 makes it a new row in a keyed table.
    EntryRow copy = rows_[i].values;
    copy.key = 0;
    copy.date = calc::AddMonths(copy.date, 1);
    // An empty edit row at the end makes way for the copy.
    if (rowCount() - 1 != i && isUntouchedNew(rowCount() - 1))
        rows_.pop_back();
    // The copy is new and dirty, so saveRow takes it through every check. When it is refused or
    // fails, it stays in the grid as typed and its position is still returned.
    rows_.push_back({copy, false, {}, true});
    const int n = rowCount() - 1;
    saveRow(n);
    return n;
}

std::optional<calc::Money> EntryGrid::total() const
{
    // MoneyOverflow from += ends the sum. The values being typed are summed, not the stored ones.
    calc::Money sum;
    try {
        for (const GridRow& g : rows_)
            sum += g.values.amount;
    } catch (const calc::MoneyOverflow&) {
        return std::nullopt;
    }
    return sum;
}

}  // namespace icra::activity
