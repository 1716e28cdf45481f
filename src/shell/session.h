#pragma once
// The run-time values that last the whole run of the main program: the one
// database connection, the logged-in user, the chosen client and debtor,
// the two account dates and the display options. They are read and set by
// the windows; none of them is stored. The calculation module builds on this.

#include "schema/database.h"
#include "shell/settings.h"

#include <QDate>
#include <QString>
#include <memory>

namespace icra::shell {

class Session {
public:
    Session() = default;
    virtual ~Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // MSConnection1: the one open connection.
    db::Database& db() const { return *connection_; }
    bool connected() const { return connection_ != nullptr; }
    void setConnection(std::unique_ptr<db::Database> c) { connection_ = std::move(c); }

    Settings settings;
    QString UserID;
    QString AktifKullanici;
    int SeciliMuvekkilSira = 0;
    int SeciliBorcluSira = 0;
    QDate AccountDate;
    QDate CalculationDate;
    bool showInterestDetail = true;   // TTFaizDetay empty
    bool showCreditorAddress = true;   // TTAlacakliAdres not "0"
    bool showAccountSummary = false;   // BugunOderse not empty
    QString themeName = Settings::DefaultTheme;
    bool Email_run = false;

private:
    std::unique_ptr<db::Database> connection_;
};

}  // namespace icra::shell
