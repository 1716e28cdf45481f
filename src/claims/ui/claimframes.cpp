/*
 * Maps a claim screen kind to its frame class and lets callers that hold only a QWidget enter and
 * leave it. createClaimFrame resolves the proceeding type through screenForType, builds the frame
 * and enters it at once, so the returned widget already shows its items. enterClaimFrame and
 * leaveClaimFrame reach the frame through qobject_cast and do nothing for any other widget.
 */
#include "claims/ui/claimframes.h"

#include "claims/ui/tframe00000_.h"
#include "claims/ui/tframe04901_.h"
#include "claims/ui/tframe04902_.h"
#include "claims/ui/tframe04903_.h"
#include "claims/ui/tframe04904_.h"
#include "claims/ui/tframe04905_.h"
#include "claims/ui/tframe04907_.h"
#include "claims/ui/tframe04908_.h"
#include "claims/ui/tframe05301_.h"
#include "claims/ui/tframe16301_.h"

namespace icra::claims::ui {

ClaimFrame* makeClaimFrame(ClaimScreen screen, shell::Session& session, qint64 icraSira, QWidget* parent)
{
    switch (screen) {
    case ClaimScreen::Empty: return new TFrame00000_(session, icraSira, parent);
    case ClaimScreen::F04901: return new TFrame04901_(session, icraSira, parent);
    case ClaimScreen::F04902: return new TFrame04902_(session, icraSira, parent);
    case ClaimScreen::F04903: return new TFrame04903_(session, icraSira, parent);
    case ClaimScreen::F04904: return new TFrame04904_(session, icraSira, parent);
    case ClaimScreen::F04905: return new TFrame04905_(session, icraSira, parent);
    case ClaimScreen::F04907: return new TFrame04907_(session, icraSira, parent);
    case ClaimScreen::F04908: return new TFrame04908_(session, icraSira, parent);
    case ClaimScreen::F05301: return new TFrame05301_(session, icraSira, parent);
    case ClaimScreen::F16301: return new TFrame16301_(session, icraSira, parent);
    // None has no frame class and falls through to the null return, which the caller reports with
    // kNoClaimScreen.
    case ClaimScreen::None: break;
    }
    return nullptr;
}

QWidget* createClaimFrame(const QString& takipTip, shell::Session& session, qint64 icraSira, QWidget* parent)
{
    ClaimFrame* frame = makeClaimFrame(screenForType(takipTip), session, icraSira, parent);
    if (frame)
        frame->enter();
    return frame;
}

void enterClaimFrame(QWidget* frame)
{
    if (auto* f = qobject_cast<ClaimFrame*>(frame))
        f->enter();
}

bool leaveClaimFrame(QWidget* frame)
{
    auto* f = qobject_cast<ClaimFrame*>(frame);
    // A null widget, or one that is not a ClaimFrame, counts as left with nothing to save.
    return f ? f->leave() : true;
}

}  // namespace icra::claims::ui
