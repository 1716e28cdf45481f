#pragma once
// What the program does when a command or an event stops with an exception
// nobody caught: a database error, memory running out, anything else. The
// user gets a Turkish message, the activity log gets an entry, and the
// program goes on; no exception reaches Qt's event loop.

#include <exception>
#include <QString>

namespace icra::shell {

class Session;

// The message for the user about the exception `failure` (rethrown and
// classified inside; an empty pointer stands for an unknown failure).
QString commandFailureText(const std::exception_ptr& failure);

// Shows `text` through messages() and writes it into the activity log of
// `session` (when given and reachable). Never throws.
void reportCommandFailure(const QString& text, Session* session);

// The session whose activity log receives failures caught outside any
// command (the event loop's last guard); nullptr for none.
void setFailureSession(Session* session);
Session* failureSession();

}  // namespace icra::shell
