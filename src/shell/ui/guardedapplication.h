#pragma once
// The application object of the programs with windows: the last guard
// around the event loop. An exception that leaves an event handler or a
// slot is caught here, shown to the user and written into the activity log
// (shell::reportCommandFailure), and the program goes on.

#include <QApplication>

namespace icra::shell {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace icra::shell
