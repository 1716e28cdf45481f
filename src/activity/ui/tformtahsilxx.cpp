/*
 * Builds the collections screen of a foreign-currency file. A foreign-currency grid over
 * `icratahsilxx`, with amounts up to cents, sits above a lira grid over `icratahsily` with whole
 * cents. Both grids use the date rule without a log line or mail, and each gets its own delete
 * button from deleteButton(). The lira strip also holds the collected-outside box, and focus
 * starts in the foreign grid.
 */
#include "activity/ui/tformtahsilxx.h"

#include "activity/collections.h"
#include "activity/entrygrid.h"
#include "activity/ui/entrygridpanel.h"
#include "activity/ui/entrygridview.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace icra::activity::ui {

namespace {

// Appends a no-focus "Kayıt sil" button to the panel's strip. The button is parented to the panel
// and runs that panel's own ask-and-delete, so each grid deletes only its own rows.
QPushButton* deleteButton(EntryGridPanel* panel)
{
    auto* b = new QPushButton(QStringLiteral("Kayıt sil"), panel);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QPushButton::clicked, panel, &EntryGridPanel::askAndDeleteWithDetails);
    panel->strip()->addWidget(b);
    return b;
}

}  // namespace

TFormTahsilxx::TFormTahsilxx(shell::Session& session, qint64 icraSira, QWidget* parent)
    : EntryScreen(session, icraSira, parent)
{
    const QStringList titles{QStringLiteral("Tahsil Tutar"), QStringLiteral("Tarih"), QStringLiteral("Açıklama")};
    const EntryRules rules{true, false, nullptr, QStringLiteral("tahsilat")};
    // The two rule sets differ only in the noun that names the entry.
    const EntryRules foreignRules{true, false, nullptr, QStringLiteral("döviz tahsilatı")};
    foreign_ = new EntryGridPanel(std::make_unique<EntryGrid>(session, file(), icratahsilxx(), foreignRules),
                                  QStringLiteral(" Tahsilat (Döviz)"), titles, AmountFormat::UpToCents,
                                  AmountFormat::UpToCents, this);
    deleteButton(foreign_);
    lira_ = new EntryGridPanel(std::make_unique<EntryGrid>(session, file(), icratahsily(), rules),
                               QStringLiteral(" Tahsilat (TL)"), titles, AmountFormat::Cents, AmountFormat::Cents, this);
    // The box sits before the strip's stretch, next to the title.
    lira_->strip()->insertWidget(1, makeCollectedOutsideBox(lira_));
    lira_->strip()->insertSpacing(1, 24);
    deleteButton(lira_);
    for (EntryGridPanel* p : {foreign_, lira_}) {
        // Without a file both grids stay disabled and unloaded.
        p->setEnabled(hasFile());
        addPanel(p);
    }

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(makeExitButton(this));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(foreign_, 1);
    layout->addSpacing(6);
    layout->addWidget(lira_, 1);
    layout->addLayout(bottom);
    resize(640, 560);

    if (hasFile()) {
        foreign_->open();
        lira_->open();
    }
    foreign_->view()->setFocus();
}

}  // namespace icra::activity::ui
