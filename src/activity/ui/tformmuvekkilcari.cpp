/*
 * Builds the client current-account screen of one file: two entry grids for the received and paid
 * sides, and a read-only balance line under them. Each grid comes from makePanel(), which moves
 * its amount column last and ties its model's totalChanged signal to updateBalance(). The balance
 * is therefore read again from the database whenever either sum changes. Grids are loaded only
 * when the screen has a file, and the balance is also filled once after loading.
 */
#include "activity/ui/tformmuvekkilcari.h"

#include "activity/amounts.h"
#include "activity/clientaccount.h"
#include "activity/entrygrid.h"
#include "activity/ui/entrygridmodel.h"
#include "activity/ui/entrygridpanel.h"
#include "activity/ui/entrygridview.h"
#include "shell/messages.h"
#include "shell/session.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>

namespace icra::activity::ui {

TFormMuvekkilCari::TFormMuvekkilCari(shell::Session& session, qint64 icraSira, QWidget* parent)
    : EntryScreen(session, icraSira, parent)
{
    setWindowTitle(QString());
    received_ = makePanel(true);
    paid_ = makePanel(false);

    balance_ = new QLineEdit(this);
    balance_->setReadOnly(true);
    balance_->setFocusPolicy(Qt::NoFocus);
    balance_->setAlignment(Qt::AlignRight);
    balance_->setMaximumWidth(180);

    auto* grids = new QHBoxLayout;
    grids->addWidget(received_, 1);
    grids->addWidget(paid_, 1);
    auto* bottom = new QFormLayout;
    bottom->setFormAlignment(Qt::AlignRight);
    bottom->addRow(QStringLiteral(" Bakiye"), balance_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids, 1);
    layout->addLayout(bottom);
    resize(900, 460);

    if (hasFile()) {
        received_->open();
        paid_->open();
    }
    // Filled once here so the field is never left blank, even when no total change follows
    // loading, as with no file.
    updateBalance();
    received_->view()->setFocus();
}

EntryGridPanel* TFormMuvekkilCari::makePanel(bool received)
{
    const ClientAccountSide side = received ? ClientAccountSide::Received : ClientAccountSide::Paid;
    auto* panel = new EntryGridPanel(
        std::make_unique<EntryGrid>(session(), file(), icramuvekkilcari(side), EntryRules{false, false, nullptr, QStringLiteral("cari hesap kaydı")}),
        received ? QStringLiteral(" Müvekkilden alınan") : QStringLiteral(" Müvekkile ödenen"),
        {QStringLiteral("Tutar"), QStringLiteral("Tarih"), QStringLiteral("Açıklama")}, AmountFormat::Cents,
        AmountFormat::Cents, this);
    // Shown as "Tarih", "Açıklama", "Tutar"; the keyboard follows the order shown.
    QHeaderView* header = panel->view()->horizontalHeader();
    // visualIndex() finds where the amount column currently sits, and moving it to the last visual
    // place gives "Tarih", "Açıklama", "Tutar". The model's column indices stay the same.
    header->moveSection(header->visualIndex(EntryGridModel::Amount), EntryGridModel::ColumnCount - 1);
    panel->setEnabled(hasFile());
    // The connection is made before open(), so a total change during loading already refreshes the
    // balance.
    connect(panel->model(), &EntryGridModel::totalChanged, this, &TFormMuvekkilCari::updateBalance);
    addPanel(panel);
    return panel;
}

void TFormMuvekkilCari::updateBalance()
{
    // Without a file the balance shows a zero amount and no query runs.
    if (!hasFile()) {
        balance_->setText(amountText(calc::Money(), AmountFormat::Cents));
        return;
    }
    try {
        balance_->setText(amountText(clientAccountBalance(session().db(), file().Icra_sira), AmountFormat::Cents));
    } catch (const db::DbError& e) {
        // On error the field keeps its previous text.
        shell::messages().error(e.text());
    }
}

}  // namespace icra::activity::ui
