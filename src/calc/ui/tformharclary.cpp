/*
 * Loads the initial cost lines of one file into a two-column model, draws each row through showRow
 * and keeps a sum label under the amount column. Edits reach cellChanged through the model's
 * dataChanged signal, and only when busy_ is clear. A changed line is saved at once and its row
 * redrawn from lines_, which holds the saved state the grid is compared against. tazele rewrites
 * the costs in one transaction and reloads; cikis first commits any open editor, then sums the
 * costs through module_ and accepts.
 */
#include "calc/ui/tformharclary.h"

#include "calc/interest.h"
#include "calc/valuenotices.h"
#include "calc/ui/initialcostdelegate.h"
#include "schema/database.h"
#include "shell/messages.h"
#include "shell/rowconflictprompt.h"
#include "shell/session.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QShowEvent>
#include <QVBoxLayout>

namespace icra::calc::ui {

namespace {
constexpr int AmountColumn = InitialCostDelegate::AmountColumn;
constexpr int NameColumn = InitialCostDelegate::NameColumn;
}  // namespace

TFormHarclary::TFormHarclary(shell::Session& session, qint64 icraSira, QWidget* parent)
    : QDialog(parent), session_(session), icraSira_(icraSira), module_(session)
{
    setWindowTitle(QStringLiteral("Harçlar"));
    // module_ is pointed at the same file as icraSira_, so the costs that tazele writes and cikis
    // sums belong to the file this grid shows.
    module_.setCurrentFile(icraSira);

    model_ = new QStandardItemModel(0, 2, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Tutar"), QStringLiteral("Açıklama")});
    grid_ = new QTableView(this);
    grid_->setModel(model_);
    // The delegate is parented to the grid, so it is deleted together with the grid.
    delegate_ = new InitialCostDelegate(grid_);
    grid_->setItemDelegate(delegate_);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key or click opens an editor, and Tab moves from cell to cell instead of leaving the
    // grid.
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid_->setTabKeyNavigation(true);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 10);
    grid_->horizontalHeader()->setSectionResizeMode(AmountColumn, QHeaderView::Fixed);
    grid_->horizontalHeader()->resizeSection(
        AmountColumn, grid_->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999.999,99")) + 24);
    grid_->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    connect(model_, &QStandardItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex&, const QList<int>& roles) {
                // busy_ keeps the fills done by reload and showRow from reaching cellChanged. An
                // empty roles list means every role changed, so it counts; a change to the display
                // text alone does not, because the delegate stores the value under Qt::UserRole.
                if (!busy_ && (roles.isEmpty() || roles.contains(Qt::UserRole)))
                    cellChanged(from.row(), from.column());
            });

    // The footer: the sum of the amounts, under their column.
    sum_ = new QLabel(this);
    sum_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sum_->setFrameShape(QFrame::StyledPanel);
    // Sized once, after the amount column has its fixed width: that width plus the grid frame, so
    // the sum lines up under the amounts.
    sum_->setFixedWidth(grid_->horizontalHeader()->sectionSize(AmountColumn) + grid_->frameWidth());
    auto* footer = new QHBoxLayout;
    footer->setSpacing(0);
    footer->addWidget(sum_);
    footer->addStretch();

    auto* tazeleButton = new QPushButton(QStringLiteral("&Tazele"), this);
    auto* cikisButton = new QPushButton(QStringLiteral("&Çıkış"), this);
    // With autoDefault off, Enter in the grid does not press a button.
    for (QPushButton* b : {tazeleButton, cikisButton})
        b->setAutoDefault(false);
    connect(tazeleButton, &QPushButton::clicked, this, &TFormHarclary::tazele);
    connect(cikisButton, &QPushButton::clicked, this, &TFormHarclary::cikis);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(tazeleButton);
    buttons->addStretch();
    buttons->addWidget(cikisButton);

    auto* main = new QVBoxLayout(this);
    main->addWidget(grid_, 1);
    main->addLayout(footer);
    main->addLayout(buttons);
    resize(460, 340);
}

void TFormHarclary::showEvent(QShowEvent* event)
{
    // Shown by the program, not brought back from the task bar.
    if (!event->spontaneous())
        reload();
    QDialog::showEvent(event);
}

void TFormHarclary::reload()
{
    // busy_ stays set while the rows are removed and refilled. If the load fails, lines_ is
    // emptied, so the grid is empty and the sum covers no lines.
    busy_ = true;
    model_->removeRows(0, model_->rowCount());
    try {
        lines_ = LoadInitialCostLines(session_.db(), icraSira_);
    } catch (const MoneyOverflow&) {
        lines_.clear();
        shell::messages().error(MoneyOverflow::text(), MoneyOverflow::title());
    } catch (const db::DbError& e) {
        lines_.clear();
        shell::messages().error(e.text());
    }
    model_->setRowCount(int(lines_.size()));
    for (int r = 0; r < int(lines_.size()); ++r)
        showRow(r);
    busy_ = false;
    // The sum is computed from lines_, not from the grid text.
    showSum();
    // When there are rows, the cursor starts on the first amount.
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, AmountColumn));
}

void TFormHarclary::showRow(int row)
{
    const InitialCostLine& line = lines_[std::size_t(row)];
    // A fee not known when the file was saved shows empty, never as 0.
    const bool unknown = line.storedTutar.isNull();
    auto* amount = new QStandardItem(unknown ? QString() : line.Ilkmasraf_tutar.toDisplay(2));
    // The cell shows the amount with two decimals but keeps the full Money::toString text under
    // UserRole, which cellChanged parses back.
    amount->setData(unknown ? QString() : line.Ilkmasraf_tutar.toString(), Qt::UserRole);
    amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* name = new QStandardItem(ShownInitialCostName(line.Ilkmasraf_aciklama));
    name->setData(line.Ilkmasraf_aciklama, Qt::UserRole);
    // busy_ is restored, not cleared, so a call from reload (busy_ already true) leaves it true.
    const bool was = busy_;
    busy_ = true;
    model_->setItem(row, AmountColumn, amount);
    model_->setItem(row, NameColumn, name);
    busy_ = was;
}

void TFormHarclary::showSum()
{
    try {
        sum_->setText(SumOfLines(lines_).toDisplay(2) + QLatin1Char(' '));
    } catch (const MoneyOverflow&) {
        sum_->clear();
        shell::messages().error(MoneyOverflow::text(), MoneyOverflow::title());
    }
}

void TFormHarclary::cellChanged(int row, int column)
{
    // A row index outside lines_ is ignored.
    if (row < 0 || row >= int(lines_.size()))
        return;
    // This is a copy; lines_ is overwritten only after the save succeeds.
    InitialCostLine changed = lines_[std::size_t(row)];
    const QString value = model_->index(row, column).data(Qt::UserRole).toString();
    if (column == AmountColumn)
        changed.Ilkmasraf_tutar = Money::parse(value).value_or(Money());
    else
        changed.Ilkmasraf_aciklama = value;
    // A line with no stored amount is saved when anything is typed into it, even if the parsed
    // amount equals the one held in lines_. That is how the amount becomes stored.
    const bool typedIntoEmpty = column == AmountColumn && lines_[std::size_t(row)].storedTutar.isNull() && !value.isEmpty();
    if (!typedIntoEmpty && changed.Ilkmasraf_tutar == lines_[std::size_t(row)].Ilkmasraf_tutar &&
        changed.Ilkmasraf_aciklama == lines_[std::size_t(row)].Ilkmasraf_aciklama) {
        // When nothing changed, the row is redrawn from lines_, which also replaces a differently
        // written text of the same value.
        showRow(row);
        return;
    }
    try {
        // If the save throws, lines_ keeps the old line, so the showRow below puts the old value
        // back into the grid.
        SaveInitialCostLine(session_.db(), icraSira_, changed);
        lines_[std::size_t(row)] = changed;
    } catch (const db::RowChangedElsewhere& e) {
        // Read again once the edit that saved has returned.
        if (shell::offerReload(e))
            QTimer::singleShot(0, this, [this] { reload(); });
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    // Runs after both success and failure, so the grid and the sum always match lines_.
    showRow(row);
    showSum();
}

void TFormHarclary::tazele()
{
    // A pending edit goes through cellChanged and is saved before the costs are deleted and
    // written anew.
    delegate_->commitOpenEditor();
    try {
        // The old rows go only when the new ones are written.
        db::Transaction tx(session_.db());
        FileLoader(session_.db()).deleteInitialCosts(icraSira_);
        module_.WriteInitialCosts();
        tx.commit();
    } catch (const RateTableError& e) {
        ReportRateTableStop(e);
    } catch (const MoneyOverflow&) {
        shell::messages().error(MoneyOverflow::text(), MoneyOverflow::title());
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    // Runs after both success and failure, so the grid shows what the database now holds.
    reload();
}

void TFormHarclary::cikis()
{
    // A pending edit is saved before ComputeInitialCosts reads the costs.
    delegate_->commitOpenEditor();
    try {
        module_.ComputeInitialCosts();
    } catch (const MoneyOverflow&) {
        shell::messages().error(MoneyOverflow::text(), MoneyOverflow::title());
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    // The dialog closes even after an error has been shown.
    accept();
}

}  // namespace icra::calc::ui
