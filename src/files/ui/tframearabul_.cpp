/*
 * Builds the file search view, turns its fields into a SearchCriteria and runs FileSearch with it,
 * then hands the rows to SearchResultModel for the grid and footer count. A search replaces the
 * rows, resets row heights when all names are shown, makes the last row current and emits the file
 * keys of the rows. The selecting_ flag is set only while selectRow moves the current row, so
 * moves made from outside never come back as rowChosen. An event filter on the grid handles Enter
 * (open) and Space (tick), and an event filter on the year field steps the year with the arrow
 * keys.
 */
#include "files/ui/tframearabul_.h"

#include "files/ui/searchresultmodel.h"
#include "files/xlsxexport.h"
#include "shell/counter.h"
#include "shell/datelimits.h"
#include "shell/messages.h"
#include "shell/qttranslations.h"
#include "shell/session.h"
#include "shell/ui/typingaids.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

namespace icra::files::ui {

namespace {

// The pattern allows from zero to count digits, so an empty field is valid. For example, digits(4)
// accepts "", "7" and "2024" but refuses "20245" and "20a".
QValidator* digits(int count, QObject* parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(count)), parent);
}

// Right alignment puts each caption flush against the field that follows it in the row.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The year the search starts with: the office counter's working year.
int startYear(shell::Session& session)
{
    // A missing counter, a year below earliestYear() or a DbError (which is dropped without a
    // message) all fall back to the current calendar year.
    try {
        const shell::OfficeCounter c = shell::readCounter(session.db());
        if (c.exists && c.Sayac_calismayili >= shell::earliestYear())
            return c.Sayac_calismayili;
    } catch (const db::DbError&) {
    }
    return QDate::currentDate().year();
}

}  // namespace

// search_ is built from the session's database before buildWindow. The year is written only after
// buildWindow, because foyYil_ exists only from then on.
TFrameArabul_::TFrameArabul_(shell::Session& session, QWidget* parent)
    : QWidget(parent), session_(session), search_(std::make_unique<FileSearch>(session.db()))
{
    setObjectName(QStringLiteral("FrameArabul_1"));
    buildWindow();
    foyYil_->setText(QString::number(startYear(session_)));
}

TFrameArabul_::~TFrameArabul_() = default;

void TFrameArabul_::buildWindow()
{
    // First row.
    foyYil_ = new QLineEdit(this);
    foyYil_->setValidator(digits(4, foyYil_));
    foyYil_->setFixedWidth(60);
    foyYil_->setToolTip(QStringLiteral("Yukarı/aşağı ok tuşlarıyla yıl değişir"));
    foyNoFrom_ = new QLineEdit(this);
    foyNoFrom_->setValidator(digits(5, foyNoFrom_));
    foyNoFrom_->setFixedWidth(60);
    foyNoTo_ = new QLineEdit(this);
    foyNoTo_->setValidator(digits(5, foyNoTo_));
    foyNoTo_->setFixedWidth(60);
    creditor_ = new QLineEdit(this);
    debtor_ = new QLineEdit(this);
    more_ = new QCheckBox(QStringLiteral("Daha Fazla Arama Özellikleri"), this);

    auto* row1 = new QHBoxLayout;
    row1->addWidget(caption(QStringLiteral("Föy Yıl"), this));
    row1->addWidget(foyYil_);
    row1->addWidget(caption(QStringLiteral("Föy No"), this));
    row1->addWidget(foyNoFrom_);
    row1->addWidget(new QLabel(QStringLiteral("-"), this));
    row1->addWidget(foyNoTo_);
    row1->addWidget(caption(QStringLiteral("Alacaklı Adı"), this));
    row1->addWidget(creditor_, 2);
    row1->addWidget(caption(QStringLiteral("Borçlu Adı"), this));
    row1->addWidget(debtor_, 2);
    row1->addWidget(more_);

    // Second row, shown with "Daha Fazla Arama Özellikleri".
    moreRow_ = new QWidget(this);
    officeName_ = new QLineEdit(moreRow_);
    officeName_->setMaxLength(20);
    shell::makeUpperCase(officeName_);
    officeNumber_ = new QLineEdit(moreRow_);
    officeNumber_->setValidator(digits(5, officeNumber_));
    officeNumber_->setFixedWidth(50);
    courtName_ = new QLineEdit(moreRow_);
    courtNumber_ = new QLineEdit(moreRow_);
    courtNumber_->setValidator(digits(2, courtNumber_));
    courtNumber_->setFixedWidth(40);
    folder_ = new QLineEdit(moreRow_);
    folder_->setMaxLength(20);
    state_ = new QComboBox(moreRow_);
    // criteria() casts currentIndex() straight to StateFilter, so the order of these three items
    // must match the order of that enum.
    state_->addItems({QStringLiteral("Derdest"), QStringLiteral("Arşiv"), QStringLiteral("Hepsi")});
    fileYear_ = new QLineEdit(moreRow_);
    fileYear_->setValidator(digits(4, fileYear_));
    fileYear_->setFixedWidth(50);
    fileNumber_ = new QLineEdit(moreRow_);
    fileNumber_->setValidator(digits(5, fileNumber_));
    fileNumber_->setFixedWidth(60);
    auto* row2 = new QHBoxLayout(moreRow_);
    row2->setContentsMargins(0, 0, 0, 0);
    row2->addWidget(caption(QStringLiteral("İcra Müdürlüğü Adı/No"), moreRow_));
    row2->addWidget(officeName_, 2);
    row2->addWidget(officeNumber_);
    row2->addWidget(caption(QStringLiteral("Mahkeme Adı/No"), moreRow_));
    row2->addWidget(courtName_, 2);
    row2->addWidget(courtNumber_);
    row2->addWidget(caption(QStringLiteral("Klasör"), moreRow_));
    row2->addWidget(folder_, 1);
    row2->addWidget(caption(QStringLiteral("Durum"), moreRow_));
    row2->addWidget(state_);
    row2->addWidget(caption(QStringLiteral("İcra Dosya Yıl/No"), moreRow_));
    row2->addWidget(fileYear_);
    row2->addWidget(fileNumber_);
    // The row stays hidden until more_ is ticked, which drives setVisible through the connection
    // made below.
    moreRow_->setVisible(false);

    // Buttons.
    bul_ = new QPushButton(QStringLiteral("&Bul"), this);
    bul_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    temizle_ = new QPushButton(QStringLiteral("&Temizle"), this);
    excel_ = new QPushButton(QStringLiteral("&Excel"), this);
    excel_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    select_ = new QCheckBox(QStringLiteral("Seç (E-Takip için)"), this);
    editOpen_ = new QPushButton(QStringLiteral("Kayıt edit aç"), this);
    editOpen_->setVisible(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bul_);
    buttons->addWidget(temizle_);
    buttons->addWidget(excel_);
    buttons->addSpacing(16);
    buttons->addWidget(select_);
    buttons->addWidget(editOpen_);
    buttons->addStretch(1);

    // The result.
    model_ = new SearchResultModel(this);
    grid_ = new QTableView(this);
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setTabKeyNavigation(false);  // a list of whole rows: Tab goes on to the next field
    grid_->setAlternatingRowColors(true);
    grid_->setWordWrap(false);
    grid_->verticalHeader()->setVisible(false);
    // This default height counts as one line of text; applyRowHeights adds extra lines on top of
    // it.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->horizontalHeader()->setSectionsClickable(true);
    // There are 14 widths, one per column in the order of the Column enum. The loop reads
    // widths[c] for every c below ColumnCount, so a new column needs a width added here.
    const int widths[] = {26, 250, 55, 55, 220, 220, 90, 110, 50, 60, 70, 85, 60, 70};
    for (int c = 0; c < SearchResultModel::ColumnCount; ++c)
        grid_->setColumnWidth(c, widths[c]);
    grid_->horizontalHeader()->setStretchLastSection(true);
    footer_ = new QLabel(this);
    footer_->setObjectName(QStringLiteral("searchFooter"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(row1);
    layout->addWidget(moreRow_);
    layout->addLayout(buttons);
    layout->addWidget(grid_, 1);
    layout->addWidget(footer_);

    connect(more_, &QCheckBox::toggled, moreRow_, &QWidget::setVisible);
    connect(bul_, &QPushButton::clicked, this, &TFrameArabul_::bul);
    connect(temizle_, &QPushButton::clicked, this, &TFrameArabul_::temizle);
    connect(excel_, &QPushButton::clicked, this, &TFrameArabul_::excel);
    // Ticking or clearing "Seç" runs the search again, because the flag is part of the criteria
    // and the rows depend on it.
    connect(select_, &QCheckBox::toggled, this, &TFrameArabul_::bul);
    // Enter in a search field searches and, when files are found, puts the
    // cursor on the list, where Enter opens the file and Space ticks it.
    for (QLineEdit* e : {foyNoFrom_, foyNoTo_, creditor_, debtor_})
        connect(e, &QLineEdit::returnPressed, this, [this] {
            // The focus moves to the grid only when rows were found, so an empty result leaves the
            // cursor in the field.
            bul();
            if (model_->rowCount() > 0)
                grid_->setFocus(Qt::OtherFocusReason);
        });
    // Both filters are handled in eventFilter: arrow keys and Enter in the year field, and Enter
    // and Space in the grid.
    foyYil_->installEventFilter(this);
    grid_->installEventFilter(this);
    // A click on any header section reaches toggleNames, which acts only on the creditor and
    // debtor columns.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrameArabul_::toggleNames);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // During selectRow, selecting_ is true, so the grid following the navigation list
                // does not re-emit rowChosen.
                if (!selecting_ && current.isValid())
                    emit rowChosen(current.row());
            });
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            emit rowOpened(i.row());
    });
    updateFooter();
}

SearchCriteria TFrameArabul_::criteria() const
{
    SearchCriteria c;
    c.foyYil = foyYil_->text();
    c.foyNoFrom = foyNoFrom_->text();
    c.foyNoTo = foyNoTo_->text();
    c.creditor = creditor_->text();
    c.debtor = debtor_->text();
    // This relies on the combo items being added in the same order as the StateFilter values.
    c.state = static_cast<StateFilter>(state_->currentIndex());
    c.select = select_->isChecked();
    c.more = more_->isChecked();
    c.officeName = officeName_->text();
    c.officeNumber = officeNumber_->text();
    c.courtName = courtName_->text();
    c.courtNumber = courtNumber_->text();
    c.folder = folder_->text();
    c.fileYear = fileYear_->text();
    c.fileNumber = fileNumber_->text();
    return c;
}

void TFrameArabul_::enter()
{
    try {
        // If the name tables cannot be rebuilt, the error is shown but the search below still
        // runs.
        search_->buildNameTables();
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    bul();
    foyYil_->setFocus();
    foyYil_->selectAll();
}

void TFrameArabul_::bul()
{
    std::vector<SearchRow> rows;
    try {
        rows = search_->search(criteria());
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        // On a DbError, the model keeps its previous rows and searched is not emitted.
        return;
    }
    // The keys are taken before the vector is moved into the model, because the local vector is no
    // longer usable after the move.
    const QList<qint64> keys = resultKeys(rows);
    model_->setRows(std::move(rows));
    // New rows start at the default height, so the multi-line heights must be applied again
    // whenever full names are on.
    if (model_->fullNames())
        applyRowHeights();
    updateFooter();
    // The last row becomes the current file.
    selectRow(model_->rowCount() - 1);
    emit searched(keys);
}

void TFrameArabul_::temizle()
{
    // Only the text fields are emptied: the two ticks and the state combo keep their values, and
    // no search is started.
    for (QLineEdit* e : {foyYil_, foyNoFrom_, foyNoTo_, creditor_, debtor_, officeName_, officeNumber_, courtName_,
                         courtNumber_, folder_, fileYear_, fileNumber_})
        e->clear();
}

void TFrameArabul_::excel()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Excel"),
                                                      folder + QStringLiteral("/icra_dosyalari.xlsx"),
                                                      QStringLiteral("Excel dosyası (*.xlsx)"));
    if (path.isEmpty())
        return;
    // The extension is appended only when it is missing in any letter case. For example, "liste"
    // becomes "liste.xlsx", while "A.XLSX" is kept as it is.
    exportTo(path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".xlsx"));
}

bool TFrameArabul_::exportTo(const QString& path)
{
    std::vector<SheetColumn> columns;
    const QStringList titles = searchColumnTitles();
    for (int c = 0; c < model_->columnCount(); ++c)
        columns.push_back({titles.value(c), std::max(4.0, grid_->columnWidth(c) / 7.0)});
    std::vector<QVariantList> rows;
    rows.reserve(size_t(model_->rowCount()));
    for (int r = 0; r < model_->rowCount(); ++r) {
        QVariantList values;
        for (int c = 0; c < model_->columnCount(); ++c)
            values << model_->exportValue(r, c);
        rows.push_back(std::move(values));
    }
    QString error, warning;
    // A warning does not stop the export: it is shown, and the save message still follows.
    if (!writeXlsx(path, QStringLiteral("İcra Dosyaları"), columns, rows, &error, &warning)) {
        shell::messages().error(error);
        return false;
    }
    if (!warning.isEmpty())
        shell::messages().warn(warning);
    shell::messages().inform(shell::savedMessage(QFileInfo(path).absoluteFilePath()));
    return true;
}

void TFrameArabul_::selectRow(int row)
{
    // An out-of-range row, including -1 for an empty grid, leaves the selection unchanged.
    if (row < 0 || row >= model_->rowCount())
        return;
    selecting_ = true;
    // The current index sits on the office number column, and ClearAndSelect with Rows highlights
    // the whole row.
    grid_->selectionModel()->setCurrentIndex(model_->index(row, SearchResultModel::ColFoyNo),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid_->scrollTo(model_->index(row, 0));
    selecting_ = false;
}

void TFrameArabul_::toggleNames(int section)
{
    // Clicks on any other column header do nothing, so names can only be switched from the two
    // name columns.
    if (section != SearchResultModel::ColAlacakli && section != SearchResultModel::ColBorclu)
        return;
    model_->setFullNames(!model_->fullNames());
    applyRowHeights();
}

void TFrameArabul_::applyRowHeights()
{
    // One line per row, or as many lines as the longer list of names.
    const bool full = model_->fullNames();
    QHeaderView* rows = grid_->verticalHeader();
    const int line = rows->defaultSectionSize();
    const int lineHeight = grid_->fontMetrics().lineSpacing();
    for (int r = 0; r < model_->rowCount(); ++r)
        rows->resizeSection(r, full ? line + lineHeight * (model_->lineCount(r) - 1) : line);
    // Word wrap is on only while full names are shown, so single-line rows are cut off rather than
    // wrapped.
    grid_->setWordWrap(full);
}

QString TFrameArabul_::footerText() const { return footer_->text(); }

void TFrameArabul_::updateFooter()
{
    // Rows with the same Icra_sira count once. For example, 5 rows over 3 file keys give "Dosya
    // Sayısı : 3".
    QSet<qint64> files;
    for (const SearchRow& r : model_->rows())
        files.insert(r.Icra_sira);
    footer_->setText(QStringLiteral("Dosya Sayısı : %1").arg(files.size()));
}

bool TFrameArabul_::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        const QModelIndex current = grid_->currentIndex();
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && current.isValid()) {
            // The key is consumed after emitting, so the view's own Enter handling does not also
            // run.
            emit rowOpened(current.row());
            return true;
        }
        // Space ticks the row only without modifiers, so Space with a modifier still reaches the
        // view.
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier && current.isValid()) {
            model_->toggleTick(current.row());
            return true;
        }
    }
    if (watched == foyYil_ && event->type() == QEvent::KeyPress) {
        // The year field steps like a spin field, within its bounds.
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
            // A field that is empty or holds 0 jumps to the current year instead of stepping. Any
            // other value moves by one, and the clamp keeps it inside
            // earliestYear()..latestYear(), so Up on the latest year leaves it unchanged.
            int year = foyYil_->text().toInt();
            if (year == 0)
                year = QDate::currentDate().year();
            else
                year += k->key() == Qt::Key_Up ? 1 : -1;
            foyYil_->setText(QString::number(std::clamp(year, shell::earliestYear(), shell::latestYear())));
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // The year field has no returnPressed search connection, so Enter here only moves on
            // to the first file number field.
            foyNoFrom_->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace icra::files::ui
