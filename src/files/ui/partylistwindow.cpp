/*
 * Base dialog of the client and debtor lists. Subclasses provide the table, the detail window,
 * deletion, the attach message and what choosing does. Every action ends in reload, which reads
 * the whole list again through listParties with the current filter_ and filterText_ and then
 * selects a given key or the first row. The table and the card view share one model and one
 * selection model, so selectedKey reads the table's selection whichever view is shown. source() is
 * pure virtual and cannot be called from this constructor, which is why subclasses call start() at
 * the end of theirs.
 */
#include "files/ui/partylistwindow.h"

#include "files/ui/partycarddelegate.h"
#include "files/ui/partylistmodel.h"
#include "schema/database.h"
#include "shell/messages.h"
#include "shell/session.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace icra::files::ui {

namespace {

QLabel* groupTitle(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    // palette() in the style sheet follows the application palette, so the band matches light and
    // dark themes.
    l->setStyleSheet(QStringLiteral("padding: 4px 6px; background: palette(mid); color: palette(bright-text);"));
    return l;
}

}  // namespace

PartyListWindow::PartyListWindow(shell::Session& session, int fileKey, bool attachable, QStringList detailCaptions,
                                 QWidget* parent)
    : QDialog(parent), session_(session), fileKey_(fileKey)
{
    // Parented to the dialog, which deletes it.
    model_ = new PartyListModel(std::move(detailCaptions), this);

    // Navigation bar.
    auto* nav = new QFrame(this);
    nav->setFrameShape(QFrame::StyledPanel);
    nav->setFixedWidth(210);
    auto* navLayout = new QVBoxLayout(nav);
    navLayout->setContentsMargins(0, 0, 0, 4);
    navLayout->setSpacing(2);
    navLayout->addWidget(groupTitle(QStringLiteral("Dosya"), nav));
    QToolButton* attach = navButton(navLayout, QStringLiteral("İcra Kartına Ekle"), QStyle::SP_DialogApplyButton,
                                    &PartyListWindow::attachSelected);
    // The button is always made and only hidden, so the layout is the same in both modes.
    attach->setVisible(attachable);
    navButton(navLayout, QStringLiteral("Yeni"), QStyle::SP_FileIcon, &PartyListWindow::newParty);
    navButton(navLayout, QStringLiteral("Değiştir"), QStyle::SP_FileDialogDetailedView, &PartyListWindow::editSelected);
    navButton(navLayout, QStringLiteral("Sil"), QStyle::SP_TrashIcon, &PartyListWindow::deleteSelected);
    // "Kapat" and the two view buttons pass no member slot, because reject and showCards(bool) do
    // not fit the slot type; they are connected right after.
    QToolButton* close = navButton(navLayout, QStringLiteral("Kapat"), QStyle::SP_DialogCloseButton, nullptr);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    navLayout->addSpacing(8);
    navLayout->addWidget(groupTitle(QStringLiteral("Görünüm"), nav));
    QToolButton* listed = navButton(navLayout, QStringLiteral("Listeli Görünüm"), QStyle::SP_FileDialogListView, nullptr);
    connect(listed, &QToolButton::clicked, this, [this] { showCards(false); });
    QToolButton* carded = navButton(navLayout, QStringLiteral("Kartlı Görünüm"), QStyle::SP_FileDialogContentsView, nullptr);
    connect(carded, &QToolButton::clicked, this, [this] { showCards(true); });
    navButton(navLayout, QStringLiteral("Karta Bağlı Olmayanlar"), QStyle::SP_FileDialogToParent,
              &PartyListWindow::showUnattached);
    navLayout->addStretch();

    // Search.
    auto* searchLabel = new QLabel(QStringLiteral("Aramak İstediğiniz İsmi Girin"), this);
    search_ = new QLineEdit(this);
    searchLabel->setBuddy(search_);
    auto* find = new QPushButton(QStringLiteral("&Bul"), this);
    // Enter in the search field already runs searchAll through returnPressed; without this the
    // dialog could also press "Bul" as its default button and search twice.
    find->setAutoDefault(false);
    // textEdited fires only for the user's typing, not for setText, so filling the field from code
    // does not reload.
    connect(search_, &QLineEdit::textEdited, this, &PartyListWindow::searchTyped);
    connect(search_, &QLineEdit::returnPressed, this, &PartyListWindow::searchAll);
    connect(find, &QPushButton::clicked, this, &PartyListWindow::searchAll);

    // The two views over one model and one selection.
    list_ = new QTableView(this);
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setAlternatingRowColors(true);
    list_->setTabKeyNavigation(false);
    // The table shows names only; the detail columns stay in the model for the cards.
    for (int c = 1; c < model_->columnCount(); ++c)
        list_->setColumnHidden(c, true);

    cards_ = new QListView(this);
    cards_->setModel(model_);
    // Sharing the table's selection model keeps the same party selected when the view is switched.
    cards_->setSelectionModel(list_->selectionModel());
    cards_->setViewMode(QListView::IconMode);
    cards_->setFlow(QListView::LeftToRight);
    cards_->setWrapping(true);
    cards_->setResizeMode(QListView::Adjust);
    cards_->setMovement(QListView::Static);
    // Every card has the size from cardSize, so uniform sizes let the view skip measuring each
    // item.
    cards_->setUniformItemSizes(true);
    cards_->setSpacing(4);
    cards_->setSelectionMode(QAbstractItemView::SingleSelection);
    cards_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cards_->setItemDelegate(new PartyCardDelegate(cards_));

    views_ = new QStackedWidget(this);
    views_->addWidget(list_);
    views_->addWidget(cards_);
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(list_), static_cast<QAbstractItemView*>(cards_)}) {
        connect(v, &QAbstractItemView::doubleClicked, this, &PartyListWindow::editSelected);
        // Both views go through eventFilter for Enter and for jumping by the typed letter.
        v->installEventFilter(this);
    }

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(find);
    auto* right = new QVBoxLayout;
    right->addLayout(searchRow);
    right->addWidget(views_, 1);
    auto* main = new QHBoxLayout(this);
    main->addWidget(nav);
    main->addLayout(right, 1);
    resize(880, 560);
}

QToolButton* PartyListWindow::navButton(QVBoxLayout* group, const QString& text, int icon,
                                        void (PartyListWindow::*slot)())
{
    auto* b = new QToolButton(this);
    b->setText(text);
    // The int is cast back to a QStyle::StandardPixmap to get the icon.
    b->setIcon(style()->standardIcon(QStyle::StandardPixmap(icon)));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // NoFocus keeps the focus in the list or the search field when a bar button is clicked.
    b->setFocusPolicy(Qt::NoFocus);
    group->addWidget(b);
    if (slot)
        connect(b, &QToolButton::clicked, this, slot);
    return b;
}

void PartyListWindow::start() { reload(); }

void PartyListWindow::reload(int selectKey)
{
    try {
        // On a database error the message is shown and the model keeps its old rows and selection.
        model_->setRows(listParties(session_.db(), source(), filter_, filterText_));
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return;
    }
    // A selectKey of 0, or a key no longer listed, falls back to row 0; on an empty list index(0,
    // 0) is invalid, so nothing is selected.
    const int row = selectKey ? model_->rowOf(selectKey) : -1;
    const QModelIndex index = model_->index(row >= 0 ? row : 0, 0);
    if (index.isValid())
        list_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void PartyListWindow::searchTyped(const QString& text)
{
    // Typing narrows the list to names that begin with the text; clearing the field brings back
    // the whole list.
    filter_ = text.isEmpty() ? ListFilter::All : ListFilter::StartsWith;
    filterText_ = text;
    reload();
}

void PartyListWindow::searchAll()
{
    filterText_ = search_->text();
    // The text is read from the field, so Enter and "Bul" search by "contains" whatever is typed.
    filter_ = filterText_.isEmpty() ? ListFilter::All : ListFilter::Contains;
    reload();
}

void PartyListWindow::showUnattached()
{
    filter_ = ListFilter::Unattached;
    // The text in the search field stays as it is; only the filter forgets it.
    filterText_.clear();
    reload();
}

void PartyListWindow::showCards(bool cards)
{
    views_->setCurrentWidget(cards ? static_cast<QWidget*>(cards_) : list_);
    // Focus moves to the shown view so keys reach it at once.
    views_->currentWidget()->setFocus();
}

bool PartyListWindow::cardsShown() const { return views_->currentWidget() == cards_; }

int PartyListWindow::selectedKey() const
{
    const QModelIndex i = list_->selectionModel()->currentIndex();
    // Reads the table's selection model, which the card view shares.
    return i.isValid() ? model_->keyAt(i.row()) : 0;
}

void PartyListWindow::selectKey(int key)
{
    const int row = model_->rowOf(key);
    // An unlisted key leaves the selection as it was.
    if (row >= 0)
        list_->selectionModel()->setCurrentIndex(model_->index(row, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QStringList PartyListWindow::shownNames() const
{
    QStringList out;
    for (int r = 0; r < model_->rowCount(); ++r)
        out << model_->index(r, 0).data().toString();
    return out;
}

void PartyListWindow::newParty()
{
    // A key of 0 means a new party; when the window returns 0, reload selects the first row.
    const int key = openDetail(0);
    reload(key);
    views_->currentWidget()->setFocus();
}

void PartyListWindow::editSelected()
{
    const int key = openDetail(selectedKey());
    // selectedKey() is read here, before reload resets the model, so a detail window that returns
    // 0 keeps the party that was selected.
    reload(key ? key : selectedKey());
    views_->currentWidget()->setFocus();
}

void PartyListWindow::deleteSelected()
{
    const int key = selectedKey();
    if (!key)
        return;
    try {
        // A party still used by a file is refused before any question is asked.
        if (attachedFileCount(session_.db(), source(), key) > 0) {
            shell::messages().warn(attachedMessage());
            return;
        }
        // Cancelling returns at once, so the list is not read again.
        if (!shell::messages().askDestructive(QStringLiteral("Kayıt silinecek ...")))
            return;
        const QModelIndex i = list_->selectionModel()->currentIndex();
        // The version is the one listed; remove can still report the party as attached, and the
        // same warning is shown.
        if (remove(key, model_->versionAt(i.row())) == DeleteResult::AttachedToFile)
            shell::messages().warn(attachedMessage());
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    // Runs after a deletion or a database error and selects the first row, because no key is
    // passed.
    reload();
}

void PartyListWindow::attachSelected()
{
    const int key = selectedKey();
    const QModelIndex i = list_->selectionModel()->currentIndex();
    // Nothing happens without a current row whose name is not blank.
    if (!key || !i.isValid() || model_->index(i.row(), 0).data().toString().trimmed().isEmpty())
        return;
    choose(key);
    // accept() closes the dialog as Accepted after the subclass has stored the key.
    accept();
}

bool PartyListWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A letter typed in the list moves to the first name that begins with it.
    if (event->type() == QEvent::KeyPress && (watched == list_ || watched == cards_)) {
        auto* e = static_cast<QKeyEvent*>(event);
        // Enter edits the selected party in both views instead of the view's own handling.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            editSelected();
            return true;
        }
        const QString t = e->text();
        // Only one letter or digit without Ctrl or Alt counts. It is consumed even without a
        // match, so the view's own keyboard search never runs.
        if (t.size() == 1 && t.at(0).isLetterOrNumber() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const int row = model_->firstStartingWith(t);
            if (row >= 0)
                list_->selectionModel()->setCurrentIndex(model_->index(row, 0),
                                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return true;
        }
    }
    // Other keys and other events take the normal path.
    return QDialog::eventFilter(watched, event);
}

}  // namespace icra::files::ui
