/*
 * Builds the expenses screen of one file: one entry grid over the file's `icramasrafy` rows, with
 * an exit button under it. The grid is enabled and loaded only when the screen has a file. Focus
 * goes to the grid view in either case.
 */
#include "activity/ui/tformmasraflarn.h"

#include "activity/entrygrid.h"
#include "activity/expenses.h"
#include "activity/ui/entrygridpanel.h"
#include "activity/ui/entrygridview.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace icra::activity::ui {

TFormMasraflarn::TFormMasraflarn(shell::Session& session, qint64 icraSira, QWidget* parent)
    : EntryScreen(session, icraSira, parent)
{
    // Compared with the collections screens, these rules turn off the date rule and the log line
    // and pass no mail. "masraf" names the kind of entry.
    panel_ = new EntryGridPanel(std::make_unique<EntryGrid>(session, file(), icramasrafy(), EntryRules{false, false, nullptr, QStringLiteral("masraf")}),
                                QStringLiteral(" Masraflar"),
                                {QStringLiteral("Tutar"), QStringLiteral("Tarih"), QStringLiteral("Açıklama")},
                                AmountFormat::Cents, AmountFormat::Cents, this);
    panel_->setEnabled(hasFile());
    addPanel(panel_);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(makeExitButton(this));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel_, 1);
    layout->addLayout(bottom);
    resize(640, 420);

    // Without a file the disabled grid stays unloaded, but it still takes the focus.
    if (hasFile())
        panel_->open();
    panel_->view()->setFocus();
}

}  // namespace icra::activity::ui
