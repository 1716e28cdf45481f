/*
 * Builds the read-only overview of one enforcement file: a header card of fixed fields, creditor
 * and debtor cards, the account summary table, history, notes and open tasks, arranged in nested
 * splitters. Callers push data in through the set and show methods, each of which clears and
 * refills its own part. User actions leave only as signals that carry a row's sira or a summary
 * caption, raised by button handlers, the task view and one event filter shared by the party cards
 * and the notes viewport.
 */
#include "shell/ui/tframeicrailker_.h"

#include "shell/ui/gridview.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QVBoxLayout>

namespace icra::shell {

namespace {

// Dynamic property names set on each party card and read back by eventFilter to learn which party
// was double-clicked and on which side.
const char* const kSira = "sira";
const char* const kCreditor = "creditor";

// An invalid (absent) date becomes an empty string.
QString dateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

// Captions of summary rows shown in bold; matching is by prefix, so "TOPLAM (TL)" matches but a
// plain "TOPLAM" does not.
bool isTotalRow(const QString& caption)
{
    return caption.startsWith(QLatin1String("TAKİP TOPLAM")) || caption.startsWith(QLatin1String("G.TOPLAM"))
           || caption.startsWith(QLatin1String("KALAN")) || caption.startsWith(QLatin1String("TOPLAM ("));
}

}  // namespace

TFrameIcraIlker_::TFrameIcraIlker_(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameIcraIlker_1"));

    // Parties.
    auto cardColumn = [this](QVBoxLayout*& layout) {
        auto* area = new QScrollArea(this);
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        auto* body = new QWidget(area);
        layout = new QVBoxLayout(body);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->setSpacing(6);
        // The body layout ends in a stretch; fillCards keeps it as the last item and inserts cards
        // before it.
        layout->addStretch();
        area->setWidget(body);
        return area;
    };
    // cardColumn stores the new layout in creditorCards_ or debtorCards_ through its reference
    // parameter, and fillCards later refills that layout.
    QWidget* creditors = panel(QStringLiteral(" Alacaklı"), cardColumn(creditorCards_));
    QWidget* debtors = panel(QStringLiteral(" Borçlu"), cardColumn(debtorCards_));

    // Account summary.
    summary_ = new QStandardItemModel(0, 3, this);
    summary_->setHorizontalHeaderLabels({QStringLiteral("Açıklama"), QStringLiteral("Tutar"), QStringLiteral("Birim")});
    summaryView_ = new GridView(this);
    summaryView_->setModel(summary_);
    summaryView_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Room for the largest amounts, whatever the theme's font.
    summaryView_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    summaryView_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    QFont bold = summaryView_->font();
    bold.setBold(true);
    // Widths come from the bold font, the widest ten-digit amount plus 24 pixels of padding, so
    // bold total rows still fit.
    summaryView_->setColumnWidth(1, QFontMetrics(bold).horizontalAdvance(QStringLiteral("9.999.999.999,99")) + 24);
    summaryView_->setColumnWidth(2, QFontMetrics(bold).horizontalAdvance(QStringLiteral("Birim")) + 28);
    // The caption column takes the longest usual caption in one line.
    summaryView_->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(QStringLiteral("Tahsil Harcı   %4,55 HT"))
                                  + 24 + summaryView_->columnWidth(1) + summaryView_->columnWidth(2) + 20);
    summaryView_->setShowGrid(false);
    connect(summaryView_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        // The caption of the double-clicked row identifies it to listeners; a double click in any
        // column gives that row's caption.
        emit summaryRowActivated(summary_->item(i.row(), 0)->text());
    });
    QWidget* summary = panel(QStringLiteral("TAKİP CETVELİ"), summaryView_);

    // History.
    history_ = new QStandardItemModel(0, 3, this);
    history_->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("İşlem"), QStringLiteral("Açıklama")});
    historyView_ = new GridView(this);
    historyView_->setModel(history_);
    historyView_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    historyView_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    historyView_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    historyView_->horizontalHeader()->setMinimumSectionSize(80);
    QWidget* historyPanel = panel(QStringLiteral("Tarihçe"), historyView_);

    // Notes.
    notes_ = new QTextEdit(this);
    notes_->setReadOnly(true);
    notes_->setPlaceholderText(QStringLiteral("Not eklemek için tıklayın"));
    // The viewport, not the text edit, receives the mouse events, so the filter is installed
    // there.
    notes_->viewport()->installEventFilter(this);
    notes_->viewport()->setCursor(Qt::PointingHandCursor);
    QWidget* notesPanel = panel(QStringLiteral("Notlar"), notes_);

    // Open tasks.
    tasks_ = new QStandardItemModel(0, 3, this);
    tasks_->setHorizontalHeaderLabels({QStringLiteral("Başlangıç"), QStringLiteral("Gün"), QStringLiteral("Açıklama")});
    taskView_ = new GridView(this);
    taskView_->setModel(tasks_);
    taskView_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    taskView_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    taskView_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    taskAdd_ = new QPushButton(QStringLiteral("Ekle"), this);
    taskEdit_ = new QPushButton(QStringLiteral("Düzelt"), this);
    taskPrint_ = new QPushButton(QStringLiteral("Yazdır"), this);
    taskDone_ = new QPushButton(QStringLiteral("Yapıldı"), this);
    auto* taskButtons = new QWidget(this);
    auto* tb = new QHBoxLayout(taskButtons);
    tb->setContentsMargins(0, 0, 0, 0);
    // autoDefault is off so a focused button does not become the default and catch Enter.
    for (QPushButton* b : {taskAdd_, taskEdit_, taskPrint_, taskDone_}) {
        b->setAutoDefault(false);
        tb->addWidget(b);
    }
    tb->addStretch();
    connect(taskAdd_, &QPushButton::clicked, this, &TFrameIcraIlker_::taskAddRequested);
    connect(taskEdit_, &QPushButton::clicked, this, [this] {
        // currentTask() gives 0 when no task can be chosen, and nothing is emitted then.
        if (currentTask())
            emit taskEditRequested(currentTask());
    });
    connect(taskPrint_, &QPushButton::clicked, this, [this] {
        if (currentTask())
            emit taskPrintRequested(currentTask());
    });
    connect(taskDone_, &QPushButton::clicked, this, [this] {
        if (currentTask())
            emit taskDoneRequested(currentTask());
    });
    // A double click (or Enter) on a task opens it, as "Düzelt" does.
    connect(taskView_, &QAbstractItemView::activated, this, [this](const QModelIndex& i) {
        // The edit button's enabled state also gates activation, so setTaskEditingAvailable(false)
        // blocks both routes.
        if (i.isValid() && taskEdit_->isEnabled())
            emit taskEditRequested(tasks_->item(i.row(), 0)->data(Qt::UserRole).toLongLong());
    });
    QWidget* taskPanel = panel(QStringLiteral("İzlence ve yapılacak işler"), taskView_, taskButtons);
    // Add, edit and print start disabled until the owner enables them; the Yapıldı button is never
    // changed by this call.
    setTaskEditingAvailable(false);

    // Arrangement: the header on top; below it, on the left the parties, the
    // history, the notes and the tasks, and on the right "TAKİP CETVELİ" over
    // the whole height, so that a file with collections, expenses and a
    // discount still shows every figure down to "KALAN" without scrolling.
    auto* parties = new QSplitter(Qt::Horizontal, this);
    parties->addWidget(creditors);
    parties->addWidget(debtors);
    auto* side = new QSplitter(Qt::Horizontal, this);
    side->addWidget(notesPanel);
    side->addWidget(taskPanel);
    side->setStretchFactor(0, 2);
    side->setStretchFactor(1, 3);
    auto* left = new QSplitter(Qt::Vertical, this);
    left->addWidget(parties);
    left->addWidget(historyPanel);
    left->addWidget(side);
    left->setStretchFactor(0, 3);
    left->setStretchFactor(1, 4);
    left->setStretchFactor(2, 3);
    // Initial heights of the parties, the history and the notes and tasks row; the stretch factors
    // share later resizing 3:4:3.
    left->setSizes({300, 400, 300});
    auto* body = new QSplitter(Qt::Horizontal, this);
    body->addWidget(left);
    body->addWidget(summary);
    body->setStretchFactor(0, 1);
    // Stretch 0 keeps the summary's width as the window grows, and the left side takes the extra
    // space.
    body->setStretchFactor(1, 0);
    for (QSplitter* s : {parties, side, left, body})
        s->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(buildHeader());
    // Stretch 1 gives the splitters all the extra height, while the header keeps its own.
    layout->addWidget(body, 1);
}

// Wraps a body in a titled column: the label on top, the body taking the spare height, and an
// optional widget below it.
QWidget* TFrameIcraIlker_::panel(const QString& title, QWidget* body, QWidget* extra)
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(3);
    // Trimming drops the leading space that some titles carry.
    auto* t = new QLabel(title.trimmed(), w);
    t->setObjectName(QStringLiteral("panelTitle"));
    l->addWidget(t);
    l->addWidget(body, 1);
    if (extra)
        l->addWidget(extra);
    return w;
}

QWidget* TFrameIcraIlker_::buildHeader()
{
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("card"));
    auto* g = new QGridLayout(box);
    g->setContentsMargins(12, 8, 12, 8);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(5);
    // Each field is registered in fields_ under its key; showHeader looks the fields up by the
    // same key strings, so the two lists must match.
    auto field = [this, box](const QString& key) {
        auto* e = new QLineEdit(box);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
        fields_[key] = e;
        return e;
    };
    auto label = [box](const QString& text) { return new QLabel(text, box); };
    // Column one: numbers and office.
    g->addWidget(label(QStringLiteral(" Föy Yıl/No")), 0, 0);
    g->addWidget(field(QStringLiteral("foy")), 0, 1);
    g->addWidget(label(QStringLiteral(" İcra Müd.Adı/No")), 1, 0);
    g->addWidget(field(QStringLiteral("mudurluk")), 1, 1);
    g->addWidget(label(QStringLiteral(" Klasör")), 2, 0);
    g->addWidget(field(QStringLiteral("klasor")), 2, 1);
    g->addWidget(label(QStringLiteral(" İcra Dosya Yıl/No")), 3, 0);
    g->addWidget(field(QStringLiteral("dosya")), 3, 1);
    // Column two: type and date.
    g->addWidget(label(QStringLiteral(" Takip Tipi")), 0, 2);
    // The type field spans columns 3 to 5 of row 0.
    g->addWidget(field(QStringLiteral("tip")), 0, 3, 1, 3);
    g->addWidget(label(QStringLiteral(" Takip Tarihi")), 1, 2);
    g->addWidget(field(QStringLiteral("tarih")), 1, 3);
    bk100_ = new QCheckBox(QStringLiteral("BK 100"), box);
    bk100_->setEnabled(false);
    g->addWidget(bk100_, 1, 4);
    g->addWidget(label(QStringLiteral(" Para Birimi")), 2, 2);
    g->addWidget(field(QStringLiteral("para")), 2, 3);
    // The rate and closing label and field pairs are kept so showHeader can hide each pair as a
    // unit.
    rateRow_[0] = label(QStringLiteral(" Döviz Kuru"));
    rateRow_[1] = field(QStringLiteral("kur"));
    g->addWidget(rateRow_[0], 2, 4);
    g->addWidget(rateRow_[1], 2, 5);
    g->addWidget(label(QStringLiteral(" Durum")), 3, 2);
    g->addWidget(field(QStringLiteral("durum")), 3, 3);
    closingRow_[0] = label(QStringLiteral(" Kapanış Tarihi"));
    closingRow_[1] = field(QStringLiteral("kapanis"));
    g->addWidget(closingRow_[0], 3, 4);
    g->addWidget(closingRow_[1], 3, 5);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 2);
    g->setColumnStretch(5, 1);
    return box;
}

void TFrameIcraIlker_::showHeader(const FileHeader& f)
{
    // A Turkish locale formats the rate with dot thousands and comma decimals, to four places:
    // 1234.5 becomes "1.234,5000".
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    fields_[QStringLiteral("foy")]->setText(QStringLiteral("%1 / %2").arg(f.Icra_foyyil).arg(f.Icra_foyno));
    QString office = f.Icra_mudurluguadi;
    // The office and the file number add " / number" only when that number is set, so a missing
    // number leaves just the name or the year.
    if (!f.Icra_mudurlugu.isNull())
        office += QStringLiteral(" / ") + f.Icra_mudurlugu.toString();
    fields_[QStringLiteral("mudurluk")]->setText(office);
    fields_[QStringLiteral("klasor")]->setText(f.Icra_klasor);
    QString number = f.Icra_dosyayil;
    if (!f.Icra_dosyano.isNull())
        number += QStringLiteral(" / ") + f.Icra_dosyano.toString();
    fields_[QStringLiteral("dosya")]->setText(number);
    fields_[QStringLiteral("tip")]->setText(proceedingTypeName(f.Icra_takiptip));
    fields_[QStringLiteral("tarih")]->setText(dateText(f.Icra_takiptarihi));
    bk100_->setChecked(f.Icra_bk84);
    fields_[QStringLiteral("para")]->setText(currencyName(f.Icra_parabirimi));
    fields_[QStringLiteral("kur")]->setText(tr.toString(f.Icra_dovizkuru, 'f', 4));
    // The rate row shows only for files not in lira.
    for (QWidget* w : rateRow_)
        w->setVisible(!f.isLira());
    fields_[QStringLiteral("durum")]->setText(fileStateName(f.Icra_durum));
    fields_[QStringLiteral("kapanis")]->setText(dateText(f.Icra_kapanistarihi));
    // The closing date row shows only for closed files.
    for (QWidget* w : closingRow_)
        w->setVisible(f.isClosed());
}

// isHidden reflects the explicit hide from showHeader, unlike isVisible, which is also false while
// the frame itself is not shown.
bool TFrameIcraIlker_::closingDateShown() const { return !closingRow_[1]->isHidden(); }

void TFrameIcraIlker_::fillCards(QVBoxLayout* layout, const std::vector<PartyCard>& parties, bool creditors)
{
    // Removes every entry but the last, which is the constructor's stretch, deleting each widget
    // along with its item.
    while (layout->count() > 1) {
        QLayoutItem* item = layout->takeAt(0);
        delete item->widget();
        delete item;
    }
    // An empty list leaves one note label in place of cards; the next refill removes it like any
    // card.
    if (parties.empty()) {
        auto* none = new QLabel(creditors ? QStringLiteral("Alacaklı yok") : QStringLiteral("Borçlu yok"));
        none->setObjectName(QStringLiteral("emptyNote"));
        layout->insertWidget(0, none);
        return;
    }
    int i = 0;
    for (const PartyCard& p : parties) {
        // Created without a parent; insertWidget reparents it to the scroll body.
        auto* card = new QFrame;
        card->setObjectName(QStringLiteral("card"));
        // The sira and the side travel on the card itself, so a double click maps back to the
        // party without a lookup table.
        card->setProperty(kSira, p.sira);
        card->setProperty(kCreditor, creditors);
        card->setCursor(Qt::PointingHandCursor);
        card->setToolTip(QStringLiteral("Ayrıntılar için çift tıklayın"));
        auto* l = new QVBoxLayout(card);
        l->setContentsMargins(10, 6, 10, 6);
        l->setSpacing(2);
        auto* name = new QLabel(p.adi, card);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        name->setWordWrap(true);
        l->addWidget(name);
        if (!p.vekili.isEmpty()) {
            auto* lawyers = new QLabel(QStringLiteral("Vekili: ") + p.vekili, card);
            lawyers->setWordWrap(true);
            l->addWidget(lawyers);
        }
        // The frame watches each card's events to turn a double click into creditorActivated or
        // debtorActivated.
        card->installEventFilter(this);
        // i keeps the input order and places each card above the stretch.
        layout->insertWidget(i++, card);
    }
}

void TFrameIcraIlker_::setParties(const std::vector<PartyCard>& creditors, const std::vector<PartyCard>& debtors)
{
    fillCards(creditorCards_, creditors, true);
    fillCards(debtorCards_, debtors, false);
}

void TFrameIcraIlker_::setAccountSummary(const std::vector<SummaryRow>& rows, QDate filingDate)
{
    summary_->removeRows(0, summary_->rowCount());
    for (const SummaryRow& r : rows) {
        auto* caption = new QStandardItem(r.adi);
        // A row's own non-empty text is shown as it stands; only rows without one have their tutar
        // formatted, with the filing date passed along.
        auto* amount = new QStandardItem(r.text.isEmpty() ? formatSummaryAmount(r.tutar, filingDate) : r.text);
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* currency = new QStandardItem(r.parabirimi);
        // Total rows are bold in all three cells, which is why the fixed column widths were
        // measured with a bold font.
        if (isTotalRow(r.adi))
            for (QStandardItem* it : {caption, amount, currency}) {
                QFont f = it->font();
                f.setBold(true);
                it->setFont(f);
            }
        summary_->appendRow({caption, amount, currency});
    }
    // The empty-view note is reset here because clearAccountSummary may have replaced it.
    summaryView_->setEmptyText(QStringLiteral("Görüntülenecek kayıt yok"));
}

void TFrameIcraIlker_::clearAccountSummary(const QString& note)
{
    summary_->removeRows(0, summary_->rowCount());
    // The note appears in place of rows while the table is empty.
    summaryView_->setEmptyText(note);
}

void TFrameIcraIlker_::setHistory(const std::vector<HistoryRow>& rows)
{
    history_->removeRows(0, history_->rowCount());
    for (const HistoryRow& r : rows)
        history_->appendRow({new QStandardItem(dateText(r.tarih)), new QStandardItem(historyKindName(r.tip)),
                             new QStandardItem(r.aciklama)});
}

// The notes window keeps its document as rich text; older notes are plain.
void TFrameIcraIlker_::setNotes(const QString& text)
{
    // mightBeRichText guesses from tags near the start of the text; text it rejects is shown as
    // plain text, keeping line breaks and angle brackets literal.
    if (Qt::mightBeRichText(text))
        notes_->setHtml(text);
    else
        notes_->setPlainText(text);
}

void TFrameIcraIlker_::setTasks(const std::vector<OpenTask>& tasks)
{
    tasks_->removeRows(0, tasks_->rowCount());
    for (const OpenTask& t : tasks) {
        auto* start = new QStandardItem(dateText(t.Islemler_baslangictarihi));
        // The task's sira rides on the first cell under Qt::UserRole, where currentTask and
        // activation read it.
        start->setData(t.Islemler_sira, Qt::UserRole);
        // A day count of zero shows as an empty cell.
        tasks_->appendRow({start, new QStandardItem(t.Islemler_gun ? QString::number(t.Islemler_gun) : QString()),
                           new QStandardItem(t.Islemler_aciklama)});
    }
}

void TFrameIcraIlker_::setTaskEditingAvailable(bool available)
{
    for (QPushButton* b : {taskAdd_, taskEdit_, taskPrint_})
        b->setEnabled(available);
}

qint64 TFrameIcraIlker_::currentTask() const
{
    const QModelIndex i = taskView_->currentIndex();
    // With no current cell, a list of exactly one task yields that task, so the buttons work
    // without selecting it first; otherwise 0 means no task.
    if (!i.isValid())
        return tasks_->rowCount() == 1 ? tasks_->item(0, 0)->data(Qt::UserRole).toLongLong() : 0;
    return tasks_->item(i.row(), 0)->data(Qt::UserRole).toLongLong();
}

bool TFrameIcraIlker_::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Only frames that carry the sira property count, so other frames pass through.
        if (auto* card = qobject_cast<QFrame*>(watched); card && card->property(kSira).isValid()) {
            const qint64 sira = card->property(kSira).toLongLong();
            if (card->property(kCreditor).toBool())
                emit creditorActivated(sira);
            else
                emit debtorActivated(sira);
            // Returning true consumes the double click.
            return true;
        }
    }
    // Any mouse release on the notes viewport, from any button, becomes notesClicked and is
    // swallowed.
    if (watched == notes_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        emit notesClicked();
        return true;
    }
    // All other events go on to their normal handling.
    return QWidget::eventFilter(watched, event);
}

}  // namespace icra::shell
