/*
 * Shows the activity log in a dialog with two tabs: a grid of date, action and user rows, and an
 * editable rich-text page holding the same entries as lines. The constructor loads every entry and
 * fills the user list. "Bul" builds a LogFilter from the user text and the two dates, then
 * redisplays what ActivityLog::find returns. display is where the grid model is rebuilt;
 * printPreview prints that model, not the view, as an HTML table. Database calls catch db::DbError
 * and show its text.
 */
#include "shell/ui/tfrmquilbexlogfile.h"

#include "shell/messages.h"
#include "shell/ui/gridview.h"
#include "shell/ui/datefield.h"
#include "shell/ui/printedfile.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace icra::shell {

namespace {
// Four colour schemes of the log grid: rows, alternate rows and selection.
struct GridStyle {
    const char* base;
    const char* alternate;
    const char* text;
    const char* selection;
};
const GridStyle kGridStyles[] = {
    {"#ffffff", "#f4f4f4", "#202020", "#5a7fa8"},  // Stil 0: plain
    {"#fffdf5", "#f6edd3", "#3b2f1a", "#b07d2a"},  // Stil 1: parchment
    {"#f5fafd", "#dcecf6", "#12324a", "#2a78b0"},  // Stil 2: blue bands
    {"#1f2630", "#28313d", "#e3e9f0", "#3d8fd6"},  // Stil 3: night
};

// printPreview runs header and cell text through this, so a <, > or & in a log entry prints as
// text instead of being read as markup.
QString escape(const QString& s) { return s.toHtmlEscaped(); }
}  // namespace

TFrmQuilbexLogFile::TFrmQuilbexLogFile(db::Database& db, QWidget* parent) : QDialog(parent), db_(db)
{
    setWindowTitle(QStringLiteral("QUILBEX"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(980, 620);

    // Filter bar.
    user_ = new QComboBox(this);
    // Editable, so a name that is not in the list can be typed; find reads currentText, which is
    // either the typed or the chosen name.
    user_->setEditable(true);
    user_->setMinimumWidth(180);
    from_ = new DateField(this);
    to_ = new DateField(this);
    clearFilter_ = new QPushButton(QStringLiteral("Temizle"), this);
    find_ = new QPushButton(QStringLiteral("Bul"), this);
    exit_ = new QPushButton(QStringLiteral("Çıkış"), this);
    // With autoDefault off, focusing one of these buttons does not make it the default, so Return
    // in a field does not press it.
    for (QPushButton* b : {clearFilter_, find_, exit_})
        b->setAutoDefault(false);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Kullanıcı Adı:"), this));
    filter->addWidget(user_);
    filter->addSpacing(14);
    filter->addWidget(new QLabel(QStringLiteral("Tarih aralığı:"), this));
    filter->addWidget(from_);
    filter->addWidget(new QLabel(QStringLiteral("-"), this));
    filter->addWidget(to_);
    filter->addSpacing(10);
    filter->addWidget(clearFilter_);
    filter->addWidget(find_);
    filter->addStretch();
    filter->addWidget(exit_);

    // Grid tab.
    auto* gridTab = new QWidget(this);
    style_ = new QComboBox(gridTab);
    // The four items match the four entries of kGridStyles by index; applyGridStyle clamps any
    // other index.
    for (int i = 0; i < 4; ++i)
        style_->addItem(QStringLiteral("Stil %1").arg(i));
    style_->setMinimumWidth(100);
    from_->setMinimumWidth(120);
    to_->setMinimumWidth(120);
    print_ = new QPushButton(QStringLiteral("Yazdır"), gridTab);
    clearLog_ = new QPushButton(QStringLiteral("Log dosyasını temizle"), gridTab);
    print_->setAutoDefault(false);
    clearLog_->setAutoDefault(false);
    // The three columns are filled by display in this order. printPreview reads both the headers
    // and the items from this model.
    model_ = new QStandardItemModel(0, 3, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("İşlem"), QStringLiteral("Kullanıcı")});
    grid_ = new GridView(gridTab);
    grid_->setModel(model_);
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setMinimumSectionSize(90);
    auto* gridBar = new QHBoxLayout;
    gridBar->addWidget(style_);
    gridBar->addStretch();
    gridBar->addWidget(print_);
    gridBar->addWidget(clearLog_);
    auto* gridLayout = new QVBoxLayout(gridTab);
    gridLayout->addLayout(gridBar);
    gridLayout->addWidget(grid_);

    tabs_ = new QTabWidget(this);
    tabs_->addTab(gridTab, QStringLiteral("Izgara görünümü"));
    // buildPageTab creates page_, and it must run before the display call below, which writes into
    // page_.
    tabs_->addTab(buildPageTab(), QStringLiteral("Sayfa görünümü"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(tabs_);

    connect(style_, &QComboBox::currentIndexChanged, this, &TFrmQuilbexLogFile::applyGridStyle);
    connect(clearFilter_, &QPushButton::clicked, this, &TFrmQuilbexLogFile::clearFilter);
    connect(find_, &QPushButton::clicked, this, &TFrmQuilbexLogFile::find);
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
    connect(clearLog_, &QPushButton::clicked, this, &TFrmQuilbexLogFile::clearLog);
    connect(print_, &QPushButton::clicked, this, &TFrmQuilbexLogFile::printPreview);

    // Moving the index from 0 to 2 emits currentIndexChanged through the connection above; the
    // direct call applies the blue bands style in any case.
    style_->setCurrentIndex(2);
    applyGridStyle(2);

    // Opening: the whole log, then the users with the first one chosen.
    try {
        ActivityLog log(db_);
        display(log.all(), true);
        user_->addItems(log.userNames());
        // Index 0 selects the first name, so a first "Bul" filters by that user unless the field
        // is changed. With no names, -1 leaves the field empty.
        user_->setCurrentIndex(user_->count() > 0 ? 0 : -1);
    } catch (const db::DbError& e) {
        messages().error(e.text());
    }
}

QWidget* TFrmQuilbexLogFile::buildPageTab()
{
    auto* tab = new QWidget(this);
    page_ = new QTextEdit(tab);
    auto* bar = new QToolBar(tab);
    auto* font = new QFontComboBox(bar);
    auto* size = new QComboBox(bar);
    size->setEditable(true);
    for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24})
        size->addItem(QString::number(s));
    // Editable, so any size can be typed; setting "10" here fires currentTextChanged before the
    // connection below exists.
    size->setCurrentText(QStringLiteral("10"));
    bar->addWidget(font);
    bar->addWidget(size);
    QAction* colour = bar->addAction(QStringLiteral("Renk"));
    bar->addSeparator();
    QAction* bold = bar->addAction(QStringLiteral("K"));
    QAction* italic = bar->addAction(QStringLiteral("İ"));
    QAction* underline = bar->addAction(QStringLiteral("A"));
    for (QAction* a : {bold, italic, underline})
        a->setCheckable(true);
    bold->setToolTip(QStringLiteral("Kalın"));
    italic->setToolTip(QStringLiteral("İtalik"));
    underline->setToolTip(QStringLiteral("Altı çizili"));
    QFont bf = bar->font();
    bf.setBold(true);
    bold->setFont(bf);
    QFont itf = bar->font();
    itf.setItalic(true);
    italic->setFont(itf);
    QFont uf = bar->font();
    uf.setUnderline(true);
    underline->setFont(uf);
    bar->addSeparator();
    QAction* print = bar->addAction(QStringLiteral("Yazdır"));
    QAction* setup = bar->addAction(QStringLiteral("Yazıcı ayarları"));
    bar->addSeparator();
    QAction* copy = bar->addAction(QStringLiteral("Kopyala"));
    QAction* cut = bar->addAction(QStringLiteral("Kes"));
    QAction* paste = bar->addAction(QStringLiteral("Yapıştır"));

    // page_ is the context object, so these connections end when the editor is destroyed. Each one
    // applies to the selection, or to the text typed next when nothing is selected.
    connect(font, &QFontComboBox::currentFontChanged, page_, [this](const QFont& f) { page_->setCurrentFont(f); });
    // Text that does not parse, or a size of zero or less, is ignored; "abc" and "0" change
    // nothing, while "11" sets 11 points.
    connect(size, &QComboBox::currentTextChanged, page_, [this](const QString& t) {
        bool ok = false;
        const double pt = t.toDouble(&ok);
        if (ok && pt > 0)
            page_->setFontPointSize(pt);
    });
    // A cancelled colour dialog returns an invalid colour, so the text colour stays as it was.
    connect(colour, &QAction::triggered, page_, [this] {
        const QColor c = QColorDialog::getColor(page_->textColor(), this);
        if (c.isValid())
            page_->setTextColor(c);
    });
    // Checked gives QFont::Bold and unchecked QFont::Normal.
    connect(bold, &QAction::toggled, page_, [this](bool on) { page_->setFontWeight(on ? QFont::Bold : QFont::Normal); });
    connect(italic, &QAction::toggled, page_, &QTextEdit::setFontItalic);
    connect(underline, &QAction::toggled, page_, &QTextEdit::setFontUnderline);
    connect(copy, &QAction::triggered, page_, &QTextEdit::copy);
    connect(cut, &QAction::triggered, page_, &QTextEdit::cut);
    connect(paste, &QAction::triggered, page_, &QTextEdit::paste);
    connect(print, &QAction::triggered, this, [this] {
        QPrinter printer(QPrinter::HighResolution);
        // The report is created before the print dialog opens. report runs only when the dialog is
        // accepted, after the page has been printed.
        const PrintedFileReport printed;
        QPrintDialog d(&printer, this);
        if (d.exec() == QDialog::Accepted) {
            page_->print(&printer);
            printed.report(printer);
        }
    });
    connect(setup, &QAction::triggered, this, [this] {
        QPrinter printer(QPrinter::HighResolution);
        QPageSetupDialog d(&printer, this);
        d.exec();
    });

    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(bar);
    layout->addWidget(page_);
    return tab;
}

void TFrmQuilbexLogFile::applyGridStyle(int index)
{
    // Clamping keeps the index inside the table; -1, which QComboBox gives when emptied, selects
    // style 0, and 7 selects style 3.
    const GridStyle& s = kGridStyles[qBound(0, index, 3)];
    grid_->setStyleSheet(QStringLiteral("QTableView { background: %1; alternate-background-color: %2; color: %3; "
                                        "selection-background-color: %4; selection-color: white; }")
                             .arg(QLatin1String(s.base), QLatin1String(s.alternate), QLatin1String(s.text),
                                  QLatin1String(s.selection)));
}

void TFrmQuilbexLogFile::display(const std::vector<LogEntry>& entries, bool fillPage)
{
    // Removes every row first, so an empty entry list leaves an empty grid with its headers.
    model_->removeRows(0, model_->rowCount());
    for (const LogEntry& e : entries) {
        // The date column shows day and month with two digits each, then the four-digit year.
        QList<QStandardItem*> row{new QStandardItem(e.date.toString(QStringLiteral("dd.MM.yyyy"))),
                                  new QStandardItem(e.text), new QStandardItem(e.user)};
        model_->appendRow(row);
    }
    // With fillPage false the page text is left untouched. Filling replaces any formatting done on
    // the page with plain lines from ActivityLog::pageLines.
    if (fillPage)
        page_->setPlainText(ActivityLog::pageLines(entries).join(QLatin1Char('\n')));
}

void TFrmQuilbexLogFile::find()
{
    // Both date fields must confirm their values; if either refuses, nothing is queried and the
    // grid stays as it was.
    if (!from_->confirm() || !to_->confirm())
        return;
    LogFilter f{user_->currentText(), from_->value(), to_->value()};
    try {
        const std::vector<LogEntry> entries = ActivityLog(db_).find(f);
        // The "to" field is rewritten with the value the filter used, and only after the query
        // succeeds.
        to_->setValue(f.to);
        display(entries, true);
    } catch (const db::DbError& e) {
        messages().error(e.text());
    }
}

// Only resets the filter fields; the grid and page keep their rows until the next "Bul".
void TFrmQuilbexLogFile::clearFilter()
{
    user_->setCurrentIndex(-1);
    // An editable combo keeps its typed text when the index is -1, so the edit text is emptied as
    // well.
    user_->setEditText(QString());
    from_->clearValue();
    to_->clearValue();
}

void TFrmQuilbexLogFile::clearLog()
{
    try {
        ActivityLog log(db_);
        // The log is emptied only if the question is confirmed. Either way the grid is reloaded
        // from log.all() and the page is cleared.
        if (messages().askDestructive(kAskClearLog))
            log.clear();
        display(log.all(), false);
        page_->clear();
    } catch (const db::DbError& e) {
        messages().error(e.text());
    }
}

void TFrmQuilbexLogFile::printPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Margins are given in millimetres: left, top, right, bottom.
    printer.setPageMargins(QMarginsF(6.9, 12.7, 4.8, 12.7), QPageLayout::Millimeter);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(QStringLiteral("Baskı önizleme"));
    // The preview may ask for painting more than once. Each call rebuilds the HTML from the model
    // as it is at that moment, with one header row and one row per model row.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
        // The grid alone, scaled to the page width.
        QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" border=\"1\" "
                                      "style=\"border-collapse:collapse; font-size:9pt;\"><tr>");
        for (int c = 0; c < model_->columnCount(); ++c)
            html += QStringLiteral("<th bgcolor=\"#e6e6e6\" align=\"left\">%1</th>")
                        .arg(escape(model_->headerData(c, Qt::Horizontal).toString()));
        html += QStringLiteral("</tr>");
        for (int r = 0; r < model_->rowCount(); ++r) {
            html += QStringLiteral("<tr>");
            for (int c = 0; c < model_->columnCount(); ++c)
                html += QStringLiteral("<td>%1</td>").arg(escape(model_->item(r, c)->text()));
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
        QTextDocument doc;
        doc.setHtml(html);
        // Setting the document page to the printer's page rect in points makes the table's 100%
        // width match the printable width.
        doc.setPageSize(p->pageRect(QPrinter::Point).size());
        doc.print(p);
    });
    const PrintedFileReport printed;
    preview.exec();
    // report runs after the preview closes, whether or not anything was printed from it.
    printed.report(printer);
}

}  // namespace icra::shell
