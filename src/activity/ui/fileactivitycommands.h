#pragma once
// Hands the file activity windows to the main window: "Haciz Bilgileri",
// "Tebliğler", "İhtiyati Haciz", "Notlar", "Tebligat takibi", the claim
// basis records of "T. Dayanağı", the agenda editor of the overview's
// open-task panel and the office-wide agenda list. At start the window's
// status bar carries a one-line notice of the office's overdue agenda
// items; clicking it opens the list of those items.

#include <QString>

namespace icra::shell {
class Settings;
class Tfrmicra;
}

namespace icra::activity::ui {

void installFileActivityCommands(shell::Tfrmicra& window);

// The address of the postal service's registered-mail tracking page: the
// setting "TebligatTakipAdresi", or the service's public page when unset.
QString trackingAddress(const shell::Settings& settings);

}  // namespace icra::activity::ui
