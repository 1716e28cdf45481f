#pragma once
// The claim entry screen of a proceeding type, for the file editor:
//
//   QWidget* frame = claims::ui::createClaimFrame(file.Icra_takiptip, session, file.Icra_sira, parent);
//
// gives the screen, already entered (its items read), or nullptr for a
// proceeding type without a screen; the caller then shows
// "Bir hata oluştu, Hata Raporu Gönder ..." (kNoClaimScreen). Show the
// screen again after the filing date changed with enterClaimFrame, and save
// a pending item before the file is saved with leaveClaimFrame (moving the
// focus out of the screen does the same).

#include "claims/claimform.h"

#include <QString>

class QWidget;

namespace icra::shell {
class Session;
}

namespace icra::claims::ui {

class ClaimFrame;

inline const QString kNoClaimScreen = QStringLiteral("Bir hata oluştu, Hata Raporu Gönder ...");

QWidget* createClaimFrame(const QString& takipTip, shell::Session& session, qint64 icraSira, QWidget* parent);

// The screen class of `screen` (TFrame04901_ ... TFrame00000_), not yet
// entered; nullptr for ClaimScreen::None.
ClaimFrame* makeClaimFrame(ClaimScreen screen, shell::Session& session, qint64 icraSira, QWidget* parent);

// Enter and Exit of a screen made by createClaimFrame (nothing for another widget).
void enterClaimFrame(QWidget* frame);
bool leaveClaimFrame(QWidget* frame);

}  // namespace icra::claims::ui
