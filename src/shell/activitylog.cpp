/*
 * Writes activity log rows and reads them back for the log window. writeActivityLog inserts the
 * date, the shortened user name and the text with the time in front. ActivityLog runs queries,
 * applies filters, clears the table and formats rows as page lines. Every read orders by
 * QuilbexLogFile_Id, so entries come back in the order they were written.
 */
#include "shell/activitylog.h"

#include "shell/messages.h"
#include "shell/session.h"
#include "shell/users.h"

namespace icra::shell {

QString fileLogMessage(qint64 icraSira, int foyyil, int foyno, const QString& action)
{
    // The action follows the foy number with no separator; (12, 24, 5, " X") gives "dosya_id : 12
    // Foy yıl/no : 24/5 X".
    return QStringLiteral("dosya_id : %1 Foy yıl/no : %2/%3").arg(icraSira).arg(foyyil).arg(foyno) + action;
}

QString activityLogText(const QTime& time, const QString& message)
{
    return time.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("   ") + message;
}

void writeActivityLog(db::Database& db, const QString& user, const QString& message, const QDateTime& now)
{
    db.exec(QStringLiteral("INSERT INTO QuilbexLogFile (QuilbexLogFile_Date, QuilbexLogFile_User, QuilbexLogFile_Text) "
                           "VALUES (?, ?, ?)"),
            {now.date(), user.trimmed().left(Users::NameLength), activityLogText(now.time(), message)});
}

void WriteActivityLog(Session& session, const QString& message)
{
    // A failed insert is shown to the user through messages() and does not reach the caller as an
    // exception.
    try {
        writeActivityLog(session.db(), session.AktifKullanici, message);
    } catch (const db::DbError&) {
        messages().error(kLogWriteFailed);
    }
}

std::vector<LogEntry> ActivityLog::read(const QString& sql, const QVariantList& params)
{
    std::vector<LogEntry> out;
    db::Query q = db_.query(sql, params);
    while (q.next())
        out.push_back({q.integer(QStringLiteral("QuilbexLogFile_Id")), q.date(QStringLiteral("QuilbexLogFile_Date")),
                       q.text(QStringLiteral("QuilbexLogFile_User")), q.text(QStringLiteral("QuilbexLogFile_Text"))});
    return out;
}

std::vector<LogEntry> ActivityLog::all()
{
    return read(QStringLiteral("SELECT * FROM QuilbexLogFile ORDER BY QuilbexLogFile_Id"), {});
}

std::vector<LogEntry> ActivityLog::find(LogFilter& filter)
{
    // A start date with no end date, or one after the end date, narrows the range to that single
    // day; an end date without a start date is ignored.
    if (filter.from.isValid() && (!filter.to.isValid() || filter.from > filter.to))
        filter.to = filter.from;
    // "1 = 1" lets each filter simply add " AND ..."; an empty user name matches every user.
    QString sql = QStringLiteral("SELECT * FROM QuilbexLogFile WHERE 1 = 1");
    QVariantList params;
    if (!filter.user.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND QuilbexLogFile_User = ?");
        params << filter.user.trimmed();
    }
    if (filter.from.isValid()) {
        sql += QStringLiteral(" AND QuilbexLogFile_Date BETWEEN ? AND ?");
        params << filter.from << filter.to;
    }
    sql += QStringLiteral(" ORDER BY QuilbexLogFile_Id");
    return read(sql, params);
}

void ActivityLog::clear() { db_.exec(QStringLiteral("DELETE FROM QuilbexLogFile")); }

QStringList ActivityLog::userNames() { return Users(db_).names(); }

QString ActivityLog::pageLine(const LogEntry& e)
{
    // A page line is the date, the text and the user, separated by three spaces.
    return e.date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("   ") + e.text + QStringLiteral("   ")
           + e.user;
}

QStringList ActivityLog::pageLines(const std::vector<LogEntry>& entries)
{
    QStringList out;
    for (const LogEntry& e : entries)
        out << pageLine(e);
    return out;
}

}  // namespace icra::shell
