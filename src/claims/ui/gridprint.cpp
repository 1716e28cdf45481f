/*
 * Builds one HTML document from table views, read only through their models. Each table gets the
 * captions of the visible columns, each row's display text with a check mark for ticked cells, and
 * a bold footer row from FooterRole. For a ClaimGridModel the empty row is left out. PreviewGrids
 * renders the document into a landscape print preview.
 */
#include "claims/ui/gridprint.h"

#include "claims/ui/claimgridmodel.h"
#include "shell/ui/printedfile.h"

#include <QHeaderView>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>
#include <QTextDocument>

namespace icra::claims::ui {

namespace {

QString alignOf(const QAbstractItemModel* m, const QModelIndex& idx)
{
    // Right wins over center; with neither, the text is left-aligned.
    const auto a = m->data(idx, Qt::TextAlignmentRole).value<Qt::Alignment>();
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

QString tableOf(const QTableView* view)
{
    const QAbstractItemModel* m = view->model();
    if (!m)
        return {};
    // Null for any other model; then no row is skipped, and the footer cells are whatever that
    // model returns for FooterRole.
    const auto* grid = qobject_cast<const ClaimGridModel*>(m);
    std::vector<int> columns;
    for (int c = 0; c < m->columnCount(); ++c)
        if (!view->isColumnHidden(c))
            columns.push_back(c);

    QString html = QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
        "<thead><tr>");
    for (int c : columns)
        html += QStringLiteral("<th bgcolor=\"#e8e8e8\">%1</th>")
                    .arg(m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toHtmlEscaped());
    html += QStringLiteral("</tr></thead>");
    for (int r = 0; r < m->rowCount(); ++r) {
        if (grid && r == grid->blankRow())
            continue;
        html += QStringLiteral("<tr>");
        for (int c : columns) {
            const QModelIndex idx = m->index(r, c);
            // Captions and cell texts are escaped, so characters such as & and < in the data do
            // not break the markup.
            QString text = m->data(idx, Qt::DisplayRole).toString().toHtmlEscaped();
            const QVariant check = m->data(idx, Qt::CheckStateRole);
            // A cell that has a check state prints a check mark or nothing, in place of its
            // display text.
            if (check.isValid())
                text = check.toInt() == Qt::Checked ? QStringLiteral("&#10003;") : QString();
            html += QStringLiteral("<td align=\"%1\">%2</td>").arg(alignOf(m, idx), text);
        }
        html += QStringLiteral("</tr>");
    }
    // The footer row is always added, even when every text in it is empty.
    html += QStringLiteral("<tr>");
    for (int c : columns)
        html += QStringLiteral("<td align=\"right\"><b>%1</b></td>")
                    .arg(m->headerData(c, Qt::Horizontal, ClaimGridModel::FooterRole).toString().toHtmlEscaped());
    html += QStringLiteral("</tr></table>");
    return html;
}

}  // namespace

QString GridsHtml(const QString& title, const QString& subtitle, const std::vector<const QTableView*>& views)
{
    // The subtitle paragraph appears only when the subtitle is not empty. An empty paragraph
    // between tables spaces them apart.
    QString html = QStringLiteral("<html><body><h3>%1</h3>").arg(title.toHtmlEscaped());
    if (!subtitle.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(subtitle.toHtmlEscaped());
    for (const QTableView* v : views)
        html += tableOf(v) + QStringLiteral("<p></p>");
    html += QStringLiteral("</body></html>");
    return html;
}

void PreviewGrids(QWidget* parent, const QString& title, const QString& subtitle,
                  const std::vector<const QTableView*>& views)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(title);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(title);
    // The HTML is built once before the dialog runs and copied into the lambda, so every page
    // render shows the rows as they were when the preview opened.
    const QString html = GridsHtml(title, subtitle, views);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [html](QPrinter* p) {
        QTextDocument doc;
        doc.setHtml(html);
        doc.print(p);
    });
    const shell::PrintedFileReport printed;
    preview.exec();
    printed.report(printer);
}

}  // namespace icra::claims::ui
