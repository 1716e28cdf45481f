#pragma once
// Hands the printed reports and the lists of the menus "Raporlar" and
// "Raporlar (Yeni)" to the main window.

namespace icra::shell {
class Session;
class Tfrmicra;
}  // namespace icra::shell

namespace icra::reports {

void installPrintedReportCommands(shell::Tfrmicra& window, shell::Session& session);

}  // namespace icra::reports
