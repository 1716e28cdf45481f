/*
 * Shared helpers for the icra-cli commands: option parsing, opening an existing office database,
 * opening a session for one file, UTF-8 printing and missing-value warnings. openFileSession
 * builds on openExisting. For a SQLite target, openExisting first checks the path and the file
 * header, then opens the connection and refuses a database without the schema table. Every check
 * reports its failure either as a printed line with a false or null return, or as a thrown
 * db::DbError that each command catches.
 */
#include "cli/commands.h"

#include "calc/tfrmhesapla.h"
#include "calc/valuenotices.h"
#include "schema/schemamanager.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace icra::cli {

// Trace: args {"--db","x.db","--evet"} with valued {db,klasor} and flags {evet} gives db="x.db"
// and evet="1". On a refusal, `values` keeps whatever was read before the bad argument.
bool parseOptions(const QStringList& args, const OptionSpec& spec, QHash<QString, QString>& values)
{
    values.clear();
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // A bare word or a single-dash argument gets an empty name and is refused; the leading '-'
        // picks which of the two messages is printed.
        const QString name = arg.startsWith(QStringLiteral("--")) ? arg.mid(2) : QString();
        if (name.isEmpty() || (!spec.valued.contains(name) && !spec.flags.contains(name))) {
            err(arg.startsWith(QLatin1Char('-')) ? QStringLiteral("Bilinmeyen seçenek: %1").arg(arg)
                                                 : QStringLiteral("Beklenmeyen değer: %1").arg(arg));
            return false;
        }
        if (values.contains(name)) {
            err(QStringLiteral("--%1 birden fazla verilmiş.").arg(name));
            return false;
        }
        if (spec.flags.contains(name)) {
            values.insert(name, QStringLiteral("1"));
            continue;
        }
        // A next argument starting with "--" counts as a missing value, so "--db --klasor" fails
        // here. A value such as "-5" is still taken.
        if (i + 1 >= args.size() || args.at(i + 1).startsWith(QStringLiteral("--"))) {
            err(QStringLiteral("--%1 için bir değer verilmeli.").arg(name));
            return false;
        }
        const QString value = args.at(++i);
        // A value made only of whitespace is refused, although the stored value is kept untrimmed.
        if (value.trimmed().isEmpty()) {
            err(QStringLiteral("--%1 için verilen değer boş olamaz.").arg(name));
            return false;
        }
        values.insert(name, value);
    }
    return true;
}

void refuseNonSqliteFile(const QString& path)
{
    QFile f(path);
    // A missing or zero-length file passes without any check.
    if (!f.exists() || f.size() == 0)
        return;
    // The first 16 bytes must equal the SQLite header text, including its closing NUL; a file that
    // cannot be opened is refused the same way.
    if (!f.open(QIODevice::ReadOnly) || f.read(16) != QByteArray("SQLite format 3\0", 16))
        throw db::DbError(QStringLiteral("%1 bir SQLite veritabanı dosyası değil.").arg(path));
}

std::unique_ptr<db::Database> openExisting(const QString& target)
{
    const db::ConnectionSpec spec = db::ConnectionSpec::fromText(target);
    if (spec.engine == db::Engine::Sqlite) {
        // isFile also rejects a directory given as the path.
        if (!QFileInfo(spec.sqlitePath).isFile())
            throw db::DbError(QStringLiteral("Veritabanı dosyası bulunamadı: %1 (oluşturmak için: icra-cli "
                                             "veritabani --db %1)")
                                  .arg(spec.sqlitePath));
        refuseNonSqliteFile(spec.sqlitePath);
    }
    auto conn = db::Database::open(spec);
    conn->registerSession();
    // The schema is recognised only by the presence of the table semasurumu.
    if (!conn->tableExists(QStringLiteral("semasurumu")))
        throw db::DbError(QStringLiteral("%1 bir Tavrolin veritabanı değil (oluşturmak için: icra-cli veritabani).")
                              .arg(spec.describe()));
    return conn;
}

std::unique_ptr<shell::Session> openFileSession(const QString& target, qint64 file, const QDate& date)
{
    auto session = std::make_unique<shell::Session>();
    session->setConnection(openExisting(target));
    // The file number is checked by counting icra rows with that Icra_sira; zero means the file is
    // not in the database.
    if (!session->db().scalar(QStringLiteral("SELECT count(*) FROM icra WHERE Icra_sira = ?"), {file}).toInt()) {
        err(QStringLiteral("%1 numaralı dosya bulunamadı.").arg(file));
        return nullptr;
    }
    // Both dates get the same value, so the account and the calculation use one day.
    session->AccountDate = date;
    session->CalculationDate = date;
    return session;
}

void out(const QString& line) { std::fprintf(stdout, "%s\n", line.toUtf8().constData()); }
void err(const QString& line) { std::fprintf(stderr, "%s\n", line.toUtf8().constData()); }

}  // namespace icra::cli

namespace icra::cli {

void warnMissingValues(shell::Session& session, qint64 file)
{
    for (const calc::MissingValue& m : calc::MissingValuesOf(session, file))
        err(QStringLiteral("Uyarı: ") + m.text());
}

}  // namespace icra::cli
