#pragma once
// "Hesap Tablosu" (TFrmHesapNakli): the account table and the figure list of
// the current file. One window lives for the whole run, hidden until the
// main window shows it for its current file, and keeps its place between
// uses. On show the account of the file is computed; left, every row of the
// account table as a card (dates, collection fee rate, collected outside);
// right, the filing figure list. A changed card is stored at once as a row
// of the current file; "Yeni Hesap" adds a card, "Sil" deletes the current
// one without asking, " Çıkış" closes.

#include "calc/tfrmhesapla.h"

#include <QDialog>

#include <vector>

class QScrollArea;
class QTableWidget;
class QVBoxLayout;

namespace icra::shell {
class Session;
}

namespace icra::calc::ui {

class AccountCard;

class TFrmHesapNakli : public QDialog {
    Q_OBJECT
public:
    explicit TFrmHesapNakli(shell::Session& session, QWidget* parent = nullptr);

    // Shows the window modally for file `icraSira`.
    int showFor(qint64 icraSira);
    void setCurrentFile(qint64 icraSira) { module_.setCurrentFile(icraSira); }
    // What showing does: the account of the file, the cards, the figure list.
    void refresh();

    void yeniHesap();  // "Yeni Hesap"
    void sil();        // "Sil"

    const TFrmHesapla& module() const { return module_; }
    int cardCount() const { return int(cards_.size()); }
    AccountCard* card(int i) const { return cards_.at(std::size_t(i)); }
    int currentCard() const { return current_; }
    QTableWidget* figureList() const { return figures_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    AccountCard* addCard();
    void clearCards();
    void makeCurrent(AccountCard* card);
    void saveCard(AccountCard* card);
    void showFigures();

    shell::Session& session_;
    TFrmHesapla module_;
    QScrollArea* scroll_;
    QWidget* cardsHost_;
    QVBoxLayout* cardsLayout_;
    std::vector<AccountCard*> cards_;
    int current_ = -1;
    QTableWidget* figures_;
};

}  // namespace icra::calc::ui
