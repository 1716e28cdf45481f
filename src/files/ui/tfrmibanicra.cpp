/*
 * Builds a two-tab window for enforcement office bank accounts: an entry tab that adds one
 * account, and a read-only list tab filled from officeAccounts. showForOffice pre-fills the name
 * and number, clears the rest and shows the window; showEvent reloads the list on every show.
 * kaydet checks the fields with checkOfficeAccount and ibanValid, adds the account, reloads the
 * list, emits saved and closes. Each list row carries its account's key and version on the name
 * cell, and seciliKaydiSil reads them back to call deleteOfficeAccount.
 */
#include "files/ui/tfrmibanicra.h"

#include "files/checkdigits.h"
#include "files/ibanicra.h"
#include "files/fields.h"
#include "files/ui/emptytableview.h"
#include "files/ui/entryaids.h"
#include "files/ui/ibancolumns.h"
#include "shell/messages.h"
#include "shell/session.h"
#include "shell/ui/columnlimit.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>

namespace icra::files::ui {

TFrmIbanIcra::TFrmIbanIcra(shell::Session& session, QWidget* parent) : QWidget(parent, Qt::Window), session_(session)
{
    setWindowTitle(kWindowTitle);
    notice_ = new QLabel(this);
    notice_->setWordWrap(true);
    notice_->setFrameShape(QFrame::StyledPanel);
    notice_->setMargin(6);
    notice_->setVisible(false);
    tabs_ = new QTabWidget(this);

    // Tab "IBAN Kayıt ekle".
    auto* entry = new QWidget(tabs_);
    name_ = new QLineEdit(entry);
    shell::limitToColumn(name_, QStringLiteral("IbanIcra"), QStringLiteral("Iban_IcraDairesiAdi"));
    upperCaseTyping(name_);
    number_ = new QLineEdit(entry);
    // The office number is at most two characters, so the field's width is sized on a three-zero
    // sample plus margin.
    number_->setMaxLength(2);
    number_->setFixedWidth(number_->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
    iban_ = new QLineEdit(entry);
    iban_->setMaxLength(kIbanLength);
    upperCaseTyping(iban_);
    // The minimum width is measured on a sample IBAN-shaped string, so a value of the allowed
    // length shows without scrolling.
    iban_->setMinimumWidth(iban_->fontMetrics().horizontalAdvance(QStringLiteral("TR00000000000000000000000000")) + 16);
    branch_ = new QLineEdit(entry);
    shell::limitToColumn(branch_, QStringLiteral("IbanIcra"), QStringLiteral("Iban_SubeAdi"));
    auto* save = new QPushButton(QStringLiteral("&Kaydet"), entry);
    auto* cancel = new QPushButton(QStringLiteral("&İptal"), entry);
    // Auto-default is off, so neither button becomes a default button that Enter would press while
    // a field has the focus.
    for (QPushButton* b : {save, cancel})
        b->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &TFrmIbanIcra::kaydet);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    auto* nameLabel = new QLabel(QStringLiteral("İcra müdürlüğü adı  ve "), entry);
    nameLabel->setBuddy(name_);
    auto* numberLabel = new QLabel(QStringLiteral("Numarası"), entry);
    numberLabel->setBuddy(number_);
    auto* ibanLabel = new QLabel(QStringLiteral("IBAN Hesap numarası"), entry);
    ibanLabel->setBuddy(iban_);
    auto* branchLabel = new QLabel(QStringLiteral("Banka şube adı"), entry);
    branchLabel->setBuddy(branch_);
    auto* g = new QGridLayout(entry);
    g->addWidget(nameLabel, 0, 0);
    g->addWidget(name_, 0, 1);
    g->addWidget(numberLabel, 0, 2);
    g->addWidget(number_, 0, 3);
    g->addWidget(ibanLabel, 1, 0);
    g->addWidget(iban_, 1, 1, 1, 3);
    g->addWidget(branchLabel, 2, 0);
    g->addWidget(branch_, 2, 1, 1, 3);
    auto* entryButtons = new QHBoxLayout;
    entryButtons->addStretch();
    entryButtons->addWidget(save);
    entryButtons->addWidget(cancel);
    g->addLayout(entryButtons, 3, 0, 1, 4);
    g->setRowStretch(4, 1);
    g->setColumnStretch(1, 1);
    tabs_->addTab(entry, QStringLiteral("IBAN Kayıt ekle"));

    // Tab "IBAN Listesi".
    auto* listPage = new QWidget(tabs_);
    // Column positions and titles come from the IbanName/IbanNumber/IbanAccount/IbanBranch
    // constants that the grid dialog also uses.
    model_ = new QStandardItemModel(0, IbanColumnCount, this);
    model_->setHorizontalHeaderLabels(ibanColumnTitles());
    list_ = new EmptyTableView(listPage);
    list_->setModel(model_);
    // The list is read-only with whole-row single selection, so the current index always points to
    // one account row.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setSectionResizeMode(IbanName, QHeaderView::Stretch);
    list_->horizontalHeader()->setSectionResizeMode(IbanNumber, QHeaderView::ResizeToContents);
    list_->horizontalHeader()->setSectionResizeMode(IbanAccount, QHeaderView::ResizeToContents);
    list_->horizontalHeader()->setSectionResizeMode(IbanBranch, QHeaderView::Stretch);
    auto* newRow = new QPushButton(QStringLiteral("&Yeni kayıt"), listPage);
    auto* del = new QPushButton(QStringLiteral("&Seçili kaydı sil"), listPage);
    for (QPushButton* b : {newRow, del})
        b->setAutoDefault(false);
    connect(newRow, &QPushButton::clicked, this, &TFrmIbanIcra::yeniKayit);
    connect(del, &QPushButton::clicked, this, &TFrmIbanIcra::seciliKaydiSil);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(newRow);
    listButtons->addWidget(del);
    listButtons->addStretch();
    auto* lv = new QVBoxLayout(listPage);
    lv->addWidget(list_, 1);
    lv->addLayout(listButtons);
    tabs_->addTab(listPage, QStringLiteral("IBAN Listesi"));

    auto* main = new QVBoxLayout(this);
    main->addWidget(notice_);
    main->addWidget(tabs_);
    new FieldNavigation(this, {name_, number_, iban_, branch_, save});
    // Tab order follows the grid layout: name, number, IBAN, branch, then Kaydet and İptal.
    setTabOrder(name_, number_);
    setTabOrder(number_, iban_);
    setTabOrder(iban_, branch_);
    setTabOrder(branch_, save);
    setTabOrder(save, cancel);
    resize(720, 300);
}

void TFrmIbanIcra::showForOffice(const QString& officeName, const QVariant& officeNumber, const QString& notice)
{
    notice_->setText(notice);
    notice_->setVisible(!notice.isEmpty());
    tabs_->setCurrentIndex(0);
    // officeName turns the file's office name into the stored form (upper case, per the header).
    name_->setText(files::officeName(officeName));
    // A null or blank number leaves the field empty; otherwise the value goes through toInt, so
    // "05" shows as 5 and non-numeric text as 0.
    number_->setText(officeNumber.isNull() || officeNumber.toString().trimmed().isEmpty()
                         ? QString()
                         : QString::number(officeNumber.toInt()));
    iban_->clear();
    branch_->clear();
    // raise and activateWindow bring the window to the front even when it is already open, before
    // the IBAN field takes the focus.
    show();
    raise();
    activateWindow();
    iban_->setFocus();
}

void TFrmIbanIcra::showEvent(QShowEvent* event)
{
    // Reloading on each show, including the one from showForOffice, keeps the list in step with
    // accounts added or deleted elsewhere.
    reloadList();
    QWidget::showEvent(event);
}

void TFrmIbanIcra::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window directly, because a plain QWidget has no reject handling of its
    // own.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFrmIbanIcra::reloadList()
{
    // The rows are cleared first, so a database error leaves the list empty or partly filled after
    // the message.
    model_->removeRows(0, model_->rowCount());
    try {
        for (const OfficeAccount& a : officeAccounts(session_.db())) {
            QList<QStandardItem*> row;
            row << new QStandardItem(a.name) << new QStandardItem(a.number ? QString::number(*a.number) : QString())
                << new QStandardItem(a.iban) << new QStandardItem(a.branch);
            // The key and version sit on the name cell's user roles; seciliKaydiSil reads them
            // from column IbanName of the current row.
            row.first()->setData(a.key, Qt::UserRole);
            row.first()->setData(a.version, Qt::UserRole + 1);
            model_->appendRow(row);
        }
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
}

bool TFrmIbanIcra::kaydet()
{
    // An empty result means the fields passed. Only kOfficeNumberWrong sends the focus to the
    // number field; every other problem focuses the IBAN field.
    const QString problem = checkOfficeAccount(name_->text(), number_->text(), iban_->text(), branch_->text());
    if (!problem.isEmpty()) {
        shell::messages().warn(problem);
        (problem == kOfficeNumberWrong ? number_ : iban_)->setFocus();
        return false;
    }
    // A failed IBAN check is not final: the user may confirm saving anyway, while declining
    // returns the focus to the IBAN field and saves nothing.
    if (!ibanValid(iban_->text()) && !shell::messages().ask(kIbanCheckQuestion)) {
        iban_->setFocus();
        return false;
    }
    OfficeAccount a;
    a.name = name_->text();
    // An empty or unreadable number is left to readOfficeNumber, which fills the optional number
    // field of the account.
    readOfficeNumber(number_->text(), &a.number);
    a.iban = iban_->text();
    a.branch = branch_->text();
    try {
        addOfficeAccount(session_.db(), a);
    } catch (const db::DbError& e) {
        // On a database error the window stays open with the typed values, and saved is not
        // emitted.
        shell::messages().error(e.text());
        return false;
    }
    reloadList();
    shell::messages().inform(QStringLiteral("Kaydedildi "));
    // saved is emitted only after a successful add, so listeners may retry saving the file; the
    // window then closes.
    emit saved();
    close();
    return true;
}

void TFrmIbanIcra::yeniKayit()
{
    // Only the number and IBAN are cleared, so the office name and branch stay in place for the
    // next entry.
    tabs_->setCurrentIndex(0);
    number_->clear();
    iban_->clear();
    name_->setFocus();
}

void TFrmIbanIcra::seciliKaydiSil()
{
    const QModelIndex current = list_->currentIndex();
    // Without rows or a current row nothing happens, and the deletion also needs the destructive
    // confirmation.
    if (model_->rowCount() == 0 || !current.isValid())
        return;
    if (!shell::messages().askDestructive(kAskDeleteAccount))
        return;
    try {
        const QStandardItem* item = model_->item(current.row(), IbanName);
        // Deletion passes the stored version with the key; on a database error the message is
        // shown, and the list is still reloaded from the database.
        deleteOfficeAccount(session_.db(), item->data(Qt::UserRole).toInt(), item->data(Qt::UserRole + 1).toInt());
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    reloadList();
}

}  // namespace icra::files::ui
