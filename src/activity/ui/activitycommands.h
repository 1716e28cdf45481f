#pragma once
// Opening the collection and expense screens, and handing them to the main
// window as its "Tahsilatlar" and "Masraflar" commands. The main program
// calls installActivityCommands once, after the main window is made; the
// main window refreshes its overview itself after each command.

#include <QtGlobal>
#include <memory>

class QWidget;

namespace icra::shell {
class Session;
class Tfrmicra;
}

namespace icra::activity::ui {

class EntryScreen;

// The collection screen of the file: TFormTahsiln for a "TL" or "YTL" file
// (or one without a currency), TFormTahsilxx for any other currency.
std::unique_ptr<EntryScreen> makeCollectionScreen(shell::Session& session, qint64 icraSira, QWidget* parent);

// What became of a screen once it closed.
struct ScreenOutcome {
    bool changed = false;      // rows were written or deleted
    bool fileChanged = false;  // the file row was written: the caller reloads the file
};

// Open the screen modally and wait until it closes.
ScreenOutcome openCollections(shell::Session& session, qint64 icraSira, QWidget* parent);
ScreenOutcome openExpenses(shell::Session& session, qint64 icraSira, QWidget* parent);

// "Tahsilatlar" (both the lira and the foreign-currency command) and
// "Masraflar" of the main window, for its current file. When "Haricen
// Tahsil" was changed the main window loads the file again before it
// refreshes.
void installActivityCommands(shell::Tfrmicra& window);

}  // namespace icra::activity::ui
