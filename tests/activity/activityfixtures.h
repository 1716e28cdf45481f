#pragma once
// Files, collections and a session for the collection and expense tests,
// and the record of the stand-in mail sender.

#include "shell/session.h"
#include "testdb.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace icra::test {

// Inserts one file with fixed follow-up type and court numbers and status '0', and returns its new
// Icra_sira; foyyil and foyno let a test add files that differ only there.
inline qint64 addFile(db::Database& db, const QDate& filed, const QString& currency = QStringLiteral("YTL"),
                      int foyyil = 2024, int foyno = 17)
{
    return db.insertReturningId(
        QStringLiteral("INSERT INTO icra (Icra_foyyil, Icra_foyno, Icra_takiptip, Icra_dosyayil, Icra_dosyano, "
                       "Icra_takiptarihi, Icra_parabirimi, Icra_durum) VALUES (?, ?, '04901', '2024', 345, ?, ?, '0')"),
        QStringLiteral("Icra_sira"), {foyyil, foyno, filed, currency});
}

inline void addCollection(db::Database& db, const QString& table, qint64 file, double amount, const QDate& date,
                          const QString& text)
{
    // Expense tables take the Masraf_ prefix and every other table takes Tahsil_: "icramasrafy"
    // gives Masraf_sira, while "icratahsily" and "icratahsilxx" give Tahsil_sira.
    const QString prefix = table.startsWith(QLatin1String("icramasraf")) ? QStringLiteral("Masraf_") : QStringLiteral("Tahsil_");
    // %1 is the table and %2 the prefix repeated in all four column names; the values are bound in
    // the order sira, tutar, tarih, aciklama.
    db.exec(QStringLiteral("INSERT INTO %1 (%2sira, %2tutar, %2tarih, %2aciklama) VALUES (?, ?, ?, ?)").arg(table, prefix),
            {file, amount, date, text});
}

inline int countRows(db::Database& db, const QString& table, const QString& fileColumn, qint64 file)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, fileColumn), {file}).toInt();
}

inline QStringList logTexts(db::Database& db)
{
    QStringList out;
    // Ordered by id, so tests read last() as the newest log line.
    for (const db::Row& r : db.rows(QStringLiteral("SELECT QuilbexLogFile_Text FROM QuilbexLogFile ORDER BY QuilbexLogFile_Id")))
        out << r.text(QStringLiteral("QuilbexLogFile_Text"));
    return out;
}

// A session on its own connection to the test database.
inline std::unique_ptr<shell::Session> sessionOn(const TestDb& t)
{
    auto s = std::make_unique<shell::Session>();
    // The session gets a connection of its own, separate from the one the test writes through with
    // t->db().
    s->setConnection(t.connectAgain());
    s->AktifKullanici = QStringLiteral("AHMET");
    return s;
}

// What one start of the stand-in mail sender received.
struct MailRecord {
    QString name;
    QStringList arguments;
    QByteArray input;
};

// A program folder holding the stand-in under the mail sender's name, and
// the folder where the stand-in leaves its records.
class StandInSender {
public:
    explicit StandInSender(const QString& programName)
    {
        QDir(programs_.path()).mkpath(QStringLiteral("."));
        const QString target = QDir(programs_.path()).filePath(programName);
        // ok_ is true only if both the copy and the owner-execute permission succeed; QFile::copy
        // fails when the target already exists.
        ok_ = QFile::copy(QStringLiteral(ICRA_STANDIN_PROGRAM), target)
              && QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("ICRA_MAIL_RECORDS", records_.path().toLocal8Bit());
    }
    bool ok() const { return ok_; }
    QString folder() const { return programs_.path(); }

    // Only .txt files count, so a run still writing its .part file is not seen.
    int count() const { return int(QDir(records_.path()).entryList({QStringLiteral("*.txt")}, QDir::Files).size()); }

    std::vector<MailRecord> records() const
    {
        std::vector<MailRecord> out;
        const QDir dir(records_.path());
        for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            MailRecord r;
            r.name = name;
            // The first line holds the argument count N, and the next N lines hold the arguments.
            const int n = f.readLine().trimmed().toInt();
            for (int i = 0; i < n; ++i)
                r.arguments << QString::fromUtf8(f.readLine().chopped(1));
            // Everything after the arguments is the standard input, byte for byte.
            r.input = f.readAll();
            out.push_back(r);
        }
        return out;
    }

private:
    QTemporaryDir programs_;
    QTemporaryDir records_;
    bool ok_ = false;
};

}  // namespace icra::test
