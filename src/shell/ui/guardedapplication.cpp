/*
 * Catches any exception thrown while an event is delivered, reports its text with the failure
 * session, and returns false so the event loop keeps running.
 */
#include "shell/ui/guardedapplication.h"

#include "shell/commandfailure.h"

namespace icra::shell {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCommandFailure(commandFailureText(std::current_exception()), failureSession());
    }
    return false;
}

}  // namespace icra::shell
