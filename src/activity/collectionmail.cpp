/*
 * Builds the one-line collection notice, turns the mail settings into the sender's positional
 * arguments, starts the sender without waiting for it, and turns its exit into a failure reason.
 * CollectionMail::announce ties these together. It checks the session switch, reads the settings,
 * builds the text and arguments, and gives startMailSender a callback that writes any reason into
 * the activity log. Both the text and the message argument pass through oneLine, so no line break
 * reaches the sender.
 */
#include "activity/collectionmail.h"

#include "calc/dates.h"
#include "shell/activitylog.h"
#include "shell/currentfile.h"
#include "shell/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace icra::activity {

namespace {

// One line: line breaks become blanks; trailing blanks go.
QString oneLine(QString text)
{
    // The expression is built once. Each run of CR/LF becomes a single blank, so "a\r\nb" becomes
    // "a b".
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    text.replace(breaks, QStringLiteral(" "));
    // Only trailing blanks are removed; leading blanks stay.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

}  // namespace

QString collectionMailText(const shell::FileHeader& file, const EntryRow& row)
{
    // A null file number leaves the part after the slash empty, giving "2012/".
    const QString dosyano = file.Icra_dosyano.isNull() ? QString() : file.Icra_dosyano.toString();
    const QString text = QStringLiteral("İcra dosya : ") + file.Icra_dosyayil.trimmed() + QLatin1Char('/') + dosyano
                         + QStringLiteral(" Tarih : ") + calc::ShortDate(row.date) + QStringLiteral(" Tutar : ")
                         + row.amount.toDisplay(2) + QLatin1Char(' ') + file.Icra_parabirimi.trimmed()
                         + QStringLiteral(" Açıklama : ") + row.text.trimmed();
    // This strips the line breaks a user may have typed into the description.
    return oneLine(text);
}

QStringList epostaArguments(const MailSettings& settings, const QString& text)
{
    // The order must match the sender's positional reading. No attachment argument is added.
    return {kMailMark,
            settings.host.trimmed(),
            QString::number(settings.port),
            settings.username.trimmed(),
            settings.recipients.trimmed(),
            settings.subject.trimmed(),
            oneLine(text)};
}

QString epostaProgramName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("eposta.exe");
#else
    return QStringLiteral("eposta");
#endif
}

QString mailFailureReason(bool crashed, int exitCode, const QByteArray& standardError)
{
    // Success yields an empty string, which is what signals "sent".
    if (!crashed && exitCode == 0)
        return {};
    QString last;
    // The last non-empty line wins, so "connecting\nauth failed\n" gives "auth failed".
    for (const QString& line : QString::fromLocal8Bit(standardError).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            last = line.trimmed();
    }
    // If standard error was blank, the reason falls back to the crash or the exit code.
    if (last.isEmpty())
        last = crashed ? QStringLiteral("eposta beklenmedik biçimde sona erdi")
                       : QStringLiteral("eposta %1 koduyla sona erdi").arg(exitCode);
    return last.left(400);
}

bool startMailSender(const QString& programFolder, const QStringList& arguments, const QString& password,
                     std::function<void(const QString& reason)> failed)
{
    const QString program = QDir(programFolder).absoluteFilePath(epostaProgramName());
    const QFileInfo info(program);
    // This is checked before any process object is created, so nothing is allocated on this path.
    if (!info.isFile() || !info.isExecutable())
        return false;

    // The process object lives until the sender ends; it has no parent, so
    // leaving the main program does not stop a mail still being sent.
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setWorkingDirectory(QDir(programFolder).absolutePath());
    process->setStandardOutputFile(QProcess::nullDevice());
    // The process is the context object, and the callback deletes it once it has finished.
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed = std::move(failed)](int exitCode, QProcess::ExitStatus status) {
                         const QString reason = mailFailureReason(status == QProcess::CrashExit, exitCode,
                                                                  process->readAllStandardError());
                         // The default `failed` is an empty function and is skipped.
                         if (!reason.isEmpty() && failed)
                             failed(reason);
                         process->deleteLater();
                     });
    // The write side must be open, because the password goes to standard input.
    process->start(QIODevice::ReadWrite);
    // If the start fails, the object is released and nothing is written.
    if (!process->waitForStarted()) {
        process->deleteLater();
        return false;
    }
    // CR and LF are removed so the password stays the single "\n"-ended line the sender reads; a
    // break inside it would otherwise split it.
    QByteArray line = password.toUtf8();
    line.replace('\r', "").replace('\n', "");
    process->write(line + '\n');
    process->waitForBytesWritten();
    // Closing the channel ends the sender's input after that one line.
    process->closeWriteChannel();
    return true;
}

CollectionMail::CollectionMail() : folder_(QCoreApplication::applicationDirPath()) {}

bool CollectionMail::announce(shell::Session& session, const shell::FileHeader& file, const EntryRow& row) const
{
    // With the switch off, it returns false before touching the database.
    if (!session.Email_run)
        return false;
    std::optional<MailSettings> settings;
    // A database error and a missing settings row both end in false without starting anything.
    try {
        settings = readMailSettings(session.db());
    } catch (const db::DbError&) {
        return false;
    }
    if (!settings)
        return false;
    // The log prefix is formed now, so the later callback only appends the reason.
    const QString logLine = shell::fileLogMessage(file.Icra_sira, file.Icra_foyyil, file.Icra_foyno, kMailNotSentAction);
    // The callback runs after announce has returned, so it holds a pointer to the session, not a
    // local reference.
    shell::Session* s = &session;
    return startMailSender(folder_, epostaArguments(*settings, collectionMailText(file, row)), settings->password,
                           [s, logLine](const QString& reason) {
                               try {
                                   // The user is read when the sender ends, not when the mail was
                                   // started.
                                   shell::writeActivityLog(s->db(), s->AktifKullanici, logLine + reason);
                               } catch (const db::DbError&) {
                                   // the log is a record, not a gate: nothing else to do
                               }
                           });
}

}  // namespace icra::activity
