#pragma once
// The help page icrayardim.html: looked for in the installation folder
// (configuration value Path, then "Tavrolin"), then beside the program.

#include <QString>
#include <QUrl>
#include <functional>

namespace icra::shell {

class Settings;

// The page's file, or "" when none is found.
QString helpPageFile(const Settings& settings);

// Opens the page in the default browser and returns what to tell the user:
// "" when the browser took it; "Yardım dosyası bulunamadı." when there is no
// page; and when the page is there but no browser could be started, that
// message with the page's place, so the office can open it by hand.
// `open` starts the browser (the default browser when not given).
QString openHelpPage(const Settings& settings, const std::function<bool(const QUrl&)>& open = {});

}  // namespace icra::shell
