#pragma once
// Hands the windows of the calculation to the main window: "İlk Masraflar"
// opens "Harçlar", "İndirim" opens the discount window, each for the current
// file (the main window refreshes its panels afterwards by itself). The
// account table window is created here, once, hidden until shown.

namespace icra::shell {
class Session;
class Tfrmicra;
}  // namespace icra::shell

namespace icra::calc::ui {

class TFrmHesapNakli;

// Returns the account table window (owned by `window`); show it for the
// current file with TFrmHesapNakli::showFor(window.currentFile()).
TFrmHesapNakli* installCalcWindows(shell::Tfrmicra& window, shell::Session& session);

}  // namespace icra::calc::ui
