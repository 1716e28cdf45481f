/*
 * Shows one account table row on a card: a date field, a combo of collection-fee choices whose
 * item data holds the rate, and a check box, in a form. Each field moves on with Enter, and the
 * card filters their events so that a field taking the focus emits entered. edited is emitted when
 * a rate is activated, the box is clicked, or an accepted date differs from the stored one.
 * setStored fills the fields with showing_ set, so the filling does not count as an edit; shown
 * reads the fields back onto a copy of the stored row.
 */
#include "calc/ui/accountcard.h"

#include "calc/ui/entermoveson.h"
#include "shell/ui/datefield.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLocale>

#include <cmath>

namespace icra::calc::ui {

AccountCard::AccountCard(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    date_ = new shell::DateField(this);
    rate_ = new QComboBox(this);
    for (const CollectionFeeChoice& c : CollectionFeeChoices())
        rate_->addItem(c.caption, c.rate);
    outside_ = new QCheckBox(this);

    auto* form = new QFormLayout(this);
    form->setContentsMargins(10, 8, 10, 8);
    form->addRow(QStringLiteral("Hesap Tarihi"), date_);
    form->addRow(QStringLiteral("Tahsil Harcı"), rate_);
    form->addRow(QStringLiteral("Haricen Tahsil"), outside_);

    for (QWidget* field : {static_cast<QWidget*>(date_), static_cast<QWidget*>(rate_), static_cast<QWidget*>(outside_)}) {
        enterMovesOn(field);
        field->installEventFilter(this);
    }
    // A date the field refuses is never written: the field says why when it is left.
    date_->setToldOnLeaving(true);
    connect(date_, &shell::DateField::editingFinished, this, [this] {
        // No edit is reported while setStored is filling the fields, for a date the field refuses,
        // or for a date equal to the stored one.
        if (!showing_ && date_->refusal().isEmpty() && date_->value() != stored_.Hesap_tarihi)
            emit edited(this);
    });
    // activated and clicked come only from the user, not from setCurrentIndex or setChecked, so
    // setStored triggers neither.
    connect(rate_, &QComboBox::activated, this, [this] { emit edited(this); });
    connect(outside_, &QCheckBox::clicked, this, [this] { emit edited(this); });
}

void AccountCard::setStored(const AccountTableRow& row)
{
    showing_ = true;
    stored_ = row;
    isNew_ = false;
    date_->setValue(row.Hesap_tarihi);
    int choice = -1;
    if (row.Hesap_tahsilharcorani) {
        for (int i = 0; i < rate_->count(); ++i) {
            // The rates are doubles, so they are matched within 1e-9; when several match, the last
            // one is chosen.
            if (std::abs(rate_->itemData(i).toDouble() - *row.Hesap_tahsilharcorani) < 1e-9)
                choice = i;
        }
        // A rate that is not one of the choices is shown as it is.
        if (choice < 0) {
            rate_->addItem(QLocale().toString(*row.Hesap_tahsilharcorani), *row.Hesap_tahsilharcorani);
            choice = rate_->count() - 1;
        }
    }
    // A row without a rate leaves choice at -1, which clears the combo; shown then resets the
    // rate.
    rate_->setCurrentIndex(choice);
    outside_->setChecked(row.Hesap_haricentahsil.value_or(false));
    showing_ = false;
}

void AccountCard::markStored(const AccountTableRow& row)
{
    // Only the stored row changes, so the date comparison and shown use the saved values while the
    // fields keep what the user typed.
    stored_ = row;
    isNew_ = false;
}

AccountTableRow AccountCard::shown() const
{
    // Starting from the stored row keeps the file key and any other columns the fields do not
    // show.
    AccountTableRow r = stored_;
    r.Hesap_tarihi = date_->value();
    if (rate_->currentIndex() >= 0)
        r.Hesap_tahsilharcorani = rate_->currentData().toDouble();
    else
        r.Hesap_tahsilharcorani.reset();
    // An empty mark stays empty until the box is ticked or cleared.
    if (outside_->isChecked() || r.Hesap_haricentahsil.has_value())
        r.Hesap_haricentahsil = outside_->isChecked();
    return r;
}

void AccountCard::setCurrent(bool current)
{
    // The current card is framed in the highlight colour.
    QPalette p = palette();
    // A card that is no longer current takes the default text colour back from a fresh palette.
    p.setColor(QPalette::WindowText, current ? p.color(QPalette::Highlight) : QPalette().color(QPalette::WindowText));
    setPalette(p);
    setFrameShape(current ? QFrame::Box : QFrame::StyledPanel);
    setLineWidth(current ? 2 : 1);
}

void AccountCard::focusFirstField()
{
    date_->setFocus(Qt::OtherFocusReason);
}

bool AccountCard::eventFilter(QObject* watched, QEvent* event)
{
    // The focus event is only observed, not consumed, so the field still takes the focus.
    if (event->type() == QEvent::FocusIn)
        emit entered(this);
    return QFrame::eventFilter(watched, event);
}

}  // namespace icra::calc::ui
