#pragma once
// Hands the report screen to the main window ("Raporlar Ekranı").

namespace icra::shell {
class Tfrmicra;
class Session;
}  // namespace icra::shell

namespace icra::reports::ui {

void installReportCommands(shell::Tfrmicra& window, shell::Session& session);

}  // namespace icra::reports::ui
