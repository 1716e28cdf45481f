#pragma once
// Hands the windows that keep the reference tables to the main window (claim
// types, rates, interest type names, exchange rates, constants, the lawyer's
// fee tariff) and the interest detail window to "Alacak Bilgileri".

namespace icra::shell {
class Session;
class Tfrmicra;
}  // namespace icra::shell

namespace icra::claims::ui {

void installMaintenanceCommands(shell::Tfrmicra& window, shell::Session& session);

}  // namespace icra::claims::ui
