#include "reports/ui/tfrmtahsilatrapor.h"

#include "shell/datelimits.h"
#include "shell/ui/datefield.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QWidget>

namespace icra::reports {

TFrmTahsilatRapor::TFrmTahsilatRapor(db::Database& db, QWidget* parent)
    : ReportWindow(db, CollectionsList::caption(), parent), list_(db)
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 0, 4, 0);
    row->addWidget(new QLabel(QStringLiteral("Tahsil tarih"), panel));
    from_ = new shell::DateField(panel);
    to_ = new shell::DateField(panel);
    for (shell::DateField* e : {from_, to_}) {
        e->setRange(shell::earliestDate(), shell::latestDate());
        e->clearValue();
        row->addWidget(e);
    }
    bul_ = new QPushButton(QStringLiteral("Bul"), panel);
    row->addWidget(bul_);
    row->addStretch(1);
    toolBar()->addSeparator();
    toolBar()->addWidget(panel);
    connect(bul_, &QPushButton::clicked, this, [this] {
        if (from_->confirm() && to_->confirm())
            rebuild();
    });
    setReadOnly(true);
    setBuilder([this] { return list_.build(); });
}

void TFrmTahsilatRapor::beforeBuild() { list_.setRange(from_->value(), to_->value()); }

}  // namespace icra::reports
