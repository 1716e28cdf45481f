/*
 * Shows every row of the file as one group box holding a form of editors, built from the CardLine
 * list, and tracks which box is current. Values go from a Card into the editors through fill and
 * come back through shownValues, which lays the editors over the card's stored values in the
 * table's field order. Moving focus into another box goes through the event filter to
 * setCurrentCard, which first writes a changed card. A successful write reads all rows again and
 * rebuilds the boxes. In done, the subclass's closeSteps decides whether the dialog may close.
 */
#include "activity/ui/cardscreen.h"

#include "activity/fileactivity.h"
#include "calc/ui/amountedit.h"
#include "schema/rowconflict.h"
#include "shell/datelimits.h"
#include "shell/messages.h"
#include "shell/session.h"
#include "shell/ui/columnlimit.h"
#include "shell/ui/datefield.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace icra::activity::ui {

namespace {

// Debtor gets an editable combo whose first item is empty, so no debtor is chosen at first.
// TwoDigits takes zero to two digits: "7" or "12", but not "123". Text, and any editor not listed,
// falls through to a plain line edit that is capped at maxLength when that is positive.
QWidget* makeEditor(const CardLine& line, const QStringList& debtors, QWidget* parent)
{
    switch (line.editor) {
    case CardLine::Debtor: {
        auto* c = new QComboBox(parent);
        c->setEditable(true);
        c->addItem(QString());
        c->addItems(debtors);
        if (line.maxLength > 0)
            c->lineEdit()->setMaxLength(line.maxLength);
        return c;
    }
    case CardLine::Date: return new shell::DateField(parent);
    case CardLine::Check: return new QCheckBox(parent);
    case CardLine::Amount: return new calc::ui::AmountEdit(calc::AmountDecimals, parent);
    case CardLine::TwoDigits: {
        auto* e = new QLineEdit(parent);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), e));
        return e;
    }
    case CardLine::Text: break;
    }
    auto* e = new QLineEdit(parent);
    if (line.maxLength > 0)
        e->setMaxLength(line.maxLength);
    return e;
}

// Reads an editor back as a QVariant: trimmed text, a date, a bool, or the amount as a double. A
// widget of none of these types gives an empty string for a Text field and an invalid QVariant
// otherwise.
QVariant editorValue(QWidget* w, FieldKind kind)
{
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText().trimmed();
    if (auto* d = qobject_cast<shell::DateField*>(w))
        return d->value();
    if (auto* b = qobject_cast<QCheckBox*>(w))
        return b->isChecked();
    if (auto* a = qobject_cast<calc::ui::AmountEdit*>(w)) {
        if (!a->refusal().isEmpty())
            return a->text();  // differs from every amount: the card is changed, and refused on writing
        const std::optional<calc::Money> v = a->value();
        return v ? QVariant(v->toDouble()) : QVariant(QMetaType(QMetaType::Double));
    }
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text().trimmed();
    return kind == FieldKind::Text ? QVariant(QString()) : QVariant();
}

// A null value empties an AmountEdit. The other editors take the variant converted to their type,
// so a null date or text becomes an invalid date or empty text.
void setEditorValue(QWidget* w, const QVariant& v)
{
    if (auto* c = qobject_cast<QComboBox*>(w))
        c->setCurrentText(v.toString());
    else if (auto* d = qobject_cast<shell::DateField*>(w))
        d->setValue(v.toDate());
    else if (auto* b = qobject_cast<QCheckBox*>(w))
        b->setChecked(v.toBool());
    else if (auto* a = qobject_cast<calc::ui::AmountEdit*>(w))
        a->setValue(v.isNull() ? std::nullopt : std::optional<calc::Money>(calc::Money::fromDouble(v.toDouble())));
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(v.toString());
}

// Equality for each field kind, as the change test sees it: texts after trimming, dates equal or
// both invalid, amounts to the cent. Example: 12.004 and 12.0 both round to 1200 cents and count
// as the same, while 12.006 rounds to 1201 and does not.
bool sameValue(const QVariant& a, const QVariant& b, FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text: return a.toString().trimmed() == b.toString().trimmed();
    case FieldKind::Date: return a.toDate() == b.toDate() || (!a.toDate().isValid() && !b.toDate().isValid());
    case FieldKind::Flag: return a.toBool() == b.toBool();
    case FieldKind::Amount:
        if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)  // a refused text
            return false;
        return qRound64(a.toDouble() * 100) == qRound64(b.toDouble() * 100);
    }
    return true;
}

}  // namespace

// The table is bound to the session's database, the definition and the file key. cards_ stays
// empty until reload runs. "Çıkış" goes through reject and so through done, which runs closeSteps.
CardScreen::CardScreen(shell::Session& session, qint64 icraSira, CardTableDef def, std::vector<CardLine> lines,
                       const QString& caption, QWidget* parent)
    : QDialog(parent), session_(session), file_(icraSira), table_(session.db(), std::move(def), icraSira),
      lines_(std::move(lines))
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* barWidget = new QWidget(this);
    bar_ = new QHBoxLayout(barWidget);
    bar_->setContentsMargins(0, 0, 0, 0);
    new_ = new QPushButton(QStringLiteral("Yeni"), barWidget);
    delete_ = new QPushButton(QStringLiteral("Sil"), barWidget);
    save_ = new QPushButton(QStringLiteral("Kaydet"), barWidget);
    exit_ = new QPushButton(QStringLiteral("Çıkış"), barWidget);
    for (QPushButton* b : {new_, delete_, save_, exit_}) {
        // With auto-default off, Enter in an editor does not press a bar button.
        b->setAutoDefault(false);
        bar_->addWidget(b);
    }
    bar_->addStretch();
    layout->addWidget(barWidget);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget(scroll);
    cardsLayout_ = new QVBoxLayout(inner);
    // The stretch stays last. Cards are inserted before it at count() - 1, so they stack from the
    // top.
    cardsLayout_->addStretch();
    scroll->setWidget(inner);
    layout->addWidget(scroll, 1);
    resize(520, 520);

    connect(new_, &QPushButton::clicked, this, &CardScreen::newCard);
    connect(delete_, &QPushButton::clicked, this, &CardScreen::deleteCurrent);
    connect(save_, &QPushButton::clicked, this, &CardScreen::saveButton);
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
}

void CardScreen::reload()
{
    try {
        // A failed read is reported and leaves no cards. A blank card is then added, so there is
        // always one card to edit.
        cards_ = table_.load();
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        cards_.clear();
    }
    if (cards_.empty())
        cards_.push_back(blankCard(table_.def()));
    rebuild();
    // rebuild has set current_ to -1, so making the last card current writes nothing for a card
    // left.
    setCurrentCard(int(cards_.size()) - 1);
}

// deleteLater lets a call that started from one of these editors return before its box is
// destroyed.
void CardScreen::rebuild()
{
    for (QGroupBox* b : boxes_)
        b->deleteLater();
    boxes_.clear();
    editors_.clear();
    for (int i = 0; i < int(cards_.size()); ++i) {
        QGroupBox* box = buildCard(i);
        boxes_ << box;
        cardsLayout_->insertWidget(cardsLayout_->count() - 1, box);
        fill(i);
    }
    // The old indexes no longer point at the new boxes, so no card is current until one is chosen.
    current_ = -1;
}

QGroupBox* CardScreen::buildCard(int index)
{
    // The box title is the card's 1-based number.
    auto* box = new QGroupBox(QStringLiteral("%1").arg(index + 1), this);
    auto* form = new QFormLayout(box);
    QList<QWidget*> eds;
    for (const CardLine& line : lines_) {
        QWidget* e = makeEditor(line, debtors_, box);
        e->setObjectName(line.column);
        // A text stops at its column's width, and says so.
        if (const int f = table_.def().indexOf(line.column); f >= 0 && table_.def().fields[size_t(f)].width > 0) {
            const int width = table_.def().fields[size_t(f)].width;
            if (auto* c = qobject_cast<QComboBox*>(e); c && c->lineEdit())
                shell::limitLength(c->lineEdit(), width);
            else if (auto* l = qobject_cast<QLineEdit*>(e); l && line.editor == CardLine::Text)
                shell::limitLength(l, width);
        }
        // Both the editor and a combo's inner line edit are filtered, since focus and keys reach
        // the line edit. This is how focusing a card makes it current and how F2 and F5 reach
        // deleteCurrent.
        e->installEventFilter(this);
        if (auto* c = qobject_cast<QComboBox*>(e))
            c->lineEdit()->installEventFilter(this);
        form->addRow(line.label, e);
        eds << e;
    }
    editors_ << eds;
    return box;
}

void CardScreen::fill(int index)
{
    const Card& c = cards_[size_t(index)];
    for (int l = 0; l < int(lines_.size()); ++l) {
        const int f = table_.def().indexOf(lines_[size_t(l)].column);
        // A line whose column is not a field of the table is left empty.
        if (f >= 0)
            setEditorValue(editors_[index][l], c.values.value(f));
    }
}

QWidget* CardScreen::editor(int card, const QString& column) const
{
    if (card < 0 || card >= editors_.size())
        return nullptr;
    for (int l = 0; l < int(lines_.size()); ++l)
        if (lines_[size_t(l)].column == column)
            return editors_[card][l];
    return nullptr;
}

QVariantList CardScreen::shownValues(int card) const
{
    // Starting from the stored values keeps fields that have no line. With fields A, B and C and a
    // line only for B, the result is stored A, shown B, stored C.
    QVariantList values = cards_[size_t(card)].values;
    for (int l = 0; l < int(lines_.size()); ++l) {
        const int f = table_.def().indexOf(lines_[size_t(l)].column);
        if (f >= 0)
            values[f] = editorValue(editors_[card][l], table_.def().fields[size_t(f)].kind);
    }
    return values;
}

shell::DateField* CardScreen::refusedDate(int card) const
{
    for (QWidget* w : editors_.value(card))
        if (auto* d = qobject_cast<shell::DateField*>(w); d && !d->refusal().isEmpty())
            return d;
    return nullptr;
}

bool CardScreen::currentChanged() const
{
    if (current_ < 0 || current_ >= int(cards_.size()))
        return false;
    if (refusedDate(current_))  // a date typed wrong is a change that cannot be written yet
        return true;
    // The comparison goes field by field through sameValue, so trimming, cent rounding and two
    // invalid dates do not count as changes.
    const QVariantList shown = shownValues(current_);
    const Card& c = cards_[size_t(current_)];
    const QVariantList base = c.isNew() ? blankCard(table_.def()).values : c.values;
    for (int f = 0; f < shown.size(); ++f)
        if (!sameValue(shown[f], base.value(f), table_.def().fields[size_t(f)].kind))
            return true;
    return false;
}

void CardScreen::setCurrentCard(int index)
{
    if (index == current_ || index < 0 || index >= int(cards_.size()))
        return;
    const int left = current_;
    // If the card left cannot be written, nothing moves: it stays current and keeps its edits. A
    // successful write reads the cards again, and the move then goes to the same index in the
    // reloaded list.
    if (left >= 0 && currentChanged() && !writeCard(left))
        return;
    for (int i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setStyleSheet(i == index ? QStringLiteral("QGroupBox { font-weight: bold; }") : QString());
    current_ = index;
}

void CardScreen::lostRow(const QString& text)
{
    shell::messages().warn(text);
    if (shell::messages().ask(db::reloadQuestion()))
        reload();
}

// Refused input is checked before any write: first a refused date, then a refused amount, each
// putting the cursor back. Write errors are sorted. A row changed elsewhere offers a reload. A
// duplicate warns and puts the editors back to the stored values. Any other database error is
// reported and the edits stay.
bool CardScreen::writeCard(int index)
{
    // A date the card's field refuses stops the save: said, and the cursor goes back to it.
    if (shell::DateField* refused = refusedDate(index)) {
        refused->confirm();
        return false;
    }
    for (QWidget* e : editors_[index])
        if (auto* a = qobject_cast<calc::ui::AmountEdit*>(e); a && !a->refusal().isEmpty()) {
            shell::messages().warn(a->refusal());
            a->setFocus();
            return false;
        }
    Card c = cards_[size_t(index)];
    c.values = shownValues(index);
    try {
        write(c);
    } catch (const db::RowChangedElsewhere& e) {
        lostRow(e.text());
        return false;
    } catch (const DuplicateNotification& e) {
        shell::messages().warn(e.text());
        undoCurrent();
        return false;
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return false;
    }
    // wrote_ is set before the re-read, so a failed re-read still returns true and the caller
    // still learns that a row was written.
    wrote_ = true;
    // The card is now what was written; read the rows again to know them as stored.
    const int keep = index;
    std::vector<Card> fresh;
    try {
        fresh = table_.load();
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return true;
    }
    cards_ = fresh.empty() ? std::vector<Card>{blankCard(table_.def())} : fresh;
    rebuild();
    current_ = -1;
    // qMin keeps the index in range when fewer rows come back: index 4 with 3 rows becomes 2.
    setCurrentCard(qMin(keep, int(cards_.size()) - 1));
    return true;
}

bool CardScreen::saveCurrent()
{
    // No current card, or no change, counts as success, so newCard and the callers that check the
    // result go on.
    if (current_ < 0 || !currentChanged())
        return true;
    return writeCard(current_);
}

void CardScreen::undoCurrent()
{
    if (current_ >= 0)
        fill(current_);
}

void CardScreen::newCard()
{
    if (!saveCurrent())
        return;
    // Only the new box is built and appended, and the other boxes stay. The new card exists only
    // on screen until it is written. If the current card cannot be written, no card is added.
    cards_.push_back(blankCard(table_.def()));
    const int index = int(cards_.size()) - 1;
    QGroupBox* box = buildCard(index);
    boxes_ << box;
    cardsLayout_->insertWidget(cardsLayout_->count() - 1, box);
    fill(index);
    setCurrentCard(index);
    if (!editors_[index].isEmpty())
        editors_[index].front()->setFocus();
}

void CardScreen::deleteCurrent()
{
    // Nothing is removed unless the destructive question is confirmed.
    if (current_ < 0 || !shell::messages().askDestructive(kAskDeleteCard))
        return;
    const Card c = cards_[size_t(current_)];
    try {
        table_.remove(c);
    } catch (const db::RowChangedElsewhere& e) {
        lostRow(e.text());
        return;
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return;
    }
    // wrote_ is set only when the card had been stored before.
    if (!c.isNew())
        wrote_ = true;
    current_ = -1;  // the card is gone: nothing to write on leaving it
    // reload reads the rows again and adds a blank card when none are left.
    reload();
}

void CardScreen::saveButton()
{
    saveCurrent();
}

void CardScreen::keyPressEvent(QKeyEvent* event)
{
    // The same keys are caught in eventFilter, because a focused editor receives them before the
    // dialog does.
    if (event->key() == Qt::Key_F2 || event->key() == Qt::Key_F5) {
        deleteCurrent();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CardScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < boxes_.size(); ++i) {
            auto* w = qobject_cast<QWidget*>(watched);
            // The card whose box contains the focused widget becomes current. If writing the card
            // left fails, that card stays current although focus has already moved.
            if (w && boxes_[i]->isAncestorOf(w)) {
                if (i != current_)
                    setCurrentCard(i);
                break;
            }
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_F2 || k->key() == Qt::Key_F5) {
            deleteCurrent();
            // Returning true keeps the key from reaching the editor.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CardScreen::done(int result)
{
    // A done call made while closeSteps runs is ignored, so the close steps are not started twice.
    if (closing_)
        return;
    closing_ = true;
    const bool close = closeSteps();
    closing_ = false;
    if (close)
        QDialog::done(result);
}

}  // namespace icra::activity::ui
