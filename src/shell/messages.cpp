#include "shell/messages.h"

#include <cstdio>

namespace icra::shell {

namespace {

// Used by command-line programs and before the windows are up: writes to
// standard error and answers every question with "no".
class ConsoleMessages final : public Messages {
public:
    void inform(const QString& text, const QString&) override { print(text); }
    void warn(const QString& text, const QString&) override { print(text); }
    void error(const QString& text, const QString&) override { print(text); }
    bool ask(const QString& question) override
    {
        print(question);
        return false;
    }

private:
    static void print(const QString& text) { std::fprintf(stderr, "%s\n", text.toUtf8().constData()); }
};

ConsoleMessages console;
Messages* current = &console;

}  // namespace

Messages& messages() { return *current; }
void setMessages(Messages* m) { current = m ? m : &console; }

}  // namespace icra::shell
