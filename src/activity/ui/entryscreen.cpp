/*
 * Base dialog of the entry screens: it loads the file header, keeps its grid panels, and on
 * closing saves each panel in order, then writes the Haricen Tahsil mark if it changed.
 */
#include "activity/ui/entryscreen.h"

#include "activity/collections.h"
#include "activity/entrygrid.h"
#include "activity/ui/entrygridpanel.h"
#include "shell/messages.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QPushButton>

namespace icra::activity::ui {

EntryScreen::EntryScreen(shell::Session& session, qint64 icraSira, QWidget* parent)
    : QDialog(parent), session_(session)
{
    try {
        // A failed read leaves hasFile_ false, with only the file number set.
        if (auto f = shell::loadFileHeader(session.db(), icraSira)) {
            file_ = *f;
            hasFile_ = true;
        }
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    if (!hasFile_)
        file_.Icra_sira = icraSira;
}

QCheckBox* EntryScreen::makeCollectedOutsideBox(QWidget* parent)
{
    outside_ = new QCheckBox(QStringLiteral("&Haricen Tahsil"), parent);
    outside_->setChecked(file_.Icra_tahsilharciharicen);
    outside_->setEnabled(hasFile_);
    return outside_;
}

QPushButton* EntryScreen::makeExitButton(QWidget* parent)
{
    exit_ = new QPushButton(QStringLiteral("Çı&kış"), parent);
    exit_->setAutoDefault(false);
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
    return exit_;
}

bool EntryScreen::changed() const
{
    if (fileWritten_)
        return true;
    for (const EntryGridPanel* p : panels_)
        if (p->grid().wroteAnything())
            return true;
    return false;
}

bool EntryScreen::closeSteps()
{
    for (EntryGridPanel* p : panels_)
        if (!p->saveAll())
            return false;
    // Writes only when the box differs from the stored mark; file_ is updated afterwards, so a
    // later close does not write it again.
    if (outside_ && outside_->isChecked() != file_.Icra_tahsilharciharicen) {
        try {
            writeCollectedOutside(session_.db(), file_.Icra_sira, outside_->isChecked());
        } catch (const db::DbError& e) {
            shell::messages().error(e.text());
            return false;
        }
        file_.Icra_tahsilharciharicen = outside_->isChecked();
        fileWritten_ = true;
    }
    return true;
}

void EntryScreen::done(int result)
{
    // A second close that arrives while closeSteps is still running, for instance while one of its
    // message boxes is open, is ignored.
    if (closing_)
        return;
    closing_ = true;
    const bool closed = closeSteps();
    closing_ = false;
    if (closed)
        QDialog::done(result);
}

}  // namespace icra::activity::ui
