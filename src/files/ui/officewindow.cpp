/*
 * Keeps one process-wide opener in a function-local static; openOfficeWindow calls it only when
 * one has been set.
 */
#include "files/ui/officewindow.h"

namespace icra::files::ui {

namespace {
OfficeWindowOpener& opener()
{
    static OfficeWindowOpener o;
    return o;
}
}  // namespace

void setOfficeWindowOpener(OfficeWindowOpener o) { opener() = std::move(o); }

bool openOfficeWindow(QWidget* parent)
{
    if (!opener())
        return false;
    opener()(parent);
    return true;
}

}  // namespace icra::files::ui
