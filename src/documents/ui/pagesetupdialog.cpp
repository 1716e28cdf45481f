/*
 * Edits a PageSetup. The constructor fills a paper list, orientation buttons and six centimetre
 * spin boxes from the given setup. result() copies base_ and overwrites it with the chosen values,
 * so PageSetup fields the dialog does not show keep their values. Sizes are held in twips and
 * shown in centimetres. Paper sizes are kept as a short and a long side and placed into width and
 * height by orientation.
 */
#include "documents/ui/pagesetupdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace icra::documents {

namespace {

struct Paper {
    const char* name;
    int width;   // twips, portrait
    int height;
};
// Each entry gives the short side, then the long side, in twips. For example, A4 is 11906 x 16838,
// which is 21 x 29.7 cm at 1440 / 2.54, about 566.9 twips per cm.
const Paper Papers[] = {{"A4 (21 x 29,7 cm)", 11906, 16838},
                        {"A5 (14,8 x 21 cm)", 8391, 11906},
                        {"A3 (29,7 x 42 cm)", 16838, 23811},
                        {"Letter (21,6 x 27,9 cm)", 12240, 15840},
                        {"Legal (21,6 x 35,6 cm)", 12240, 20160},
                        {"Zarf C5 (16,2 x 22,9 cm)", 9185, 12984},
                        {"Zarf DL (11 x 22 cm)", 6237, 12474}};

constexpr double TwipsPerCm = 1440.0 / 2.54;

QDoubleSpinBox* cmBox(int twips)
{
    auto* b = new QDoubleSpinBox;
    // The box accepts 0 to 20 cm. The exact twips and the first shown value are stored as
    // properties because two decimals cannot show every twip value.
    b->setRange(0, 20);
    b->setDecimals(2);
    b->setSingleStep(0.1);
    b->setSuffix(QStringLiteral(" cm"));
    b->setValue(twips / TwipsPerCm);
    b->setProperty("twips", twips);
    b->setProperty("shown", b->value());
    return b;
}

// A value left as shown keeps its exact twips (the box shows it rounded).
int twips(const QDoubleSpinBox* b)
{
    // For example, 1418 twips shows as 2.50 cm, and converting that back would give 1417. So the
    // stored twips are returned unless the user changed the box.
    if (b->value() == b->property("shown").toDouble())
        return b->property("twips").toInt();
    return qRound(b->value() * TwipsPerCm);
}

}  // namespace

PageSetupDialog::PageSetupDialog(const PageSetup& setup, QWidget* parent) : QDialog(parent), base_(setup)
{
    setWindowTitle(QStringLiteral("Sayfa Ayarları"));
    auto* layout = new QVBoxLayout(this);

    auto* paperBox = new QGroupBox(QStringLiteral("Kağıt"));
    auto* paperForm = new QFormLayout(paperBox);
    paper_ = new QComboBox;
    // Matching compares short and long sides, so a landscape page finds its portrait entry. The
    // tolerance of under 30 twips (about half a millimetre) also accepts sizes that are slightly
    // off.
    const int shortSide = qMin(setup.paperWidth, setup.paperHeight);
    const int longSide = qMax(setup.paperWidth, setup.paperHeight);
    int current = -1;
    for (int i = 0; i < int(std::size(Papers)); ++i) {
        paper_->addItem(QString::fromUtf8(Papers[i].name));
        if (qAbs(Papers[i].width - shortSide) < 30 && qAbs(Papers[i].height - longSide) < 30)
            current = i;
    }
    // A size matching no entry gets an extra last entry showing its centimetres, so accepting the
    // dialog unchanged keeps the document's own paper size.
    if (current < 0) {
        paper_->addItem(QStringLiteral("Belgenin kağıdı (%1 x %2 cm)")
                            .arg(QLocale().toString(shortSide / TwipsPerCm, 'f', 1), QLocale().toString(longSide / TwipsPerCm, 'f', 1)));
        current = paper_->count() - 1;
    }
    paper_->setCurrentIndex(current);
    paperForm->addRow(QStringLiteral("Boyut:"), paper_);
    auto* orientation = new QHBoxLayout;
    portrait_ = new QRadioButton(QStringLiteral("Dikey"));
    landscape_ = new QRadioButton(QStringLiteral("Yatay"));
    (setup.landscape ? landscape_ : portrait_)->setChecked(true);
    orientation->addWidget(portrait_);
    orientation->addWidget(landscape_);
    orientation->addStretch();
    paperForm->addRow(QStringLiteral("Yön:"), orientation);
    layout->addWidget(paperBox);

    auto* marginBox = new QGroupBox(QStringLiteral("Kenar boşlukları"));
    auto* marginForm = new QFormLayout(marginBox);
    left_ = cmBox(setup.marginLeft);
    right_ = cmBox(setup.marginRight);
    top_ = cmBox(setup.marginTop);
    bottom_ = cmBox(setup.marginBottom);
    header_ = cmBox(setup.header);
    footer_ = cmBox(setup.footer);
    marginForm->addRow(QStringLiteral("Sol:"), left_);
    marginForm->addRow(QStringLiteral("Sağ:"), right_);
    marginForm->addRow(QStringLiteral("Üst:"), top_);
    marginForm->addRow(QStringLiteral("Alt:"), bottom_);
    marginForm->addRow(QStringLiteral("Üst bilgi:"), header_);
    marginForm->addRow(QStringLiteral("Alt bilgi:"), footer_);
    layout->addWidget(marginBox);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

PageSetup PageSetupDialog::result() const
{
    PageSetup p = base_;
    const int i = paper_->currentIndex();
    int shortSide = qMin(base_.paperWidth, base_.paperHeight);
    int longSide = qMax(base_.paperWidth, base_.paperHeight);
    // The extra entry's index lies past the table, so it keeps base_'s sides.
    if (i >= 0 && i < int(std::size(Papers))) {
        shortSide = Papers[i].width;
        longSide = Papers[i].height;
    }
    p.landscape = landscape_->isChecked();
    // Landscape puts the long side in the width; for example, A4 becomes 16838 x 11906.
    p.paperWidth = p.landscape ? longSide : shortSide;
    p.paperHeight = p.landscape ? shortSide : longSide;
    p.marginLeft = twips(left_);
    p.marginRight = twips(right_);
    p.marginTop = twips(top_);
    p.marginBottom = twips(bottom_);
    p.header = twips(header_);
    p.footer = twips(footer_);
    return p;
}

}  // namespace icra::documents
