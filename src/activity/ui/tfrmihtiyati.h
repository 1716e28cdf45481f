#pragma once
// Tfrmihtiyati, "İhtiyati haciz bilgileri": the precautionary attachments
// of the file as cards. The attachment's lawyer's fee and costs are part of
// the claim: when the screen ends having written something, saved() tells
// the caller to run the file totals again.

#include "activity/ui/cardscreen.h"

namespace icra::activity::ui {

class Tfrmihtiyati : public CardScreen {
    Q_OBJECT
public:
    Tfrmihtiyati(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);

    void saveButton() override;
    bool saved() const { return saved_; }

protected:
    bool closeSteps() override;

private:
    bool saved_ = false;
};

}  // namespace icra::activity::ui
