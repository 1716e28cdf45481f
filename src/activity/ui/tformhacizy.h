#pragma once
// TFormHacizy, "Haciz Bilgileri": the file's seizures as cards, and the
// collection-fee stage "Tahsil Harcı" of the file. Every "Kaydet" writes
// the activity log line, changed or not. Leaving the stage list after a
// change writes the stage and its rate into the file at once.

#include "activity/ui/cardscreen.h"

class QComboBox;

namespace icra::activity::ui {

class TFormHacizy : public CardScreen {
    Q_OBJECT
public:
    TFormHacizy(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);

    void saveButton() override;
    QComboBox* stageBox() const { return stage_; }
    // Writes the stage when it was changed since it was last written.
    bool applyStage();
    bool stageWritten() const { return stageWritten_; }

protected:
    bool closeSteps() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* stage_ = nullptr;
    QString storedStage_;
    bool stageWritten_ = false;
};

}  // namespace icra::activity::ui
