#pragma once
// TFormTebligy, "Tebliğ": the service of the payment order on each debtor,
// as cards. A refused card (the same debtor served on the same date again)
// says "Girmiş olduğunuz kaydın aynısı mevcuttur." and is put back as it
// was. Closing writes a changed card without asking. A card saved with a new
// service date, kind or way proposes the periods it starts as agenda items.

#include "activity/ui/cardscreen.h"

namespace icra::activity::ui {

class TFormTebligy : public CardScreen {
    Q_OBJECT
public:
    TFormTebligy(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);

protected:
    void write(const Card& card) override;
    bool closeSteps() override;

private:
    void proposeDeadlines(const Card& card);
};

}  // namespace icra::activity::ui
