/*
 * Turns an uncaught exception into a Turkish message and reports it three ways: a warning on the
 * debug output, an error box through messages(), and an entry in the session's activity log. Each
 * report step swallows its own exceptions, so a failing message box or database cannot throw out
 * of the reporter. A file-local pointer holds the session for failures caught outside any command.
 */
#include "shell/commandfailure.h"

#include "schema/database.h"
#include "shell/activitylog.h"
#include "shell/messages.h"
#include "shell/session.h"

#include <QtGlobal>

#include <new>

namespace icra::shell {

namespace {

// Starts null, so the last guard writes no log entry until setFailureSession is called.
Session* logSession = nullptr;

}  // namespace

QString commandFailureText(const std::exception_ptr& failure)
{
    const QString stopped = QStringLiteral("İşlem yarıda kaldı; program çalışmaya devam ediyor.");
    // Rethrowing lets the catch clauses sort the exception by type, most specific first; an empty
    // pointer skips the rethrow and falls through to the generic text.
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const db::DbError& e) {
        return QStringLiteral("Veritabanı hatası: %1\n%2").arg(e.text(), stopped);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Bellek yetersiz: işlem için yeterli bellek yok. %1").arg(stopped);
    } catch (const std::exception& e) {
        return QStringLiteral("Beklenmeyen hata (%1). %2").arg(QString::fromLocal8Bit(e.what()), stopped);
    } catch (...) {
    }
    return QStringLiteral("Beklenmeyen hata. %1").arg(stopped);
}

void reportCommandFailure(const QString& text, Session* session)
{
    qWarning("%s", qPrintable(text));
    try {
        messages().error(text);
    } catch (...) {
    }
    if (!session)
        return;
    try {
        // writeActivityLog is used, not WriteActivityLog, so a log failure ends in the catch below
        // instead of showing a second message.
        writeActivityLog(session->db(), session->AktifKullanici, QStringLiteral("Hata > ") + text);
    } catch (...) {
        // the database may be the very thing that failed
    }
}

void setFailureSession(Session* session)
{
    logSession = session;
}

Session* failureSession()
{
    return logSession;
}

}  // namespace icra::shell
