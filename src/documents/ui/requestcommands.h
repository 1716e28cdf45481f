#pragma once
// The request's commands of the main window: "Takip Talebi" opens the
// request window of the current file (its filing totals computed first),
// "Son Hesap" its account statement, and the menu item of the office's own
// texts opens their window.

namespace icra::shell {
class Session;
class Tfrmicra;
}  // namespace icra::shell

namespace icra::documents::ui {

void installRequestCommands(shell::Tfrmicra& window, shell::Session& session);

}  // namespace icra::documents::ui
