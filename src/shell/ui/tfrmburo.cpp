/*
 * A dialog for editing the office's lawyers in a grid and the office's address, province, district
 * and telephone, reading and writing both through `office_`. Each grid row is mirrored in `rows_`,
 * with a parallel `dirty_` flag. `cellEdited` copies checked cell text into `rows_` and marks the
 * row, and a row is written when the current cell leaves it or when Tamam is pressed. `filling_`
 * keeps `cellEdited` quiet while the code itself writes cells. Conflicts reported as
 * `RowChangedElsewhere` offer a reload, and other database errors are shown as messages.
 */
#include "shell/ui/tfrmburo.h"

#include "shell/messages.h"
#include "shell/rowconflictprompt.h"
#include "shell/ui/clicktoedit.h"
#include "shell/ui/columnlimit.h"
#include "shell/ui/deletekeys.h"
#include "schema/tabledef.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace icra::shell {

namespace {

// The position in this list is the stored `Avukat_tip`: 0 is the empty kind, so a type outside the
// list shows as empty through `kKinds.value`.
const QStringList kKinds{QString(), QStringLiteral("Sigortalı"), QStringLiteral("Kurum Avukatı")};
// The `avukat` column of each grid column whose text is kept to its width.
const char* const kLawyerColumn[Tfrmburo::ColumnCount] = {
    "Avukat_adi", "Avukat_tckimlikno", "Avukat_vergino", nullptr, nullptr, "Avukat_IbanSubeAdi", "Avukat_IbanHesapNo"};

// Editors of the lawyer grid: a list for "Tip", fields kept to the column widths.
class LawyerDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The "Tip" column gets a combo box of `kKinds`. Other columns get the default editor, and a
    // line edit is limited to its `avukat` column only where `kLawyerColumn` has an entry; null
    // entries get no limit.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() == Tfrmburo::ColTip) {
            auto* box = new QComboBox(parent);
            box->addItems(kKinds);
            return box;
        }
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && kLawyerColumn[index.column()])
            limitToColumn(edit, QStringLiteral("avukat"), QString::fromLatin1(kLawyerColumn[index.column()]));
        return w;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // Text not in the list gives -1 from `indexOf`, which `qMax` turns into the empty
            // first item.
            box->setCurrentIndex(qMax(0, kKinds.indexOf(index.data().toString())));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // The cell keeps the kind's text; `cellEdited` turns it back into an index.
            model->setData(index, box->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

// Both the main Return key and the keypad Enter key count.
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// Enter moves to the next cell; leaving the last row downwards starts a new row.
class LawyerGrid final : public QTableWidget {
public:
    // Set by the dialog to `startNewRow`; when empty, a request for a new row does nothing.
    std::function<void()> newRowWanted;
    using QTableWidget::QTableWidget;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Outside editing, Enter is taken here and moves to the next cell instead of reaching the
        // base class.
        if (state() != EditingState && isEnter(e)) {
            nextCell();
            return;
        }
        // Down on the last row is always swallowed, even when no callback is set.
        if (e->key() == Qt::Key_Down && currentRow() == rowCount() - 1) {
            if (newRowWanted)
                newRowWanted();
            return;
        }
        QTableWidget::keyPressEvent(e);
    }
    // The base class is always given `NoHint`, so it never moves on by itself. Only a submit
    // (Enter in the editor) then moves one cell through `nextCell`.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (hint == QAbstractItemDelegate::SubmitModelCache)
            nextCell();
    }

private:
    // Moves right along the row, then wraps to column 0 of the next row. With 7 columns and 3
    // rows, leaving cell (2,6) asks for a new row instead.
    void nextCell()
    {
        const int r = currentRow();
        const int c = currentColumn();
        if (c < columnCount() - 1)
            setCurrentCell(r, c + 1);
        else if (r < rowCount() - 1)
            setCurrentCell(r + 1, 0);
        else if (newRowWanted)
            newRowWanted();
    }
};

}  // namespace

// `office_` is built on the same database handle that is kept in `db_`.
Tfrmburo::Tfrmburo(db::Database& db, QWidget* parent) : QDialog(parent), db_(db), office_(db)
{
    setWindowTitle(QStringLiteral("Avukat Büro Bilgileri"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(960, 600);

    // The concrete `LawyerGrid` pointer is kept here so its `newRowWanted` callback can be set
    // below.
    auto* grid = new LawyerGrid(0, ColumnCount, this);
    grid_ = grid;
    grid_->setHorizontalHeaderLabels({QStringLiteral("Avukat Adı"), QStringLiteral("TC kimlik no"),
                                      QStringLiteral("Vergi no"), QStringLiteral("Tip"), QStringLiteral("Varsayılan"),
                                      QStringLiteral("Iban şube adı"), QStringLiteral("IBAN numarası")});
    grid_->setItemDelegate(new LawyerDelegate(grid_));
    // `rows_` and `dirty_` are indexed by grid row, so rows must never be reordered.
    grid_->setSortingEnabled(false);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed
                           | QAbstractItemView::SelectedClicked);
    editOnClickOfCurrentCell(grid_);
    grid_->verticalHeader()->setVisible(false);
    grid_->verticalHeader()->setDefaultSectionSize(26);
    QHeaderView* h = grid_->horizontalHeader();
    h->setSectionsClickable(false);
    h->setSectionResizeMode(ColAdi, QHeaderView::Stretch);
    grid_->setColumnWidth(ColTc, 110);
    grid_->setColumnWidth(ColVergi, 100);
    grid_->setColumnWidth(ColTip, 120);
    grid_->setColumnWidth(ColDurum, 80);
    // The tick that makes the lawyer the attorney of every new file's creditor.
    grid_->horizontalHeaderItem(ColDurum)->setToolTip(
        QStringLiteral("İşaretli avukat, alacaklı adı yazılarak açılan yeni dosyalara vekil olarak eklenir"));
    grid_->setColumnWidth(ColSube, 150);
    grid_->setColumnWidth(ColIban, 230);
    grid->newRowWanted = [this] { startNewRow(); };

    address_ = new QPlainTextEdit(this);
    telephone_ = new QPlainTextEdit(this);
    for (QPlainTextEdit* e : {address_, telephone_}) {
        e->setTabChangesFocus(true);
        e->setFixedHeight(64);
        e->installEventFilter(this);
        // Text longer than the `buro.Buro_adres` column width is cut to that width. The blocker
        // keeps the cut from calling this handler again, and the cursor is put back at the end.
        connect(e, &QPlainTextEdit::textChanged, e, [e] {
            if (e->toPlainText().size() > schema::columnWidth(QStringLiteral("buro"), QStringLiteral("Buro_adres"))) {
                const QSignalBlocker block(e);
                e->setPlainText(e->toPlainText().left(schema::columnWidth(QStringLiteral("buro"), QStringLiteral("Buro_adres"))));
                e->moveCursor(QTextCursor::End);
            }
        });
    }
    province_ = new QComboBox(this);
    district_ = new QComboBox(this);
    // The combo boxes are filtered for Enter and, on the province, Delete (see `eventFilter`).
    province_->installEventFilter(this);
    district_->installEventFilter(this);
    province_->setMinimumWidth(200);
    district_->setMinimumWidth(200);

    ok_ = new QPushButton(QStringLiteral("Ta&mam"), this);
    // Not auto-default, so focusing Tamam does not turn Enter into a click; Enter moves focus
    // through `eventFilter` instead.
    ok_->setAutoDefault(false);
    ok_->setMinimumWidth(110);

    auto* officeBox = new QGridLayout;
    officeBox->addWidget(new QLabel(QStringLiteral("ADRES"), this), 0, 0, Qt::AlignTop);
    officeBox->addWidget(address_, 0, 1, 1, 3);
    officeBox->addWidget(new QLabel(QStringLiteral("* İL"), this), 1, 0);
    officeBox->addWidget(province_, 1, 1);
    officeBox->addWidget(new QLabel(QStringLiteral("* İLÇE"), this), 1, 2);
    officeBox->addWidget(district_, 1, 3);
    officeBox->addWidget(new QLabel(QStringLiteral("TEL"), this), 2, 0, Qt::AlignTop);
    officeBox->addWidget(telephone_, 2, 1, 1, 3);
    officeBox->setColumnStretch(1, 1);
    officeBox->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    auto* hint = new QLabel(QStringLiteral("F2 / F5: seçili avukatı sil"), this);
    hint->setObjectName(QStringLiteral("emptyNote"));
    buttons->addWidget(hint);
    buttons->addStretch();
    buttons->addWidget(ok_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(officeBox);
    layout->addLayout(buttons);

    addDeleteKeys(this, [this] { deleteCurrentLawyer(); });
    connect(grid_, &QTableWidget::itemChanged, this, &Tfrmburo::cellEdited);
    // The row just left is saved. The `rowCount` check skips a previous row that has already been
    // removed from the grid.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (previousRow >= 0 && previousRow != row && previousRow < grid_->rowCount())
            saveRow(previousRow);
    });
    connect(province_, &QComboBox::activated, this, &Tfrmburo::provinceChosen);
    connect(ok_, &QPushButton::clicked, this, &Tfrmburo::finish);

    // The empty first province means none is chosen. A database error is shown and the dialog
    // still opens.
    try {
        province_->addItem(QString());
        province_->addItems(office_.provinces());
        loadLawyers();
        loadOffice();
    } catch (const db::DbError& e) {
        messages().error(e.text());
    }
    grid_->setFocus();
    if (grid_->rowCount() > 0)
        grid_->setCurrentCell(0, 0);
}

// Rebuilds the grid from the stored lawyers with `filling_` set, so `itemChanged` from the new
// cells is ignored. At least one row always remains, since an empty list gets a new row.
void Tfrmburo::loadLawyers()
{
    filling_ = true;
    grid_->setRowCount(0);
    rows_.clear();
    dirty_.clear();
    for (const Lawyer& l : office_.lawyers())
        appendRow(l);
    filling_ = false;
    if (rows_.empty())
        startNewRow();
}

// `filling_` is restored, not cleared, so a call from `loadLawyers` does not end that fill early.
// The "Varsayılan" cell gets no `ItemIsEditable` flag: it can be ticked but not typed in.
void Tfrmburo::appendRow(const Lawyer& l)
{
    const bool wasFilling = filling_;
    filling_ = true;
    rows_.push_back(l);
    dirty_.push_back(false);
    const int r = grid_->rowCount();
    grid_->insertRow(r);
    for (int c = 0; c < ColumnCount; ++c)
        grid_->setItem(r, c, new QTableWidgetItem);
    grid_->item(r, ColDurum)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    showRow(r);
    filling_ = wasFilling;
}

// Writes `rows_[r]` back into the cells. It is also used to undo a rejected edit, since `rows_`
// still holds the last accepted values.
void Tfrmburo::showRow(int r)
{
    const bool wasFilling = filling_;
    filling_ = true;
    const Lawyer& l = rows_[r];
    grid_->item(r, ColAdi)->setText(l.Avukat_adi);
    grid_->item(r, ColTc)->setText(l.Avukat_tckimlikno);
    grid_->item(r, ColVergi)->setText(l.Avukat_vergino);
    grid_->item(r, ColTip)->setText(kKinds.value(l.Avukat_tip));
    grid_->item(r, ColDurum)->setCheckState(l.Avukat_durum ? Qt::Checked : Qt::Unchecked);
    grid_->item(r, ColSube)->setText(l.Avukat_IbanSubeAdi);
    grid_->item(r, ColIban)->setText(l.Avukat_IbanHesapNo);
    filling_ = wasFilling;
}

// Any other last row, whether saved or with text in it, gets a fresh empty row after it, and the
// name cell of the last row takes the focus.
void Tfrmburo::startNewRow()
{
    const int last = grid_->rowCount() - 1;
    // One empty row at the end is enough.
    if (last >= 0 && rows_[last].Avukat_sira == 0 && rows_[last].isBlank()) {
        grid_->setCurrentCell(last, ColAdi);
        return;
    }
    appendRow(Lawyer{});
    grid_->setCurrentCell(grid_->rowCount() - 1, ColAdi);
}

// Cell text is trimmed before storing. An invalid TC or tax number restores the row's cells and
// warns, leaving `rows_` and the dirty flag unchanged.
void Tfrmburo::cellEdited(QTableWidgetItem* item)
{
    if (filling_)
        return;
    const int r = item->row();
    Lawyer& l = rows_[r];
    const QString v = item->text().trimmed();
    switch (item->column()) {
    case ColAdi: l.Avukat_adi = v; break;
    case ColTc: {
        const QString msg = checkTcKimlikNo(v);
        if (!msg.isEmpty()) {
            showRow(r);
            messages().warn(msg);
            return;
        }
        l.Avukat_tckimlikno = v;
        break;
    }
    case ColVergi: {
        const QString msg = checkVergiNo(v);
        if (!msg.isEmpty()) {
            showRow(r);
            messages().warn(msg);
            return;
        }
        l.Avukat_vergino = v;
        break;
    }
    // Text not in `kKinds` is stored as kind 0.
    case ColTip: l.Avukat_tip = qMax(0, static_cast<int>(kKinds.indexOf(item->text()))); break;
    case ColDurum: l.Avukat_durum = item->checkState() == Qt::Checked; break;
    case ColSube: l.Avukat_IbanSubeAdi = v; break;
    case ColIban: l.Avukat_IbanHesapNo = v; break;
    default: break;
    }
    dirty_[r] = true;
}

// Returns true when there is nothing to write or the write succeeds, and false on any failure,
// which stops `finish`.
bool Tfrmburo::saveRow(int r)
{
    if (r < 0 || r >= static_cast<int>(rows_.size()) || !dirty_[r])
        return true;
    Lawyer& l = rows_[r];
    // A blanked row is never written. A new blank row is dropped quietly, and a saved lawyer is
    // restored from the stored list by `Avukat_sira`.
    if (l.isBlank()) {
        if (l.Avukat_sira == 0)
            return true;  // an empty new row is not kept
        // A saved lawyer keeps his name.
        const std::vector<Lawyer> stored = office_.lawyers();
        for (const Lawyer& s : stored)
            if (s.Avukat_sira == l.Avukat_sira)
                l = s;
        dirty_[r] = false;
        showRow(r);
        return true;
    }
    try {
        // Only rows that are not blank and are marked dirty reach the database.
        office_.saveLawyer(l);
        dirty_[r] = false;
        return true;
    } catch (const DuplicateLawyerName&) {
        // The row's edits are dropped.
        Lawyer restored;
        // A new row (`Avukat_sira` 0) has no stored match, so it falls back to an empty `Lawyer`.
        for (const Lawyer& s : office_.lawyers())
            if (l.Avukat_sira != 0 && s.Avukat_sira == l.Avukat_sira)
                restored = s;
        l = restored;
        dirty_[r] = false;
        showRow(r);
        messages().warn(officeText::DuplicateLawyer);
    } catch (const db::RowChangedElsewhere& e) {
        // The grid is read again once the cell change that saved has returned.
        if (offerReload(e))
            QTimer::singleShot(0, this, [this] { loadLawyers(); });
    } catch (const db::DbError& e) {
        messages().error(e.text());
    }
    // Every caught failure ends here, so the cell change or `finish` that called this sees false.
    return false;
}

// Works on the current row. A saved lawyer still in use is refused, and confirmation is asked
// before deleting. An unsaved row (`Avukat_sira` 0) is only taken out of the grid.
void Tfrmburo::deleteCurrentLawyer()
{
    const int r = grid_->currentRow();
    if (r < 0 || r >= static_cast<int>(rows_.size()))
        return;
    const qint64 sira = rows_[r].Avukat_sira;
    try {
        if (sira != 0 && office_.lawyerInUse(sira)) {
            messages().warn(officeText::LawyerInUse);
            return;
        }
        if (!messages().askDestructive(officeText::AskDelete))
            return;
        if (sira != 0)
            office_.deleteLawyer(sira, rows_[r].Satir_surum);
    } catch (const db::RowChangedElsewhere& e) {
        if (offerReload(e))
            loadLawyers();
        return;
    } catch (const db::DbError& e) {
        messages().error(e.text());
        return;
    }
    // `filling_` hides the grid changes made by removing the row from `cellEdited`.
    filling_ = true;
    rows_.erase(rows_.begin() + r);
    dirty_.erase(dirty_.begin() + r);
    grid_->removeRow(r);
    filling_ = false;
    if (rows_.empty())
        startNewRow();
}

// Steps in order: save the current row, then require a tax number for every lawyer, then check the
// office place, save the office row and close. Any failure leaves the dialog open.
void Tfrmburo::finish()
{
    ok_->setFocus();  // an open cell editor loses the focus and hands in its value
    const int current = grid_->currentRow();
    if (current >= 0 && !saveRow(current))
        return;
    grid_->setCurrentCell(0, ColAdi);
    // A non-negative result is the row to send the user to.
    const int missing = firstLawyerWithoutTaxNumber(rows_);
    if (missing >= 0) {
        grid_->setCurrentCell(missing, ColVergi);
        messages().warn(officeText::TaxMissing);
        return;
    }
    // `officeVersion_` from the last `loadOffice` goes with the row so the save can detect a
    // change made elsewhere.
    const OfficeRow row{address_->toPlainText(), province_->currentText(), district_->currentText(),
                        telephone_->toPlainText(), officeVersion_};
    const QString place = checkOfficePlace(row);
    if (!place.isEmpty()) {
        messages().warn(place);
        return;
    }
    try {
        office_.saveOffice(row);
    } catch (const db::RowChangedElsewhere& e) {
        if (offerReload(e))
            loadOffice();
        return;
    } catch (const db::DbError& e) {
        messages().error(e.text());
        return;
    }
    accept();
}

void Tfrmburo::loadOffice()
{
    // Also refreshes `officeVersion_`, so a reload after a conflict lets the next save go through.
    const OfficeRow o = office_.office();
    officeVersion_ = o.Satir_surum;
    address_->setPlainText(o.Buro_adres);
    telephone_->setPlainText(o.Buro_tel);
    // The stored province is loaded with its stored district.
    int i = province_->findText(o.Buro_il);
    if (i < 0 && !o.Buro_il.isEmpty()) {
        province_->addItem(o.Buro_il);
        i = province_->count() - 1;
    }
    province_->setCurrentIndex(qMax(0, i));
    district_->clear();
    district_->addItem(QString());
    district_->addItems(office_.districts(o.Buro_il));
    int d = district_->findText(o.Buro_ilce);
    if (d < 0 && !o.Buro_ilce.isEmpty()) {
        district_->addItem(o.Buro_ilce);
        d = district_->count() - 1;
    }
    district_->setCurrentIndex(qMax(0, d));
}

// Connected to `activated`, which fires on user choice only, so `loadOffice` setting the province
// does not clear its stored district.
void Tfrmburo::provinceChosen()
{
    // Every change after opening empties the district.
    district_->clear();
    district_->addItem(QString());
    try {
        district_->addItems(office_.districts(province_->currentText()));
    } catch (const db::DbError& e) {
        messages().error(e.text());
    }
    district_->setCurrentIndex(0);
}

// Focus-in puts the cursor at the end of the text boxes. Delete on the province clears it and its
// districts, and Enter walks focus from address to province, district, telephone and Tamam.
bool Tfrmburo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* e = qobject_cast<QPlainTextEdit*>(watched))
            e->moveCursor(QTextCursor::End);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(event);
    if (watched == province_ && k->key() == Qt::Key_Delete) {
        province_->setCurrentIndex(0);
        provinceChosen();
        return true;
    }
    if (!isEnter(k))
        return false;
    // Enter at the start of a new line moves on; the empty last line it left goes.
    auto atNewLine = [](QPlainTextEdit* e) {
        QTextCursor c = e->textCursor();
        if (!c.atBlockStart() || c.position() == 0)
            return false;
        if (c.atEnd()) {
            c.deletePreviousChar();
            e->setTextCursor(c);
        }
        return true;
    };
    if (watched == address_ && atNewLine(address_)) {
        province_->setFocus();
        return true;
    }
    if (watched == province_) {
        district_->setFocus();
        return true;
    }
    if (watched == district_) {
        telephone_->setFocus();
        return true;
    }
    if (watched == telephone_ && atNewLine(telephone_)) {
        ok_->setFocus();
        return true;
    }
    return false;
}

}  // namespace icra::shell
