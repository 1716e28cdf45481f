#pragma once
// Hands the parties' windows to the main window: the client and debtor
// lists of the menu, the enforcement offices' account table, the detail
// windows behind the overview's party cards, and the office window that the
// client list opens when the office has no lawyer yet.

namespace icra::shell {
class Session;
class Tfrmicra;
}  // namespace icra::shell

namespace icra::files::ui {

void installPartyCommands(shell::Tfrmicra& window, shell::Session& session);

}  // namespace icra::files::ui
