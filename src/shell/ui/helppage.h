#pragma once
// The help page icrayardim.html: looked for in the installation folder
// (configuration value Path, then "Tavrolin"), then beside the program.

#include <QString>

namespace icra::shell {

class Settings;

// The page's file, or "" when none is found.
QString helpPageFile(const Settings& settings);
// Opens it in the default browser; false when there is none.
bool openHelpPage(const Settings& settings);

}  // namespace icra::shell
