/*
 * Builds the list of agenda items across all files. Any change to the progress filter, the due
 * filter or the day count calls reload, which reads rows_ again from the database and rebuilds the
 * table model. rows_ is the one source for the table, the printout and the workbook, so row i of
 * the view is always rows_[i]. editRow and removeCurrent act on a rows_ entry by that index and
 * then reload. Printing and export both take their text from cellText, and export passes dates and
 * numbers as typed values.
 */
#include "activity/ui/tfrmdavatumizlenceler.h"

#include "activity/ui/tfrmdavaizlence.h"
#include "files/xlsxexport.h"
#include "schema/rowconflict.h"
#include "shell/messages.h"
#include "shell/rowconflictprompt.h"
#include "shell/session.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

namespace icra::activity::ui {

namespace {

// Several places depend on this column order: the switch in cellText, the alignment checks in
// reload (1, 3, 5, 9, 10), the stretch sections 7 and 8, and the typed export cells (4, 5, 9).
// Adding or moving a header shifts all of them.
const QStringList kColumns{QStringLiteral("İcra Dairesi Adı"), QStringLiteral("İcra Dairesi no"), QStringLiteral("Dosya Yıl"),
                           QStringLiteral("Dosya No"),          QStringLiteral("Başlama T."),      QStringLiteral("Süre (gün)"),
                           QStringLiteral("Grup Adı"),          QStringLiteral("Yapılacak işlem"), QStringLiteral("Yapılanlar"),
                           QStringLiteral("!"),                 QStringLiteral("Durum")};

// Gives one cell's text for the table, the printout and most export cells. A null office or case
// number shows as an empty cell rather than a number. Days left are formatted with Turkish
// grouping, so 1234 becomes "1.234", and the cell stays empty unless showDays is set. A column
// outside 0–10 gives empty text.
QString cellText(const OfficeAgendaRow& r, int column)
{
    switch (column) {
    case 0: return r.office;
    case 1: return r.officeNo.isNull() ? QString() : r.officeNo.toString();
    case 2: return r.caseYear;
    case 3: return r.caseNo.isNull() ? QString() : r.caseNo.toString();
    case 4: return r.item.start.toString(QStringLiteral("dd.MM.yyyy"));
    case 5: return QString::number(r.item.days);
    case 6: return agendaKindText(r.item.kind);
    case 7: return r.item.task;
    case 8: return r.item.done;
    case 9: return r.showDays ? QLocale(QLocale::Turkish).toString(r.daysLeft) : QString();
    case 10: return progressText(r.item.progress);
    default: return {};
    }
}

}  // namespace

TFrmDavaTumIzlenceler::TFrmDavaTumIzlenceler(shell::Session& session, qint64 currentFile, QWidget* parent)
    : QDialog(parent), session_(session), currentFile_(currentFile)
{
    setWindowTitle(QStringLiteral("İzlenceler (Yapılacak ve yapılan işler)"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    progress_ = new QComboBox(this);
    // reload casts this combo's index straight to ProgressFilter, so the order of this list
    // decides the filter. Index 3, "Tümü", is the one showOverdue selects.
    progress_->addItems({QStringLiteral("Yapılacak"), QStringLiteral("Yapıldı"), QStringLiteral("Kısmen yapıldı"),
                         QStringLiteral("Tümü")});
    due_ = new QComboBox(this);
    // This index is cast to DueFilter. Only index 1, "Süresi yaklaşanlar", uses the day count,
    // which is why within_ is enabled only for it.
    due_->addItems({QStringLiteral("Tüm tarihler"), QStringLiteral("Süresi yaklaşanlar"), QStringLiteral("Süresi geçmişler")});
    within_ = new QSpinBox(this);
    within_->setRange(0, 365);
    within_->setValue(7);
    within_->setSuffix(QStringLiteral(" gün içinde"));
    // Starts disabled because due_ starts at "Tüm tarihler"; the lambda on due_ turns it on and
    // off from then on.
    within_->setEnabled(false);
    top->addWidget(progress_);
    top->addWidget(due_);
    top->addWidget(within_);
    top->addStretch();
    auto* remove = new QPushButton(QStringLiteral("Kayıt sil"), this);
    auto* print = new QPushButton(QStringLiteral("Yazdır"), this);
    auto* excel = new QPushButton(QStringLiteral("Excele gönder"), this);
    auto* exit = new QPushButton(QStringLiteral("Çıkış"), this);
    for (QPushButton* b : {remove, print, excel, exit}) {
        // With auto-default off, pressing Enter in a filter field does not press one of these
        // buttons, such as "Kayıt sil".
        b->setAutoDefault(false);
        top->addWidget(b);
    }
    layout->addLayout(top);
    model_ = new QStandardItemModel(0, int(kColumns.size()), this);
    model_->setHorizontalHeaderLabels(kColumns);
    view_ = new QTableView(this);
    view_->setModel(model_);
    // The grid is read-only. A double click opens the item editor instead of editing a cell.
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->verticalHeader()->hide();
    // The two texts share what the other columns leave, however long they
    // are, so "!" and "Durum" stay in view.
    view_->horizontalHeader()->setSectionResizeMode(7, QHeaderView::Stretch);
    view_->horizontalHeader()->setSectionResizeMode(8, QHeaderView::Stretch);
    empty_ = new QLabel(QStringLiteral("Görüntülenecek veri yok"), this);
    empty_->setAlignment(Qt::AlignCenter);
    layout->addWidget(view_, 1);
    layout->addWidget(empty_);
    resize(1000, 500);

    // Each filter change reloads at once. This is how showOverdue updates the list without calling
    // reload itself.
    connect(progress_, &QComboBox::currentIndexChanged, this, &TFrmDavaTumIzlenceler::reload);
    connect(due_, &QComboBox::currentIndexChanged, this, [this](int i) {
        within_->setEnabled(i == 1);
        reload();
    });
    connect(within_, &QSpinBox::valueChanged, this, &TFrmDavaTumIzlenceler::reload);
    connect(view_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { editRow(i.row()); });
    connect(remove, &QPushButton::clicked, this, &TFrmDavaTumIzlenceler::removeCurrent);
    connect(print, &QPushButton::clicked, this, &TFrmDavaTumIzlenceler::print);
    connect(excel, &QPushButton::clicked, this, &TFrmDavaTumIzlenceler::exportAsked);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    reload();
}

void TFrmDavaTumIzlenceler::reload()
{
    const ProgressFilter progress = ProgressFilter(progress_->currentIndex());
    const DueFilter due = DueFilter(due_->currentIndex());
    try {
        // Today's date is passed on every reload, so the days-left figures are counted from the
        // moment of each reload.
        rows_ = officeAgenda(session_.db(), progress, QDate::currentDate(), due, within_->value());
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        // After a read error the list is emptied, so the table and the "no data" note agree.
        rows_.clear();
    }
    // The model is cleared and refilled in rows_ order, which keeps model row i matched to
    // rows_[i].
    model_->removeRows(0, model_->rowCount());
    for (const OfficeAgendaRow& r : rows_) {
        QList<QStandardItem*> cells;
        for (int c = 0; c < kColumns.size(); ++c) {
            auto* item = new QStandardItem(cellText(r, c));
            if (c == 1 || c == 3 || c == 5 || c == 9)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Only overdue items turn red. For example, daysLeft -2 is shown in red, while 0 (due
            // today) keeps the normal colour.
            if (c == 9 && r.showDays && r.daysLeft < 0)
                item->setForeground(Qt::red);
            if (c == 10)
                item->setIcon(progressIcon(r.item.progress));
            cells << item;
        }
        model_->appendRow(cells);
    }
    // The two texts keep sharing what is left: only the other columns take their contents' width.
    for (int c = 0; c < model_->columnCount(); ++c)
        if (view_->horizontalHeader()->sectionResizeMode(c) != QHeaderView::Stretch)
            view_->resizeColumnToContents(c);
    empty_->setVisible(rows_.empty());
}

// Index 3 is "Tümü" and index 2 is "Süresi geçmişler". Each setCurrentIndex reloads through its
// signal, but only when the index actually changes, so a combo already set fires nothing.
void TFrmDavaTumIzlenceler::showOverdue()
{
    progress_->setCurrentIndex(3);
    due_->setCurrentIndex(2);
}

void TFrmDavaTumIzlenceler::removeCurrent()
{
    // The row is -1 when nothing is current, and the check below then returns.
    const int row = view_->currentIndex().row();
    if (row < 0 || row >= int(rows_.size()))
        return;
    if (!shell::messages().askDestructive(kAskRemoveItemSure))
        return;
    // This is a reference into rows_. It must not be used after reload, because reload replaces
    // the vector.
    const AgendaItem& item = rows_[size_t(row)].item;
    try {
        // The version read with the row lets the store refuse the removal when another workstation
        // changed the item in the meantime.
        removeAgendaItem(session_.db(), item.sira, item.version);
    } catch (const db::RowChangedElsewhere& e) {
        // After a refused removal the list is read again only if the user accepts, and the method
        // returns without the reload at the end.
        if (shell::offerReload(e))
            reload();
        return;
    } catch (const db::DbError& e) {
        // Any other database error is only shown; the list is still read again below.
        shell::messages().warn(e.text());
    }
    reload();
}

void TFrmDavaTumIzlenceler::editRow(int row)
{
    if (row < 0 || row >= int(rows_.size()))
        return;
    // currentFile_ is passed on to the editor. The list reloads whatever the dialog's result, so
    // anything the editor wrote appears, including a follow-up item.
    TFrmDavaIzlence editor(session_, rows_[size_t(row)].item.sira, currentFile_, this);
    editor.exec();
    reload();
}

void TFrmDavaTumIzlenceler::print()
{
    // The printout covers rows_ as filtered now, and every text is HTML-escaped.
    QString html = QStringLiteral("<h3>%1</h3><table border=1 cellspacing=0 cellpadding=2><tr>").arg(windowTitle().toHtmlEscaped());
    for (const QString& c : kColumns)
        html += QStringLiteral("<th>%1</th>").arg(c.toHtmlEscaped());
    html += QStringLiteral("</tr>");
    for (const OfficeAgendaRow& r : rows_) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < kColumns.size(); ++c)
            html += QStringLiteral("<td>%1</td>").arg(cellText(r, c).toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog preview(&printer, this);
    // The HTML is captured by value, and each paint request builds a fresh document from it. The
    // preview can ask for a repaint several times, for example after a page-setup change.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [html](QPrinter* p) {
        QTextDocument doc;
        doc.setHtml(html);
        doc.print(p);
    });
    preview.exec();
}

bool TFrmDavaTumIzlenceler::exportTo(const QString& path)
{
    std::vector<files::SheetColumn> columns;
    for (const QString& c : kColumns)
        columns.push_back({c, c == QLatin1String("Yapılacak işlem") || c == QLatin1String("Yapılanlar") ? 40.0 : 14.0});
    std::vector<QVariantList> out;
    for (const OfficeAgendaRow& r : rows_) {
        QVariantList cells;
        for (int c = 0; c < kColumns.size(); ++c) {
            // The start date, the day count and the days left go into the workbook as a date and
            // numbers, not as text. A days-left cell without showDays becomes an empty string.
            if (c == 4)
                cells << r.item.start;
            else if (c == 5)
                cells << r.item.days;
            else if (c == 9)
                cells << (r.showDays ? QVariant(r.daysLeft) : QVariant(QString()));
            else
                cells << cellText(r, c);
        }
        out.push_back(cells);
    }
    QString error, warning;
    // On failure the error text is shown and false is returned. A warning is shown, but the export
    // still counts as written.
    if (!files::writeXlsx(path, QStringLiteral("İzlenceler"), columns, out, &error, &warning)) {
        shell::messages().error(error);
        return false;
    }
    if (!warning.isEmpty())
        shell::messages().warn(warning);
    return true;
}

void TFrmDavaTumIzlenceler::exportAsked()
{
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Excele gönder"), QStringLiteral("izlenceler.xlsx"),
                                                QStringLiteral("Excel (*.xlsx)"));
    // An empty path means the user cancelled the file dialog.
    if (path.isEmpty())
        return;
    // The extension is added only when it is missing: "liste" becomes "liste.xlsx", while
    // "liste.XLSX" is kept as it is.
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    // The result is not checked here because exportTo has already shown any message.
    exportTo(path);
}

}  // namespace icra::activity::ui
