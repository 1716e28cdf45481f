/*
 * Edits one enforcement file: the header fields, the creditor and debtor cards, and a claim frame
 * chosen by the proceeding type and swapped whenever the type, currency or filing date changes.
 * newFile or editFile calls load, which sets header_ and fills the widgets under the filling_
 * guard so the change handlers stay quiet. The type, currency, state and filing date handlers
 * write into header_ as soon as they change. header() reads the remaining fields at save time, and
 * tamam validates, calls saveFile and acts on its SaveOutcome. The office last left in the fields
 * is kept in file-wide variables shared by every instance and is used to start each new file.
 */
#include "files/ui/tframeicrakayit_.h"

#include "calc/amountentry.h"
#include "files/claimframes.h"
#include "files/clients.h"
#include "files/filecodes.h"
#include "files/fileparties.h"
#include "files/ui/claimframeslot.h"
#include "files/ui/filepartycards.h"
#include "files/ui/tfrmborcludetay.h"
#include "files/ui/tfrmborcluliste.h"
#include "files/ui/tfrmibanicra.h"
#include "files/ui/tfrmmuvekkildetay.h"
#include "files/ui/tfrmmuvekkilliste.h"
#include "files/officecounter.h"
#include "shell/datelimits.h"
#include "shell/messages.h"
#include "shell/session.h"
#include "shell/ui/datefield.h"
#include "shell/ui/tfrmburo.h"
#include "shell/ui/typingaids.h"
#include "shell/ui/columnlimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace icra::files::ui {

namespace {

// The office name and number last left in the header fields during this
// run; a new file starts with them.
QString lastOfficeName;
// The number is kept as text. load turns an empty one into a null QVariant and any other into an
// int.
QString lastOfficeNumber;

// In a Qt input mask, 9 is an optional digit and _ shows in the empty places, so the field keeps
// the shape dd.MM.yyyy even while incomplete.
const QString kDateMask = QStringLiteral("99.99.9999;_");

QValidator* digits(int count, QObject* parent)
{
    // This accepts from zero to count digits, so an empty field is valid.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(count)), parent);
}

QString dateText(const QDate& d)
{
    // An invalid or null date gives an empty string, which leaves the masked field showing only
    // its blanks.
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QLocale turkish()
{
    return QLocale(QLocale::Turkish, QLocale::Turkey);
}

QString rateText(double rate)
{
    // A rate of 0 shows as an empty box. Any other rate is written in the Turkish form with four
    // decimals; for example, 1234.5 becomes "1.234,5000".
    return rate == 0 ? QString() : turkish().toString(rate, 'f', 4);
}

// The rate typed, read the one way of the program; an empty box is 0 (no
// rate), a text it cannot read is refused by "Tamam" before it is used.
double readRate(const QString& text)
{
    const calc::AmountEntry e = calc::ReadAmountEntry(text);
    return e.state == calc::AmountEntry::State::Valid ? e.value.toDouble() : 0;
}

int codeRow(const std::vector<CodeEntry>& list, const QString& code)
{
    // The code is trimmed before comparing, so " USD" finds an entry stored as "USD". A code with
    // no match returns -1, and each caller decides what to do then.
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (list[i].code == code.trimmed())
            return i;
    return -1;
}

}  // namespace

TFrameIcraKayit_::TFrameIcraKayit_(shell::Session& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setObjectName(QStringLiteral("FrameIcraKayit_1"));
    buildWindow();
}

TFrameIcraKayit_::~TFrameIcraKayit_() = default;

// --- Building ---------------------------------------------------------------------

void TFrameIcraKayit_::buildWindow()
{
    auto* headerBox = new QGroupBox(this);
    auto* form = new QFormLayout(headerBox);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setVerticalSpacing(5);

    auto pair = [this](QWidget* first, QWidget* second, int secondWidth) {
        auto* row = new QWidget(this);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(first, 1);
        h->addWidget(new QLabel(QStringLiteral("/"), row));
        second->setFixedWidth(secondWidth);
        h->addWidget(second);
        return row;
    };

    foyYil_ = new QSpinBox(this);
    foyYil_->setRange(shell::earliestYear(), shell::latestYear());
    foyYil_->setValue(QDate::currentDate().year());
    foyNo_ = new QLineEdit(this);
    // foyNo_ accepts only whole numbers from 0 to 32767.
    foyNo_->setValidator(new QIntValidator(0, 32767, foyNo_));
    form->addRow(QStringLiteral(" Föy Yıl/No"), pair(foyYil_, foyNo_, 80));

    officeName_ = new QLineEdit(this);
    shell::limitToColumn(officeName_, QStringLiteral("icra"), QStringLiteral("Icra_mudurluguadi"));
    shell::makeUpperCase(officeName_);
    officeNumber_ = new QLineEdit(this);
    officeNumber_->setValidator(digits(2, officeNumber_));
    form->addRow(QStringLiteral(" İcra Müd.Adı/No"), pair(officeName_, officeNumber_, 50));

    folder_ = new QLineEdit(this);
    shell::limitToColumn(folder_, QStringLiteral("icra"), QStringLiteral("Icra_klasor"));
    form->addRow(QStringLiteral(" Klasör"), folder_);

    fileYear_ = new QLineEdit(this);
    shell::limitToColumn(fileYear_, QStringLiteral("icra"), QStringLiteral("Icra_dosyayil"));
    fileNumber_ = new QLineEdit(this);
    fileNumber_->setValidator(digits(7, fileNumber_));
    form->addRow(QStringLiteral(" İcra Dosya Yıl/No"), pair(fileYear_, fileNumber_, 90));

    type_ = new QComboBox(this);
    // Each item shows the description and carries the code as item data. header(), typeChosen,
    // currencyChosen and stateChosen all read the code back from the item data.
    for (const CodeEntry& e : proceedingTypeList())
        type_->addItem(e.description, e.code);
    type_->setMaxVisibleItems(30);
    type_->setMinimumContentsLength(28);
    type_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    form->addRow(QStringLiteral(" Takip Tipi"), type_);

    filingDate_ = new QLineEdit(this);
    filingDate_->setInputMask(kDateMask);
    filingDate_->setFixedWidth(110);
    bk100_ = new QCheckBox(QStringLiteral("BK 100"), this);
    auto* dateRow = new QWidget(this);
    auto* dh = new QHBoxLayout(dateRow);
    dh->setContentsMargins(0, 0, 0, 0);
    dh->addWidget(filingDate_);
    dh->addSpacing(12);
    dh->addWidget(bk100_);
    dh->addStretch(1);
    form->addRow(QStringLiteral(" Takip Tarihi"), dateRow);

    currency_ = new QComboBox(this);
    for (const CodeEntry& e : currencyList())
        currency_->addItem(e.description, e.code);
    form->addRow(QStringLiteral(" Para Birimi"), currency_);

    rate_ = new QLineEdit(this);
    rate_->setAlignment(Qt::AlignRight);
    // Digits and dots come first, then an optional comma with up to four decimals. For example,
    // "1.234,5678" passes, but "1,23456" is refused while typing.
    rate_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,15}(,[0-9]{0,4})?")), rate_));
    rateLabel_ = new QLabel(QStringLiteral(" Döviz Kuru"), this);
    form->addRow(rateLabel_, rate_);

    state_ = new QComboBox(this);
    for (const CodeEntry& e : stateList())
        state_->addItem(e.description, e.code);
    form->addRow(QStringLiteral(" Durum"), state_);

    closingDate_ = new shell::DateField(this);
    closingLabel_ = new QLabel(QStringLiteral(" Kapanış Tarihi"), this);
    form->addRow(closingLabel_, closingDate_);

    tamam_ = new QPushButton(QStringLiteral("&Tamam"), this);
    tamam_->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    vazgec_ = new QPushButton(QStringLiteral("&Vazgeç"), this);
    vazgec_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(tamam_);
    buttons->addWidget(vazgec_);
    form->addRow(buttons);
    headerBox->setFixedWidth(470);

    creditors_ = new FilePartyCards(QStringLiteral(" Alacaklı"), true, this);
    debtors_ = new FilePartyCards(QStringLiteral(" Borçlu"), false, this);

    auto* top = new QHBoxLayout;
    top->addWidget(headerBox, 0, Qt::AlignTop);
    top->addWidget(creditors_, 1);
    top->addWidget(debtors_, 1);

    auto* frameHost = new QWidget(this);
    frameLayout_ = new QVBoxLayout(frameHost);
    frameLayout_->setContentsMargins(0, 0, 0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top, 0);
    layout->addWidget(frameHost, 1);

    // Tab order follows the Enter order.
    const QList<QWidget*> order{foyYil_, foyNo_, officeName_, officeNumber_, folder_, fileYear_, fileNumber_, type_,
                                filingDate_, bk100_, currency_, rate_, state_, closingDate_};
    // Every field in the list also gets this object as its event filter, so Enter moves through
    // the same order as Tab.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    for (QWidget* w : order)
        w->installEventFilter(this);
    // A spin box receives keys through its inner line edit, so the filter is installed there too,
    // and eventFilter maps that line edit back to foyYil_.
    if (QLineEdit* inner = foyYil_->findChild<QLineEdit*>())
        inner->installEventFilter(this);

    // The type uses activated, which fires only on a user choice, so setCurrentIndex from
    // fillFields or typeChosen does not run it again. Currency and state react to any index change
    // and rely on filling_ to ignore programmatic fills.
    connect(type_, &QComboBox::activated, this, &TFrameIcraKayit_::typeChosen);
    connect(currency_, &QComboBox::currentIndexChanged, this, &TFrameIcraKayit_::currencyChosen);
    connect(state_, &QComboBox::currentIndexChanged, this, &TFrameIcraKayit_::stateChosen);
    connect(filingDate_, &QLineEdit::textEdited, this, [this] {
        // While typing, only a date that fills the whole mask is checked, and finished=false keeps
        // an incomplete date from raising a warning.
        if (!filling_ && filingDate_->hasAcceptableInput())
            filingDateTyped(false);
    });
    connect(filingDate_, &QLineEdit::editingFinished, this, [this] {
        if (!filling_)
            filingDateTyped(true);
    });
    connect(officeName_, &QLineEdit::editingFinished, this, &TFrameIcraKayit_::rememberOffice);
    connect(officeNumber_, &QLineEdit::editingFinished, this, &TFrameIcraKayit_::rememberOffice);
    connect(tamam_, &QPushButton::clicked, this, [this] { tamam(); });
    connect(vazgec_, &QPushButton::clicked, this, [this] { vazgec(); });

    connect(creditors_, &FilePartyCards::addRequested, this, &TFrameIcraKayit_::addCreditor);
    connect(creditors_, &FilePartyCards::fromListRequested, this, &TFrameIcraKayit_::addCreditorFromList);
    connect(creditors_, &FilePartyCards::removeRequested, this, &TFrameIcraKayit_::removeCreditor);
    connect(creditors_, &FilePartyCards::nameTyped, this, &TFrameIcraKayit_::creditorTyped);
    connect(creditors_, &FilePartyCards::opened, this, &TFrameIcraKayit_::openCreditor);
    connect(debtors_, &FilePartyCards::addRequested, this, &TFrameIcraKayit_::addDebtor);
    connect(debtors_, &FilePartyCards::fromListRequested, this, &TFrameIcraKayit_::addDebtorFromList);
    connect(debtors_, &FilePartyCards::removeRequested, this, &TFrameIcraKayit_::removeDebtor);
    connect(debtors_, &FilePartyCards::nameTyped, this, &TFrameIcraKayit_::debtorTyped);
    connect(debtors_, &FilePartyCards::opened, this, &TFrameIcraKayit_::openDebtor);

    // Everything starts hidden, and fillFields shows the rate, the closing date and Vazgeç
    // according to the loaded header.
    rateLabel_->setVisible(false);
    rate_->setVisible(false);
    closingLabel_->setVisible(false);
    closingDate_->setVisible(false);
    vazgec_->setVisible(false);
    // With an empty header, showClaimFrame falls back to kUnsavedType, so a frame is shown before
    // any file is loaded.
    showClaimFrame();
}

// --- New, edit, enter --------------------------------------------------------------

qint64 TFrameIcraKayit_::newFile()
{
    qint64 key = 0;
    try {
        key = openNewFile(session_);
    } catch (const CounterError& e) {
        shell::messages().error(e.text());
        // Both error kinds return 0. On success, the key comes from the header that load read
        // back, which is 0 if that read failed.
        return 0;
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return 0;
    }
    load(key, true);
    return header_.Icra_sira;
}

bool TFrameIcraKayit_::editFile(qint64 icraSira)
{
    try {
        // snapshot_ holds the state at the start of editing and is passed to saveFile when Tamam
        // is pressed.
        snapshot_ = beginEdit(session_, icraSira);
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return false;
    }
    load(icraSira, false);
    // A key with no header row loads the default header, whose key is not positive, so the call
    // reports false.
    return header_.Icra_sira > 0;
}

void TFrameIcraKayit_::load(qint64 icraSira, bool isNew)
{
    isNew_ = isNew;
    // Starting a new load drops any save still waiting for an office account and any earlier
    // outcome.
    saveWaitsForAccount_ = false;
    lastOutcome_ = SaveOutcome::Refused;
    try {
        const auto h = shell::loadFileHeader(session_.db(), icraSira);
        // A missing header and a read error both leave a default header, so the fields come up
        // empty.
        header_ = h ? *h : shell::FileHeader{};
    } catch (const db::DbError& e) {
        header_ = {};
        shell::messages().error(e.text());
    }
    // A new file starts with the office last left in the fields.
    if (isNew_ && header_.Icra_takiptip.trimmed() == kUnsavedType) {
        header_.Icra_mudurluguadi = lastOfficeName;
        header_.Icra_mudurlugu = lastOfficeNumber.isEmpty() ? QVariant() : QVariant(lastOfficeNumber.toInt());
    }
    vazgec_->setVisible(isNew_);
    fillFields();
}

void TFrameIcraKayit_::fillFields()
{
    // While filling_ is true, the combo and date handlers return at once, so loading values does
    // not rewrite header_ or rebuild the claim frame.
    filling_ = true;
    const shell::FileHeader& h = header_;
    foyYil_->setValue(h.Icra_foyyil > 0 ? h.Icra_foyyil : QDate::currentDate().year());
    foyNo_->setText(h.Icra_foyno > 0 ? QString::number(h.Icra_foyno) : QString());
    officeName_->setText(h.Icra_mudurluguadi);
    officeNumber_->setText(h.Icra_mudurlugu.isNull() || !h.Icra_mudurlugu.isValid() ? QString()
                                                                                   : h.Icra_mudurlugu.toString());
    folder_->setText(h.Icra_klasor);
    fileYear_->setText(h.Icra_dosyayil);
    fileNumber_->setText(h.Icra_dosyano.isNull() || !h.Icra_dosyano.isValid() ? QString() : h.Icra_dosyano.toString());
    type_->setCurrentIndex(proceedingTypeRow(h.Icra_takiptip));
    filingDate_->setText(dateText(h.Icra_takiptarihi));
    bk100_->setChecked(h.Icra_bk84);
    // An empty currency shows as TL. A code not in the list is added by setCurrencyCode rather
    // than dropped.
    setCurrencyCode(h.Icra_parabirimi.isEmpty() ? QStringLiteral("TL") : h.Icra_parabirimi);
    rate_->setText(rateText(h.Icra_dovizkuru));
    // An unknown state code falls back to the first item instead of leaving the combo with no
    // selection.
    state_->setCurrentIndex(std::max(0, codeRow(stateList(), h.Icra_durum)));
    closingDate_->setValue(h.Icra_kapanistarihi);
    rateLabel_->setVisible(!isLiraCurrency(h.Icra_parabirimi));
    rate_->setVisible(!isLiraCurrency(h.Icra_parabirimi));
    closingLabel_->setVisible(h.isClosed());
    closingDate_->setVisible(h.isClosed());
    filling_ = false;
}

void TFrameIcraKayit_::enter()
{
    reloadParties();
    showClaimFrame();
    foyNo_->setFocus();
    foyNo_->selectAll();
}

shell::FileHeader TFrameIcraKayit_::header() const
{
    // The type, currency and filing date are not read from the widgets here: they come from
    // header_, where the handlers have already stored them.
    shell::FileHeader h = header_;
    h.Icra_foyyil = foyYil_->value();
    h.Icra_foyno = foyNo_->text().toInt();
    h.Icra_mudurluguadi = officeName_->text().trimmed();
    h.Icra_mudurlugu = officeNumber_->text().trimmed().isEmpty() ? QVariant() : QVariant(officeNumber_->text().toInt());
    h.Icra_klasor = folder_->text().trimmed();
    h.Icra_dosyayil = fileYear_->text().trimmed();
    h.Icra_dosyano = fileNumber_->text().trimmed().isEmpty() ? QVariant() : QVariant(fileNumber_->text().toLongLong());
    h.Icra_bk84 = bk100_->isChecked();
    // A lira file keeps its stored rate unchanged, while any other currency takes the typed rate,
    // with an unreadable or empty box read as 0.
    h.Icra_dovizkuru = isLiraCurrency(h.Icra_parabirimi) ? header_.Icra_dovizkuru : readRate(rate_->text());
    h.Icra_durum = state_->currentData().toString();
    h.Icra_kapanistarihi = closingDate_->value();
    return h;
}

bool TFrameIcraKayit_::rateShown() const { return !rate_->isHidden(); }
bool TFrameIcraKayit_::closingDateShown() const { return !closingDate_->isHidden(); }

// --- Header rules ----------------------------------------------------------------

void TFrameIcraKayit_::typeChosen(int index)
{
    if (filling_)
        return;
    const int chosen = proceedingTypeChoice(index);
    if (chosen != index) {
        // The heading selects the first type under it.
        type_->setCurrentIndex(chosen);
    }
    // The code is read from the row finally selected, which may be the first type under a heading
    // rather than the clicked row.
    header_.Icra_takiptip = type_->itemData(chosen).toString();
    showClaimFrame();
}

void TFrameIcraKayit_::setCurrencyCode(const QString& code)
{
    int row = codeRow(currencyList(), code);
    // An unknown code is appended as an item whose text and data are both the trimmed code, so the
    // stored value is still shown and saved back.
    if (row < 0) {
        currency_->addItem(code.trimmed(), code.trimmed());
        row = currency_->count() - 1;
    }
    currency_->setCurrentIndex(row);
}

void TFrameIcraKayit_::currencyChosen(int index)
{
    if (filling_ || index < 0)
        return;
    header_.Icra_parabirimi = currency_->itemData(index).toString();
    const bool foreign = !isLiraCurrency(header_.Icra_parabirimi);
    rateLabel_->setVisible(foreign);
    rate_->setVisible(foreign);
    showClaimFrame();
}

bool TFrameIcraKayit_::currencyLeft()
{
    if (filling_)
        return true;
    // A rate and a date-dependent currency cannot be looked up without a filing date, so the user
    // is sent back to that field and the move is stopped.
    if (!header_.Icra_takiptarihi.isValid()) {
        shell::messages().warn(fileText::EnterFilingDate);
        filingDate_->setFocus();
        return false;
    }
    try {
        // The rate box is overwritten only when a rate exists for that currency and date;
        // otherwise the typed rate stays.
        if (const auto rate = exchangeRateOn(session_.db(), header_.Icra_parabirimi, header_.Icra_takiptarihi))
            rate_->setText(rateText(*rate));
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    const QString adjusted = currencyForDate(header_.Icra_parabirimi, header_.Icra_takiptarihi);
    // If the currency valid for the filing date differs, setting it fires currencyChosen, which
    // updates header_ and the claim frame.
    if (adjusted != header_.Icra_parabirimi.trimmed())
        setCurrencyCode(adjusted);
    return true;
}

void TFrameIcraKayit_::stateChosen(int index)
{
    if (filling_ || index < 0)
        return;
    header_.Icra_durum = state_->itemData(index).toString();
    closingLabel_->setVisible(header_.isClosed());
    closingDate_->setVisible(header_.isClosed());
}

bool TFrameIcraKayit_::filingDateTyped(bool finished)
{
    // A nested call made while a check is already running returns true without checking, so the
    // same date is not checked or warned about twice.
    if (checkingDate_)
        return true;
    checkingDate_ = true;
    const DateCheck check = checkFilingDateText(filingDate_->text());
    bool accepted = check.ok();
    // While typing, a date reported as incomplete stays silent. Any other refusal, or an
    // incomplete date once typing is over, is warned about, and the result is false.
    if (!accepted) {
        // An incomplete date is only refused once the typing is over.
        if (finished || check.message != fileText::DateIncomplete)
            shell::messages().warn(check.message);
    } else if (check.date.isValid() && check.date != header_.Icra_takiptarihi) {
        // Only a valid date that differs from the stored one goes any further. It is stored,
        // passed to applyFilingDate with the file key, type and row version, then used to adjust
        // the currency before the claim frame is rebuilt.
        header_.Icra_takiptarihi = check.date;
        applyFilingDate(session_, header_.Icra_sira, header_.Icra_takiptip, check.date, header_.Satir_surum);
        const QString adjusted = currencyForDate(header_.Icra_parabirimi, check.date);
        if (adjusted != header_.Icra_parabirimi.trimmed())
            setCurrencyCode(adjusted);
        showClaimFrame();
    }
    checkingDate_ = false;
    return accepted;
}

void TFrameIcraKayit_::rememberOffice()
{
    // Values are trimmed, so blank fields are remembered as empty, and a later new file then
    // starts with no office.
    lastOfficeName = officeName_->text().trimmed();
    lastOfficeNumber = officeNumber_->text().trimmed();
}

void TFrameIcraKayit_::showClaimFrame()
{
    const QString type = header_.Icra_takiptip.trimmed().isEmpty() ? kUnsavedType : header_.Icra_takiptip.trimmed();
    const QString name = claimFrameName(type);
    // When the type has no frame name, the error is shown and the current frame stays in place.
    if (name.isEmpty()) {
        shell::messages().error(fileText::NoClaimFrame);
        return;
    }
    ClaimFrameContext context;
    context.session = &session_;
    context.icraSira = header_.Icra_sira;
    context.frameName = name;
    context.proceedingType = type;
    context.currency = header_.Icra_parabirimi.trimmed();
    context.filingDate = header_.Icra_takiptarihi;
    // The old frame is left before the new one is built, so anything pending in it is saved under
    // the old frame.
    if (frame_)
        leaveClaimFrameSlot(frame_);  // an item typed and not yet saved is saved now
    QWidget* frame = makeClaimFrame(context, this);
    if (frame_) {
        frameLayout_->removeWidget(frame_);
        // deleteLater defers the deletion, so the frame is not destroyed while one of its own
        // signals may still be running.
        frame_->deleteLater();
    }
    frame_ = frame;
    frameLayout_->addWidget(frame_);
    frame_->show();
}

void TFrameIcraKayit_::moveAfter(QWidget* field)
{
    QWidget* next = nullptr;
    // The chain skips the rate for lira files, and it goes to the closing date only when the state
    // is closed. Any other field, including the rate-less end of the chain, falls through to the
    // creditors.
    if (field == foyYil_) next = foyNo_;
    else if (field == foyNo_) next = officeName_;
    else if (field == officeName_) next = officeNumber_;
    else if (field == officeNumber_) next = folder_;
    else if (field == folder_) next = fileYear_;
    else if (field == fileYear_) next = fileNumber_;
    else if (field == fileNumber_) next = type_;
    else if (field == type_) next = filingDate_;
    else if (field == filingDate_) next = bk100_;
    else if (field == bk100_) next = currency_;
    else if (field == currency_) next = isLiraCurrency(header_.Icra_parabirimi) ? static_cast<QWidget*>(state_) : rate_;
    else if (field == rate_) next = state_;
    else if (field == state_ && header_.isClosed()) next = closingDate_;
    if (!next) {
        // After the header: the creditors.
        next = creditors_->parties().empty() ? static_cast<QWidget*>(creditors_->emptyCard()) : creditors_->list();
    }
    // Fields reached with Enter have their text selected, so typing replaces it.
    next->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(next))
        edit->selectAll();
}

bool TFrameIcraKayit_::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* field = qobject_cast<QWidget*>(watched);
    // Keys typed in the year spin box arrive from its inner line edit, so the sender is mapped
    // back to foyYil_ for the checks below.
    if (field == foyYil_->findChild<QLineEdit*>())
        field = foyYil_;
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // While a combo's popup is open, Enter is left to the combo to pick the item and is
            // not treated as a move.
            if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->view()->isVisible())
                return false;
            // A refused filing date, an unconfirmed closing date or a currency left without a
            // filing date consumes the Enter and keeps the focus in place.
            if (field == filingDate_ && !filingDateTyped(true))
                return true;
            if (field == closingDate_ && !closingDate_->confirm())
                return true;
            if (field == currency_ && !currencyLeft())
                return true;
            if (field == officeName_ || field == officeNumber_)
                rememberOffice();
            moveAfter(field);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && field == currency_ && isVisible()) {
        const auto* f = static_cast<QFocusEvent*>(event);
        if (f->reason() != Qt::PopupFocusReason && f->reason() != Qt::ActiveWindowFocusReason)
            QTimer::singleShot(0, this, [this] { currencyLeft(); });
    }
    return QWidget::eventFilter(watched, event);
}

// --- Tamam, Vazgeç ---------------------------------------------------------------------

bool TFrameIcraKayit_::tamam()
{
    // Without a loaded file key there is nothing to save.
    if (header_.Icra_sira <= 0)
        return false;
    // The claim frame is left first; if its pending item cannot be saved, the whole save stops.
    if (!leaveClaimFrameSlot(frame_))  // the item being typed could not be saved
        return false;
    // The refusal text is always computed, but it stops the save only while the rate box is shown.
    if (const QString refusal = calc::AmountRefusal(calc::ReadAmountEntry(rate_->text())); rateShown() && !refusal.isEmpty()) {
        shell::messages().warn(refusal);
        rate_->setFocus();
        return false;
    }
    // The date as it stands in the field; a refused one stops here.
    const DateCheck check = checkFilingDateText(filingDate_->text());
    if (!check.ok()) {
        shell::messages().warn(check.message);
        filingDate_->setFocus();
        return false;
    }
    // A field date that differs from header_ is applied through filingDateTyped. An emptied field
    // clears the stored date.
    if (check.date != header_.Icra_takiptarihi) {
        if (check.date.isValid())
            filingDateTyped(true);
        else
            header_.Icra_takiptarihi = QDate();
    }
    if (closingDateShown() && !closingDate_->confirm())
        return false;
    // The office is remembered before saving, so the next new file starts with it even if the save
    // is refused.
    rememberOffice();
    const shell::FileHeader h = header();
    const bool wasNew = isNew_;
    lastOutcome_ = saveFile(session_, h, wasNew, snapshot_, basisWindowExists_);
    switch (lastOutcome_) {
    case SaveOutcome::Saved: {
        isNew_ = false;
        vazgec_->setVisible(false);
        // The saved row is read back so that header_ holds what the database now has, its row
        // version included.
        const auto saved = shell::loadFileHeader(session_.db(), h.Icra_sira);
        if (saved)
            header_ = *saved;
        // The key comes from h, because header_ may not have been refreshed if the read-back found
        // no row.
        emit this->saved(h.Icra_sira, wasNew);
        return true;
    }
    case SaveOutcome::OpenOfficeAccount:
        showOfficeAccountWindow();
        break;
    case SaveOutcome::OpenRentWindow:
        emit basisWindowWanted(BasisRecord::Rent);
        break;
    case SaveOutcome::OpenJudgmentWindow:
        emit basisWindowWanted(BasisRecord::Judgment);
        break;
    case SaveOutcome::ReloadWanted:
        // The file is loaded again from the database, snapshot included, and tamam still returns
        // false.
        editFile(h.Icra_sira);
        break;
    case SaveOutcome::Refused:
    case SaveOutcome::Failed:
        break;
    }
    return false;
}

void TFrameIcraKayit_::showOfficeAccountWindow()
{
    // The window and its connection are created once and reused, so the saved handler is connected
    // only once.
    if (!officeAccounts_) {
        officeAccounts_ = new TFrmIbanIcra(session_, this);
        officeAccounts_->setWindowFlag(Qt::Window, true);
        // Once the account is in, the save that opened the window goes on.
        connect(officeAccounts_, &TFrmIbanIcra::saved, this, [this] {
            // Only a save that opened this window resumes. An account saved while no save is
            // waiting does nothing, and the flag is cleared so a second account save does not save
            // twice.
            if (!saveWaitsForAccount_)
                return;
            saveWaitsForAccount_ = false;
            // The zero timer runs tamam after the account window's own save handler has finished.
            QTimer::singleShot(0, this, [this] {
                if (header_.Icra_sira > 0)
                    tamam();
            });
        });
    }
    saveWaitsForAccount_ = true;
    officeAccounts_->showForOffice(officeName_->text().trimmed(),
                                   officeNumber_->text().trimmed().isEmpty() ? QVariant()
                                                                             : QVariant(officeNumber_->text().toInt()),
                                   fileText::OfficeAccountMissing);
    officeAccounts_->raise();
    officeAccounts_->activateWindow();
}

bool TFrameIcraKayit_::vazgec()
{
    // Vazgeç acts only while a new file is being entered, and only after the user confirms.
    if (!enteringNewFile())
        return false;
    if (!shell::messages().askDestructive(fileText::AskCancelNew))
        return false;
    const qint64 removed = header_.Icra_sira;
    // discardNewFile returns a key of another file, which is passed with the removed key to
    // cancelled for the caller to move to.
    const qint64 next = discardNewFile(session_, removed);
    header_ = {};
    isNew_ = false;
    vazgec_->setVisible(false);
    emit cancelled(removed, next);
    return true;
}

void TFrameIcraKayit_::discardOnClose()
{
    // Unlike vazgec, this discards without asking and emits nothing.
    if (!enteringNewFile())
        return;
    discardNewFile(session_, header_.Icra_sira);
    header_ = {};
    isNew_ = false;
}

// --- Creditors and debtors -----------------------------------------------------------

void TFrameIcraKayit_::reloadParties()
{
    try {
        creditors_->setParties(shell::fileCreditors(session_.db(), header_.Icra_sira));
        debtors_->setParties(shell::fileDebtors(session_.db(), header_.Icra_sira));
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
}

bool TFrameIcraKayit_::officeHasLawyers()
{
    // With no lawyers, the office window opens modally and false is returned even if lawyers were
    // entered there, so the caller stops and only the next attempt goes on.
    if (lawyerCount(session_.db()) > 0)
        return true;
    // Creditors act through the office's lawyers: they are entered first.
    shell::Tfrmburo office(session_.db(), this);
    office.exec();
    return false;
}

void TFrameIcraKayit_::addCreditor()
{
    if (header_.Icra_sira <= 0 || !officeHasLawyers()) {
        reloadParties();
        return;
    }
    // The selection is cleared first, so only a client set by the dialog counts as a new creditor.
    session_.SeciliMuvekkilSira = 0;
    TFrmMuvekkilDetay detail(session_, int(header_.Icra_sira), 0, this);
    detail.exec();
    if (session_.SeciliMuvekkilSira > 0) {
        try {
            attachCreditor(session_.db(), header_.Icra_sira, session_.SeciliMuvekkilSira);
        } catch (const db::DbError&) {
            // A link that cannot be written is left out silently.
        }
    }
    reloadParties();
    creditors_->selectKey(session_.SeciliMuvekkilSira);
}

void TFrameIcraKayit_::addCreditorFromList()
{
    if (header_.Icra_sira <= 0 || !officeHasLawyers()) {
        reloadParties();
        return;
    }
    session_.SeciliMuvekkilSira = 0;
    {
        // The block destroys the list dialog before any detail window that the attach step may
        // open.
        TFrmMuvekkilListe list(session_, int(header_.Icra_sira), true, this);
        list.exec();
    }
    const int chosen = session_.SeciliMuvekkilSira;
    if (chosen > 0) {
        try {
            // The callback opens the chosen client's detail window and reports whether that window
            // left the same client selected.
            files::addCreditorFromList(session_.db(), header_.Icra_sira, chosen, [this, chosen] {
                TFrmMuvekkilDetay detail(session_, int(header_.Icra_sira), chosen, this);
                detail.exec();
                return session_.SeciliMuvekkilSira == chosen;
            });
        } catch (const db::DbError& e) {
            shell::messages().error(e.text());
        }
    }
    reloadParties();
    creditors_->selectKey(chosen);
}

void TFrameIcraKayit_::removeCreditor(qint64 key, const QString& name)
{
    if (!shell::messages().askDestructive(askRemoveParty(name)))
        return;
    try {
        detachCreditor(session_.db(), header_.Icra_sira, key);
    } catch (const db::DbError&) {
        // Failures are ignored; the list shows what is left.
    }
    reloadParties();
}

void TFrameIcraKayit_::creditorTyped(const QString& name)
{
    if (header_.Icra_sira <= 0)
        return;
    try {
        // The typed name becomes a creditor, which is then selected and focused in the list.
        const qint64 key = addCreditorByName(session_.db(), header_.Icra_sira, name);
        reloadParties();
        creditors_->selectKey(key);
        creditors_->list()->setFocus();
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
}

void TFrameIcraKayit_::openCreditor(qint64 key)
{
    // A key of 0 or below comes from an empty card and is treated as a request to add a new
    // creditor.
    if (key <= 0) {
        addCreditor();
        return;
    }
    TFrmMuvekkilDetay detail(session_, int(header_.Icra_sira), int(key), this);
    detail.exec();
    reloadParties();
    creditors_->selectKey(key);
}

void TFrameIcraKayit_::addDebtor()
{
    // Unlike creditors, debtors need no office lawyers.
    if (header_.Icra_sira <= 0)
        return;
    // Cleared first, so only a debtor set by the dialog is attached.
    session_.SeciliBorcluSira = 0;
    TFrmBorcluDetay detail(session_, 0, this);
    detail.exec();
    if (session_.SeciliBorcluSira > 0) {
        try {
            attachDebtor(session_.db(), header_.Icra_sira, session_.SeciliBorcluSira);
        } catch (const db::DbError&) {
        }
    }
    reloadParties();
    debtors_->selectKey(session_.SeciliBorcluSira);
}

void TFrameIcraKayit_::addDebtorFromList()
{
    if (header_.Icra_sira <= 0)
        return;
    session_.SeciliBorcluSira = 0;
    {
        TFrmBorcluListe list(session_, true, this);
        list.exec();
    }
    const int chosen = session_.SeciliBorcluSira;
    if (chosen > 0) {
        try {
            // A debtor chosen from the list is attached directly, with no detail window, and a
            // failure is shown.
            attachDebtor(session_.db(), header_.Icra_sira, chosen);
        } catch (const db::DbError& e) {
            shell::messages().error(e.text());
        }
    }
    reloadParties();
    debtors_->selectKey(chosen);
}

void TFrameIcraKayit_::removeDebtor(qint64 key, const QString& name)
{
    if (!shell::messages().askDestructive(askRemoveParty(name)))
        return;
    try {
        // A failed detach is dropped silently, and the reload below shows what remains.
        detachDebtor(session_.db(), header_.Icra_sira, key);
    } catch (const db::DbError&) {
    }
    reloadParties();
}

void TFrameIcraKayit_::debtorTyped(const QString& name)
{
    if (header_.Icra_sira <= 0)
        return;
    try {
        // The typed name becomes a debtor, which is then selected and focused in the list.
        const qint64 key = addDebtorByName(session_.db(), header_.Icra_sira, name);
        reloadParties();
        debtors_->selectKey(key);
        debtors_->list()->setFocus();
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
}

void TFrameIcraKayit_::openDebtor(qint64 key)
{
    // A key of 0 or below comes from an empty card and starts adding a new debtor.
    if (key <= 0) {
        addDebtor();
        return;
    }
    TFrmBorcluDetay detail(session_, int(key), this);
    detail.exec();
    reloadParties();
    debtors_->selectKey(key);
}

}  // namespace icra::files::ui
