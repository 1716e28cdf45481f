/*
 * Pairs a scrolling column of AccountCard widgets with a read-only three-column figure table.
 * refresh recomputes the account through module_, fills the table from module_.filingFigureList,
 * then rebuilds the cards from LoadAccountTable and keeps the current card and the scroll
 * position. current_ is either -1 or an index into cards_. saveCard stores each card edit at once:
 * an insert for a new card, an update for a stored one. sil deletes the current card's row and
 * makes a neighbouring card current.
 */
#include "calc/ui/tfrmhesapnakli.h"

#include "calc/accounttable.h"
#include "calc/valuenotices.h"
#include "calc/ui/accountcard.h"
#include "schema/database.h"
#include "shell/messages.h"
#include "shell/rowconflictprompt.h"
#include "shell/session.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace icra::calc::ui {

TFrmHesapNakli::TFrmHesapNakli(shell::Session& session, QWidget* parent)
    : QDialog(parent), session_(session), module_(session)
{
    setWindowTitle(QStringLiteral("Hesap Tablosu"));

    cardsHost_ = new QWidget;
    cardsLayout_ = new QVBoxLayout(cardsHost_);
    cardsLayout_->setContentsMargins(6, 6, 6, 6);
    cardsLayout_->setSpacing(6);
    // The trailing stretch keeps the cards packed at the top; addCard inserts each card before it.
    cardsLayout_->addStretch();
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(cardsHost_);
    // cardsHost_ follows the viewport size, so the cards take the width of the pane.
    scroll_->setWidgetResizable(true);
    scroll_->setMinimumWidth(300);

    figures_ = new QTableWidget(0, 3, this);
    figures_->horizontalHeader()->hide();
    figures_->verticalHeader()->hide();
    // The figure table is for display only: it cannot be edited, selected or focused.
    figures_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    figures_->setSelectionMode(QAbstractItemView::NoSelection);
    figures_->setFocusPolicy(Qt::NoFocus);
    figures_->setShowGrid(false);
    figures_->verticalHeader()->setDefaultSectionSize(figures_->fontMetrics().height() + 8);
    figures_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    figures_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    figures_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);

    auto* panes = new QHBoxLayout;
    panes->addWidget(scroll_, 1);
    panes->addWidget(figures_, 1);

    auto* yeni = new QPushButton(QStringLiteral("&Yeni Hesap"), this);
    auto* silButton = new QPushButton(QStringLiteral("&Sil"), this);
    auto* cikis = new QPushButton(QStringLiteral(" &Çıkış"), this);
    for (QPushButton* b : {yeni, silButton, cikis}) {
        b->setAutoDefault(false);
        // Clicking a button leaves keyboard focus where it was, for example in a card field.
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(yeni, &QPushButton::clicked, this, &TFrmHesapNakli::yeniHesap);
    connect(silButton, &QPushButton::clicked, this, &TFrmHesapNakli::sil);
    // Çıkış only closes the dialog; each card was already saved when it was edited.
    connect(cikis, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(yeni);
    buttons->addWidget(silButton);
    buttons->addStretch();
    buttons->addWidget(cikis);

    auto* main = new QVBoxLayout(this);
    main->addLayout(panes, 1);
    main->addLayout(buttons);
    resize(760, 480);
}

int TFrmHesapNakli::showFor(qint64 icraSira)
{
    // The file is set before exec, so the refresh done in showEvent computes the account of this
    // file.
    setCurrentFile(icraSira);
    return exec();
}

void TFrmHesapNakli::showEvent(QShowEvent* event)
{
    // Shown by the program, not brought back from the task bar.
    if (!event->spontaneous())
        refresh();
    QDialog::showEvent(event);
}

void TFrmHesapNakli::refresh()
{
    // Cleared first, so with no current file (0) the figure table ends up empty.
    module_.filingFigureList.clear();
    if (module_.currentFile() != 0) {
        try {
            module_.ComputeAccount();
        } catch (const RateTableError& e) {
            module_.filingFigureList.clear();
            // After a stop, the session's CalculationDate is set back to AccountDate, and the
            // figure list stays empty.
            session_.CalculationDate = session_.AccountDate;
            ReportRateTableStop(e);
        } catch (const MoneyOverflow&) {
            module_.filingFigureList.clear();
            session_.CalculationDate = session_.AccountDate;
            shell::messages().error(MoneyOverflow::text(), MoneyOverflow::title());
        } catch (const db::DbError& e) {
            module_.filingFigureList.clear();
            shell::messages().error(e.text());
        }
    }
    showFigures();

    // The cards, the same row current as before when it is still there.
    int keep = current_;
    // Only a stored card can be found again by its row. For a new, unsaved card keep stays at the
    // old index.
    bool findRow = current_ >= 0 && current_ < int(cards_.size()) && !cards_[std::size_t(current_)]->isNew();
    const AccountTableRow keepRow = findRow ? cards_[std::size_t(current_)]->stored() : AccountTableRow();
    // The scroll position is read before clearCards deletes the cards.
    const int scrolled = scroll_->verticalScrollBar()->value();
    clearCards();
    try {
        for (const AccountTableRow& row : LoadAccountTable(session_.db())) {
            AccountCard* card = addCard();
            card->setStored(row);
            // The first equal row becomes current; findRow is switched off so that a later
            // duplicate row cannot take its place.
            if (findRow && row == keepRow) {
                keep = int(cards_.size()) - 1;
                findRow = false;
            }
        }
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    if (!cards_.empty())
        makeCurrent(cards_[std::size_t(std::clamp(keep, 0, int(cards_.size()) - 1))]);
    // Queued, so the scroll position is set after the pending layout of the new cards has been
    // processed.
    QTimer::singleShot(0, this, [this, scrolled] { scroll_->verticalScrollBar()->setValue(scrolled); });
}

void TFrmHesapNakli::showFigures()
{
    const std::vector<FilingFigureRow>& rows = module_.filingFigureList;
    // Setting the row count also drops the extra rows of an earlier, longer list.
    figures_->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const FilingFigureRow& row = rows[std::size_t(r)];
        auto* amount = new QTableWidgetItem(row.tutar.toDisplay(2));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figures_->setItem(r, 0, new QTableWidgetItem(row.adi));
        figures_->setItem(r, 1, amount);
        figures_->setItem(r, 2, new QTableWidgetItem(row.parabirimi));
    }
}

AccountCard* TFrmHesapNakli::addCard()
{
    auto* card = new AccountCard(cardsHost_);
    // count() - 1 is the position of the trailing stretch, so the card goes just before it.
    cardsLayout_->insertWidget(cardsLayout_->count() - 1, card);
    cards_.push_back(card);
    connect(card, &AccountCard::edited, this, &TFrmHesapNakli::saveCard);
    connect(card, &AccountCard::entered, this, &TFrmHesapNakli::makeCurrent);
    // Every new card starts out not current; makeCurrent marks exactly one card.
    card->setCurrent(false);
    return card;
}

void TFrmHesapNakli::clearCards()
{
    for (AccountCard* card : cards_)
        delete card;
    cards_.clear();
    // The old index is reset to -1, since it no longer points into the rebuilt list.
    current_ = -1;
}

void TFrmHesapNakli::makeCurrent(AccountCard* card)
{
    const auto it = std::find(cards_.begin(), cards_.end(), card);
    // A card that is not in cards_ is ignored.
    if (it == cards_.end())
        return;
    // The previous card is unmarked only while current_ is still a valid index.
    if (current_ >= 0 && current_ < int(cards_.size()))
        cards_[std::size_t(current_)]->setCurrent(false);
    current_ = int(it - cards_.begin());
    card->setCurrent(true);
    scroll_->ensureWidgetVisible(card);
}

void TFrmHesapNakli::saveCard(AccountCard* card)
{
    // shown() is what the card displays now; stored() is the row last saved, which the update uses
    // to find the row to change.
    AccountTableRow row = card->shown();
    try {
        if (card->isNew())
            InsertAccountTableRow(session_.db(), module_.currentFile(), row);
        else
            UpdateAccountTableRow(session_.db(), module_.currentFile(), card->stored(), row);
        // markStored runs only after success, so after a failure the next edit of the card saves
        // from the same state as before.
        card->markStored(row);
    } catch (const db::RowChangedElsewhere& e) {
        // The cards are made again once the card that saved has returned.
        if (shell::offerReload(e))
            QTimer::singleShot(0, this, [this] { refresh(); });
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
}

void TFrmHesapNakli::yeniHesap()
{
    // The new card is not in the database yet; it is inserted when its first edit reaches
    // saveCard.
    AccountCard* card = addCard();
    makeCurrent(card);
    card->focusFirstField();
}

void TFrmHesapNakli::sil()
{
    if (current_ < 0 || current_ >= int(cards_.size()))
        return;
    AccountCard* card = cards_[std::size_t(current_)];
    // A card that was never saved is only removed from the window.
    if (!card->isNew()) {
        try {
            DeleteAccountTableRow(session_.db(), card->stored());
        } catch (const db::RowChangedElsewhere& e) {
            if (shell::offerReload(e))
                QTimer::singleShot(0, this, [this] { refresh(); });
            // If the delete fails, the card stays in the list and stays current.
            return;
        } catch (const db::DbError& e) {
            shell::messages().error(e.text());
            return;
        }
    }
    cards_.erase(cards_.begin() + current_);
    delete card;
    // The next current card is the one that moved into the freed place, or the new last card. With
    // 4 cards, deleting index 3 gives min(3, 2) = 2; deleting the only card gives -1, and then no
    // card is current.
    const int next = std::min(current_, int(cards_.size()) - 1);
    // Reset before makeCurrent, because the old index now points at another card or past the end,
    // and makeCurrent would otherwise unmark it.
    current_ = -1;
    if (next >= 0)
        makeCurrent(cards_[std::size_t(next)]);
}

}  // namespace icra::calc::ui
