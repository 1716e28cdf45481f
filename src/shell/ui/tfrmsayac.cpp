/*
 * Edits the office counter, a working year and a file number, read with readCounter and written
 * with saveCounter. Two flags coordinate this. loading_ is set while load() fills the fields, so
 * the change signals that load() itself causes are not counted as edits. changed_ records a real
 * user edit. While changed_ is false, each activation of the window reloads the row. Once it is
 * true, the user's values are kept, and OK writes them; without an edit, OK just closes.
 */
#include "shell/ui/tfrmsayac.h"

#include "shell/counter.h"
#include "shell/datelimits.h"
#include "shell/messages.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace icra::shell {

Tfrmsayac::Tfrmsayac(db::Database& db, QWidget* parent) : QDialog(parent), db_(db)
{
    setWindowTitle(QStringLiteral("Büro sayaç bilgileri"));
    setMinimumWidth(320);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    year_ = new QSpinBox(this);
    // The spin box cannot go outside earliestYear() to latestYear(). With the group separator off,
    // a year such as 2025 is not shown as "2,025".
    year_->setRange(earliestYear(), latestYear());
    year_->setGroupSeparatorShown(false);
    number_ = new QLineEdit(this);
    number_->setMaxLength(5);
    // Only up to five digits pass the validator, so toInt() in save() always parses digits; an
    // empty field becomes 0.
    number_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), number_));
    ok_ = new QPushButton(QStringLiteral("Tamam"), this);
    cancel_ = new QPushButton(QStringLiteral("İptal"), this);
    ok_->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Çalışma Yılı"), year_);
    form->addRow(QStringLiteral("Büro Föy No"), number_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->addLayout(form);
    layout->addSpacing(10);
    layout->addLayout(buttons);

    // changed_ only goes from false to true, and nothing in this class sets it back. A change made
    // during load() leaves it false because loading_ is true then.
    connect(year_, &QSpinBox::valueChanged, this, [this] { changed_ = changed_ || !loading_; });
    connect(number_, &QLineEdit::textChanged, this, [this] { changed_ = changed_ || !loading_; });
    connect(ok_, &QPushButton::clicked, this, &Tfrmsayac::save);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    load();
}

bool Tfrmsayac::event(QEvent* e)
{
    // The row is read again whenever the window becomes active, unless the
    // user has changed it meanwhile.
    if (e->type() == QEvent::WindowActivate && !changed_)
        load();
    return QDialog::event(e);
}

void Tfrmsayac::load()
{
    loading_ = true;
    try {
        // On a DbError the fields keep their previous values, and loading_ is still cleared below,
        // so later user edits count.
        const OfficeCounter c = readCounter(db_);
        year_->setValue(c.Sayac_calismayili);
        number_->setText(QString::number(c.Sayac_foyno));
    } catch (const db::DbError& e) {
        messages().error(e.text());
    }
    loading_ = false;
}

void Tfrmsayac::save()
{
    if (changed_) {
        try {
            // A non-empty returned text means the counter was refused; the dialog stays open with
            // the user's values so they can be corrected.
            const QString refused = saveCounter(db_, {year_->value(), number_->text().toInt(), true});
            if (!refused.isEmpty()) {
                messages().warn(refused);
                return;
            }
        } catch (const db::DbError& e) {
            messages().error(e.text());
            return;
        }
    }
    // Reached either after a successful save or when nothing was edited, in which case nothing is
    // written.
    accept();
}

}  // namespace icra::shell
