#pragma once
// The place of the file editor where the claim entry frame of the file's
// proceeding type is shown. The frames are made by a factory that the claim
// entry windows install; until one is installed (or when it makes nothing
// for a frame) the place stays empty.

#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>

namespace icra::shell {
class Session;
}

namespace icra::files::ui {

// What a frame is made for: the file and the header values as the editor
// holds them (a new file's type is saved only with "Tamam").
struct ClaimFrameContext {
    shell::Session* session = nullptr;
    qint64 icraSira = 0;
    QString frameName;      // "Frame04901_1", ... (files/claimframes.h)
    QString proceedingType; // "04901", ...; "00001" for a file without type yet
    QString currency;       // "TL", "YTL", "USD", ...
    QDate filingDate;
};

// Makes the frame of `context.frameName` with `parent`; nullptr for none.
using ClaimFrameFactory = std::function<QWidget*(const ClaimFrameContext& context, QWidget* parent)>;

void setClaimFrameFactory(ClaimFrameFactory factory);

// Saves the item being typed in a frame before the frame is replaced or the
// file is saved; false when the item was refused (the frame keeps it).
using ClaimFrameLeaver = std::function<bool(QWidget* frame)>;
void setClaimFrameLeaver(ClaimFrameLeaver leaver);
bool leaveClaimFrameSlot(QWidget* frame);

// The frame for `context`, or an empty placeholder widget.
QWidget* makeClaimFrame(const ClaimFrameContext& context, QWidget* parent);

}  // namespace icra::files::ui
