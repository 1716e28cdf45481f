/*
 * Shows every office file in a seven-column read-only grid, which reload() rebuilds from one
 * query, and reports the row the user makes current or double-clicks. reload() returns the files'
 * keys in the same order as the rows, so a row number from rowChosen or rowOpened indexes that
 * list. Both reload() and selectRow() block the selection model's signals, so only the user's own
 * choices emit rowChosen.
 */
#include "shell/ui/filelistplaceholder.h"

#include "shell/currentfile.h"
#include "shell/messages.h"
#include "shell/ui/gridview.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace icra::shell {

FileListPlaceholder::FileListPlaceholder(db::Database& db, QWidget* parent) : QWidget(parent), db_(db)
{
    // Zero rows and seven columns; the headers and widths below follow the same column order.
    model_ = new QStandardItemModel(0, 7, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Föy Yıl"), QStringLiteral("Föy No"),
                                       QStringLiteral("İcra Müdürlüğü"), QStringLiteral("Dosya Yıl/No"),
                                       QStringLiteral("Takip Tipi"), QStringLiteral("Takip Tarihi"),
                                       QStringLiteral("Durum")});
    grid_ = new GridView(this);
    grid_->setModel(model_);
    QHeaderView* h = grid_->horizontalHeader();
    h->setSectionResizeMode(QHeaderView::Interactive);
    // The 70-pixel floor matches the narrowest width set below, and the last column takes whatever
    // width is left.
    h->setMinimumSectionSize(70);
    h->setStretchLastSection(true);
    const int widths[] = {70, 70, 150, 110, 300, 100, 90};
    for (int c = 0; c < 7; ++c)
        grid_->setColumnWidth(c, widths[c]);
    grid_->setEmptyText(QStringLiteral("Kayıtlı icra dosyası yok"));
    auto* title = new QLabel(QStringLiteral("İcra Dosyaları"), this);
    title->setObjectName(QStringLiteral("panelTitle"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addWidget(title);
    layout->addWidget(grid_);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                // An invalid current index, such as after the rows are cleared, emits nothing.
                if (now.isValid())
                    emit rowChosen(now.row());
            });
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { emit rowOpened(i.row()); });
}

QList<qint64> FileListPlaceholder::reload()
{
    // Blocking keeps the removal and the refill of rows from emitting rowChosen for rows the user
    // did not choose.
    const QSignalBlocker block(grid_->selectionModel());
    model_->removeRows(0, model_->rowCount());
    QList<qint64> keys;
    try {
        // The same files in the same order as allFileKeys(), read at once.
        for (const db::Row& r : db_.rows(QStringLiteral("SELECT Icra_sira, Icra_foyyil, Icra_foyno, Icra_mudurluguadi, "
                                                        "Icra_mudurlugu, Icra_dosyayil, Icra_dosyano, Icra_takiptip, "
                                                        "Icra_takiptarihi, Icra_durum FROM icra "
                                                        "WHERE Icra_takiptip IS NULL OR Icra_takiptip <> ? "
                                                        "ORDER BY Icra_foyyil, Icra_foyno, Icra_sira"),
                                         {QStringLiteral("00001")})) {
            // Files whose Icra_takiptip equals "00001" are left out; NULL is tested separately
            // because NULL <> ? is never true in SQL. Each key is appended before its row, so key
            // i belongs to row i.
            keys << r.integer(QStringLiteral("Icra_sira"));
            QString office = r.text(QStringLiteral("Icra_mudurluguadi"));
            // The office number is appended only when it is present, e.g. name X with number 5
            // gives "X 5".
            if (!r.isNull(QStringLiteral("Icra_mudurlugu")))
                office += QLatin1Char(' ') + QString::number(r.integer(QStringLiteral("Icra_mudurlugu")));
            QString number = r.text(QStringLiteral("Icra_dosyayil"));
            // Likewise the file number follows the year after a slash only when it is present,
            // e.g. year Y with number 12 gives "Y/12".
            if (!r.isNull(QStringLiteral("Icra_dosyano")))
                number += QLatin1Char('/') + QString::number(r.integer(QStringLiteral("Icra_dosyano")));
            model_->appendRow({new QStandardItem(QString::number(r.integer(QStringLiteral("Icra_foyyil")))),
                               new QStandardItem(QString::number(r.integer(QStringLiteral("Icra_foyno")))),
                               new QStandardItem(office), new QStandardItem(number),
                               new QStandardItem(proceedingTypeName(r.text(QStringLiteral("Icra_takiptip")))),
                               new QStandardItem(r.date(QStringLiteral("Icra_takiptarihi")).toString(QStringLiteral("dd.MM.yyyy"))),
                               new QStandardItem(fileStateName(r.text(QStringLiteral("Icra_durum"))))});
        }
    } catch (const db::DbError& e) {
        // The error is shown and the keys read before it are returned; the grid keeps the rows
        // added so far.
        messages().error(e.text());
    }
    return keys;
}

void FileListPlaceholder::selectRow(int row)
{
    // Selecting from code emits no rowChosen; a row outside the grid leaves the selection as it
    // was.
    const QSignalBlocker block(grid_->selectionModel());
    if (row >= 0 && row < model_->rowCount())
        grid_->selectRow(row);
}

}  // namespace icra::shell
