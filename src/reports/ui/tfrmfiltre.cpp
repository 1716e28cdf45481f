/*
 * Builds the criteria dialog from labelled rows and reads and writes its fields as a
 * FilterCriteria. Each field added through line() joins order_, and the event filter uses that
 * list to move focus on Enter, Down and Up, wrapping round at both ends. accept() checks the file
 * year and both dates before closing, and reject() goes through accept().
 */
#include "reports/ui/tfrmfiltre.h"

#include "shell/datelimits.h"
#include "shell/messages.h"
#include "shell/ui/datefield.h"
#include "shell/ui/typingaids.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace icra::reports::ui {

namespace {

// Takes digits only, up to the given count. The width allows two digits more than that, plus a
// margin: 4 digits with a 7-pixel '9' give 7 × 6 + 12 = 54 pixels.
QLineEdit* numberField(QWidget* parent, int digits)
{
    auto* e = new QLineEdit(parent);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digits)), e));
    e->setMaxLength(digits);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('9')) * (digits + 2) + 12);
    return e;
}

QLineEdit* upperField(QWidget* parent, int length)
{
    auto* e = new QLineEdit(parent);
    e->setMaxLength(length);
    shell::makeUpperCase(e);
    return e;
}

}  // namespace

TFrmfiltre::TFrmfiltre(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Rapor oluşturma kriterleri"));
    foyYil = numberField(this, 4);
    foyNoFrom = numberField(this, 4);
    foyNoTo = numberField(this, 4);
    mudurlukAdi = upperField(this, 20);
    mudurlukNo = numberField(this, 5);
    dosyaYil = numberField(this, 4);
    dosyaNoFrom = numberField(this, 5);
    dosyaNoTo = numberField(this, 5);
    takipFrom = new shell::DateField(this);
    takipTo = new shell::DateField(this);
    // Both dates are bounded by the shell's earliest and latest dates and start with no value.
    for (auto* d : {takipFrom, takipTo}) {
        d->setRange(shell::earliestDate(), shell::latestDate());
        d->clearValue();
    }
    klasor = upperField(this, 20);
    alacakli = upperField(this, 80);
    borclu = upperField(this, 80);
    il = upperField(this, 20);
    ilce = upperField(this, 20);
    paraBirimi = new QComboBox(this);
    // criteria() casts the item's position to a CurrencyFilter, so these items must stay in that
    // enum's order.
    paraBirimi->addItems({QStringLiteral("Hepsi"), QStringLiteral("Türk Lirası"), QStringLiteral("Dövizli")});
    durum = new QComboBox(this);
    // The same holds for StateFilter; the empty first item is index 0.
    durum->addItems({QString(), QStringLiteral("Derdest"), QStringLiteral("Arşiv"), QStringLiteral("Hepsi")});

    auto* grid = new QGridLayout;
    int row = 0;
    // Each call adds one grid row: the caption in column 0 and its fields side by side in column
    // 1. The fields are appended to order_ in the same order, which fixes the Enter and arrow
    // sequence.
    auto line = [&](const QString& caption, std::initializer_list<QWidget*> fields) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        auto* h = new QHBoxLayout;
        for (QWidget* f : fields) {
            h->addWidget(f);
            order_ << f;
        }
        h->addStretch();
        grid->addLayout(h, row, 1);
        ++row;
    };
    line(QStringLiteral("Föy Yıl"), {foyYil});
    line(QStringLiteral("Föy No Aralığı"), {foyNoFrom, foyNoTo});
    line(QStringLiteral("İcra Müdürlüğü Adı/No"), {mudurlukAdi, mudurlukNo});
    line(QStringLiteral("İcra Dosya Yıl"), {dosyaYil});
    line(QStringLiteral("İcra Dosya No Aralığı"), {dosyaNoFrom, dosyaNoTo});
    line(QStringLiteral("Takip Tarihi Aralığı"), {takipFrom, takipTo});
    line(QStringLiteral("Klasör"), {klasor});
    line(QStringLiteral("Alacaklı Adı"), {alacakli});
    line(QStringLiteral("Borçlu Adı"), {borclu});
    line(QStringLiteral("İl"), {il});
    line(QStringLiteral("Semt/İlçe"), {ilce});
    line(QStringLiteral("Para Birimi"), {paraBirimi});
    line(QStringLiteral("Durum"), {durum});
    for (QLineEdit* e : {mudurlukAdi, klasor, alacakli, borclu, il, ilce})
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 18);

    auto* clearButton = new QPushButton(QStringLiteral("Te&mizle"), this);
    auto* okButton = new QPushButton(QStringLiteral("&Tamam"), this);
    // Without auto-default neither button answers Enter. The event filter takes Enter on a field
    // and moves focus to the next field instead.
    clearButton->setAutoDefault(false);
    okButton->setAutoDefault(false);
    connect(clearButton, &QPushButton::clicked, this, &TFrmfiltre::clear);
    connect(okButton, &QPushButton::clicked, this, &TFrmfiltre::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(clearButton);
    buttons->addWidget(okButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Installed once order_ is complete, so every listed field sends its keys through
    // eventFilter().
    for (QWidget* w : order_)
        w->installEventFilter(this);
}

FilterCriteria TFrmfiltre::criteria() const
{
    FilterCriteria c;
    c.foyYil = foyYil->text();
    c.foyNoFrom = foyNoFrom->text();
    c.foyNoTo = foyNoTo->text();
    c.mudurlukAdi = mudurlukAdi->text();
    c.mudurlukNo = mudurlukNo->text();
    c.dosyaYil = dosyaYil->text();
    c.dosyaNoFrom = dosyaNoFrom->text();
    c.dosyaNoTo = dosyaNoTo->text();
    c.takipFrom = takipFrom->value();
    c.takipTo = takipTo->value();
    c.klasor = klasor->text();
    c.alacakli = alacakli->text();
    c.borclu = borclu->text();
    c.il = il->text();
    c.ilce = ilce->text();
    c.currency = static_cast<CurrencyFilter>(paraBirimi->currentIndex());
    c.state = static_cast<StateFilter>(durum->currentIndex());
    return c;
}

void TFrmfiltre::setCriteria(const FilterCriteria& c)
{
    foyYil->setText(c.foyYil);
    foyNoFrom->setText(c.foyNoFrom);
    foyNoTo->setText(c.foyNoTo);
    mudurlukAdi->setText(c.mudurlukAdi);
    mudurlukNo->setText(c.mudurlukNo);
    dosyaYil->setText(c.dosyaYil);
    dosyaNoFrom->setText(c.dosyaNoFrom);
    dosyaNoTo->setText(c.dosyaNoTo);
    takipFrom->setValue(c.takipFrom);
    takipTo->setValue(c.takipTo);
    klasor->setText(c.klasor);
    alacakli->setText(c.alacakli);
    borclu->setText(c.borclu);
    il->setText(c.il);
    ilce->setText(c.ilce);
    paraBirimi->setCurrentIndex(int(c.currency));
    durum->setCurrentIndex(int(c.state));
}

void TFrmfiltre::clear()
{
    // A default FilterCriteria empties the fields, and focus goes back to the first one, "Föy
    // Yıl".
    setCriteria(FilterCriteria());
    order_.first()->setFocus();
}

void TFrmfiltre::accept()
{
    // An empty year is not checked. Otherwise it must lie between shell::earliestYear() and
    // latestYear(); if it does not, the warning is shown, the year is selected for retyping and
    // the dialog stays open.
    const QString year = dosyaYil->text().trimmed();
    if (!year.isEmpty() && (year.toInt() < shell::earliestYear() || year.toInt() > shell::latestYear())) {
        shell::messages().warn(QStringLiteral("İcra dosya yılı %1 ile %2 arasında olmalıdır.")
                                   .arg(shell::earliestYear())
                                   .arg(shell::latestYear()));
        dosyaYil->setFocus();
        dosyaYil->selectAll();
        return;
    }
    // Next, each date field must confirm its value; the first one that fails stops the close.
    for (shell::DateField* d : {takipFrom, takipTo})
        if (!d->confirm())
            return;
    QDialog::accept();
}

void TFrmfiltre::reject()
{
    // Because closing goes through accept(), Esc and × also run the year and date checks and leave
    // the dialog open when they fail.
    accept();
}

bool TFrmfiltre::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    const qsizetype at = order_.indexOf(w);
    // Objects that are not in order_ get their keys unchanged.
    if (at < 0)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // A list open on a choice field keeps its own arrows.
    auto* combo = qobject_cast<QComboBox*>(w);
    // With a modifier held, the arrow goes to the combo box itself; a plain Up or Down moves focus
    // as on any other field.
    if (combo && (key == Qt::Key_Up || key == Qt::Key_Down) && static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
        return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
        // On a date field the value must confirm first; if it does not, the key is swallowed and
        // focus stays put.
        if (auto* date = qobject_cast<shell::DateField*>(w); date && !date->confirm())
            return true;
        // Wraps round: with 17 fields, moving forward from "Durum" (index 16) gives (16 + 1) % 17
        // = 0, "Föy Yıl".
        order_[(at + 1) % order_.size()]->setFocus();
        return true;
    }
    if (key == Qt::Key_Up) {
        // Adding the size before subtracting keeps the index non-negative: Up on index 0 gives (0
        // + 17 - 1) % 17 = 16.
        order_[(at + order_.size() - 1) % order_.size()]->setFocus();
        return true;
    }
    return false;
}

}  // namespace icra::reports::ui
