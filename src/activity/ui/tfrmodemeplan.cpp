/*
 * Shows and edits a file's payment plan. The file header supplies the currency for the title and
 * is passed to saveInstalment. The grid's PaymentPlanModel is filled from PaymentPlanStore. An
 * edited row is written when the current row moves away from it, before "Hesapla" builds a plan,
 * and when the dialog closes. buildPaymentPlan creates the plan from the start date and instalment
 * count, and the grid then reloads. "Döküm" prints the grid and its sums as one HTML table.
 */
#include "activity/ui/tfrmodemeplan.h"

#include "activity/amounts.h"
#include "activity/paymentplan.h"
#include "activity/ui/amountfooter.h"
#include "activity/ui/entrygridview.h"
#include "activity/ui/paymentplanmodel.h"
#include "calc/filekind.h"
#include "documents/documentoutput.h"
#include "shell/datelimits.h"
#include "shell/messages.h"
#include "shell/rowconflictprompt.h"
#include "shell/session.h"
#include "shell/ui/datefield.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace icra::activity::ui {

namespace {

// The spaced-out title is printed inside a "white-space: pre" heading, so its runs of spaces are
// not collapsed.
const QString kTitle = QStringLiteral(" Ö D E M E     P L A N I       T A B L O S U ");

}  // namespace

TFrmOdemePlan::TFrmOdemePlan(shell::Session& session, qint64 icraSira, QWidget* parent)
    : QDialog(parent), session_(session), icraSira_(icraSira)
{
    setWindowTitle(QStringLiteral("Ödeme Planı"));
    // The file number is set before the header is read, so file_ still names this file when the
    // read fails or finds nothing.
    file_.Icra_sira = icraSira;
    try {
        if (auto f = shell::loadFileHeader(session.db(), icraSira))
            file_ = *f;
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    tabs_ = new QTabWidget(this);

    auto* page = new QWidget(tabs_);
    start_ = new shell::DateField(page);
    start_->setRange(shell::earliestDate(), shell::latestDate());
    start_->setValue(QDate::currentDate());
    count_ = new QSpinBox(page);
    count_->setRange(0, 360);
    compute_ = new QPushButton(QStringLiteral("&Hesapla"), page);
    print_ = new QPushButton(QStringLiteral("&Döküm"), page);
    // Auto-default is off so that Enter in a grid editor does not press "Hesapla" or "Döküm".
    compute_->setAutoDefault(false);
    print_->setAutoDefault(false);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Ödeme başlangıç"), start_);
    fields->addRow(QStringLiteral("Taksit sayısı"), count_);
    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    top->addWidget(compute_, 0, Qt::AlignBottom);
    top->addWidget(print_, 0, Qt::AlignBottom);
    top->addStretch(1);

    auto* heading = new QLabel(title(), page);
    heading->setAlignment(Qt::AlignCenter);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    model_ = new PaymentPlanModel(this);
    grid_ = new EntryGridView(page);
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
    grid_->horizontalHeader()->setSectionResizeMode(PaymentPlanModel::Aciklama, QHeaderView::Stretch);
    for (int c : {PaymentPlanModel::Vade, PaymentPlanModel::Tarih})
        grid_->setColumnWidth(c, 95);
    for (int c : {PaymentPlanModel::Borc, PaymentPlanModel::Alinan, PaymentPlanModel::Kalan})
        grid_->setColumnWidth(c, 110);

    sums_ = new AmountFooter(grid_, PaymentPlanModel::Borc, page);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(heading);
    layout->addWidget(grid_, 1);
    layout->addWidget(sums_);
    tabs_->addTab(page, QStringLiteral("Ödeme planı"));
    tabs_->addTab(new QWidget(tabs_), QStringLiteral("Taahhüt örneği"));

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(tabs_);
    resize(760, 520);

    connect(compute_, &QPushButton::clicked, this, &TFrmOdemePlan::computePlan);
    connect(print_, &QPushButton::clicked, this, &TFrmOdemePlan::printPlan);
    connect(model_, &PaymentPlanModel::sumsChanged, this, &TFrmOdemePlan::updateSums);
    // Each return to the first tab reads the plan again from the database.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0)
            loadPlan();
    });
    // When the current row moves away from a changed row, that row is written. If the write fails,
    // the current index is moved back on a zero-delay timer rather than inside this handler, which
    // runs while the selection model is still changing the current index.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&, const QModelIndex& previous) {
                if (previous.isValid() && !saveRow(previous.row())) {
                    const QModelIndex back = previous;
                    QTimer::singleShot(0, this, [this, back] { grid_->setCurrentIndex(back); });
                }
            });
    loadPlan();
    start_->setFocus();
}

void TFrmOdemePlan::loadPlan()
{
    try {
        // If the read fails, the grid is emptied and not left showing old rows.
        model_->setRows(PaymentPlanStore(session_.db(), icraSira_).load());
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        model_->setRows({});
    }
}

void TFrmOdemePlan::computePlan()
{
    // Pending edits are written first, so a plan is never built while grid changes remain unsaved.
    // After that, the start date must pass DateField's confirm.
    if (!saveChangedRows())
        return;
    if (!start_->confirm())
        return;
    if (buildPaymentPlan(session_, icraSira_, start_->value(), count_->value()))
        loadPlan();
}

bool TFrmOdemePlan::saveRow(int row)
{
    if (!model_->isDirty(row))
        return true;
    // This is a copy that saveInstalment may change. The version it holds afterwards is handed to
    // markWritten. If saveInstalment returns false, the row stays dirty.
    PlanRow written = model_->rows()[row];
    try {
        if (!saveInstalment(session_, file_, written, model_->newlyReceived(row), &mail_))
            return false;
        model_->markWritten(row, written.version);
        return true;
    } catch (const db::RowChangedElsewhere& e) {
        if (shell::offerReload(e))
            QTimer::singleShot(0, this, &TFrmOdemePlan::loadPlan);
        return false;
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return false;
    }
}

bool TFrmOdemePlan::saveChangedRows()
{
    // A value still in an open cell editor reaches the model before the dirty check.
    grid_->commitOpenEditor();
    // The loop stops at the first row that cannot be written, leaving the rows after it unwritten.
    for (int r = 0; r < model_->rowCount(); ++r)
        if (!saveRow(r))
            return false;
    return true;
}

void TFrmOdemePlan::done(int result)
{
    // Closing by any route (accept, reject or Esc) is held back while a changed row cannot be
    // written.
    if (!saveChangedRows())
        return;
    QDialog::done(result);
}

void TFrmOdemePlan::updateSums()
{
    for (PaymentPlanModel::Column c : {PaymentPlanModel::Borc, PaymentPlanModel::Alinan, PaymentPlanModel::Kalan})
        sums_->setText(c, amountText(model_->sum(c), AmountFormat::Cents));
}

QString TFrmOdemePlan::title() const
{
    const QString currency = file_.Icra_parabirimi.trimmed();
    // The currency is added only when it is not lira. For example, "EUR" gives the title followed
    // by "  (EUR)".
    return calc::IsLiraCurrency(currency) ? kTitle : kTitle + QStringLiteral("  (%1)").arg(currency);
}

QPageLayout TFrmOdemePlan::printLayout()
{
    // A4 portrait with margins in millimetres: left 3, top 12.7, right 2.5 and bottom 12.7.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(3, 12.7, 2.5, 12.7),
                       QPageLayout::Millimeter);
}

int TFrmOdemePlan::printTo(QPagedPaintDevice& device) const
{
    // The grid as a table across the page's width.
    QString html = QStringLiteral("<h3 align=\"center\" style=\"white-space: pre\">%1</h3>"
                                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>")
                       .arg(title().toHtmlEscaped());
    for (int c = 0; c < PaymentPlanModel::ColumnCount; ++c)
        html += QStringLiteral("<th>%1</th>").arg(model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    html += QStringLiteral("</tr>");
    for (int r = 0; r < model_->rowCount(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < PaymentPlanModel::ColumnCount; ++c) {
            const bool amount = c == PaymentPlanModel::Borc || c == PaymentPlanModel::Alinan || c == PaymentPlanModel::Kalan;
            html += QStringLiteral("<td%1>%2</td>")
                        .arg(amount ? QStringLiteral(" align=\"right\"") : QString(),
                             model_->data(model_->index(r, c), Qt::DisplayRole).toString().toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    // The sums row has six cells, with the sums in the second, third and fifth. It lines up with
    // the columns only while the model keeps that layout.
    html += QStringLiteral("<tr><td></td><td align=\"right\"><b>%1</b></td><td align=\"right\"><b>%2</b></td><td></td>"
                           "<td align=\"right\"><b>%3</b></td><td></td></tr></table>")
                .arg(sums_->text(PaymentPlanModel::Borc), sums_->text(PaymentPlanModel::Alinan),
                     sums_->text(PaymentPlanModel::Kalan));
    QTextDocument doc;
    doc.setHtml(html);
    // Laid out in the document's own units and scaled to the device, so the
    // text keeps its size at any printer resolution.
    return documents::paintPages(doc, device);
}

void TFrmOdemePlan::printPlan()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(printLayout());
    QPrintPreviewDialog preview(&printer, this);
    // printTo returns a page count, which is not used here. The preview may call this more than
    // once, and each call paints afresh.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { printTo(*p); });
    preview.exec();
}

}  // namespace icra::activity::ui
