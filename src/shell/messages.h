#pragma once
// The one way the program speaks to the user: message boxes and the yes/no
// question. Windows install the on-screen implementation; tests install one
// that records the messages and answers the questions.

#include <QString>

namespace icra::shell {

class Messages {
public:
    virtual ~Messages() = default;
    virtual void inform(const QString& text, const QString& title = {}) = 0;
    virtual void warn(const QString& text, const QString& title = {}) = 0;
    virtual void error(const QString& text, const QString& title = {}) = 0;
    // The shared yes/no question; only "Evet" counts as yes.
    virtual bool ask(const QString& question) = 0;
    // The same question for something that cannot be undone (deleting a
    // row, a file, a user, the log): "Hayır" is the default answer, so an
    // Enter pressed out of habit never deletes.
    virtual bool askDestructive(const QString& question) { return ask(question); }
};

// The installed implementation (a console one until a window one is installed).
Messages& messages();
// Installs `m` (not owned); nullptr restores the console implementation.
void setMessages(Messages* m);

}  // namespace icra::shell
