/*
 * Keeps rows_, a copy of the stored exchange-rate rows, in step with a four-column grid: a
 * read-only date and three rate cells. Typed rates are checked in the itemChanged handler, which
 * marks a cell changed under Qt::UserRole and keeps its last accepted text under kShownRole.
 * saveChanges then writes each row that has a marked cell. Adding, deleting and importing save
 * pending edits first, because reload rebuilds the grid from the store and would lose them;
 * closing asks first. filling_ silences the handler while the code writes cells itself, and both
 * the file and the fetch route end in importFile.
 */
#include "claims/ui/tformkurtablosu.h"

#include "claims/ui/maintenanceformat.h"
#include "schema/rowconflict.h"
#include "shell/datelimits.h"
#include "shell/messages.h"
#include "shell/rowconflictprompt.h"
#include "shell/session.h"
#include "shell/ui/datefield.h"
#include "shell/ui/deletekeys.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace icra::claims::ui {

namespace {

// Rates today have four decimals; they are shown with all of them.
constexpr int kDecimals = 4;
constexpr int kShownRole = Qt::UserRole + 1;  // the accepted text of a rate cell

// The delete question shows the row's date in dd.MM.yyyy form, two spaces, then this text.
const QString kAskDelete = QStringLiteral("Kayıt silinecek ...");

}  // namespace

TFormkurtablosu::TFormkurtablosu(shell::Session& session, QWidget* parent)
    : QDialog(parent), session_(session), store_(session.db())
{
    setWindowTitle(QStringLiteral("Kur Tablosu"));
    date_ = new shell::DateField(this);
    date_->setRequired(shell::incompleteDateMessage());
    date_->setValue(QDate::currentDate());
    auto* find = new QPushButton(QStringLiteral("Bul"), this);
    // Only the button checks the date with confirm() before searching; editingFinished below
    // searches without that check.
    connect(find, &QPushButton::clicked, this, [this] {
        if (date_->confirm())
            findDate();
    });
    auto* add = new QPushButton(QStringLiteral("Ekle"), this);
    connect(add, &QPushButton::clicked, this, &TFormkurtablosu::addDate);
    auto* remove = new QPushButton(QStringLiteral("Sil"), this);
    connect(remove, &QPushButton::clicked, this, &TFormkurtablosu::deleteCurrent);
    auto* file = new QPushButton(QStringLiteral("Merkez Bankası Dosyası..."), this);
    connect(file, &QPushButton::clicked, this, &TFormkurtablosu::chooseFile);
    fetch_ = new QPushButton(QStringLiteral("Merkez Bankası'ndan Al"), this);
    // A blank or whitespace-only address disables fetching; fetch() still checks the address again
    // on each click.
    fetch_->setEnabled(!session_.settings.value(shell::Settings::MerkezBankasiKurAdresi).trimmed().isEmpty());
    connect(fetch_, &QPushButton::clicked, this, &TFormkurtablosu::fetch);

    // Columns 1 to 3 hold usd, euro and dm in that order, the same order reload and saveChanges
    // use.
    grid_ = new QTableWidget(0, 4, this);
    grid_->setHorizontalHeaderLabels({QStringLiteral("TARİH"), QStringLiteral("USD"), QStringLiteral("EURO"), QStringLiteral("DM")});
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid_->verticalHeader()->hide();
    // The keys added here lead to deleteCurrent, just as the Sil button does.
    shell::addDeleteKeys(this, [this] { deleteCurrent(); });
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // The handler is skipped while filling_ is set, because the setText and setData calls
        // below raise itemChanged again. It also skips the date column, which reload makes
        // read-only.
        if (filling_ || item->column() == 0)
            return;
        bool ok = true;
        const std::optional<double> v = readNumber(item->text(), &ok);
        // The refusal text is taken from the typed text before the cell is restored below.
        const QString refusal = numberRefusal(item->text());
        filling_ = true;
        if (ok) {
            // An accepted value is rewritten with kDecimals places, so the cell shows the same
            // text that saveChanges reads back.
            item->setText(formatNumber(v, kDecimals));
            // The new accepted text becomes the one that a later refused entry falls back to.
            item->setData(kShownRole, item->text());
            item->setData(Qt::UserRole, true);  // changed
        } else {  // refused: the cell shows the rate it had
            // kShownRole holds either the loaded text or the last accepted one, so a refused entry
            // brings the cell back to that.
            item->setText(item->data(kShownRole).toString());
        }
        filling_ = false;
        // The warning comes only after the cell is restored and the guard is cleared.
        if (!ok)
            shell::messages().warn(refusal);
    });

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Tarih"), this));
    top->addWidget(date_);
    top->addWidget(find);
    top->addWidget(add);
    top->addWidget(remove);
    top->addStretch();
    top->addWidget(file);
    top->addWidget(fetch_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_);
    resize(720, 520);
    connect(date_, &shell::DateField::editingFinished, this, [this] { findDate(); });
    reload();
    findDate();
}

// Replaces rows_ with the stored rows and rebuilds every grid row at the same index. The new items
// carry no changed mark, so any unsaved typing is dropped.
void TFormkurtablosu::reload()
{
    // setData on items that are already in the table would raise itemChanged; the guard keeps the
    // handler out of the rebuild.
    filling_ = true;
    rows_ = store_.load();
    grid_->setRowCount(int(rows_.size()));
    for (int i = 0; i < int(rows_.size()); ++i) {
        const ExchangeRateRow& r = rows_[size_t(i)];
        // The stored dateText is shown when present, and otherwise the date is formatted with
        // exchangeDateText.
        auto* date = new QTableWidgetItem(r.dateText.isEmpty() ? exchangeDateText(r.date) : r.dateText);
        date->setFlags(date->flags() & ~Qt::ItemIsEditable);
        grid_->setItem(i, 0, date);
        const std::optional<double> values[] = {r.usd, r.euro, r.dm};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(formatNumber(values[c], kDecimals));
            // The first accepted text of each rate cell is the loaded value, so refusing the first
            // edit restores it.
            item->setData(kShownRole, item->text());
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(i, c + 1, item);
        }
    }
    filling_ = false;
}

// Searches rows_ linearly and selects the first row with the field's date; this works because
// rows_ index i is grid row i. Column 1 is selected so that typing starts in USD.
bool TFormkurtablosu::findDate()
{
    for (int i = 0; i < int(rows_.size()); ++i)
        if (rows_[size_t(i)].date == date_->value()) {
            grid_->setCurrentCell(i, 1);
            grid_->scrollToItem(grid_->item(i, 1));
            return true;
        }
    return false;
}

void TFormkurtablosu::addDate()
{
    // When the row already exists, findDate has already selected it, so nothing is added.
    if (!date_->confirm() || findDate())
        return;
    try {
        // Pending edits are saved first, because the reload after the insert would discard them. A
        // failed save cancels the add.
        if (hasChanges() && !saveChanges())
            return;
        ExchangeRateRow row;
        row.date = date_->value();
        row.dateText = exchangeDateText(row.date);
        store_.insert(row);
        reload();
        // The reloaded grid is searched again to select the newly inserted row.
        findDate();
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
}

void TFormkurtablosu::deleteCurrent()
{
    const int row = grid_->currentRow();
    if (row < 0 || row >= int(rows_.size()))
        return;
    // A copy of the row as read is kept, so store_.remove receives it even after saveChanges has
    // touched rows_.
    const ExchangeRateRow read = rows_[size_t(row)];
    if (!shell::messages().askDestructive(read.date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("  ") + kAskDelete))
        return;
    try {
        // What was typed into the row goes with it; other rows typed are kept.
        filling_ = true;
        // These cells are unmarked under the guard, because setData raises itemChanged and the
        // handler would mark them changed again. Without this, saveChanges would write a row that
        // is about to be removed.
        for (int c = 1; c < 4; ++c)
            grid_->item(row, c)->setData(Qt::UserRole, false);
        filling_ = false;
        if (hasChanges() && !saveChanges())
            return;
        store_.remove(read);
    } catch (const db::RowChangedElsewhere& e) {
        // When the user accepts the reload, control falls through to reload below; otherwise the
        // grid is left untouched.
        if (!shell::offerReload(e))
            return;
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return;
    }
    reload();
    // Keeps the selection near where it was: deleting row 4 of 5 leaves 4 rows and selects row 3.
    grid_->setCurrentCell(std::min(row, grid_->rowCount() - 1), 1);
}

bool TFormkurtablosu::hasChanges() const
{
    // Items are checked for null before reading their mark.
    for (int i = 0; i < grid_->rowCount(); ++i)
        for (int c = 1; c < 4; ++c)
            if (grid_->item(i, c) && grid_->item(i, c)->data(Qt::UserRole).toBool())
                return true;
    return false;
}

// Walks the rows in order and writes each row that has a changed cell. When a row fails, the rows
// before it stay written and false is returned.
bool TFormkurtablosu::saveChanges()
{
    try {
        for (int i = 0; i < grid_->rowCount(); ++i) {
            bool changed = false;
            for (int c = 1; c < 4; ++c)
                changed = changed || grid_->item(i, c)->data(Qt::UserRole).toBool();
            if (!changed)
                continue;
            ExchangeRateRow now = rows_[size_t(i)];
            // The text was already rewritten by the itemChanged handler, so it is read here
            // without the ok flag.
            now.usd = readNumber(grid_->item(i, 1)->text());
            now.euro = readNumber(grid_->item(i, 2)->text());
            now.dm = readNumber(grid_->item(i, 3)->text());
            // update gets the row as read and the new values, and returns the new version. That
            // version is kept in rows_, so the next update of this row starts from it.
            now.version = store_.update(rows_[size_t(i)], now);
            rows_[size_t(i)] = now;
            for (int c = 1; c < 4; ++c)
                grid_->item(i, c)->setData(Qt::UserRole, false);
        }
        return true;
    } catch (const db::RowChangedElsewhere& e) {
        if (shell::offerReload(e))
            reload();
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    return false;
}

void TFormkurtablosu::importFile(const QByteArray& xml)
{
    try {
        // Typed changes first, so that the question below sees them.
        if (hasChanges() && !saveChanges())
            return;
        // A file that cannot be parsed ends in the CentralBankFileError handler below.
        const CentralBankRates rates = parseCentralBankRates(xml);
        ExchangeRateRow asked;
        // With false, the import does not overwrite a differing row. Instead it returns Differs
        // and fills asked with that row, which the overwrite below is given after the user agrees.
        RateImport result = importCentralBankRates(session_.db(), rates, false, &asked);
        if (result == RateImport::Differs) {
            if (!shell::messages().ask(overwriteRatesQuestion(rates.date)))
                return;
            result = overwriteCentralBankRates(session_.db(), rates, asked);
        }
        reload();
        // The date field moves to the file's date, so the imported row is the one selected.
        date_->setValue(rates.date);
        findDate();
        const QString day = rates.date.toString(QStringLiteral("dd.MM.yyyy"));
        // The message reports only USD and EURO, the two rates read from the file.
        shell::messages().inform(result == RateImport::Unchanged
                                     ? QStringLiteral("%1 tarihli kurlar zaten kayıtlı.").arg(day)
                                     : QStringLiteral("%1 tarihli kurlar kaydedildi: USD %2, EURO %3.")
                                           .arg(day, formatNumber(rates.usd, kDecimals), formatNumber(rates.euro, kDecimals)));
    } catch (const db::RowChangedElsewhere& e) {
        // The day's row changed after the question: the table shows it as it
        // is now, and the import can be made again over it.
        if (shell::offerReload(e))
            reload();
    } catch (const CentralBankFileError& e) {
        shell::messages().warn(QStringLiteral("Kur dosyası okunamadı: %1").arg(e.text()));
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
}

void TFormkurtablosu::showDate(const QDate& date)
{
    date_->setValue(date);
    // addDate checks the date again with confirm and adds a row only when none exists.
    if (!findDate())
        addDate();
}

void TFormkurtablosu::chooseFile()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Merkez Bankası Kur Dosyası"), QString(),
                                                      QStringLiteral("XML (*.xml)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        shell::messages().warn(QStringLiteral("Kur dosyası açılamadı: %1").arg(path));
        return;
    }
    // The whole file is read; no size limit applies on this route.
    importFile(f.readAll());
}

void TFormkurtablosu::fetch()
{
    // The setting is read again on each click, and only an absolute http or https address passes.
    const QUrl url(session_.settings.value(shell::Settings::MerkezBankasiKurAdresi).trimmed());
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        shell::messages().warn(QStringLiteral("Merkez Bankası kur adresi geçersiz: %1").arg(url.toString()));
        return;
    }
    // Each fetch gets its own manager, owned by the dialog and released in the finished handler.
    auto* net = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    // The request is given a 20000 ms transfer timeout, in milliseconds.
    request.setTransferTimeout(20000);
    // The button stays disabled until the reply finishes, so only one request runs at a time.
    fetch_->setEnabled(false);
    QNetworkReply* reply = net->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, net] {
        fetch_->setEnabled(true);
        // At most 4 * 1024 * 1024 = 4194304 bytes of the body are kept; anything beyond that is
        // cut off before parsing.
        const QByteArray body = reply->readAll().left(4 * 1024 * 1024);
        const bool ok = reply->error() == QNetworkReply::NoError;
        const QString error = reply->errorString();
        // The body, the result and the error text are taken first, because the reply is released
        // after this handler returns.
        reply->deleteLater();
        net->deleteLater();
        if (!ok) {
            shell::messages().warn(QStringLiteral("Merkez Bankası kurları alınamadı: %1").arg(error));
            return;
        }
        importFile(body);
    });
}

// Runs for every way the dialog closes. Answering no closes without saving, and a failed save
// keeps the dialog open.
void TFormkurtablosu::done(int r)
{
    if (hasChanges()) {
        if (shell::messages().ask(QStringLiteral("D E Ğ İ Ş İ K L İ K L E R  K A Y D E D İ L S İ N  M İ ?"))) {
            if (!saveChanges())
                return;
        }
    }
    QDialog::done(r);
}

}  // namespace icra::claims::ui
