/*
 * Builds the "Süreler" window, a bar with the office-wide box, the day range, the calendar export
 * and close over an eight-column read-only table. reload() queries the periods into periods_ and
 * rebuilds every row from that vector. The periods are those of the current file, or of the whole
 * office narrowed to the day range. reload() runs once at construction and again whenever the box
 * or the day count changes. exportTo() writes the same periods_ vector, so the calendar file holds
 * what the table last showed.
 */
#include "activity/ui/tfrmsureler.h"

#include "deadlines/icsexport.h"
#include "schema/outputfile.h"
#include "shell/messages.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace icra::activity::ui {

TFrmSureler::TFrmSureler(shell::Session& session, qint64 currentFile, QWidget* parent)
    : QDialog(parent), session_(session), file_(currentFile)
{
    setWindowTitle(QStringLiteral("Süreler"));
    resize(1000, 520);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    officeWide_ = new QCheckBox(QStringLiteral("Tüm büro"), this);
    officeWide_->setObjectName(QStringLiteral("officeWide"));
    // With no current file (0) the box starts ticked and is disabled, so only the office-wide list
    // can be shown.
    officeWide_->setChecked(file_ == 0);
    officeWide_->setEnabled(file_ != 0);
    within_ = new QSpinBox(this);
    within_->setObjectName(QStringLiteral("withinDays"));
    // The box state and the starting value of 30 are set before the toggled and valueChanged
    // connections below, so neither triggers an extra reload during construction.
    within_->setRange(0, 3660);
    within_->setValue(30);
    within_->setSuffix(QStringLiteral(" gün içinde"));
    auto* ics = new QPushButton(QStringLiteral("&Takvime aktar (.ics)"), this);
    auto* close = new QPushButton(QStringLiteral("&Kapat"), this);
    bar->addWidget(officeWide_);
    bar->addWidget(new QLabel(QStringLiteral("Son günü ya da gecikmesi"), this));
    bar->addWidget(within_);
    bar->addStretch(1);
    bar->addWidget(ics);
    bar->addWidget(close);
    layout->addLayout(bar);

    table_ = new QTableWidget(this);
    table_->setColumnCount(8);
    table_->setHorizontalHeaderLabels({QStringLiteral("Son gün"), QStringLiteral("Durum"), QStringLiteral("Föy"),
                                       QStringLiteral("Borçlu"), QStringLiteral("Süre"), QStringLiteral("Madde"),
                                       QStringLiteral("Kaçırılırsa"), QStringLiteral("Hesap")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_);

    connect(officeWide_, &QCheckBox::toggled, this, &TFrmSureler::reload);
    connect(within_, &QSpinBox::valueChanged, this, &TFrmSureler::reload);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(ics, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Takvime aktar"),
                                                          QStringLiteral("sureler.ics"),
                                                          QStringLiteral("Takvim dosyası (*.ics)"));
        // An empty path means the save dialog was cancelled; nothing is written then.
        if (!path.isEmpty())
            exportTo(path);
    });
    reload();
}

void TFrmSureler::reload()
{
    // The day count only applies office-wide, so its field is disabled while one file's periods
    // are shown.
    const bool office = officeWide_->isChecked() || file_ == 0;
    within_->setEnabled(office);
    try {
        deadlines::PeriodQuery q;
        q.today = QDate::currentDate();
        // q.file is set only for a single file; office-wide the query is left without a file.
        if (!office)
            q.file = file_;
        periods_ = deadlines::filePeriods(session_.db(), q);
        // Office-wide, the full list is narrowed by duePeriods to the chosen number of days.
        if (office)
            periods_ = deadlines::duePeriods(periods_, within_->value());
    } catch (const db::DbError& e) {
        periods_.clear();
        shell::messages().error(e.text());
    }
    table_->setRowCount(int(periods_.size()));
    for (int row = 0; row < int(periods_.size()); ++row) {
        const deadlines::FilePeriod& p = periods_[size_t(row)];
        const QStringList cells = {
            p.end.endText() + (p.end.unverified ? QStringLiteral(" (doğrulanmadı)") : QString()),
            deadlines::stateText(p),
            p.fileLabel,
            p.debtor,
            QStringLiteral("%1, %2").arg(p.rule.what, deadlines::lengthText(p.rule.length)),
            p.rule.article,
            p.rule.missed,
            QStringLiteral("%1 %2. %3").arg(p.event, deadlines::dayText(p.eventDate), p.end.explanationText()),
        };
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // An overdue period or an unverified end shows every cell of its row in dark red.
            if (p.state == deadlines::PeriodState::Overdue || p.end.unverified)
                item->setForeground(QColor(0xb0, 0, 0));
            // Only the last column, which explains how the end was counted, gets a tooltip with
            // its full text; the other cells get an empty one.
            item->setToolTip(c == 7 ? cells[c] : QString());
            table_->setItem(row, c, item);
        }
    }
    table_->resizeColumnsToContents();
}

bool TFrmSureler::exportTo(const QString& path)
{
    QString message;
    // The calendar is built from periods_ with the current UTC time; on failure the message filled
    // in by writeFile is shown and false returned.
    if (!io::writeFile(path, deadlines::calendarFile(periods_, QDateTime::currentDateTimeUtc()), &message)) {
        shell::messages().error(message);
        return false;
    }
    return true;
}

}  // namespace icra::activity::ui
