/*
 * Builds the seizure card screen of one file on CardScreen, with six card lines, and adds the
 * "Tahsil Harcı" stage list to its button bar. The stage is read once at construction. applyStage
 * writes it when the list loses focus or the screen closes. storedStage_ holds the last value read
 * or written, so an unchanged choice causes no write.
 */
#include "activity/ui/tformhacizy.h"

#include "activity/fileactivity.h"
#include "calc/interest.h"
#include "calc/valuenotices.h"
#include "shell/messages.h"
#include "shell/session.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLabel>

namespace icra::activity::ui {

TFormHacizy::TFormHacizy(shell::Session& session, qint64 icraSira, QWidget* parent)
    : CardScreen(session, icraSira, seizureTable(),
                 {{QStringLiteral("Borçlu Adı"), QStringLiteral("Haciz_borcluadi"), CardLine::Debtor, 80},
                  {QStringLiteral("Talimat İcra D."), QStringLiteral("Haciz_talimaticradairesi"), CardLine::Text, 60},
                  {QStringLiteral("Talimat İ. No"), QStringLiteral("Haciz_talimaticrano"), CardLine::Text, 2},
                  {QStringLiteral("Haciz Tarihi"), QStringLiteral("Haciz_tarihi"), CardLine::Date, 0},
                  {QStringLiteral("Muhafaza"), QStringLiteral("Haciz_muhafaza"), CardLine::Check, 0},
                  {QStringLiteral("Satış Tarihi"), QStringLiteral("Haciz_satistarihi"), CardLine::Date, 0}},
                 QStringLiteral("Haciz Bilgileri"), parent)
{
    // Both widgets are inserted at count() - 1, before the bar's last item.
    buttonBar()->insertWidget(buttonBar()->count() - 1, new QLabel(QStringLiteral("Tahsil Harcı"), this));
    stage_ = new QComboBox(this);
    stage_->addItems(collectionFeeStageChoices());
    // The filter lets eventFilter catch the list losing focus and write the stage.
    stage_->installEventFilter(this);
    buttonBar()->insertWidget(buttonBar()->count() - 1, stage_);
    // On a database error, the stage stays empty and the list starts at the first choice.
    try {
        debtors_ = debtorNames(session.db(), icraSira);
        storedStage_ = collectionFeeStage(session.db(), icraSira);
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    const int stage = storedStage_.toInt();
    // Empty, negative or above-2 stages show choice 0; for example "5" shows 0 and "2" shows 2.
    stage_->setCurrentIndex(storedStage_.isEmpty() || stage < 0 || stage > 2 ? 0 : stage);
    // Only a choice the user changes is written.
    storedStage_ = QString::number(stage_->currentIndex());
    reload();
}

void TFormHacizy::saveButton()
{
    saveCurrent();
    logSeizureSave(session(), fileKey());
}

bool TFormHacizy::applyStage()
{
    const QString chosen = QString::number(stage_->currentIndex());
    // An unchanged choice returns true without touching the database.
    if (chosen == storedStage_)
        return true;
    try {
        setCollectionFeeStage(session(), fileKey(), chosen);
    } catch (const calc::RateTableError& e) {
        calc::ReportRateTableStop(e);
        return false;
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return false;
    }
    // storedStage_ moves only after a successful write.
    storedStage_ = chosen;
    stageWritten_ = true;
    return true;
}

bool TFormHacizy::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == stage_ && event->type() == QEvent::FocusOut)
        applyStage();
    return CardScreen::eventFilter(watched, event);
}

bool TFormHacizy::closeSteps()
{
    // Declining the question goes on closing without saving; a failed save keeps the screen open.
    if (currentChanged()) {
        if (shell::messages().ask(kAskSaveChanges)) {
            if (!saveCurrent())
                return false;
        }
    }
    // The stage is applied on every close, and its failure does not stop the close.
    applyStage();
    return true;
}

}  // namespace icra::activity::ui
