/*
 * Implements the petition editor and its variable list. The constructor adds new, open, save, undo
 * and redo to the page bar, bullet and numbering toggles to the editing bar, and the variable
 * combo and paragraph and page buttons to the button row. path_ and the document's modified flag
 * are the shared state: loaded() sets both after every new, open or save, save() uses path_ to
 * skip the dialog, and askToSave() reads the flag before new, open and close. Paragraph lengths
 * are edited in centimetres but stored in points.
 */
#include "documents/ui/tfrmdilekcehazirlay.h"

#include "documents/documentoutput.h"
#include "documents/pagesetup.h"
#include "documents/templatemerge.h"
#include "shell/messages.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

namespace icra::documents {

// Built once on the first call. Each entry's third value picks its icon in variableIcon, and
// insertChosenVariable indexes this vector with the combo's current row, since the combo is filled
// from it in the same order.
const std::vector<PetitionVariable>& PetitionVariables()
{
    static const std::vector<PetitionVariable> list = {
        {QStringLiteral("ALACAKLI ADI"), QStringLiteral("ALACAKLI_AD"), 0},
        {QStringLiteral("ALACAKLI VEKİLİ ADI"), QStringLiteral("ALACAKLI_VEKIL_AD"), 0},
        {QStringLiteral("ALACAKLI VEKİLİ ADI ve ADRESİ"), QStringLiteral("ALACAKLI_VEKIL_AD_ADRES"), 0},
        {QStringLiteral("BORÇLU ADI"), QStringLiteral("BORCLU_AD"), 1},
        {QStringLiteral("BORCLU ADI ve ADRESİ"), QStringLiteral("BORCLU_AD_ADRES"), 1},
        {QStringLiteral("BORÇLU VEKİLİ ADI ve ADRESİ"), QStringLiteral("BORCLU_VEKIL_AD_ADRES"), 1},
        {QStringLiteral("İCRA DAİRESİ"), QStringLiteral("ICRA_DAIRESI"), 3},
        {QStringLiteral("İCRA DOSYA NO"), QStringLiteral("ICRA_DOSYANO"), 3},
        {QStringLiteral("TARİH"), QStringLiteral("TARIH"), 2},
        {QStringLiteral("İCRADAİRESİ İBAN BİLGİLERİ"), QStringLiteral("ibanicradaire"), 3},
        {QStringLiteral("TAKİP TOPLAMI"), QStringLiteral("TAKIP_TOPLAM"), 2},
        {QStringLiteral("İcra dairesi iban banka ismi"), QStringLiteral("PAR_BankaAdi"), 3},
        {QStringLiteral("İcra dairesi iban no"), QStringLiteral("PAR_IbanNo"), 3},
        {QStringLiteral("ICRAMUDURLUGUADI"), QStringLiteral("ICRAMUDURLUGUADI"), 3},
        {QStringLiteral("ICRAMUDURLUGUNO"), QStringLiteral("ICRAMUDURLUGUNO"), 3},
        {QStringLiteral("Hemen öderse başlığı"), QStringLiteral("PAR_HesapOzetiBaslik"), 1},
        {QStringLiteral("Hemen öderse"), QStringLiteral("PAR_HesapOzeti"), 1},
    };
    return list;
}

namespace {

// The window's image list: creditor, debtor, figure or date, office.
QIcon variableIcon(const QWidget* w, int number)
{
    // Numbers outside 0..3 fall back to the first icon, so an out-of-range icon value never reads
    // past this array.
    static const QStyle::StandardPixmap icons[] = {QStyle::SP_DirHomeIcon, QStyle::SP_FileDialogContentsView,
                                                   QStyle::SP_FileDialogDetailedView, QStyle::SP_ComputerIcon};
    return w->style()->standardIcon(icons[number >= 0 && number < 4 ? number : 0]);
}

// Lengths in the paragraph dialog are centimetres; QTextBlockFormat keeps points.
constexpr double kPointsPerCm = 72.0 / 2.54;

}  // namespace

TFrmDilekceHazirlay::TFrmDilekceHazirlay(QWidget* parent) : DocumentWindow(QStringLiteral("Dilekçe Hazırla"), parent)
{
    editor()->setReadOnly(false);
    QToolBar* bar = pageBar();
    // Taken before any insertion, so each new action goes in front of the same original first
    // action and the added ones keep the order they are created in; on an empty bar, null makes
    // insertAction append them.
    QAction* first = bar->actions().isEmpty() ? nullptr : bar->actions().first();
    const auto fileAction = [&](const char* name, const QString& text, const QKeySequence& key) {
        auto* a = new QAction(text, bar);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        bar->insertAction(first, a);
        return a;
    };
    connect(fileAction("new", QStringLiteral("Yeni"), QKeySequence::New), &QAction::triggered, this, [this] {
        if (askToSave())
            newDocument();
    });
    connect(fileAction("open", QStringLiteral("Aç"), QKeySequence::Open), &QAction::triggered, this, [this] {
        if (!askToSave())
            return;
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Aç"), QString(),
                                                          QStringLiteral("Zengin Metin (*.rtf);;Tüm Dosyalar (*)"));
        if (!path.isEmpty())
            openFile(path);
    });
    connect(fileAction("save", QStringLiteral("Kaydet"), QKeySequence::Save), &QAction::triggered, this,
            &TFrmDilekceHazirlay::save);
    // Separators also go before first, so the bar reads: file actions, separator, undo and redo,
    // separator, then the bar's original actions.
    bar->insertSeparator(first);
    connect(fileAction("undo", QStringLiteral("Geri Al"), QKeySequence::Undo), &QAction::triggered, editor(),
            &QTextEdit::undo);
    connect(fileAction("redo", QStringLiteral("Yinele"), QKeySequence::Redo), &QAction::triggered, editor(),
            &QTextEdit::redo);
    bar->insertSeparator(first);
    QToolBar* text = addEditingBar();
    auto* bullets = new QAction(QStringLiteral("Madde İşaretleri"), text);
    bullets->setObjectName(QStringLiteral("bullets"));
    auto* numbering = new QAction(QStringLiteral("Numaralandırma"), text);
    numbering->setObjectName(QStringLiteral("numbering"));
    text->addAction(bullets);
    text->addAction(numbering);
    // Toggles the list at the cursor. A block already in a list of the same style leaves it and
    // has its indent reset to 0; any other block gets a new list of that style. Example: pressing
    // bullets twice on one line makes it a bullet item, then plain text again.
    const auto listStyle = [this](QTextListFormat::Style style) {
        QTextCursor c = editor()->textCursor();
        if (QTextList* list = c.currentList(); list && list->format().style() == style) {
            list->remove(c.block());
            QTextBlockFormat f = c.blockFormat();
            f.setIndent(0);
            c.setBlockFormat(f);
            return;
        }
        c.createList(style);
    };
    connect(bullets, &QAction::triggered, this, [listStyle] { listStyle(QTextListFormat::ListDisc); });
    connect(numbering, &QAction::triggered, this, [listStyle] { listStyle(QTextListFormat::ListDecimal); });

    variables_ = new QComboBox(this);
    variables_->setObjectName(QStringLiteral("degiskenler"));
    variables_->setMaxVisibleItems(18);
    for (const PetitionVariable& v : PetitionVariables())
        variables_->addItem(variableIcon(this, v.icon), v.description, v.field);
    // No row is chosen at first, so the placeholder shows and inserting does nothing until the
    // user picks a variable.
    variables_->setCurrentIndex(-1);
    variables_->setPlaceholderText(QStringLiteral("Değişken seçiniz"));
    insert_ = new QPushButton(QStringLiteral("Seçili Değişkeni Dilekçeye Yerleştir"), this);
    auto* paragraph = new QPushButton(QStringLiteral("Paragraf Ayarları"), this);
    auto* page = new QPushButton(QStringLiteral("Sayfa Ayarları"), this);
    int at = 0;
    // at++ inserts the four widgets in this order at the start of the row, ahead of the widgets
    // DocumentWindow put there.
    for (QWidget* w : std::initializer_list<QWidget*>{variables_, insert_, paragraph, page}) {
        if (auto* b = qobject_cast<QPushButton*>(w))
            b->setAutoDefault(false);
        buttonRow()->insertWidget(at++, w);
    }
    connect(insert_, &QPushButton::clicked, this, &TFrmDilekceHazirlay::insertChosenVariable);
    connect(paragraph, &QPushButton::clicked, this, &TFrmDilekceHazirlay::paragraphSettings);
    connect(page, &QPushButton::clicked, this, &DocumentWindow::pageSetup);
    setEscapeCloses(true);
    newDocument();
}

bool TFrmDilekceHazirlay::modified() const
{
    return document() && document()->isModified();
}

void TFrmDilekceHazirlay::loaded(const QString& path)
{
    path_ = path;
    // The title carries only the file name; a full path ending in dava.rtf gives "Dilekçe Hazırla
    // - dava.rtf".
    setWindowTitle(path.isEmpty() ? QStringLiteral("Dilekçe Hazırla")
                                  : QStringLiteral("Dilekçe Hazırla - ") + QFileInfo(path).fileName());
    // Cleared so that text just opened or just saved counts as unchanged; without this, askToSave
    // would ask about a document identical to the file.
    document()->setModified(false);
}

void TFrmDilekceHazirlay::newDocument()
{
    auto doc = std::make_unique<QTextDocument>();
    applyEditorDefaults(*doc);
    setDocument(std::move(doc));
    editor()->setReadOnly(false);
    loaded(QString());
}

bool TFrmDilekceHazirlay::openFile(const QString& path)
{
    // A local TemplateMerge only reads the file. The editor is given cloneDocument's result,
    // because reader and its template go away when the method returns.
    TemplateMerge reader;
    QString message;
    if (!reader.loadFile(path, &message)) {
        shell::messages().error(message, windowTitle());
        return false;
    }
    if (!reader.warning().isEmpty())
        shell::messages().warn(reader.warning(), windowTitle());
    setDocument(cloneDocument(reader.templateDocument()));
    editor()->setReadOnly(false);
    loaded(path);
    return true;
}

bool TFrmDilekceHazirlay::saveAs(const QString& path)
{
    QString message;
    // When the write fails, path_, the title and the modified flag stay unchanged, so the document
    // still counts as unsaved.
    if (!writeRtfFile(*document(), path, &message)) {
        shell::messages().error(message, windowTitle());
        return false;
    }
    loaded(path);
    return true;
}

bool TFrmDilekceHazirlay::save()
{
    QString path = path_;
    if (path.isEmpty()) {
        path = saveChooser_ ? saveChooser_()
                            : QFileDialog::getSaveFileName(this, QStringLiteral("Kaydet"), QString(),
                                                           QStringLiteral("Zengin Metin (*.rtf)"));
        if (path.isEmpty())
            return false;
        // Only a missing suffix gets ".rtf": "dilekce" becomes "dilekce.rtf", while "dilekce.txt"
        // is written as given.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".rtf");
    }
    return saveAs(path);
}

bool TFrmDilekceHazirlay::askToSave()
{
    if (!modified())
        return true;
    // A yes runs save(), which opens the save dialog when the document has no path yet.
    if (shell::messages().ask(QStringLiteral("Değişiklikler Kaydedilsin mi?")))
        save();
    return true;
}

void TFrmDilekceHazirlay::done(int r)
{
    // The question once per close; the window closes whatever the answer.
    askToSave();
    document()->setModified(false);
    DocumentWindow::done(r);
}

void TFrmDilekceHazirlay::insertChosenVariable()
{
    const int i = variables_->currentIndex();
    if (i < 0)
        return;
    const PetitionVariable& v = PetitionVariables()[size_t(i)];
    QTextCursor c = editor()->textCursor();
    // The third argument is the description with '>' appended, for example "TARİH>"; the field
    // name inserted is v.field.
    insertMergeField(c, v.field, v.description + QLatin1Char('>'));
    editor()->setTextCursor(c);
    editor()->setFocus();
}

void TFrmDilekceHazirlay::paragraphSettings()
{
    // The dialog starts from the format of the block at the cursor. On Tamam the result goes to
    // that block, or to every block of a selection.
    QTextCursor cursor = editor()->textCursor();
    QTextBlockFormat f = cursor.blockFormat();
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Paragraf Ayarları"));
    auto* form = new QFormLayout(&dialog);
    auto* align = new QComboBox(&dialog);
    const std::pair<const char*, Qt::Alignment> aligns[] = {
        {"Sola yaslı", Qt::AlignLeft}, {"Ortalı", Qt::AlignHCenter}, {"Sağa yaslı", Qt::AlignRight},
        {"İki yana yaslı", Qt::AlignJustify}};
    for (const auto& [text, a] : aligns) {
        align->addItem(QString::fromUtf8(text), int(a));
        // Only the horizontal alignment bits are compared. If no entry matches, for example a
        // block with no alignment set, the combo stays on its first row, "Sola yaslı".
        if ((f.alignment() & Qt::AlignHorizontal_Mask) == a)
            align->setCurrentIndex(align->count() - 1);
    }
    const auto length = [&](double points) {
        auto* s = new QDoubleSpinBox(&dialog);
        // The range is -10 to 20 cm in steps of 0.25. A stored value outside it is clamped when
        // shown and written back clamped on Tamam, so a 25 cm left margin returns as 20 cm.
        s->setRange(-10, 20);
        s->setDecimals(2);
        s->setSingleStep(0.25);
        s->setSuffix(QStringLiteral(" cm"));
        // Points become centimetres through kPointsPerCm (72 / 2.54 ≈ 28.35), so a 36 pt
        // first-line indent shows as about 1.27 cm.
        s->setValue(points / kPointsPerCm);
        return s;
    };
    QDoubleSpinBox* left = length(f.leftMargin());
    QDoubleSpinBox* right = length(f.rightMargin());
    QDoubleSpinBox* firstLine = length(f.textIndent());
    QDoubleSpinBox* before = length(f.topMargin());
    QDoubleSpinBox* after = length(f.bottomMargin());
    auto* spacing = new QComboBox(&dialog);
    for (const auto& [text, percent] : {std::pair<const char*, int>{"Tek", 100}, {"1,5 satır", 150}, {"Çift", 200}})
        spacing->addItem(QString::fromUtf8(text), percent);
    // Only a proportional height is looked up. A percentage not in the list, such as 115, or any
    // other height type leaves "Tek" chosen, and Tamam then writes 100 % proportional.
    if (f.lineHeightType() == QTextBlockFormat::ProportionalHeight)
        spacing->setCurrentIndex(std::max(0, spacing->findData(int(f.lineHeight()))));
    form->addRow(QStringLiteral("Hizalama"), align);
    form->addRow(QStringLiteral("Sol girinti"), left);
    form->addRow(QStringLiteral("Sağ girinti"), right);
    form->addRow(QStringLiteral("İlk satır girintisi"), firstLine);
    form->addRow(QStringLiteral("Önce boşluk"), before);
    form->addRow(QStringLiteral("Sonra boşluk"), after);
    form->addRow(QStringLiteral("Satır aralığı"), spacing);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    f.setAlignment(Qt::Alignment(align->currentData().toInt()));
    f.setLeftMargin(left->value() * kPointsPerCm);
    f.setRightMargin(right->value() * kPointsPerCm);
    f.setTextIndent(firstLine->value() * kPointsPerCm);
    f.setTopMargin(before->value() * kPointsPerCm);
    f.setBottomMargin(after->value() * kPointsPerCm);
    // Line spacing is always written as proportional, which replaces any fixed or minimum height
    // the block had.
    f.setLineHeight(spacing->currentData().toInt(), QTextBlockFormat::ProportionalHeight);
    cursor.setBlockFormat(f);
}

}  // namespace icra::documents
