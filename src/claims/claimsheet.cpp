/*
 * Keeps one file's claim items in memory for an entry grid. Each item pairs the row as edited with
 * the row as last read or written, plus a touched flag for new items. enter() loads the drop-down
 * lists, the file's calculation context and the stored rows; until it runs, items_ is empty and
 * context_ is default. setCell runs ApplyChange on a copy of the row, and save runs
 * RecomputeForSave and then writes through ClaimStore. The stored copy is replaced only after a
 * write succeeds. Indices are positions in items_, and they shift when items are inserted, removed
 * or reverted away.
 */
#include "claims/claimsheet.h"

#include "calc/dates.h"
#include "calc/fileloader.h"
#include "calc/interest.h"
#include "calc/rates.h"
#include "schema/database.h"
#include "schema/rowconflict.h"

#include <algorithm>

namespace icra::claims {

namespace {

// These are the judgment-form columns read and set here: the creditor code, the claim type that
// save requires, and the interest start date that copyNextMonth moves.
const QString kCreditor = QStringLiteral("Tip_alacakliadi");
const QString kClaimType = QStringLiteral("Tip_alacaktip");
const QString kStart = QStringLiteral("Tip_fbt");

}  // namespace

// store_ is declared after form_, so it is built with the already-initialised form reference.
ClaimSheet::ClaimSheet(db::Database& db, ClaimTable table, qint64 icraSira)
    : db_(db), form_(claimForm(table)), icraSira_(icraSira), store_(db, form_)
{
}

void ClaimSheet::enter(QDate calculationDate)
{
    interestTypes_ = LoadInterestTypes(db_);

    calc::FileLoader loader(db_);
    calc::ReferenceData reference = loader.loadReference();
    // The context is reset first, so a file that fails to load keeps no filing date, day basis or
    // parameters from an earlier entry. The rates below are still taken from the reference data.
    context_ = EntryContext{};
    if (const std::optional<calc::FileInputs> in = loader.load(icraSira_, reference)) {
        const calc::FileRow& file = in->file;
        context_.filingDate = file.Icra_takiptarihi;
        // Any stored day basis other than 365 counts as 360; for example, 0 or 366 gives 360.
        context_.dayBasis = file.Icra_gun365 == 365 ? 365 : 360;
        context_.rounding = calc::RoundingFor(file.Icra_takiptarihi);
        context_.parameters = calc::LoadFilingParameters(reference.parameters, file, calculationDate);
    }
    context_.rates = std::move(reference.rates);

    claimTypes_.clear();
    creditorNames_.clear();
    // Claim types and creditors are loaded only for the judgment form; on other forms both lists
    // stay empty. Each type's interest type is put into the context by code, where ApplyChange and
    // RecomputeForSave can see it.
    if (form_.judgment) {
        claimTypes_ = LoadClaimTypes(db_);
        for (const Choice& c : claimTypes_)
            context_.claimTypeInterest[c.code] = c.interestType;
        // Creditors already used on the file's items are remembered first, and then creditors()
        // merges in the file's current ones.
        rememberCreditors(LoadItemCreditors(db_, icraSira_));
        creditors();
    }

    items_.clear();
    // stored is copied before row takes the moved value, so both start equal and the item is not
    // pending.
    for (ClaimRow& r : store_.load(icraSira_)) {
        Item it;
        it.stored = r;
        it.row = std::move(r);
        items_.push_back(std::move(it));
    }
}

bool ClaimSheet::isPending(int i) const
{
    const Item& it = at(i);
    // A stored item is pending when its values or its Tip_num differ from the stored copy. A new
    // item is pending once any cell was set.
    return it.stored ? !it.row.sameValues(*it.stored) || it.row.Tip_num != it.stored->Tip_num : it.touched;
}

int ClaimSheet::firstPending() const
{
    for (int i = 0; i < count(); ++i)
        if (isPending(i))
            return i;
    return -1;
}

bool ClaimSheet::isTyped(int i, const GridColumn& column) const
{
    switch (column.entry) {
    case Entry::Typed: return true;
    case Entry::Computed: return false;
    // Such a column is typed only while RateIsTyped holds for the item's current row.
    case Entry::FixedRateOnly: return RateIsTyped(row(i));
    }
    return false;
}

ClaimSheet::Item ClaimSheet::newItem(int templateRow) const
{
    Item it;
    // The template is used only on the judgment form and only when it is in range, so -1 or a
    // past-the-end index gives a fully empty item. Only the creditor code is copied.
    if (form_.judgment && templateRow >= 0 && templateRow < count())
        if (const std::optional<int> creditor = row(templateRow).code(kCreditor))
            it.row.set(kCreditor, *creditor);
    return it;
}

int ClaimSheet::append(int templateRow)
{
    items_.push_back(newItem(templateRow));
    return count() - 1;
}

int ClaimSheet::insert(int position, int templateRow)
{
    // Out-of-range positions are clamped. On 3 items, position 10 inserts at 3 and position -2
    // inserts at 0; the returned value is the actual place.
    position = std::clamp(position, 0, count());
    Item it = newItem(templateRow);
    items_.insert(items_.begin() + position, std::move(it));
    return position;
}

Outcome ClaimSheet::setCell(int i, const QString& column, const CellValue& value)
{
    Item& it = at(i);
    // Comparison is made after normalising, so a value equal to the current one returns done
    // without marking the item touched.
    const CellValue v = normalised(value);
    if (it.row.value(column) == v)
        return Outcome::done();
    // Claim amounts, charges and rates are never below zero.
    if (const auto* m = std::get_if<calc::Money>(&v); m && m->isNegative())
        return Outcome::refused(calc::NegativeAmountText());
    // The triggers run on a copy, so a refusal leaves it.row exactly as it was.
    ClaimRow r = it.row;
    r.set(column, v);
    try {
        ApplyChange(r, form_, column, context_);
    } catch (const calc::RateTableError& e) {
        return Outcome::refused(e.text(), calc::RateTableError::title());
    } catch (const calc::MoneyOverflow&) {
        return Outcome::refused(calc::MoneyOverflow::text(), calc::MoneyOverflow::title());
    }
    it.row = std::move(r);
    it.touched = true;
    return Outcome::done();
}

Outcome ClaimSheet::save(int i)
{
    // An unchanged stored item or an untouched new one succeeds without any write.
    if (!isPending(i))
        return Outcome::done();
    // The work is done on a copy; the item keeps its typed values and stays pending if anything
    // below fails.
    ClaimRow r = at(i).row;
    try {
        if (form_.judgment) {
            // A judgment item without a claim type gives Silent. Because only Done is ok, saveAll
            // stops there too.
            if (r.isEmpty(kClaimType))
                return Outcome::silent();
            const std::vector<Choice> list = creditors();
            // With exactly one creditor on the file, that creditor is set, replacing any other
            // choice.
            if (list.size() == 1)
                r.set(kCreditor, list.front().code);
        }
        RecomputeForSave(r, form_, context_);
    } catch (const calc::RateTableError& e) {
        return Outcome::refused(e.text(), calc::RateTableError::title());
    } catch (const calc::MoneyOverflow&) {
        return Outcome::refused(calc::MoneyOverflow::text(), calc::MoneyOverflow::title());
    } catch (const db::DbError& e) {
        return Outcome::refused(e.text());
    }
    try {
        // A stored item is updated under its row version, and a new one is inserted. Both calls
        // set Tip_num or Satir_surum on r, which is why r is copied into the item afterwards.
        if (at(i).stored)
            store_.update(r, icraSira_);
        else
            store_.insert(r, icraSira_);
    } catch (const DuplicateItem&) {
        return Outcome::refused(kDuplicateItem);
    } catch (const db::RowChangedElsewhere& e) {
        return Outcome::changedElsewhere(e.text());
    } catch (const db::DbError& e) {
        return Outcome::refused(e.text());
    }
    // Both row and stored receive the written values, including the new Tip_num and version, so
    // the item stops being pending.
    Item& it = at(i);
    it.row = r;
    it.stored = std::move(r);
    it.touched = false;
    return Outcome::done();
}

// Items are saved in order. Items before a failure stay saved, and items after it are not tried.
Outcome ClaimSheet::saveAll(int* failedRow)
{
    for (int i = 0; i < count(); ++i) {
        const Outcome o = save(i);
        if (!o.ok()) {
            if (failedRow)
                *failedRow = i;
            return o;
        }
    }
    return Outcome::done();
}

Outcome ClaimSheet::deleteStored(int i)
{
    Item& it = at(i);
    // A new item has nothing in the database, so it is left as it is and counts as done.
    if (!it.stored)
        return Outcome::done();
    try {
        store_.remove(*it.stored, icraSira_);
    } catch (const db::RowChangedElsewhere& e) {
        return Outcome::changedElsewhere(e.text());
    } catch (const db::DbError& e) {
        return Outcome::refused(e.text());
    }
    // The item becomes a new, pending one, with Tip_num 0 and touched set, so a later save inserts
    // it afresh.
    it.stored.reset();
    it.row.Tip_num = 0;
    it.touched = true;
    return Outcome::done();
}

Outcome ClaimSheet::remove(int i)
{
    // The item is erased only when the database side succeeded or was not needed; on failure it
    // stays at index i.
    const Outcome o = deleteStored(i);
    if (o.ok())
        items_.erase(items_.begin() + i);
    return o;
}

bool ClaimSheet::revert(int i)
{
    Item& it = at(i);
    if (it.stored) {
        it.row = *it.stored;
        it.touched = false;
        return false;
    }
    // A new item has no stored values to return to and is erased, which shifts later indices down
    // by one.
    items_.erase(items_.begin() + i);
    return true;
}

Outcome ClaimSheet::copyNextMonth(int i, int* copyRow)
{
    *copyRow = -1;
    // Typed changes are saved first. A failed save is returned as it is, and no copy is made.
    if (isPending(i)) {
        const Outcome o = save(i);
        if (!o.ok())
            return o;
    }
    // An untouched new item is still not stored here, so there is nothing to copy and copyRow
    // stays -1.
    if (!isStored(i))
        return Outcome::done();
    Item copy;
    copy.row = row(i);
    // Tip_num 0 and touched make the copy a pending new item, so the save below inserts it.
    copy.row.Tip_num = 0;
    copy.row.set(kStart, calc::AddMonths(copy.row.date(kStart), 1));
    copy.touched = true;
    items_.push_back(std::move(copy));
    *copyRow = count() - 1;
    // If this save fails, the copy stays in the list at copyRow as a pending item.
    return save(*copyRow);
}

std::vector<Choice> ClaimSheet::creditors()
{
    // The creditors are read from the database on each call and merged into creditorNames_, which
    // never drops a name.
    std::vector<Choice> list = LoadFileCreditors(db_, icraSira_);
    rememberCreditors(list);
    return list;
}

void ClaimSheet::rememberCreditors(const std::vector<Choice>& list)
{
    // The merge goes by code: unknown codes are appended, and known codes take the latest name.
    // For example, {1:A} merged with {1:B, 2:C} gives {1:B, 2:C}.
    for (const Choice& c : list) {
        auto known = std::find_if(creditorNames_.begin(), creditorNames_.end(),
                                  [&](const Choice& k) { return k.code == c.code; });
        if (known == creditorNames_.end())
            creditorNames_.push_back(c);
        else
            known->name = c.name;
    }
}

QString ClaimSheet::choiceName(CellKind kind, int code) const
{
    switch (kind) {
    case CellKind::InterestType: return ChoiceName(interestTypes_, code);
    case CellKind::ClaimType: return ChoiceName(claimTypes_, code);
    case CellKind::Creditor: return ChoiceName(creditorNames_, code);
    // Kinds without a list show the bare number.
    default: return QString::number(code);
    }
}

std::optional<calc::Money> ClaimSheet::sum(const QString& column) const
{
    // Missing amounts count as zero. An overflow in any addition makes the whole sum nullopt
    // rather than a partial total.
    calc::Money total;
    try {
        for (const Item& it : items_)
            total += it.row.amount(column).value_or(calc::Money());
    } catch (const calc::MoneyOverflow&) {
        return std::nullopt;
    }
    return total;
}

}  // namespace icra::claims
