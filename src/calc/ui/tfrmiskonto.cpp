/*
 * Edits one DiscountOfFile. load runs on each show started by the program: it picks which of the
 * three AmountEdit fields are shown from oldUnit and foreign, then fills them. tamam checks the
 * shown fields, builds the values with typed, and saves only when they differ from loaded_.values.
 * It passes loaded_.version so that a change made elsewhere is detected. loaded_ is the state the
 * fields are compared against, and it is updated after each save.
 */
#include "calc/ui/tfrmiskonto.h"

#include "calc/ui/amountedit.h"
#include "calc/ui/entermoveson.h"
#include "schema/database.h"
#include "shell/messages.h"
#include "shell/rowconflictprompt.h"
#include "shell/session.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace icra::calc::ui {

TFrmIskonto::TFrmIskonto(shell::Session& session, qint64 icraSira, QWidget* parent)
    : QDialog(parent), session_(session), icraSira_(icraSira)
{
    setWindowTitle(QStringLiteral("İndirim"));
    liraLabel_ = new QLabel(QStringLiteral("Yapılan İndirim  "), this);
    oldLiraLabel_ = new QLabel(QStringLiteral("Yapılan İndirim (TL): "), this);
    foreignLabel_ = new QLabel(QStringLiteral("Yapılan İndirim (Döviz): "), this);
    // The lira field takes two decimals; the old-lira and foreign fields take none.
    lira_ = new AmountEdit(2, this);
    oldLira_ = new AmountEdit(0, this);
    foreign_ = new AmountEdit(0, this);
    liraLabel_->setBuddy(lira_);
    oldLiraLabel_->setBuddy(oldLira_);
    foreignLabel_->setBuddy(foreign_);

    auto* fields = new QGridLayout;
    int row = 0;
    // Every field gets the same minimum width and moves on to the next field when Enter is
    // pressed.
    for (auto [label, field] : {std::pair<QLabel*, AmountEdit*>{liraLabel_, lira_}, {oldLiraLabel_, oldLira_},
                                {foreignLabel_, foreign_}}) {
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999.999,99")) + 16);
        enterMovesOn(field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
        ++row;
    }
    fields->setColumnStretch(1, 1);

    tamam_ = new QPushButton(QStringLiteral("&Tamam"), this);
    tamam_->setAutoDefault(false);
    connect(tamam_, &QPushButton::clicked, this, &TFrmIskonto::tamam);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(tamam_);

    auto* main = new QVBoxLayout(this);
    main->addLayout(fields);
    main->addStretch();
    main->addLayout(buttons);
    // Fixes the tab order of the fields and the button.
    setTabOrder(lira_, oldLira_);
    setTabOrder(oldLira_, foreign_);
    setTabOrder(foreign_, tamam_);
}

void TFrmIskonto::showEvent(QShowEvent* event)
{
    // Shown by the program, not brought back from the task bar.
    if (!event->spontaneous())
        load();
    QDialog::showEvent(event);
}

void TFrmIskonto::load()
{
    try {
        // When LoadDiscount returns nothing, or throws, loaded_ keeps what it held before.
        if (auto d = LoadDiscount(session_.db(), icraSira_))
            loaded_ = *d;
    } catch (const MoneyOverflow&) {
        shell::messages().error(MoneyOverflow::text(), MoneyOverflow::title());
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    // Exactly one of the two lira fields is shown, chosen by oldUnit; the foreign field is shown
    // only for a foreign-currency file.
    const bool oldUnit = loaded_.oldUnit;
    liraLabel_->setVisible(!oldUnit);
    lira_->setVisible(!oldUnit);
    oldLiraLabel_->setVisible(oldUnit);
    oldLira_->setVisible(oldUnit);
    foreignLabel_->setVisible(loaded_.foreign);
    foreign_->setVisible(loaded_.foreign);
    // All three fields are filled, hidden ones included, so each field holds its stored value.
    lira_->setValue(loaded_.values.Iskonto_tutarytl);
    oldLira_->setValue(loaded_.values.Iskonto_tutar);
    foreign_->setValue(loaded_.values.Iskonto_tutarxx);
    (oldUnit ? oldLira_ : lira_)->setFocus();
    adjustSize();
}

DiscountValues TFrmIskonto::typed() const
{
    // The values start from loaded_, so the columns of hidden fields keep their stored values.
    DiscountValues v = loaded_.values;
    // A field the user left as it was keeps the stored value exactly.
    const auto take = [](const AmountEdit* field, std::optional<Money>& column) {
        const std::optional<Money> now = field->value();
        // Compared at the field's own decimals. A stored value with more decimals than the field
        // shows is kept exactly, as long as both give the same display text at those decimals.
        const bool same = now && column ? now->toDisplay(field->decimals()) == column->toDisplay(field->decimals())
                                        : now.has_value() == column.has_value();
        if (!same)
            column = now;
    };
    if (loaded_.oldUnit)
        take(oldLira_, v.Iskonto_tutar);
    else
        take(lira_, v.Iskonto_tutarytl);
    if (loaded_.foreign)
        take(foreign_, v.Iskonto_tutarxx);
    return v;
}

void TFrmIskonto::tamam()
{
    // Only shown fields are checked; a non-empty refusal means the field rejects its text, and the
    // dialog stays open with focus on that field.
    for (AmountEdit* field : {lira_, oldLira_, foreign_})
        if (!field->isHidden() && !field->refusal().isEmpty()) {
            shell::messages().warn(field->refusal());
            field->setFocus();
            return;
        }
    const DiscountValues now = typed();
    // When nothing changed, nothing is written and the dialog simply closes.
    if (now != loaded_.values) {
        try {
            // The stored version is passed in, and the version returned is kept for the next save.
            loaded_.version = SaveDiscount(session_.db(), icraSira_, now, loaded_.version);
        } catch (const db::RowChangedElsewhere& e) {
            if (shell::offerReload(e))
                load();
            return;
        } catch (const db::DbError& e) {
            shell::messages().error(e.text());
            return;
        }
        loaded_.values = now;
        // The row now exists in the database.
        loaded_.exists = true;
    }
    accept();
}

}  // namespace icra::calc::ui
