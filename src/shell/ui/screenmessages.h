#pragma once
// The on-screen form of the one message interface: message boxes for
// information, warnings and errors, and Tfrmsor for the yes/no question.

#include "shell/messages.h"

namespace icra::shell {

class Tfrmsor;

class ScreenMessages final : public Messages {
public:
    ScreenMessages();
    ~ScreenMessages() override;
    void inform(const QString& text, const QString& title = {}) override;
    void warn(const QString& text, const QString& title = {}) override;
    void error(const QString& text, const QString& title = {}) override;
    bool ask(const QString& question) override;
    bool askDestructive(const QString& question) override;

    Tfrmsor& questionWindow() { return *sor_; }

private:
    Tfrmsor* sor_;
};

}  // namespace icra::shell
