/*
 * Edits the rent contract of one file in a dialog. The constructor builds the form, loads the
 * stored RentRecord, its version and its province number, then fills the fields from stored_.
 * Typing into province or district goes through typed() for upper case and completion. eventFilter
 * tracks erase keys and calls leaveProvince or leaveDistrict on focus-out. provinceNo_ is shared
 * state: district completion and checks use the last province found. ok() checks dates and
 * amounts, compares shown() with stored_, and writes with saveRent only when something changed,
 * keeping the returned version.
 */
#include "activity/ui/tformkira.h"

#include "calc/ui/amountedit.h"
#include "schema/turkishtext.h"
#include "shell/messages.h"
#include "shell/session.h"
#include "shell/ui/columnlimit.h"
#include "shell/ui/datefield.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace icra::activity::ui {

namespace {

calc::ui::AmountEdit* amountBox(QWidget* parent)
{
    auto* a = new calc::ui::AmountEdit(calc::AmountDecimals, parent);
    a->setPlaceholderText(QStringLiteral("TL"));
    return a;
}

std::optional<double> moneyOf(const calc::ui::AmountEdit* field)
{
    const std::optional<calc::Money> v = field->value();
    // The record keeps amounts as double; asMoney below turns them back into Money for the fields.
    return v ? std::optional<double>(v->toDouble()) : std::nullopt;
}

std::optional<calc::Money> asMoney(const std::optional<double>& v)
{
    return v ? std::optional<calc::Money>(calc::Money::fromDouble(*v)) : std::nullopt;
}

}  // namespace

TFormKira::TFormKira(shell::Session& session, qint64 icraSira, QWidget* parent)
    : QDialog(parent), session_(session), file_(icraSira)
{
    setWindowTitle(QStringLiteral("Kira Bilgileri"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    address_ = new QPlainTextEdit(this);
    evacuation_ = new QPlainTextEdit(this);
    for (QPlainTextEdit* e : {address_, evacuation_}) {
        e->setMaximumHeight(60);
        e->setTabChangesFocus(true);
    }
    shell::limitToColumn(address_, QStringLiteral("icrakira"), QStringLiteral("Kira_adresi"));
    shell::limitToColumn(evacuation_, QStringLiteral("icrakira"), QStringLiteral("Kira_tahliyesebebi"));
    start_ = new shell::DateField(this);
    term_ = new QLineEdit(this);
    shell::limitToColumn(term_, QStringLiteral("icrakira"), QStringLiteral("Kira_suresi"));
    end_ = new shell::DateField(this);
    drawnUp_ = new shell::DateField(this);
    amount_ = amountBox(this);
    stamp_ = amountBox(this);
    requiredStamp_ = amountBox(this);
    province_ = new QLineEdit(this);
    district_ = new QLineEdit(this);
    for (QLineEdit* e : {province_, district_}) {
        // The filter feeds the key presses and focus-outs that eventFilter handles.
        shell::limitToColumn(e, QStringLiteral("icrakira"), e == province_ ? QStringLiteral("Kira_il") : QStringLiteral("Kira_ilce"));
        e->installEventFilter(this);
    }
    form->addRow(QStringLiteral("Gayrimenkul Adresi"), address_);
    form->addRow(QStringLiteral("Tahliye Taahhüdü"), evacuation_);
    form->addRow(QStringLiteral("* Kira Başlangıç Tarihi"), start_);
    form->addRow(QStringLiteral("Kira Süresi"), term_);
    form->addRow(QStringLiteral("* Kira Sonlanma Tarihi"), end_);
    form->addRow(QStringLiteral("* Kontrat Hazırlanış Tarihi"), drawnUp_);
    form->addRow(QStringLiteral("* Meblağı"), amount_);
    form->addRow(QStringLiteral("* Üzerindeki Pul Değeri"), stamp_);
    form->addRow(QStringLiteral("* Olması Gereken Değer"), requiredStamp_);
    form->addRow(QStringLiteral("* İl"), province_);
    form->addRow(QStringLiteral("* İlçe"), district_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormKira::ok);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // textEdited fires only on user typing, so the setText calls inside typed() do not call it
    // again.
    connect(province_, &QLineEdit::textEdited, this, [this] { typed(province_, true); });
    connect(district_, &QLineEdit::textEdited, this, [this] { typed(district_, false); });

    try {
        // With no stored record, stored_ keeps its defaults and the form opens empty.
        if (auto r = loadRent(session.db(), icraSira))
            stored_ = *r;
        version_ = recordVersion(session.db(), ClaimBasisTable::Rent, icraSira);
        // An unknown or empty stored province gives 0, so district completion starts without a
        // province.
        provinceNo_ = provinceNumber(session.db(), stored_.province).value_or(0);
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    address_->setPlainText(stored_.address);
    evacuation_->setPlainText(stored_.evacuation);
    start_->setValue(stored_.start);
    term_->setText(stored_.term);
    end_->setValue(stored_.end);
    drawnUp_->setValue(stored_.drawnUp);
    amount_->setValue(asMoney(stored_.amount));
    stamp_->setValue(asMoney(stored_.stamp));
    requiredStamp_->setValue(asMoney(stored_.requiredStamp));
    province_->setText(stored_.province);
    district_->setText(stored_.district);
}

RentRecord TFormKira::shown() const
{
    // Text is trimmed so that added spaces alone do not count as a change in ok().
    return {address_->toPlainText().trimmed(), evacuation_->toPlainText().trimmed(), start_->value(), term_->text().trimmed(),
            end_->value(), drawnUp_->value(), moneyOf(amount_), moneyOf(stamp_), moneyOf(requiredStamp_),
            province_->text().trimmed(), district_->text().trimmed()};
}

// Upper case as typed, then the first name that starts with the typed part,
// its tail selected so that further typing replaces it.
void TFormKira::typed(QLineEdit* field, bool isProvince)
{
    // The cursor is saved because setText moves it to the end.
    const int cursor = field->cursorPosition();
    // Only the text left of the cursor is matched, upper-cased by Turkish rules (for example "i"
    // becomes "İ").
    const QString typedPart = text::turkishUpper(field->text().left(cursor));
    const QString upper = text::turkishUpper(field->text());
    if (upper != field->text()) {
        field->setText(upper);
        field->setCursorPosition(cursor);
    }
    // After Backspace or Delete no completion runs, so erasing the selected tail does not bring it
    // straight back.
    if (erasing_ || typedPart.isEmpty())
        return;
    try {
        QString name;
        if (isProvince) {
            if (const auto p = completeProvince(session_.db(), typedPart)) {
                name = p->name;
                // Completing a province also sets provinceNo_, so district completion then
                // searches that province.
                provinceNo_ = p->province;
            }
        } else if (const auto d = completeDistrict(session_.db(), provinceNo_, typedPart)) {
            name = *d;
        }
        if (!name.isEmpty()) {
            field->setText(name);
            // For example, typed "AN" completed to "ANKARA" selects "KARA" (from 2, length 4), and
            // the next key replaces it.
            field->setSelection(int(typedPart.size()), int(name.size() - typedPart.size()));
        }
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
}

bool TFormKira::leaveProvince()
{
    const QString name = province_->text().trimmed();
    // An empty field passes here; ok() decides whether it is required.
    if (name.isEmpty())
        return true;
    try {
        // Only an exact table name passes, and it also updates provinceNo_.
        if (const auto n = provinceNumber(session_.db(), name)) {
            provinceNo_ = *n;
            return true;
        }
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return false;
    }
    shell::messages().warn(kWrongProvince);
    // The focus is set back through a zero-delay timer, so it runs after the current focus change
    // has finished.
    QTimer::singleShot(0, province_, [this] { province_->setFocus(); });
    return false;
}

bool TFormKira::leaveDistrict()
{
    const QString name = district_->text().trimmed();
    if (name.isEmpty())
        return true;
    try {
        // The district is checked against provinceNo_, the last province found.
        if (districtOf(session_.db(), provinceNo_, name))
            return true;
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return false;
    }
    shell::messages().warn(kWrongDistrict);
    QTimer::singleShot(0, district_, [this] { district_->setFocus(); });
    return false;
}

bool TFormKira::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == province_ || watched == district_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Each key press sets or clears the flag, so any other key ends the erasing state.
            erasing_ = key == Qt::Key_Backspace || key == Qt::Key_Delete;
        } else if (event->type() == QEvent::FocusOut && isVisible()) {
            if (watched == province_)
                leaveProvince();
            else
                leaveDistrict();
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TFormKira::ok()
{
    // Each date is confirmed in turn, and the first refusal stops the "Tamam".
    for (shell::DateField* d : {start_, end_, drawnUp_})
        if (!d->confirm())
            return false;
    for (calc::ui::AmountEdit* field : {amount_, stamp_, requiredStamp_})
        if (!field->refusal().isEmpty()) {
            shell::messages().warn(field->refusal());
            field->setFocus();
            return false;
        }
    const RentRecord r = shown();
    // An unchanged record closes without a write, even if marked fields are empty.
    if (r == stored_) {
        accept();
        return true;
    }
    if (!rentComplete(r)) {
        shell::messages().warn(kFillMarkedFields);
        return false;
    }
    try {
        // The province is looked up again by the shown name, not taken from provinceNo_; an
        // unknown name gives 0.
        const int province = provinceNumber(session_.db(), r.province).value_or(0);
        if (!districtOf(session_.db(), province, r.district)) {
            shell::messages().warn(kCheckProvinceDistrict);
            province_->setFocus();
            return false;
        }
        // The version as opened goes in and is replaced by the one saveRent returns.
        version_ = saveRent(session_.db(), file_, r, version_);
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return false;
    }
    accept();
    return true;
}

}  // namespace icra::activity::ui
