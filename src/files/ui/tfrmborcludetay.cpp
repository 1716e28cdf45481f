/*
 * Edits one debtor record in a dialog. The debtor row and its second-address, land registry and
 * vehicle rows are each filled by a FieldBinder over the widgets of six tab pages plus the name
 * and identity fields above them. The constructor builds and binds the widgets before load() fills
 * them, because load() and field() find widgets through those bindings. tamam() gathers the typed
 * values over the loaded record, checks them, matches places against the province list, asks the
 * doubt questions and then saves. On a conflicting save it offers to reload and keeps the dialog
 * open.
 */
#include "files/ui/tfrmborcludetay.h"

#include "files/checkdigits.h"
#include "files/debtors.h"
#include "files/provinces.h"
#include "files/ui/entryaids.h"
#include "files/ui/fieldbinder.h"
#include "files/ui/placechooser.h"
#include "files/ui/placecompletion.h"
#include "shell/messages.h"
#include "shell/rowconflictprompt.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

namespace icra::files::ui {

namespace {

// Shown, and the field refocused, when a non-empty identity number is not the required 11 digits.
const QString kIdentityLength = QStringLiteral("TC kimlik no 11 haneli olmalıdır.");
const QString kLawyerTaxLength = QStringLiteral("Vergi numarası 10 haneli olmalıdır.");

// A tab page laid out as caption and field pairs on a grid.
class Page {
public:
    // The page widget goes to the tab widget through addTab, so it outlives this Page, which is
    // only a layout helper used on the stack during buildWindow.
    explicit Page(QTabWidget* tabs, const QString& title) : page_(new QWidget(tabs)), grid_(new QGridLayout(page_))
    {
        tabs->addTab(page_, title);
    }
    QWidget* widget() const { return page_; }
    // Each grid column slot takes two grid columns, caption then field. With col 1 and span 1 the
    // caption goes to column 2 and the field to column 3. With span 3 at col 0 the field covers
    // columns 1 to 5, i.e. span*2-1 columns, running over the following caption columns.
    template <class W>
    W* add(const QString& caption, W* w, int row, int col = 0, int span = 1)
    {
        auto* l = new QLabel(caption, page_);
        l->setBuddy(w);
        // Multi-line text boxes get a top-aligned caption so it sits by their first line rather
        // than their middle.
        grid_->addWidget(l, row, col * 2, qobject_cast<QPlainTextEdit*>(w) ? Qt::AlignTop : Qt::Alignment());
        grid_->addWidget(w, row, col * 2 + 1, 1, span * 2 - 1);
        // Only field columns stretch, so captions keep their natural width.
        grid_->setColumnStretch(col * 2 + 1, 1);
        // Tracks the lowest row used, so finish() can put the stretch row below it.
        lastRow_ = qMax(lastRow_, row);
        return w;
    }
    QLineEdit* line(const QString& caption, int row, int col = 0, int span = 1)
    {
        return add(caption, new QLineEdit(page_), row, col, span);
    }
    QComboBox* combo(const QString& caption, int row, int col = 0)
    {
        return add(caption, new QComboBox(page_), row, col);
    }
    QPlainTextEdit* text(const QString& caption, int row, int span)
    {
        auto* e = new QPlainTextEdit(page_);
        e->setTabChangesFocus(true);
        // Fixed height of four text lines plus 12 pixels of margin.
        e->setFixedHeight(e->fontMetrics().lineSpacing() * 4 + 12);
        wordStartCapitals(e);
        return add(caption, e, row, 0, span);
    }
    // Adding an empty stretching row under the last field keeps the fields packed at the top of
    // the page.
    void finish() { grid_->setRowStretch(lastRow_ + 1, 1); }
    QGridLayout* grid() const { return grid_; }

private:
    QWidget* page_;
    QGridLayout* grid_;
    int lastRow_ = 0;
};

void digitsOnly(QLineEdit* edit, int count)
{
    // Accepts from zero to `count` digits and nothing else: for 11, the pattern is \d{0,11}. The
    // exact length is checked separately when the field is left. The validator is parented to the
    // edit, so it goes with it.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(count)), edit));
}

}  // namespace

// Each binder is named after the table whose columns it binds: the debtor, its second address, its
// land registry and its vehicle rows.
TFrmBorcluDetay::TFrmBorcluDetay(shell::Session& session, int debtorKey, QWidget* parent)
    : QDialog(parent),
      session_(session),
      key_(debtorKey),
      debtor_(new FieldBinder(QStringLiteral("borclu"))),
      address_(new FieldBinder(QStringLiteral("borcluadres"))),
      land_(new FieldBinder(QStringLiteral("borclutapu"))),
      vehicle_(new FieldBinder(QStringLiteral("borcluarac")))
{
    setWindowTitle(QStringLiteral("Borçlu Detay Bilgileri"));
    buildWindow();
    // load() must follow buildWindow(), since it fills the widgets through the bindings made
    // there.
    load();
}

// The binders are created without a parent, so the dialog deletes them itself.
TFrmBorcluDetay::~TFrmBorcluDetay()
{
    delete debtor_;
    delete address_;
    delete land_;
    delete vehicle_;
}

void TFrmBorcluDetay::buildWindow()
{
    auto& db = session_.db();
    auto* name = new QLineEdit(this);
    wordStartCapitals(name);
    identity_ = new QLineEdit(this);
    digitsOnly(identity_, 11);
    institution_ = new QCheckBox(QStringLiteral("Kurum"), this);
    // An institution has no identity number, so the field is disabled while "Kurum" is checked.
    connect(institution_, &QCheckBox::toggled, this, [this](bool on) { identity_->setEnabled(!on); });
    auto* top = new QGridLayout;
    auto* nameLabel = new QLabel(QStringLiteral("ADI"), this);
    nameLabel->setBuddy(name);
    auto* idLabel = new QLabel(QStringLiteral("  TC Kimlik No:"), this);
    idLabel->setBuddy(identity_);
    top->addWidget(nameLabel, 0, 0);
    top->addWidget(name, 0, 1, 1, 3);
    top->addWidget(idLabel, 1, 0);
    top->addWidget(identity_, 1, 1);
    top->addWidget(institution_, 1, 2);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 2);

    tabs_ = new QTabWidget(this);

    Page a1(tabs_, QStringLiteral("Adres1"));
    auto* addr1 = a1.text(QStringLiteral("ADRESİ"), 0, 3);
    auto* prov1 = a1.combo(QStringLiteral("* İL"), 1, 0);
    auto* dist1 = a1.combo(QStringLiteral("* İLÇE"), 1, 1);
    auto* work = a1.line(QStringLiteral("İŞ TEL"), 2, 0);
    auto* home = a1.line(QStringLiteral("EV TEL"), 2, 1);
    auto* mobile = a1.line(QStringLiteral("CEP TEL"), 2, 2);
    a1.finish();
    // The first address uses list-driven province and district combos, while the second address
    // uses free line edits with completion.
    places_ = new PlaceChooser(db, prov1, dist1, this);

    Page a2(tabs_, QStringLiteral("Adres2"));
    auto* addr2 = a2.text(QStringLiteral("ADRESİ"), 0, 2);
    auto* prov2 = a2.line(QStringLiteral("İL"), 1, 0);
    auto* dist2 = a2.line(QStringLiteral("SEMT/İLÇE"), 1, 1);
    a2.finish();
    completion_ = new PlaceCompletion(db, prov2, dist2, this);

    Page lw(tabs_, QStringLiteral("Vekil"));
    auto* lawyerName = lw.line(QStringLiteral("VEKİL ADI"), 0, 0, 2);
    wordStartCapitals(lawyerName);
    auto* lawyerAddress = lw.line(QStringLiteral("VEKİL ADRESİ"), 1, 0, 2);
    wordStartCapitals(lawyerAddress);
    auto* lawyerTel = lw.line(QStringLiteral("VEKİL TEL"), 2, 0);
    auto* lawyerProv = lw.combo(QStringLiteral("* İL"), 3, 0);
    auto* lawyerDist = lw.combo(QStringLiteral("* İLÇE"), 3, 1);
    auto* lawyerTax = lw.line(QStringLiteral("VERGİ NO"), 4, 0);
    digitsOnly(lawyerTax, 10);
    auto* lawyerInstitution = new QCheckBox(QStringLiteral("Kurum Avukatı"), lw.widget());
    lw.grid()->addWidget(lawyerInstitution, 4, 3);
    lw.finish();
    lawyerPlaces_ = new PlaceChooser(db, lawyerProv, lawyerDist, this);

    Page reg(tabs_, QStringLiteral("Nufus"));
    auto* serial = reg.line(QStringLiteral("CÜZDAN S. NO"), 0, 0);
    auto* father = reg.line(QStringLiteral("BABA ADI"), 1, 0);
    auto* mother = reg.line(QStringLiteral("ANA ADI"), 1, 1);
    auto* birthPlace = reg.line(QStringLiteral("DOĞUM YERİ"), 2, 0);
    auto* birthDate = reg.line(QStringLiteral("DOĞUM TARİHİ"), 2, 1);
    auto* regProv = reg.line(QStringLiteral("İL"), 3, 0);
    auto* regDist = reg.line(QStringLiteral("İLÇE"), 3, 1);
    auto* quarter = reg.line(QStringLiteral("MAHALLE"), 4, 0);
    auto* volume = reg.line(QStringLiteral("CİLT NO"), 5, 0);
    auto* family = reg.line(QStringLiteral("AİLE SIRA NO"), 5, 1);
    auto* person = reg.line(QStringLiteral("SIRA NO"), 6, 0);
    reg.finish();
    for (QLineEdit* e : {father, mother, birthPlace})
        wordStartCapitals(e);
    for (QLineEdit* e : {regProv, regDist, quarter})
        upperCaseTyping(e);

    Page deed(tabs_, QStringLiteral("Tapu"));
    auto* block = deed.line(QStringLiteral("ADA"), 0, 0);
    auto* sheet = deed.line(QStringLiteral("PAFTA"), 0, 1);
    auto* parcel = deed.line(QStringLiteral("PARSEL"), 1, 0);
    auto* place = deed.line(QStringLiteral("YER"), 1, 1);
    auto* unit = deed.line(QStringLiteral("BAĞIMSIZ B."), 2, 0);
    deed.finish();

    Page car(tabs_, QStringLiteral("Araç"));
    auto* plate = car.line(QStringLiteral("PLAKA NO"), 0, 0);
    upperCaseTyping(plate);
    auto* model = car.line(QStringLiteral("MARKA/MODEL"), 1, 0);
    auto* chassis = car.line(QStringLiteral("ŞASİ"), 2, 0);
    upperCaseTyping(chassis);
    car.finish();

    Page tax(tabs_, QStringLiteral("Vergi dairesi "));
    auto* taxOffice = tax.line(QStringLiteral("Vergi dairesi"), 0, 0);
    wordStartCapitals(taxOffice);
    auto* taxNumber = tax.line(QStringLiteral("Vergi No"), 1, 0);
    tax.finish();

    ok_ = new QPushButton(QStringLiteral("&Tamam"), this);
    cancel_ = new QPushButton(QStringLiteral("&İptal"), this);
    // With auto-default off, a focused button does not become the dialog's default button, so
    // Enter in a field is left to the field navigation.
    for (QPushButton* b : {ok_, cancel_})
        b->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &TFrmBorcluDetay::tamam);
    connect(cancel_, &QPushButton::clicked, this, &TFrmBorcluDetay::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(tabs_, 1);
    main->addLayout(buttons);

    debtor_->bind(QStringLiteral("Borclu_adi"), name);
    debtor_->bind(QStringLiteral("Borclu_tckimlikno"), identity_);
    debtor_->bind(QStringLiteral("Borclu_kurum"), institution_);
    debtor_->bind(QStringLiteral("Borclu_adres"), addr1);
    debtor_->bind(QStringLiteral("Borclu_il"), prov1);
    debtor_->bind(QStringLiteral("Borclu_ilce"), dist1);
    debtor_->bind(QStringLiteral("Borclu_istel"), work);
    debtor_->bind(QStringLiteral("Borclu_evtel"), home);
    debtor_->bind(QStringLiteral("Borclu_ceptel"), mobile);
    debtor_->bind(QStringLiteral("Borclu_vekiliadi"), lawyerName);
    debtor_->bind(QStringLiteral("Borclu_vekiliadres"), lawyerAddress);
    debtor_->bind(QStringLiteral("Borclu_vekilitel"), lawyerTel);
    debtor_->bind(QStringLiteral("Borclu_vekilil"), lawyerProv);
    debtor_->bind(QStringLiteral("Borclu_vekililce"), lawyerDist);
    debtor_->bind(QStringLiteral("Borclu_vekilvergino"), lawyerTax);
    debtor_->bind(QStringLiteral("Borclu_vekilkurumavukati"), lawyerInstitution);
    debtor_->bind(QStringLiteral("Borclu_serino"), serial);
    debtor_->bind(QStringLiteral("Borclu_babaadi"), father);
    debtor_->bind(QStringLiteral("Borclu_anaadi"), mother);
    debtor_->bind(QStringLiteral("Borclu_dogumyeri"), birthPlace);
    debtor_->bind(QStringLiteral("Borclu_dogumtarihi"), birthDate);
    debtor_->bind(QStringLiteral("Borclu_nufusil"), regProv);
    debtor_->bind(QStringLiteral("Borclu_nufusilce"), regDist);
    debtor_->bind(QStringLiteral("Borclu_nufusmahalle"), quarter);
    debtor_->bind(QStringLiteral("Borclu_ciltno"), volume);
    debtor_->bind(QStringLiteral("Borclu_ailesirano"), family);
    debtor_->bind(QStringLiteral("Borclu_sirano"), person);
    debtor_->bind(QStringLiteral("Borclu_vergidairesi"), taxOffice);
    debtor_->bind(QStringLiteral("Borclu_verginosu"), taxNumber);
    address_->bind(QStringLiteral("Borcluadres_adres"), addr2);
    address_->bind(QStringLiteral("Borcluadres_il"), prov2);
    address_->bind(QStringLiteral("Borcluadres_ilce"), dist2);
    land_->bind(QStringLiteral("Borclutapu_tapuada"), block);
    land_->bind(QStringLiteral("Borclutapu_tapupafta"), sheet);
    land_->bind(QStringLiteral("Borclutapu_tapuparsel"), parcel);
    land_->bind(QStringLiteral("Borclutapu_tapuyer"), place);
    land_->bind(QStringLiteral("Borclutapu_tapubolum"), unit);
    vehicle_->bind(QStringLiteral("Borcluarac_plaka"), plate);
    vehicle_->bind(QStringLiteral("Borcluarac_markamodel"), model);
    vehicle_->bind(QStringLiteral("Borcluarac_sasi"), chassis);

    // One list gives both the Enter order of the field navigation and the Tab order. It runs
    // across all tab pages and ends at "Tamam"; "İptal" is reached only by Tab.
    const QList<QWidget*> order{name,       identity_,  institution_, addr1,      prov1,        dist1,
                                work,       home,       mobile,       addr2,      prov2,        dist2,
                                lawyerName, lawyerAddress, lawyerTel, lawyerProv, lawyerDist,   lawyerTax,
                                lawyerInstitution, serial, father,   mother,     birthPlace,   birthDate,
                                regProv,    regDist,    quarter,      volume,     family,       person,
                                block,      sheet,      parcel,       place,      unit,         plate,
                                model,      chassis,    taxOffice,    taxNumber,  ok_};
    navigation_ = new FieldNavigation(this, order);
    // A leave check that fails keeps the focus in the field. Both checks accept an empty field.
    navigation_->setLeaveCheck(identity_, [this] { return lengthOk(identity_, 11, kIdentityLength); });
    navigation_->setLeaveCheck(lawyerTax, [this, lawyerTax] { return lengthOk(lawyerTax, 10, kLawyerTaxLength); });
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));
    // The Tab chain from "Tamam" on to "İptal" is added outside the list, so Enter navigation
    // never lands on "İptal".
    setTabOrder(ok_, cancel_);
    resize(760, 400);
}

void TFrmBorcluDetay::load()
{
    try {
        // If loading fails the message is shown and the fields are still filled from whatever
        // original_ already held: an empty record on the first load, or the last loaded one on a
        // reload.
        original_ = loadDebtor(session_.db(), key_);
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    // The place choosers are in loading mode only while the debtor binder fills its fields, since
    // both the address and the lawyer province and district pairs belong to the debtor row.
    places_->setLoading(true);
    lawyerPlaces_->setLoading(true);
    debtor_->load(original_.debtor);
    places_->setLoading(false);
    lawyerPlaces_->setLoading(false);
    address_->load(original_.address);
    land_->load(original_.landRegistry);
    vehicle_->load(original_.vehicle);
    completion_->rememberProvince();
    // Set explicitly because the toggled signal fires only when the checkbox state changes; a
    // loaded value equal to the current one would otherwise leave the enabled state stale.
    identity_->setEnabled(!institution_->isChecked());
    tabs_->setCurrentIndex(0);
    debtor_->widget(QStringLiteral("Borclu_adi"))->setFocus();
}

QWidget* TFrmBorcluDetay::field(const QString& column) const
{
    // Returns the first binder's widget for the column, searching debtor, address, land and
    // vehicle in that order; null when no binder has it.
    for (const FieldBinder* b : {debtor_, address_, land_, vehicle_}) {
        if (QWidget* w = b->widget(column))
            return w;
    }
    return nullptr;
}

void TFrmBorcluDetay::focusField(QWidget* w)
{
    if (!w)
        return;
    // Switches to the tab page holding the widget, so it can take the focus. Fields above the tabs
    // (name, identity, "Kurum") leave the current page as it is.
    for (int t = 0; t < tabs_->count(); ++t) {
        if (tabs_->widget(t)->isAncestorOf(w))
            tabs_->setCurrentIndex(t);
    }
    w->setFocus();
}

bool TFrmBorcluDetay::lengthOk(QLineEdit* edit, int digits, const QString& message)
{
    const QString t = edit->text().trimmed();
    // Empty is accepted; any other text must pass hasDigits for the given count.
    if (t.isEmpty() || hasDigits(t, digits))
        return true;
    shell::messages().warn(message);
    edit->setFocus();
    return false;
}

Debtor TFrmBorcluDetay::collect() const
{
    // Starting from the loaded record keeps the values of columns that no widget binds. The typed
    // values then replace the bound columns key by key.
    Debtor d = original_;
    const auto merge = [](Fields& into, const Fields& typed) {
        for (auto it = typed.cbegin(); it != typed.cend(); ++it)
            into.insert(it.key(), it.value());
    };
    merge(d.debtor, debtor_->collect());
    merge(d.address, address_->collect());
    merge(d.landRegistry, land_->collect());
    merge(d.vehicle, vehicle_->collect());
    return d;
}

bool TFrmBorcluDetay::tamam()
{
    Debtor edited = collect();
    const CheckResult check = checkDebtor(edited.debtor);
    if (!check.ok()) {
        shell::messages().warn(check.message);
        focusField(field(check.column));
        return false;
    }
    // Provinces and districts are stored as the list spells them.
    try {
        // The pairs are checked in a fixed order (first address, second address, lawyer place),
        // and the first pair that returns a column stops the checks. The returned column both
        // names the field to focus and picks the typed value for the warning.
        QString unlisted = placesFromList(session_.db(), edited.debtor, QStringLiteral("Borclu_il"),
                                          QStringLiteral("Borclu_ilce"));
        QString typed = edited.debtor.value(unlisted).toString();
        if (unlisted.isEmpty()) {
            unlisted = placesFromList(session_.db(), edited.address, QStringLiteral("Borcluadres_il"),
                                      QStringLiteral("Borcluadres_ilce"));
            typed = edited.address.value(unlisted).toString();
        }
        if (unlisted.isEmpty()) {
            unlisted = placesFromList(session_.db(), edited.debtor, QStringLiteral("Borclu_vekilil"),
                                      QStringLiteral("Borclu_vekililce"));
            typed = edited.debtor.value(unlisted).toString();
        }
        if (!unlisted.isEmpty()) {
            shell::messages().warn(placeNotListed(typed));
            focusField(field(unlisted));
            return false;
        }
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return false;
    }
    // Each doubt must be confirmed; the first "no" stops the save and puts the focus on the
    // identity number.
    for (const QString& question : debtorDoubts(edited.debtor)) {
        if (!shell::messages().ask(question)) {
            focusField(identity_);
            return false;
        }
    }
    try {
        // A key of zero or less means the debtor has not been stored yet; saveDebtor returns the
        // key it was stored under.
        const bool isNew = key_ <= 0;
        key_ = saveDebtor(session_.db(), key_, original_, edited);
        // The saved values become the new base, both for the next comparison against the database
        // and for collect().
        original_ = edited;
        if (isNew)
            session_.SeciliBorcluSira = key_;
    } catch (const db::RowChangedElsewhere& e) {
        // What the other workstation wrote, when the debtor is still there.
        QStringList changes;
        try {
            // Because saveDebtor threw before its result was assigned, key_ still holds the key it
            // had before the attempt. If the reload fails, for example when the row is gone, the
            // change list stays empty.
            const Debtor now = loadDebtor(session_.db(), key_);
            changes = db::describeChanges(original_.debtor, now.debtor) + db::describeChanges(original_.address, now.address)
                      + db::describeChanges(original_.landRegistry, now.landRegistry)
                      + db::describeChanges(original_.vehicle, now.vehicle);
        } catch (const db::DbError&) {
        }
        // When the reload is chosen the fields are refilled from the database. Either way the
        // dialog stays open and tamam() reports no save.
        if (shell::offerReload(e, changes))
            load();
        return false;
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return false;
    }
    // The dialog closes as accepted only after a successful save.
    accept();
    return true;
}

}  // namespace icra::files::ui
