/*
 * Edits dated cards of constant values, one card per start date, chosen in the dates_ combo box.
 * The form has a date field and one line edit per column from constantFields(). showDate loads a
 * card into read_ and shows it. Edits set changed_, and save writes the form as a row replacing
 * the card read under read_.date. Before another card is shown, a new one started or the dialog
 * closed, unsaved changes offer a save. filling_ keeps showDate out while the combo box is
 * refilled.
 */
#include "claims/ui/tfrmprmtr.h"

#include "claims/ui/maintenanceformat.h"
#include "schema/rowconflict.h"
#include "shell/datelimits.h"
#include "shell/messages.h"
#include "shell/rowconflictprompt.h"
#include "shell/session.h"
#include "shell/ui/datefield.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace icra::claims::ui {

namespace {

// This style is set on empty fields by markMissing.
const QString kMissingStyle = QStringLiteral("QLineEdit { background: #fff3b0; }");

}  // namespace

Tfrmprmtr::Tfrmprmtr(shell::Session& session, QWidget* parent) : QDialog(parent), store_(session.db())
{
    setWindowTitle(QStringLiteral("Ön Değerler"));
    dates_ = new QComboBox(this);
    heading_ = new QLabel(this);
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    missing_ = new QLabel(this);
    missing_->setStyleSheet(QStringLiteral("color: #a00000;"));
    missing_->setWordWrap(true);

    auto* form = new QFormLayout;
    date_ = new shell::DateField(this);
    date_->setRequired(shell::wrongDateMessage());
    form->addRow(QStringLiteral("Tarih"), date_);
    connect(date_, &QLineEdit::textEdited, this, [this] { changed_ = true; });
    for (const ConstantField& f : constantFields()) {
        // An entry with an empty column adds a blank spacer row instead of a field.
        if (f.column.isEmpty()) {
            form->addRow(new QLabel(this));
            continue;
        }
        auto* edit = new QLineEdit(this);
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(160);
        // fields_ maps a column to its edit. showRow and save go through it, so only these columns
        // are read from the form.
        fields_[f.column] = edit;
        form->addRow(f.caption, edit);
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            // Typing marks the card changed and re-styles the field: an empty field gets
            // kMissingStyle, a filled one loses it.
            changed_ = true;
            markMissing(edit);
        });
        // Enter moves to the next field, since no button is an auto-default.
        connect(edit, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    }
    connect(date_, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    auto* add = new QPushButton(QStringLiteral("Yeni"), this);
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    auto* cancel = new QPushButton(QStringLiteral("İptal"), this);
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &Tfrmprmtr::newCard);
    connect(ok, &QPushButton::clicked, this, &Tfrmprmtr::tamam);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Başlangıç tarihi"), this));
    top->addWidget(dates_);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(heading_);
    layout->addLayout(form);
    layout->addWidget(missing_);
    layout->addLayout(buttons);

    dateRows_ = store_.dates();
    for (const QDate& d : dateRows_)
        dates_->addItem(d.toString(QStringLiteral("dd.MM.yyyy")));
    connect(dates_, &QComboBox::currentIndexChanged, this, &Tfrmprmtr::showDate);
    // Shows the first card listed, or an empty form when there are no cards.
    showDate(dateRows_.empty() ? -1 : 0);
}

QLineEdit* Tfrmprmtr::field(const QString& column) const
{
    const auto it = fields_.find(column);
    return it == fields_.end() ? nullptr : it->second;
}

void Tfrmprmtr::markMissing(QLineEdit* edit)
{
    // Trimming makes a field of spaces count as empty.
    edit->setStyleSheet(edit->text().trimmed().isEmpty() ? kMissingStyle : QString());
}

void Tfrmprmtr::showRow(const ConstantsRow& row)
{
    filling_ = true;
    date_->setText(row.date.toString(QStringLiteral("dd.MM.yyyy")));
    heading_->setText(row.date.isValid() ? constantsHeading(row.date) : QString());
    for (const auto& [column, edit] : fields_) {
        edit->setText(storedNumber(row.value(column), 2));
        edit->setPlaceholderText(missingText());
        markMissing(edit);
    }
    // Values the row lacks are named in missing_; an empty list clears it.
    const QStringList missing = missingConstants(row);
    missing_->setText(missing.isEmpty() ? QString()
                                        : QStringLiteral("Bilinmeyen değerler (doldurunuz): ") + missing.join(QStringLiteral(", ")));
    // The card just shown counts as unchanged.
    changed_ = false;
    filling_ = false;
}

void Tfrmprmtr::showDate(int index)
{
    if (filling_)
        return;
    // If the user wants a save and it fails, the other card is not shown.
    if (changed_ && !closing_ && shell::messages().ask(QStringLiteral("Değişiklikler kaydedilsin mi?...")) && !save())
        return;
    if (index < 0 || index >= int(dateRows_.size())) {
        read_ = ConstantsRow{};
        showRow(read_);
        return;
    }
    // A date whose card cannot be loaded shows an empty row.
    read_ = store_.load(dateRows_[size_t(index)]).value_or(ConstantsRow{});
    showRow(read_);
}

void Tfrmprmtr::showCardFor(const QDate& date)
{
    // The first card dated on or before `date` is the one in force; for example, cards 01.01.2021
    // and 01.01.2020 with 15.06.2020 select the 2020 card. With none, a new card is dated 1
    // January of that year.
    for (int i = 0; i < int(dateRows_.size()); ++i) {  // newest first
        if (dateRows_[size_t(i)] <= date) {
            dates_->setCurrentIndex(i);
            return;
        }
    }
    newCard();
    date_->setValue(QDate(date.year(), 1, 1));
}

void Tfrmprmtr::newCard()
{
    if (changed_ && shell::messages().ask(QStringLiteral("Değişiklikler kaydedilsin mi?...")) && !save())
        return;
    // The new card starts from the one shown, dated 1 January of next year.
    ConstantsRow row = read_;
    row.date = QDate(QDate::currentDate().year() + 1, 1, 1);
    // Clearing the version and read_ makes save store this as a new card instead of replacing the
    // card it was copied from.
    row.version = 0;
    read_ = ConstantsRow{};
    showRow(row);
    // The copied values count as unsaved.
    changed_ = true;
    date_->setFocus();
    date_->selectAll();
}

bool Tfrmprmtr::save()
{
    ConstantsRow row;
    // A refused date saves nothing.
    if (!date_->confirm())
        return false;
    row.date = date_->value();
    if (read_.date.isValid()) {  // keeps the hidden values, and states the version read
        row.values = read_.values;
        row.version = read_.version;
    }
    for (const auto& [column, edit] : fields_) {
        bool ok = true;
        const std::optional<double> v = readNumber(edit->text(), &ok);
        if (!ok) {
            shell::messages().warn(numberRefusal(edit->text()));
            edit->setFocus();
            return false;
        }
        // A readable empty field is stored as having no value.
        row.values[column] = v;
    }
    try {
        // read_.date names the card replaced; it is invalid for a new card.
        store_.save(row, read_.date);
    } catch (const db::RowChangedElsewhere& e) {
        if (shell::offerReload(e)) {
            // changed_ is cleared first, so showDate reads the card afresh without asking again.
            // save still returns false.
            changed_ = false;
            showDate(dates_->currentIndex());
        }
        return false;
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return false;
    }
    changed_ = false;
    // The combo box is refilled under filling_, so showDate does not run for every index change.
    // The saved date is then selected, or the first entry when it is absent.
    filling_ = true;
    dateRows_ = store_.dates();
    dates_->clear();
    for (const QDate& d : dateRows_)
        dates_->addItem(d.toString(QStringLiteral("dd.MM.yyyy")));
    const auto at = std::find(dateRows_.begin(), dateRows_.end(), row.date);
    dates_->setCurrentIndex(at == dateRows_.end() ? 0 : int(at - dateRows_.begin()));
    filling_ = false;
    // Reading the card back gives read_ the new version for the next save.
    read_ = store_.load(row.date).value_or(ConstantsRow{});
    showRow(read_);
    return true;
}

void Tfrmprmtr::tamam()
{
    // With no changes, "Tamam" does nothing and the dialog stays open; only a successful save
    // closes it.
    if (!changed_)
        return;
    if (save())
        accept();
}

void Tfrmprmtr::done(int r)
{
    // closing_ keeps showDate from asking a second time while the dialog is closing.
    closing_ = true;
    if (changed_ && shell::messages().ask(QStringLiteral("Değişiklikler kaydedilsin mi?...")) && !save()) {
        // A failed save keeps the dialog open with the edits in place.
        closing_ = false;
        return;
    }
    QDialog::done(r);
}

}  // namespace icra::claims::ui
