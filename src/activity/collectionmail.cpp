#include "activity/collectionmail.h"

#include "calc/dates.h"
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
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    text.replace(breaks, QStringLiteral(" "));
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

}  // namespace

QString collectionMailText(const shell::FileHeader& file, const EntryRow& row)
{
    const QString dosyano = file.Icra_dosyano.isNull() ? QString() : file.Icra_dosyano.toString();
    const QString text = QStringLiteral("İcra dosya : ") + file.Icra_dosyayil.trimmed() + QLatin1Char('/') + dosyano
                         + QStringLiteral(" Tarih : ") + calc::ShortDate(row.date) + QStringLiteral(" Tutar : ")
                         + row.amount.toDisplay(2) + QLatin1Char(' ') + file.Icra_parabirimi.trimmed()
                         + QStringLiteral(" Açıklama : ") + row.text.trimmed();
    return oneLine(text);
}

QStringList epostaArguments(const MailSettings& settings, const QString& text)
{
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

bool startMailSender(const QString& programFolder, const QStringList& arguments, const QString& password)
{
    const QString program = QDir(programFolder).absoluteFilePath(epostaProgramName());
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable())
        return false;

    // The process object lives until the sender ends; it has no parent, so
    // leaving the main program does not stop a mail still being sent.
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setWorkingDirectory(QDir(programFolder).absolutePath());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start(QIODevice::ReadWrite);
    if (!process->waitForStarted()) {
        process->deleteLater();
        return false;
    }
    QByteArray line = password.toUtf8();
    line.replace('\r', "").replace('\n', "");
    process->write(line + '\n');
    process->waitForBytesWritten();
    process->closeWriteChannel();
    return true;
}

CollectionMail::CollectionMail() : folder_(QCoreApplication::applicationDirPath()) {}

bool CollectionMail::announce(shell::Session& session, const shell::FileHeader& file, const EntryRow& row) const
{
    if (!session.Email_run)
        return false;
    std::optional<MailSettings> settings;
    try {
        settings = readMailSettings(session.db());
    } catch (const db::DbError&) {
        return false;
    }
    if (!settings)
        return false;
    return startMailSender(folder_, epostaArguments(*settings, collectionMailText(file, row)), settings->password);
}

}  // namespace icra::activity
