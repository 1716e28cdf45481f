/*
 * Shows one party list as a header row of three tool buttons, a QListWidget of cards and a line
 * edit (the empty card) shown only while the list holds no party. Each card item stores the
 * party's sira under Qt::UserRole, and all key lookups read it back from there. The widget never
 * changes its parties on its own. Buttons, the context menu, F2/F5, double-clicks and a typed name
 * only emit signals, and the owner answers by calling setParties, the one place the cards are
 * rebuilt. An event filter on both the list and the empty card handles keys, double-clicks and
 * focus.
 */
#include "files/ui/filepartycards.h"
#include "shell/ui/columnlimit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace icra::files::ui {

namespace {

const QString kAdd = QStringLiteral("Kayıt Ekle");
const QString kRemove = QStringLiteral("Kayıt Sil");
const QString kFromList = QStringLiteral("Listeden Kayıt Ekle");

}  // namespace

FilePartyCards::FilePartyCards(const QString& title, bool creditors, QWidget* parent)
    : QWidget(parent), creditors_(creditors)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* head = new QHBoxLayout;
    auto* caption = new QLabel(title, this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    head->addWidget(caption, 1);
    // Tool buttons get Qt::NoFocus so clicking them leaves the keyboard focus in the list or the
    // empty card.
    auto button = [this, head](const QString& hint, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(this);
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        head->addWidget(b);
        return b;
    };
    add_ = button(kAdd, QStyle::SP_FileIcon);
    remove_ = button(kRemove, QStyle::SP_TrashIcon);
    fromList_ = button(kFromList, QStyle::SP_FileDialogContentsView);
    layout->addLayout(head);

    empty_ = new QLineEdit(this);
    empty_->setPlaceholderText(creditors_ ? QStringLiteral("Alacaklı adını yazıp Enter'a basın")
                                          : QStringLiteral("Borçlu adını yazıp Enter'a basın"));
    // The empty card is limited to the width of the name column of the table that matches the
    // list.
    if (creditors_)
        shell::limitToColumn(empty_, QStringLiteral("muvekkil"), QStringLiteral("Muvekkil_adi"));
    else
        shell::limitToColumn(empty_, QStringLiteral("borclu"), QStringLiteral("Borclu_adi"));
    layout->addWidget(empty_);

    list_ = new QListWidget(this);
    list_->setWordWrap(true);
    list_->setSpacing(2);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->setAlternatingRowColors(true);
    layout->addWidget(list_, 1);

    connect(add_, &QToolButton::clicked, this, &FilePartyCards::addRequested);
    connect(remove_, &QToolButton::clicked, this, &FilePartyCards::requestRemove);
    connect(fromList_, &QToolButton::clicked, this, &FilePartyCards::fromListRequested);
    connect(list_, &QListWidget::customContextMenuRequested, this, &FilePartyCards::showContextMenu);
    empty_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point is converted to the list's coordinates because showContextMenu maps its argument
    // from the list's viewport.
    connect(empty_, &QLineEdit::customContextMenuRequested, this,
            [this](const QPoint& p) { showContextMenu(list_->mapFromGlobal(empty_->mapToGlobal(p))); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        emit opened(item->data(Qt::UserRole).toLongLong());
    });
    connect(empty_, &QLineEdit::returnPressed, this, [this] {
        // A name that is empty after trimming is ignored; the card is cleared before the signal so
        // the handler finds it empty.
        const QString name = empty_->text().trimmed();
        if (name.isEmpty())
            return;
        empty_->clear();
        emit nameTyped(name);
    });
    // Both widgets are filtered: the list for F2/F5 and focus, the empty card for double-clicks.
    list_->installEventFilter(this);
    empty_->installEventFilter(this);
    updateEmptyCard();
}

void FilePartyCards::setParties(const std::vector<shell::PartyCard>& parties)
{
    // The current key is read before the list is cleared, so the same party can be selected again
    // after the rebuild.
    const qint64 keep = currentKey();
    parties_ = parties;
    list_->clear();
    for (const shell::PartyCard& p : parties_) {
        QString text = p.adi;
        // A creditor without a lawyer earns no lawyer's fee: the card says so.
        if (creditors_)
            text += p.vekili.trimmed().isEmpty() ? QStringLiteral("\nVekil yok")
                                                 : QStringLiteral("\nVekili: ") + p.vekili.trimmed();
        auto* item = new QListWidgetItem(text, list_);
        item->setData(Qt::UserRole, p.sira);
        item->setToolTip(text);
    }
    updateEmptyCard();
    // If the kept key is gone, selectKey selects nothing and the first row becomes current.
    if (keep)
        selectKey(keep);
    if (!list_->currentItem() && list_->count() > 0)
        list_->setCurrentRow(0);
}

qint64 FilePartyCards::currentKey() const
{
    const QListWidgetItem* item = list_->currentItem();
    // Without a current item the key is 0.
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

QString FilePartyCards::currentName() const
{
    const qint64 key = currentKey();
    // Linear search of parties_; an unknown key gives an empty name.
    for (const shell::PartyCard& p : parties_)
        if (p.sira == key)
            return p.adi;
    return {};
}

void FilePartyCards::selectKey(qint64 key)
{
    // The loop does not stop at a match, so with a repeated key the last matching row becomes
    // current.
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->data(Qt::UserRole).toLongLong() == key)
            list_->setCurrentRow(i);
}

void FilePartyCards::updateEmptyCard()
{
    // A list without cards offers the empty card for typing a name.
    const bool empty = parties_.empty();
    // Focus is read before the empty card's visibility changes, so a list that had focus when it
    // emptied hands the focus to the empty card.
    const bool hadFocus = list_->hasFocus();
    empty_->setVisible(empty);
    if (empty && hadFocus)
        empty_->setFocus();
}

void FilePartyCards::requestRemove()
{
    const qint64 key = currentKey();
    // Without a current card (key 0) nothing is emitted.
    if (key > 0)
        emit removeRequested(key, currentName());
}

void FilePartyCards::showContextMenu(const QPoint& at)
{
    QMenu menu(this);
    menu.addAction(kAdd, this, &FilePartyCards::addRequested);
    // "Kayıt Sil" is disabled while no card is current.
    menu.addAction(kRemove, this, &FilePartyCards::requestRemove)->setEnabled(currentKey() > 0);
    menu.addAction(kFromList, this, &FilePartyCards::fromListRequested);
    // exec() blocks until an entry is chosen or the menu closes.
    menu.exec(list_->viewport()->mapToGlobal(at));
}

bool FilePartyCards::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // F2 and F5 remove only while the list has the key, and the key is consumed.
        if (watched == list_ && (k->key() == Qt::Key_F2 || k->key() == Qt::Key_F5)) {
            requestRemove();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == empty_) {
        // The empty card has no party yet: a double-click adds one.
        emit addRequested();
        return true;
    } else if (event->type() == QEvent::FocusIn && watched == list_ && parties_.empty()) {
        empty_->setFocus();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace icra::files::ui
