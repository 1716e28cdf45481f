#pragma once
// The office and lawyers window ("Avukat Büro Bilgileri") belongs to the
// shell. The main program tells the party windows how to open it, so that
// an office without lawyers can enter them before a client is made.

#include <functional>

class QWidget;

namespace icra::files::ui {

using OfficeWindowOpener = std::function<void(QWidget* parent)>;

// Set once by the main program; an empty function removes it.
void setOfficeWindowOpener(OfficeWindowOpener opener);
// Opens the window modally; false when no opener was set.
bool openOfficeWindow(QWidget* parent);

}  // namespace icra::files::ui
