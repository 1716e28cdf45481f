/*
 * Edits lawyer fee tariffs, each kept under its start date. The screen has a combo of the store's
 * dates, a three-column grid of brackets (lower bound, upper bound, rate) and a minimum-fee field.
 * Choosing a date loads a StoredTariff into read_, and showTariff draws it. While it draws, the
 * filling_ flag stops the widget signals it raises from counting as edits or re-entering the
 * handlers. Typing sets changed_, and showDate, newTariff and done each offer to save first and
 * stop when the save fails. save checks every cell, writes through the store with read_ as the
 * state that was read, then lists the dates again and redraws.
 */
#include "claims/ui/tfrmprmtrav.h"

#include "claims/ui/maintenanceformat.h"
#include "schema/rowconflict.h"
#include "shell/datelimits.h"
#include "shell/messages.h"
#include "shell/rowconflictprompt.h"
#include "shell/session.h"
#include "shell/ui/datefield.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace icra::claims::ui {

Tfrmprmtrav::Tfrmprmtrav(shell::Session& session, QWidget* parent) : QDialog(parent), store_(session.db())
{
    setWindowTitle(QStringLiteral("Avukat Ücret Tarifesi"));
    dates_ = new QComboBox(this);
    heading_ = new QLabel(this);
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    grid_ = new QTableWidget(0, 3, this);
    grid_->setHorizontalHeaderLabels({QStringLiteral("Alt Dilim"), QStringLiteral("Üst Dilim"), QStringLiteral("Oran (%)")});
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->verticalHeader()->hide();
    // Runs after every cell change, and ignores changes made while filling_ is set. A readable
    // number is rewritten in its stored form: two decimals in the rate column, none in the bounds.
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_)
            return;
        bool ok = true;
        const std::optional<double> v = readNumber(item->text(), &ok);
        // setText and setTextAlignment emit itemChanged again; with filling_ set, those nested
        // calls return at once instead of recursing into this handler.
        filling_ = true;
        // A refused text stays for correction; the tariff is not saved with it.
        if (ok)
            item->setText(storedNumber(v, item->column() == 2 ? 2 : 0));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        filling_ = false;
        // Set even when the text was refused, so leaving the card still asks about it.
        changed_ = true;
        if (!ok)
            shell::messages().warn(numberRefusal(item->text()));
    });

    minimum_ = new QLineEdit(this);
    minimum_->setAlignment(Qt::AlignRight);
    minimum_->setPlaceholderText(QStringLiteral("bilinmiyor"));
    minimumNote_ = new QLabel(this);
    minimumNote_->setStyleSheet(QStringLiteral("color: #a00000;"));
    minimumNote_->setWordWrap(true);
    // textEdited fires only on typing, not on the setText in showTariff, so loading a tariff does
    // not mark it changed.
    connect(minimum_, &QLineEdit::textEdited, this, [this] {
        changed_ = true;
        refreshMinimumNote();
    });

    auto* append = new QPushButton(QStringLiteral("Dilim Ekle"), this);
    auto* fresh = new QPushButton(QStringLiteral("Yeni Tarife..."), this);
    auto* save = new QPushButton(QStringLiteral("Kaydet"), this);
    auto* close = new QPushButton(QStringLiteral("Çıkış"), this);
    // Without this, pressing Enter in a cell or in the minimum field could press one of these
    // buttons.
    for (QPushButton* b : {append, fresh, save, close})
        b->setAutoDefault(false);
    connect(append, &QPushButton::clicked, this, &Tfrmprmtrav::appendBracket);
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    // accept goes through done, which asks about unsaved changes.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(fresh, &QPushButton::clicked, this, [this] {
        QDialog ask(this);
        ask.setWindowTitle(QStringLiteral("Yeni Tarife"));
        auto* date = new shell::DateField(&ask);
        date->setRequired(shell::wrongDateMessage());
        // The offered start is 1 January of the next year.
        date->setValue(QDate(QDate::currentDate().year() + 1, 1, 1));
        auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &ask);
        // The small dialog closes only when the date field confirms its value. The captured
        // reference to ask stays valid because exec returns before ask goes out of scope.
        connect(box, &QDialogButtonBox::accepted, &ask, [&ask, date] {
            if (date->confirm())
                ask.accept();
        });
        connect(box, &QDialogButtonBox::rejected, &ask, &QDialog::reject);
        auto* l = new QVBoxLayout(&ask);
        l->addWidget(new QLabel(QStringLiteral("Tarifenin başlangıç tarihi"), &ask));
        l->addWidget(date);
        l->addWidget(box);
        if (ask.exec() == QDialog::Accepted)
            newTariff(date->value());
    });

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Başlangıç tarihi"), this));
    top->addWidget(dates_);
    top->addStretch();
    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("Asgari ücret (icra takibi)"), this));
    side->addWidget(minimum_);
    side->addWidget(minimumNote_);
    side->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(grid_, 1);
    middle->addLayout(side);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(append);
    buttons->addWidget(fresh);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(heading_);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(780, 480);

    // An invalid date is never in the list, so this selects the newest date, or nothing when there
    // are none. The signal is connected afterwards, and the explicit call below draws the first
    // card.
    refillDates(QDate());
    connect(dates_, &QComboBox::currentIndexChanged, this, &Tfrmprmtrav::showDate);
    showDate(dates_->currentIndex());
}

void Tfrmprmtrav::refreshMinimumNote()
{
    // The note appears only while the field is blank after trimming; a typed 0 counts as a known
    // minimum.
    minimumNote_->setText(minimum_->text().trimmed().isEmpty() ? unknownMinimumText() : QString());
}

// Replaces the whole card, and an invalid date leaves the heading empty. It ends with changed_
// false, so a caller that wants the card marked as unsaved sets the flag again afterwards.
void Tfrmprmtrav::showTariff(const QDate& date, const std::vector<reference::TariffBracket>& brackets,
                             std::optional<double> minimum)
{
    filling_ = true;
    date_ = date;
    heading_->setText(date.isValid() ? tariffHeading(date) : QString());
    grid_->setRowCount(int(brackets.size()));
    for (int i = 0; i < int(brackets.size()); ++i) {
        const reference::TariffBracket& b = brackets[size_t(i)];
        // Each cell is paired with its decimals: bounds whole, rate two places.
        const std::pair<double, int> cells[] = {{b.lower, 0}, {b.upper, 0}, {b.rate, 2}};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(storedNumber(cells[c].first, cells[c].second));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(i, c, item);
        }
    }
    minimum_->setText(storedNumber(minimum, 2));
    refreshMinimumNote();
    changed_ = false;
    filling_ = false;
}

void Tfrmprmtrav::showDate(int index)
{
    // refillDates changes the current index while filling_ is set, and those changes must not load
    // a card.
    if (filling_)
        return;
    // Answering no drops the edits. Answering yes with a failed save keeps the current card.
    if (changed_ && shell::messages().ask(QStringLiteral("Değişiklikler kaydedilsin mi?...")) && !save())
        return;
    // With no dates (index -1), an empty card with an invalid date is shown, and save treats that
    // card as nothing to store.
    if (index < 0 || index >= int(dateRows_.size())) {
        read_ = StoredTariff{};
        showTariff(QDate(), {}, std::nullopt);
        return;
    }
    const QDate d = dateRows_[size_t(index)];
    read_ = store_.load(d);
    showTariff(d, read_.brackets, read_.minimum);
}

void Tfrmprmtrav::appendBracket()
{
    const int row = grid_->rowCount();
    filling_ = true;
    grid_->insertRow(row);
    // The new bracket starts right after the one above it.
    const double lower = row == 0 ? 1 : readNumber(grid_->item(row - 1, 1) ? grid_->item(row - 1, 1)->text() : QString()).value_or(0) + 1;
    for (int c = 0; c < 3; ++c) {
        auto* item = new QTableWidgetItem(c == 0 ? formatNumber(lower, 0) : QString());
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(row, c, item);
    }
    filling_ = false;
    changed_ = true;
    // Focus goes to the upper bound, the cell to fill next.
    grid_->setCurrentCell(row, 1);
}

void Tfrmprmtrav::newTariff(const QDate& date)
{
    if (changed_ && shell::messages().ask(QStringLiteral("Değişiklikler kaydedilsin mi?...")) && !save())
        return;
    // A date already in the list is refused, so that tariff is not overwritten.
    if (std::find(dateRows_.begin(), dateRows_.end(), date) != dateRows_.end()) {
        shell::messages().warn(QStringLiteral("Bu tarihli bir tarife zaten var."));
        return;
    }
    // The brackets of the tariff shown are the starting point.
    const std::vector<reference::TariffBracket> brackets = read_.brackets;
    read_ = StoredTariff{};
    showTariff(date, brackets, std::nullopt);
    // showTariff cleared the flag; the new tariff counts as unsaved, so leaving it asks.
    changed_ = true;
}

bool Tfrmprmtrav::save()
{
    // With nothing shown there is nothing to save, and returning true lets the caller go on.
    if (!date_.isValid())
        return true;
    for (int i = 0; i < grid_->rowCount(); ++i)
        for (int c = 0; c < 3; ++c)
            if (const QTableWidgetItem* item = grid_->item(i, c); item && !numberRefusal(item->text()).isEmpty()) {
                shell::messages().warn(numberRefusal(item->text()));
                grid_->setCurrentCell(i, c);
                return false;
            }
    std::vector<reference::TariffBracket> brackets;
    for (int i = 0; i < grid_->rowCount(); ++i) {
        reference::TariffBracket b;
        // Positions are 1-based in grid order, and an empty cell is stored as -1.
        b.position = i + 1;
        b.lower = readNumber(grid_->item(i, 0) ? grid_->item(i, 0)->text() : QString()).value_or(-1);
        b.upper = readNumber(grid_->item(i, 1) ? grid_->item(i, 1)->text() : QString()).value_or(-1);
        b.rate = readNumber(grid_->item(i, 2) ? grid_->item(i, 2)->text() : QString()).value_or(-1);
        brackets.push_back(b);
    }
    bool ok = true;
    const std::optional<double> minimum = readNumber(minimum_->text(), &ok);
    if (!ok) {
        const calc::AmountEntry e = calc::ReadAmountEntry(minimum_->text());
        // Too many decimals gets its own message; any other unreadable minimum gets the general
        // one.
        shell::messages().warn(e.tooManyDecimals ? calc::AmountRefusal(e)
                                                 : QStringLiteral("Asgari ücret tutarını yanlış girdiniz!"));
        return false;
    }
    try {
        store_.save(date_, brackets, minimum, read_);
    } catch (const db::RowChangedElsewhere& e) {
        if (shell::offerReload(e))
            reloadTariff();
        return false;
    } catch (const db::DbError& e) {
        shell::messages().warn(e.text());
        return false;
    }
    // Copied so the later calls receive a value, not the member that showTariff assigns.
    const QDate saved = date_;
    // Lists the dates again so a newly inserted tariff appears and stays selected. The card is
    // then redrawn from read_, the state given to store_.save, and the redraw also clears
    // changed_.
    refillDates(saved);
    showTariff(saved, read_.brackets, read_.minimum);
    return true;
}

void Tfrmprmtrav::refillDates(const QDate& keep)
{
    dateRows_ = store_.dates();
    // Set while the combo is cleared and refilled, so its index signals do not reach showDate.
    filling_ = true;
    dates_->clear();
    for (const QDate& d : dateRows_)
        dates_->addItem(d.toString(QStringLiteral("dd.MM.yyyy")));
    const auto at = std::find(dateRows_.begin(), dateRows_.end(), keep);
    // When keep is not found, the first (newest) entry is selected, or -1 when the list is empty.
    dates_->setCurrentIndex(at == dateRows_.end() ? (dateRows_.empty() ? -1 : 0) : int(at - dateRows_.begin()));
    filling_ = false;
}

void Tfrmprmtrav::reloadTariff()
{
    // The list of dates too: the tariff may be one another workstation has
    // just made under the same date.
    refillDates(date_);
    // Cleared first so showDate does not offer to save the edits being discarded. If the tariff's
    // date is gone, the newest one is shown.
    changed_ = false;
    showDate(dates_->currentIndex());
}

void Tfrmprmtrav::done(int r)
{
    // Every way of closing passes here: the Çıkış button, Escape or the window's close. A failed
    // save keeps the dialog open.
    if (changed_ && shell::messages().ask(QStringLiteral("Değişiklikler kaydedilsin mi?...")) && !save())
        return;
    QDialog::done(r);
}

}  // namespace icra::claims::ui
