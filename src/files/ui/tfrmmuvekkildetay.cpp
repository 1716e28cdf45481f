/*
 * Edits one client record in a dialog. buildWindow creates the fields and binds each one to a
 * column of the muvekkil table through binder_. load reads the stored row, or a blank new one,
 * together with the lawyer choices. tamam checks, saves and closes. original_ holds the values as
 * last read or saved; tamam lays the typed values over it and passes both versions to saveClient.
 * Each lawyer tick change goes straight to lawyers_ with the database. A new client's key is put
 * in the session's SeciliMuvekkilSira, and cancelling sets it to 0.
 */
#include "files/ui/tfrmmuvekkildetay.h"

#include "files/checkdigits.h"
#include "files/provinces.h"
#include "files/clients.h"
#include "files/ui/entryaids.h"
#include "files/ui/fieldbinder.h"
#include "files/ui/placechooser.h"
#include "shell/messages.h"
#include "shell/rowconflictprompt.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>

namespace icra::files::ui {

namespace {

// Table name handed to FieldBinder; every column name bound in buildWindow belongs to it.
const QString kTable = QStringLiteral("muvekkil");

QLabel* label(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

// Accepts 0 up to count digits, so partial input is acceptable while typing and only an extra
// digit is refused. With count 11, "123" passes and a 12th digit is rejected. The exact length of
// the identity number is checked separately, in identityLengthOk.
void digitsOnly(QLineEdit* edit, int count)
{
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(count)), edit));
}

}  // namespace

// binder_ is created before buildWindow because buildWindow binds the fields to it, and load then
// relies on those bindings.
TFrmMuvekkilDetay::TFrmMuvekkilDetay(shell::Session& session, int fileKey, int clientKey, QWidget* parent)
    : QDialog(parent), session_(session), fileKey_(fileKey), key_(clientKey), binder_(new FieldBinder(kTable))
{
    setWindowTitle(QStringLiteral("Müvekkil Detay Bilgi"));
    buildWindow();
    load();
}

// binder_ is created without a parent, so the dialog deletes it here.
TFrmMuvekkilDetay::~TFrmMuvekkilDetay() { delete binder_; }

void TFrmMuvekkilDetay::buildWindow()
{
    // Top: name, identity and tax numbers, institution.
    name_ = new QLineEdit(this);
    identity_ = new QLineEdit(this);
    // 11 digits for the identity number, 10 for the tax number.
    digitsOnly(identity_, 11);
    taxNumber_ = new QLineEdit(this);
    digitsOnly(taxNumber_, 10);
    institution_ = new QCheckBox(QStringLiteral("Kurum"), this);
    wordStartCapitals(name_);
    // Ticking Kurum disables the identity field. load applies the same rule again after filling,
    // because loading may leave the tick unchanged and then emit no toggle.
    connect(institution_, &QCheckBox::toggled, this, [this](bool on) { identity_->setEnabled(!on); });

    auto* top = new QGridLayout;
    top->addWidget(label(QStringLiteral("ADI"), name_, this), 0, 0);
    top->addWidget(name_, 0, 1, 1, 5);
    top->addWidget(label(QStringLiteral("* TC Kimlik No:"), identity_, this), 1, 0);
    top->addWidget(identity_, 1, 1);
    top->addWidget(label(QStringLiteral("Vergi Kimlik No"), taxNumber_, this), 1, 2);
    top->addWidget(taxNumber_, 1, 3);
    top->addWidget(institution_, 1, 4);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 1);

    // Tab "Adres".
    tabs_ = new QTabWidget(this);
    auto* addressPage = new QWidget(tabs_);
    address_ = new QPlainTextEdit(addressPage);
    // Tab moves to the next field instead of typing a tab into the address, which keeps the Tab
    // order set below working.
    address_->setTabChangesFocus(true);
    // Height is fixed to four lines of the current font plus 12 pixels, so the box does not grow
    // with the tab.
    address_->setFixedHeight(address_->fontMetrics().lineSpacing() * 4 + 12);
    wordStartCapitals(address_);
    auto* work = new QLineEdit(addressPage);
    auto* home = new QLineEdit(addressPage);
    auto* mobile = new QLineEdit(addressPage);
    province_ = new QComboBox(addressPage);
    district_ = new QComboBox(addressPage);
    // PlaceChooser works on the province and district boxes together with the database. Both boxes
    // are still bound to their own columns below.
    places_ = new PlaceChooser(session_.db(), province_, district_, this);
    auto* iban = new QLineEdit(addressPage);
    upperCaseTyping(iban);
    auto* branch = new QLineEdit(addressPage);
    auto* ag = new QGridLayout(addressPage);
    ag->addWidget(label(QStringLiteral("ADRESİ"), address_, addressPage), 0, 0, Qt::AlignTop);
    ag->addWidget(address_, 0, 1, 1, 5);
    ag->addWidget(label(QStringLiteral("İŞ TEL"), work, addressPage), 1, 0);
    ag->addWidget(work, 1, 1);
    ag->addWidget(label(QStringLiteral("EV TEL"), home, addressPage), 1, 2);
    ag->addWidget(home, 1, 3);
    ag->addWidget(label(QStringLiteral("CEP TEL"), mobile, addressPage), 1, 4);
    ag->addWidget(mobile, 1, 5);
    ag->addWidget(label(QStringLiteral("* İL"), province_, addressPage), 2, 0);
    ag->addWidget(province_, 2, 1);
    ag->addWidget(label(QStringLiteral("* İLÇE"), district_, addressPage), 2, 2);
    ag->addWidget(district_, 2, 3);
    ag->addWidget(label(QStringLiteral("IBAN Hesap numarası"), iban, addressPage), 3, 0);
    ag->addWidget(iban, 3, 1, 1, 3);
    ag->addWidget(label(QStringLiteral("Banka şube adı"), branch, addressPage), 4, 0);
    ag->addWidget(branch, 4, 1, 1, 5);
    ag->setRowStretch(5, 1);
    // Columns 1, 3 and 5 hold the fields and share the spare width; columns 0, 2 and 4 hold the
    // captions.
    for (int c : {1, 3, 5}) {
        ag->setColumnStretch(c, 1);
        ag->setColumnMinimumWidth(c, 120);
    }
    tabs_->addTab(addressPage, QStringLiteral("Adres"));

    // Tab "Vekalet Bilgileri".
    auto* powerPage = new QWidget(tabs_);
    auto* powerNo = new QLineEdit(powerPage);
    auto* notary = new QLineEdit(powerPage);
    wordStartCapitals(notary);
    auto* journalNo = new QLineEdit(powerPage);
    auto* date = new QLineEdit(powerPage);
    date->setMaximumWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
    auto* receive = new QCheckBox(QStringLiteral("AHZU KABZ"), powerPage);
    auto* settle = new QCheckBox(QStringLiteral("SULH"), powerPage);
    auto* waive = new QCheckBox(QStringLiteral("FERAGAT"), powerPage);
    auto* release = new QCheckBox(QStringLiteral("İBRA"), powerPage);
    auto* pg = new QGridLayout(powerPage);
    pg->addWidget(label(QStringLiteral("VEKALET NO"), powerNo, powerPage), 0, 0);
    pg->addWidget(powerNo, 0, 1);
    pg->addWidget(label(QStringLiteral("NOTER ADI"), notary, powerPage), 1, 0);
    pg->addWidget(notary, 1, 1);
    pg->addWidget(label(QStringLiteral("YEVMİYE NO"), journalNo, powerPage), 2, 0);
    pg->addWidget(journalNo, 2, 1);
    pg->addWidget(label(QStringLiteral("TARİH"), date, powerPage), 3, 0);
    pg->addWidget(date, 3, 1);
    auto* ticks = new QHBoxLayout;
    for (QCheckBox* b : {receive, settle, waive, release})
        ticks->addWidget(b);
    ticks->addStretch();
    pg->addLayout(ticks, 4, 0, 1, 2);
    pg->setRowStretch(5, 1);
    pg->setColumnStretch(1, 1);
    tabs_->addTab(powerPage, QStringLiteral("Vekalet Bilgileri"));

    // The lawyers of the client in the current file.
    lawyerList_ = new QTableWidget(0, 2, this);
    lawyerList_->setHorizontalHeaderLabels({QString(), QStringLiteral("Vekili Avukat")});
    lawyerList_->verticalHeader()->hide();
    lawyerList_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lawyerList_->horizontalHeader()->setStretchLastSection(true);
    lawyerList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Names can't be edited. The ticks in column 0 still toggle, because load makes those items
    // user-checkable.
    lawyerList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lawyerList_->setMinimumWidth(220);
    lawyerList_->setMaximumWidth(300);
    // itemChanged also fires for the items load creates; lawyerTicked filters those out.
    connect(lawyerList_, &QTableWidget::itemChanged, this, &TFrmMuvekkilDetay::lawyerTicked);

    ok_ = new QPushButton(QStringLiteral("&Tamam"), this);
    cancel_ = new QPushButton(QStringLiteral("&İptal"), this);
    // Neither button becomes the default when it has the focus, so Enter in a field does not press
    // Tamam or İptal.
    for (QPushButton* b : {ok_, cancel_})
        b->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &TFrmMuvekkilDetay::tamam);
    connect(cancel_, &QPushButton::clicked, this, &TFrmMuvekkilDetay::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* middle = new QHBoxLayout;
    middle->addWidget(tabs_, 1);
    middle->addWidget(lawyerList_);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(middle, 1);
    main->addLayout(buttons);

    // These are columns of the muvekkil table. The date is bound with bindDate, so tamam can find
    // it through badDateField.
    binder_->bind(QStringLiteral("Muvekkil_adi"), name_);
    binder_->bind(QStringLiteral("Muvekkil_tckimlikno"), identity_);
    binder_->bind(QStringLiteral("Muvekkil_verginosu"), taxNumber_);
    binder_->bind(QStringLiteral("Muvekkil_kurum"), institution_);
    binder_->bind(QStringLiteral("Muvekkil_adresi"), address_);
    binder_->bind(QStringLiteral("Muvekkil_is"), work);
    binder_->bind(QStringLiteral("Muvekkil_ev"), home);
    binder_->bind(QStringLiteral("Muvekkil_cep"), mobile);
    binder_->bind(QStringLiteral("Muvekkil_il"), province_);
    binder_->bind(QStringLiteral("Muvekkil_ilce"), district_);
    binder_->bind(QStringLiteral("Muvekkil_IbanHesapNo"), iban);
    binder_->bind(QStringLiteral("Muvekkil_IbanSubeAdi"), branch);
    binder_->bind(QStringLiteral("Muvekkil_vekaletno"), powerNo);
    binder_->bind(QStringLiteral("Muvekkil_noteradi"), notary);
    binder_->bind(QStringLiteral("Muvekkil_yevmiyeno"), journalNo);
    binder_->bindDate(QStringLiteral("Muvekkil_tarih"), date);
    binder_->bind(QStringLiteral("Muvekkil_ahzu"), receive);
    binder_->bind(QStringLiteral("Muvekkil_sulh"), settle);
    binder_->bind(QStringLiteral("Muvekkil_feragat"), waive);
    binder_->bind(QStringLiteral("Muvekkil_ibra"), release);

    // The same list drives FieldNavigation and the Tab order; cancel_ is added last, after ok_.
    const QList<QWidget*> order{name_, identity_, taxNumber_, institution_, address_, work, home, mobile,
                                province_, district_, iban, branch, powerNo, notary, journalNo, date,
                                receive, settle, waive, release, ok_};
    navigation_ = new FieldNavigation(this, order);
    // Leaving the identity field runs identityLengthOk, which puts the focus back itself when it
    // refuses.
    navigation_->setLeaveCheck(identity_, [this] { return identityLengthOk(); });
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));
    setTabOrder(ok_, cancel_);
    resize(960, 440);
}

void TFrmMuvekkilDetay::load()
{
    auto& db = session_.db();
    // On a database error the message is shown and the window still fills from whatever original_
    // and lawyers_ hold at that point.
    try {
        // A positive key reads that client; 0 or less asks newClient for the blank starting
        // values.
        original_ = key_ > 0 ? loadClient(db, key_) : newClient(db);
        // Without a current file there is no file to link lawyers in.
        lawyers_.prepare(db, fileKey_, key_);
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    // The place chooser is told that a load is under way while the binder puts the stored province
    // and district into its boxes.
    places_->setLoading(true);
    binder_->load(original_);
    places_->setLoading(false);
    identity_->setEnabled(!institution_->isChecked());

    // setItem and setCheckState emit itemChanged. filling_ makes lawyerTicked ignore those
    // signals, so filling the list writes nothing back.
    filling_ = true;
    lawyerList_->setRowCount(int(lawyers_.lawyers().size()));
    for (int r = 0; r < int(lawyers_.lawyers().size()); ++r) {
        const LawyerTick& l = lawyers_.lawyers()[size_t(r)];
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tick->setCheckState(l.ticked ? Qt::Checked : Qt::Unchecked);
        lawyerList_->setItem(r, 0, tick);
        auto* name = new QTableWidgetItem(l.name);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        lawyerList_->setItem(r, 1, name);
    }
    filling_ = false;
    // With no file (fileKey_ 0) the list is shown disabled, with a tooltip saying the lawyers are
    // chosen for the file open in the main window.
    lawyerList_->setEnabled(fileKey_ > 0);
    if (fileKey_ <= 0)
        lawyerList_->setToolTip(QStringLiteral("Avukatlar, ana pencerede açık olan icra dosyası için seçilir."));
    tabs_->setCurrentIndex(0);
    name_->setFocus();
}

void TFrmMuvekkilDetay::lawyerTicked(QTableWidgetItem* item)
{
    // Only the tick column counts; name items never change after load.
    if (filling_ || item->column() != 0)
        return;
    try {
        // The row number is used as the index into lawyers_.lawyers(), which matches the fill
        // order in load.
        lawyers_.setTicked(session_.db(), item->row(), item->checkState() == Qt::Checked);
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
}

// Returns null when no widget is bound to the column.
QWidget* TFrmMuvekkilDetay::field(const QString& column) const { return binder_->widget(column); }

// Brings the tab holding w to the front before focusing it. A widget outside the tabs is focused
// as it is, and a null w does nothing.
void TFrmMuvekkilDetay::focusField(QWidget* w)
{
    if (!w)
        return;
    for (int t = 0; t < tabs_->count(); ++t) {
        if (tabs_->widget(t)->isAncestorOf(w))
            tabs_->setCurrentIndex(t);
    }
    w->setFocus();
}

bool TFrmMuvekkilDetay::identityLengthOk()
{
    const QString t = identity_->text().trimmed();
    // Empty text or exactly 11 characters pass. A 10-digit entry warns, returns the focus to the
    // field and returns false.
    if (t.isEmpty() || t.size() == 11)
        return true;
    shell::messages().warn(QStringLiteral("TC kimlik nosu 11 haneli olmalıdır!"));
    identity_->setFocus();
    return false;
}

bool TFrmMuvekkilDetay::tamam()
{
    // Dates are checked first. A date that doesn't parse stops everything else, and its field on
    // the Vekalet tab is brought up.
    if (QWidget* bad = binder_->badDateField()) {
        shell::messages().warn(QStringLiteral("Tarih bilgisini yanlış girdiniz!"));
        focusField(bad);
        return false;
    }
    // Typed values overwrite the same columns of original_. Columns no widget shows keep their
    // stored values, so saveClient receives a whole row.
    Fields edited = original_;
    const Fields typed = binder_->collect();
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        edited.insert(it.key(), it.value());

    // checkClient reports the column at fault in check.column, which is then used to focus its
    // field.
    const CheckResult check = checkClient(edited);
    if (!check.ok()) {
        shell::messages().warn(check.message);
        // The numbers of a person or an institution: the "Adres" tab is shown.
        if (check.column == QLatin1String("Muvekkil_tckimlikno") || check.column == QLatin1String("Muvekkil_verginosu"))
            tabs_->setCurrentIndex(0);
        focusField(binder_->widget(check.column));
        return false;
    }
    // Province and district are stored as the list spells them.
    try {
        // placesFromList may rewrite the two values in edited. It returns the column whose value
        // is not in the list, or an empty string when both are found.
        const QString unlisted = placesFromList(session_.db(), edited, QStringLiteral("Muvekkil_il"),
                                                QStringLiteral("Muvekkil_ilce"));
        if (!unlisted.isEmpty()) {
            shell::messages().warn(placeNotListed(edited.value(unlisted).toString()));
            tabs_->setCurrentIndex(0);
            focusField(binder_->widget(unlisted));
            return false;
        }
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return false;
    }
    // Each doubt is a yes/no question. The first "no" stops saving and focuses the IBAN field for
    // the IBAN question, or the identity field for any other question.
    for (const QString& question : clientDoubts(edited)) {
        if (!shell::messages().ask(question)) {
            focusField(binder_->widget(question == kIbanCheckQuestion ? QStringLiteral("Muvekkil_IbanHesapNo")
                                                                      : QStringLiteral("Muvekkil_tckimlikno")));
            return false;
        }
    }
    // A client of the current file without any lawyer: warn before anything is written.
    if (fileKey_ > 0) {
        // Asked only when a file is open. "No" keeps the window open; "yes" saves without lawyers.
        bool anyLawyer = false;
        for (const LawyerTick& l : lawyers_.lawyers())
            anyLawyer = anyLawyer || l.ticked;
        if (!anyLawyer && !shell::messages().ask(QStringLiteral("Müvekkile bağlı avukat bilgisi girilmedi ")))
            return false;
    }
    try {
        // Read before saveClient, because key_ takes the key that saveClient returns.
        const bool isNew = key_ <= 0;
        // original_ is passed next to edited as the version the edits started from; lawyers_ and
        // fileKey_ go along for the lawyer links.
        key_ = saveClient(session_.db(), key_, original_, edited, lawyers_, fileKey_);
        // After a save the saved values become the starting point, so a later save compares
        // against them.
        original_ = edited;
        if (isNew)
            session_.SeciliMuvekkilSira = key_;
    } catch (const db::RowChangedElsewhere& e) {
        // What the other workstation wrote, when the client is still there.
        QStringList changes;
        try {
            // The current row is read again and compared with original_. If that read fails, the
            // list of changes stays empty and the prompt is shown without it.
            changes = db::describeChanges(original_, loadClient(session_.db(), key_));
        } catch (const db::DbError&) {
        }
        // When reloading is chosen, load() replaces the typed values with the stored ones; either
        // way the window stays open.
        if (shell::offerReload(e, changes))
            load();
        return false;
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return false;
    }
    QDialog::accept();
    return true;
}

void TFrmMuvekkilDetay::reject()
{
    // 0 tells the caller that no client was added or chosen here.
    session_.SeciliMuvekkilSira = 0;
    QDialog::reject();
}

}  // namespace icra::files::ui
