#pragma once
// The main window's petition commands: the navigation item "Dilekçeler"
// (TFrmDilekce for the current file) and the menu item "Araçlar" ->
// "Benim Dilekçelerim (Hazirla)" (TFrmDilekceHazirlay).

namespace icra::shell {
class Session;
class Tfrmicra;
}  // namespace icra::shell

namespace icra::documents {

void installPetitionCommands(shell::Tfrmicra& window, shell::Session& session);

}  // namespace icra::documents
