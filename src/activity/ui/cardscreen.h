#pragma once
// What the seizure, notification and attachment screens share: a button
// bar ("Yeni", "Sil", "Kaydet", "Çıkış") over a view that shows every row of
// the file as a card with one labelled line per field, edited in place.
// Leaving a changed card for another writes it; F2 and F5 delete the current
// card like "Sil" after the question; deleting the last card starts a new
// empty one. A card whose row another workstation changed or deleted is not
// written: the screen says so and offers to read the rows again. Nor is a
// card with a date its field refuses: the field says why and keeps the cursor.

#include "activity/cardtable.h"

#include <QDialog>
#include <QList>
#include <vector>

class QBoxLayout;
class QGroupBox;
class QPushButton;
class QVBoxLayout;

namespace icra::shell {
class DateField;
class Session;
}

namespace icra::activity::ui {

// One line of a card: its label, its column and its editor.
struct CardLine {
    enum Editor { Text, Debtor, Date, Check, Amount, TwoDigits };
    QString label;
    QString column;
    Editor editor = Text;
    int maxLength = 0;
};

class CardScreen : public QDialog {
    Q_OBJECT
public:
    int cardCount() const { return int(cards_.size()); }
    int currentCard() const { return current_; }
    // Moves to another card; a change of the card left is written first.
    void setCurrentCard(int index);
    // The editor of a field on a card (QLineEdit, QComboBox, DateField,
    // QCheckBox or calc::ui::AmountEdit).
    QWidget* editor(int card, const QString& column) const;
    // The values a card shows now, in the order of the table's fields.
    QVariantList shownValues(int card) const;
    // The current card differs from what was read (or, when new, from empty).
    bool currentChanged() const;
    // Writes the current card when it changed; false when it was refused.
    bool saveCurrent();
    // "Yeni", "Sil" (with the question), "Kaydet".
    void newCard();
    void deleteCurrent();
    virtual void saveButton();
    // Something was written or deleted since the screen opened.
    bool wroteSomething() const { return wrote_; }

    QPushButton* newButton() const { return new_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* saveButtonWidget() const { return save_; }
    QPushButton* exitButton() const { return exit_; }

    void done(int result) override;

protected:
    CardScreen(shell::Session& session, qint64 icraSira, CardTableDef def, std::vector<CardLine> lines,
               const QString& caption, QWidget* parent);

    shell::Session& session() const { return session_; }
    qint64 fileKey() const { return file_; }
    QBoxLayout* buttonBar() const { return bar_; }
    CardTable& table() { return table_; }
    // Reads the file's rows again; an empty result starts a new card.
    void reload();
    // Writes one card; the notification screen refuses duplicates its own way.
    virtual void write(const Card& card) { table_.save(card); }
    // Called on closing, before the screen goes: false keeps it open.
    virtual bool closeSteps() = 0;
    // The debtor names of the "Borçlu Adı" lists.
    QStringList debtors_;
    // Puts the current card's editors back to the card's values.
    void undoCurrent();

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* buildCard(int index);
    void fill(int index);
    void rebuild();
    bool writeCard(int index);
    // The first date field of the card whose text is refused; nullptr when none.
    shell::DateField* refusedDate(int card) const;
    void lostRow(const QString& text);

    shell::Session& session_;
    qint64 file_;
    CardTable table_;
    std::vector<CardLine> lines_;
    std::vector<Card> cards_;
    QList<QGroupBox*> boxes_;
    QList<QList<QWidget*>> editors_;  // per card, per line
    int current_ = -1;
    bool wrote_ = false;
    bool closing_ = false;

    QBoxLayout* bar_ = nullptr;
    QVBoxLayout* cardsLayout_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* exit_ = nullptr;
};

}  // namespace icra::activity::ui
