#pragma once
// What every claim entry screen is: one grid on the claim table of the
// file's proceeding form (two on the bill and cheque forms, none on the
// screen without items), embedded in the file editor.
//
// enter() is the screen's Enter (the file editor calls it each time it
// shows the file, and again after the filing date changed); leave() is its
// Exit. Each grid also saves by itself when the focus leaves it. With entry
// off ("Alacak Bilgileri") nothing can be typed, inserted or deleted.

#include "claims/claimform.h"

#include <QWidget>

#include <vector>

namespace icra::shell {
class Session;
}

namespace icra::claims::ui {

class ClaimGrid;

class ClaimFrame : public QWidget {
    Q_OBJECT
public:
    ClaimFrame(shell::Session& session, qint64 icraSira, const std::vector<ClaimTable>& tables,
               QWidget* parent = nullptr);

    qint64 icraSira() const { return icraSira_; }
    const std::vector<ClaimGrid*>& grids() const { return grids_; }

    // Enter: the lists, the file's values and the items read afresh.
    void enter();
    // Exit: the unsaved item of every grid is saved; false when one could
    // not be (the cursor is then on it).
    bool leave();
    void setEntryAllowed(bool on);
    bool entryAllowed() const { return entryAllowed_; }

private:
    shell::Session& session_;
    qint64 icraSira_;
    std::vector<ClaimGrid*> grids_;
    bool entryAllowed_ = true;
};

}  // namespace icra::claims::ui
