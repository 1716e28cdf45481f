/*
 * Holds the installed frame factory and leaver in function-local statics, created on first use,
 * and falls back to defaults when either is empty.
 */
#include "files/ui/claimframeslot.h"

namespace icra::files::ui {

namespace {

ClaimFrameFactory& factory()
{
    static ClaimFrameFactory f;
    return f;
}

ClaimFrameLeaver& leaver()
{
    static ClaimFrameLeaver l;
    return l;
}

}  // namespace

void setClaimFrameLeaver(ClaimFrameLeaver l) { leaver() = std::move(l); }

// With no frame or no leaver installed, leaving always succeeds.
bool leaveClaimFrameSlot(QWidget* frame) { return !frame || !leaver() || leaver()(frame); }

void setClaimFrameFactory(ClaimFrameFactory f)
{
    factory() = std::move(f);
}

QWidget* makeClaimFrame(const ClaimFrameContext& context, QWidget* parent)
{
    QWidget* frame = factory() ? factory()(context, parent) : nullptr;
    if (!frame) {
        frame = new QWidget(parent);
        frame->setObjectName(QStringLiteral("emptyClaimFrame"));
    }
    // A factory frame without an object name gets the context's frame name; the placeholder keeps
    // "emptyClaimFrame".
    if (frame->objectName().isEmpty())
        frame->setObjectName(context.frameName);
    return frame;
}

}  // namespace icra::files::ui
