/*
 * Edits the dated rates of the interest types of one rate-table kind: a list of type names on the
 * left and a date/rate grid for the selected type on the right. For the official kind, the type's
 * explanation is shown above the grid. Selecting a type runs selectType, which reloads the grid.
 * Each cell edit goes through commitCell, which checks the date or rate, then through saveRow,
 * which saves only once both cells are filled. Each date item keeps the date and version as read
 * (kRead, kVersion), so a save or delete names the stored row it replaces. filling_ marks
 * programmatic changes, so itemChanged does not treat them as user edits.
 */
#include "claims/ui/tfrmfaizler.h"

#include "claims/ui/maintenanceformat.h"
#include "schema/rowconflict.h"
#include "shell/messages.h"
#include "shell/rowconflictprompt.h"
#include "shell/session.h"
#include "shell/ui/deletekeys.h"
#include "shell/ui/limiteddelegate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace icra::claims::ui {

namespace {

// An invalid date here means the row was never saved. saveRow then names no stored row to replace,
// and deleteCurrent just redraws the grid instead of deleting.
constexpr int kRead = Qt::UserRole;         // the date a row had when read (invalid: new row)
constexpr int kVersion = Qt::UserRole + 1;  // the row's version as read

}  // namespace

// The public constructor opens the official tables; TFrmFaizlerx uses the protected one with the
// user-defined kind.
TFrmfaizler::TFrmfaizler(shell::Session& session, QWidget* parent) : TFrmfaizler(session, RateTables::Official, parent) {}

TFrmfaizler::TFrmfaizler(shell::Session& session, RateTables kind, QWidget* parent)
    : QDialog(parent), session_(session), kind_(kind), store_(session.db(), kind)
{
    setWindowTitle(kind == RateTables::Official ? QStringLiteral("Faiz Tablosu")
                                                : QStringLiteral("Faiz Tablosu (Kullanıcı Tanımlı)"));
    build();
}

TFrmFaizlerx::TFrmFaizlerx(shell::Session& session, QWidget* parent) : TFrmfaizler(session, RateTables::UserDefined, parent) {}

void TFrmfaizler::build()
{
    types_ = new QListWidget(this);
    types_->setFixedWidth(240);
    // Uses the same delegate arguments as the name column in TFrmfaizadlari; both edit type names
    // through saveTypeName.
    types_->setItemDelegate(new shell::LimitedTextDelegate(QStringLiteral("faizadi"), QStringLiteral("Faizadi_adi"), types_));
    description_ = new QLabel(this);
    description_->setWordWrap(true);
    description_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Only the official kind shows an explanation, and selectType fills it only for that kind.
    description_->setVisible(kind_ == RateTables::Official);
    grid_ = new QTableWidget(0, 2, this);
    grid_->setHorizontalHeaderLabels({QStringLiteral("TARİH"), QStringLiteral("ORAN")});
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed
                           | QAbstractItemView::SelectedClicked);
    // The delete keys and the "Sil" button both end in deleteCurrent.
    shell::addDeleteKeys(this, [this] { deleteCurrent(); });

    auto* add = new QPushButton(QStringLiteral("Ekle"), this);
    auto* remove = new QPushButton(QStringLiteral("Sil"), this);
    connect(add, &QPushButton::clicked, this, &TFrmfaizler::addRow);
    connect(remove, &QPushButton::clicked, this, &TFrmfaizler::deleteCurrent);

    auto* right = new QVBoxLayout;
    right->addWidget(description_);
    right->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(types_);
    layout->addLayout(right, 1);
    resize(760, 520);

    // fillTypes runs before currentRowChanged is connected, so filling calls no selectType. The
    // setCurrentRow(0) after the connections does call it and loads the first type's rates.
    fillTypes();
    connect(types_, &QListWidget::currentRowChanged, this, &TFrmfaizler::selectType);
    connect(types_, &QListWidget::itemChanged, this, &TFrmfaizler::typeRenamed);
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!filling_)
            commitCell(item->row(), item->column(), item->text());
    });
    if (!typeRows_.empty())
        types_->setCurrentRow(0);
}

void TFrmfaizler::fillTypes()
{
    // typeRows_ stays parallel to the list: list row i is typeRows_[i]. currentType, typeRenamed
    // and showTypeAt rely on this.
    typeRows_ = store_.rateWindowTypes();
    types_->clear();
    for (const InterestTypeName& t : typeRows_) {
        auto* item = new QListWidgetItem(t.name, types_);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
}

void TFrmfaizler::reloadTypes()
{
    // The position is kept and clamped to the new count; for example, row 7 with only 5 types
    // after the reload selects row 4.
    const int row = types_->currentRow();
    {
        // Blocking signals stops the clear and refill from calling selectType for each change or
        // reporting items as renames. selectType then runs once, by hand.
        const QSignalBlocker quiet(types_);
        fillTypes();
        if (!typeRows_.empty())
            types_->setCurrentRow(std::clamp(row, 0, int(typeRows_.size()) - 1));
    }
    selectType(types_->currentRow());
}

int TFrmfaizler::currentType() const
{
    const int row = types_->currentRow();
    // Returns -1 when nothing is selected or the row lies outside typeRows_. loadRates, addRow and
    // deleteCurrent treat -1 as no type.
    return row >= 0 && row < int(typeRows_.size()) ? typeRows_[size_t(row)].type : -1;
}

void TFrmfaizler::typeRenamed(QListWidgetItem* item)
{
    const int row = types_->row(item);
    // Skips rows outside typeRows_ and changes that leave the trimmed name as stored, such as a
    // flag change or retyping the same name.
    if (row < 0 || row >= int(typeRows_.size()) || typeRows_[size_t(row)].name == item->text().trimmed())
        return;
    InterestTypeName t = typeRows_[size_t(row)];
    // The name is trimmed and limited to 30 characters, as in TFrmfaizadlari.
    t.name = item->text().trimmed().left(30);
    try {
        t.version = store_.saveTypeName(t);
        typeRows_[size_t(row)] = t;
    } catch (const db::RowChangedElsewhere& e) {
        if (shell::offerReload(e))
            QTimer::singleShot(0, this, &TFrmfaizler::reloadTypes);  // not while the list reports its edit
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
}

void TFrmfaizler::showTypeAt(int type, const QDate& date)
{
    // If no type matches, nothing changes.
    for (int i = 0; i < int(typeRows_.size()); ++i) {
        if (typeRows_[size_t(i)].type != type)
            continue;
        // When the row actually changes, currentRowChanged runs selectType, so the grid holds this
        // type's rates before it is searched.
        types_->setCurrentRow(i);
        // Because rows are newest first, the first row dated on or before `date` is the rate in
        // force; for example, rows 01.07.2020 and 01.01.2020 with date 15.03.2020 select the
        // second.
        for (int r = 0; r < grid_->rowCount(); ++r) {  // newest first
            const QTableWidgetItem* item = grid_->item(r, 0);
            if (item && item->data(kRead).toDate() <= date) {
                grid_->setCurrentCell(r, 0);
                break;
            }
        }
        grid_->setFocus();
        return;
    }
}

void TFrmfaizler::selectType(int)
{
    if (kind_ == RateTables::Official)
        description_->setText(interestTypeDescription(currentType()));
    loadRates();
}

void TFrmfaizler::loadRates()
{
    // Setting filling_ for the rebuild keeps the new items from being taken as edits.
    filling_ = true;
    grid_->setRowCount(0);
    const int type = currentType();
    if (type >= 0) {
        const std::vector<RateRow> rows = store_.rates(type);
        grid_->setRowCount(int(rows.size()));
        for (int i = 0; i < int(rows.size()); ++i) {
            auto* date = new QTableWidgetItem(rows[size_t(i)].date.toString(QStringLiteral("dd.MM.yyyy")));
            date->setData(kRead, rows[size_t(i)].date);
            date->setData(kVersion, rows[size_t(i)].version);
            grid_->setItem(i, 0, date);
            auto* rate = new QTableWidgetItem(storedNumber(rows[size_t(i)].rate, 2));
            rate->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(i, 1, rate);
        }
        // A type with no rates still gets one empty row to type into. It has no items, so
        // commitCell creates them.
        if (rows.empty())
            grid_->setRowCount(1);
    }
    filling_ = false;
    // Official tables start on the last row, user-defined ones on the first.
    if (grid_->rowCount() > 0)
        grid_->setCurrentCell(kind_ == RateTables::Official ? grid_->rowCount() - 1 : 0, 0);
}

bool TFrmfaizler::commitCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= grid_->rowCount())
        return false;
    // The text is written in under filling_, so a direct call with text does not re-enter
    // commitCell through itemChanged.
    filling_ = true;
    if (!grid_->item(row, column))
        grid_->setItem(row, column, new QTableWidgetItem);
    grid_->item(row, column)->setText(text);
    filling_ = false;
    if (column == 0) {
        // A non-empty text from rateDateProblem is the reason the date is refused for this kind.
        const QString problem = rateDateProblem(kind_, text);
        if (!problem.isEmpty()) {
            shell::messages().warn(problem);
            // The refused date stays open for correction.
            QTimer::singleShot(0, this, [this, row] {
                if (row < grid_->rowCount()) {
                    grid_->setCurrentCell(row, 0);
                    grid_->editItem(grid_->item(row, 0));
                }
            });
            return false;
        }
    } else {
        bool ok = true;
        // A readable rate is rewritten in its stored two-decimal form. An unreadable one stays as
        // typed and is not saved.
        const std::optional<double> v = readNumber(text, &ok);
        if (!ok) {
            const calc::AmountEntry e = calc::ReadAmountEntry(text);
            // Too many decimals gets the message from calc::AmountRefusal; any other unreadable
            // text gets the generic one.
            shell::messages().warn(e.tooManyDecimals ? calc::AmountRefusal(e)
                                                     : QStringLiteral("Oran bilgisini yanlış girdiniz!"));
            return false;
        }
        filling_ = true;
        grid_->item(row, 1)->setText(storedNumber(v, 2));
        grid_->item(row, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        filling_ = false;
    }
    return saveRow(row);
}

bool TFrmfaizler::saveRow(int row)
{
    QTableWidgetItem* date = grid_->item(row, 0);
    QTableWidgetItem* rate = grid_->item(row, 1);
    if (!date || !rate || date->text().trimmed().isEmpty() || rate->text().trimmed().isEmpty())
        return true;  // not complete yet
    // dd.MM.yyyy is tried first, then d.M.yyyy, so "1.7.2020" is also read as 1 July 2020.
    const QDate d = QDate::fromString(date->text().trimmed(), QStringLiteral("dd.MM.yyyy")).isValid()
                        ? QDate::fromString(date->text().trimmed(), QStringLiteral("dd.MM.yyyy"))
                        : QDate::fromString(date->text().trimmed(), QStringLiteral("d.M.yyyy"));
    const QDate read = date->data(kRead).toDate();
    bool readable = true;
    const std::optional<double> value = readNumber(rate->text(), &readable);
    if (!readable)
        return false;  // refused when it was typed; it waits for a correction
    // A readable result without a value is saved as 0.
    const RateRow r{d, value.value_or(0), date->data(kVersion).toInt()};
    try {
        // `read` names the stored row this one replaces; it is invalid for a new row. On success,
        // the item takes the new date and version, so the next edit replaces this row.
        const int version = store_.saveRate(currentType(), r, read);
        filling_ = true;
        date->setData(kRead, d);
        date->setData(kVersion, version);
        filling_ = false;
        return true;
    } catch (const db::RowChangedElsewhere& e) {
        if (shell::offerReload(e))
            loadRates();
    } catch (const db::DbError& e) {
        // The row's changes are cancelled.
        shell::messages().error(e.text());
        // Under filling_, a saved row gets its stored date and rate back from a fresh read, and a
        // new row is emptied. The reset itself is not saved again.
        filling_ = true;
        if (read.isValid()) {
            for (const RateRow& old : store_.rates(currentType()))
                if (old.date == read) {
                    date->setText(read.toString(QStringLiteral("dd.MM.yyyy")));
                    rate->setText(storedNumber(old.rate, 2));
                }
        } else {
            date->setText(QString());
            rate->setText(QString());
        }
        filling_ = false;
    }
    return false;
}

void TFrmfaizler::addRow()
{
    if (currentType() < 0)
        return;
    // The row is inserted above the current row, or at the top when none is current. It has no
    // items until a cell is typed.
    const int at = std::max(0, grid_->currentRow());
    filling_ = true;
    grid_->insertRow(at);
    filling_ = false;
    grid_->setCurrentCell(at, 0);
    grid_->editItem(grid_->item(at, 0));
}

void TFrmfaizler::deleteCurrent()
{
    const int row = grid_->currentRow();
    const int type = currentType();
    if (row < 0 || type < 0)
        return;
    const QTableWidgetItem* date = grid_->item(row, 0);
    // A missing date item counts as unsaved.
    const QDate read = date ? date->data(kRead).toDate() : QDate();
    if (!read.isValid()) {  // nothing saved: the typing is cancelled
        loadRates();
        return;
    }
    // Only a saved row asks for confirmation; declining leaves everything as it is.
    if (!shell::messages().askDestructive(QStringLiteral("K A Y D I  S İ L İ Y O R U M...")))
        return;
    try {
        store_.deleteRate(type, RateRow{read, 0, date->data(kVersion).toInt()});
    } catch (const db::RowChangedElsewhere& e) {
        // Declining the reload leaves the grid as it is. Every other outcome, including a database
        // error, ends in loadRates and redraws from the store.
        if (!shell::offerReload(e))
            return;
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    loadRates();
}

void TFrmfaizler::done(int r)
{
    // Complete rows were saved as they were left; a cell still being typed
    // in is handed over (its editor commits when it loses the focus).
    if (QWidget* editor = focusWidget())
        editor->clearFocus();
    QDialog::done(r);
}

}  // namespace icra::claims::ui
