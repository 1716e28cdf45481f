#pragma once
// The activity log (table QuilbexLogFile): the writer that the windows call
// after a file, a collection or a seizure was saved or deleted, and the
// reads of the log window.

#include "schema/database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace icra::shell {

class Session;

// The action texts that end the callers' messages.
namespace logAction {
inline const QString FileSaved = QStringLiteral(" > Yeni icra dosyası kaydı");
inline const QString FileDeleted = QStringLiteral(" > İcra dosyası kaydı silindi");
inline const QString CollectionSaved = QStringLiteral(" > Tahsilat kaydı");
inline const QString CollectionDeleted = QStringLiteral(" > Tahsilat kaydı silindi");
inline const QString SeizureSaved = QStringLiteral(" > Yeni haciz kaydı");
}  // namespace logAction

inline const QString kLogWriteFailed = QStringLiteral("Log dosyasına yazma hatası !");
inline const QString kAskClearLog = QStringLiteral("Log dosyası silinecek ...");

// "dosya_id : 57 Foy yıl/no : 2012/12 > Yeni icra dosyası kaydı"
QString fileLogMessage(qint64 icraSira, int foyyil, int foyno, const QString& action);

// The entry text: the time of day "14:05:09", three blanks, the message.
QString activityLogText(const QTime& time, const QString& message);

// Writes one entry dated `now` for `user`; raises DbError on failure.
void writeActivityLog(db::Database& db, const QString& user, const QString& message,
                      const QDateTime& now = QDateTime::currentDateTime());

// WriteActivityLog: the entry for the logged-in user, now. It never stops
// its caller: a failure shows "Log dosyasına yazma hatası !" and returns.
void WriteActivityLog(Session& session, const QString& message);

struct LogEntry {
    qint64 id = 0;
    QDate date;
    QString user;
    QString text;
};

// The filter of the log window. An empty user means every user; an invalid
// `from` means every date.
struct LogFilter {
    QString user;
    QDate from;
    QDate to;
};

class ActivityLog {
public:
    explicit ActivityLog(db::Database& db) : db_(db) {}

    // The whole log in the order of writing.
    std::vector<LogEntry> all();
    // "Bul": when `to` is empty or earlier than `from`, it becomes `from`
    // (the filter is changed so the window shows the dates searched).
    std::vector<LogEntry> find(LogFilter& filter);
    // "Log dosyasını temizle" after "Evet".
    void clear();
    // The user names of the filter list, as the user table holds them.
    QStringList userNames();

    // A line of the page view: date, three blanks, text, three blanks, user.
    static QString pageLine(const LogEntry& e);
    static QStringList pageLines(const std::vector<LogEntry>& entries);

private:
    std::vector<LogEntry> read(const QString& sql, const QVariantList& params);
    db::Database& db_;
};

}  // namespace icra::shell
