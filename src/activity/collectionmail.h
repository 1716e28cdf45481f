#pragma once
// The collection notice: when the office has switched it on (`Email_run`),
// every lira collection saved in the collection screen is announced by
// e-mail. The main program builds one line of text and starts the mail
// sender `eposta` from its own folder, without waiting for it; `eposta`
// sends one message and ends by itself. It is started only after the
// collection row has been written, and only when the program file exists.
//
// Calling convention of `eposta` (this is the one place that defines it;
// the mail sender reads its input in exactly this order):
//
//   Arguments, each one a separate argument of the process (never joined
//   into one command line, so blanks and quotes inside a value are kept):
//     1  "QuilbexMail"  the mark, exactly; anything else ends eposta at once
//     2  SMTP host      Email_host, trimmed
//     3  SMTP port      Email_port as a decimal number
//     4  account        Email_username, trimmed: the login and the From address
//     5  recipients     Email_recipients, trimmed: addresses separated by commas
//     6  subject        Email_subject, trimmed, unchanged otherwise
//     7  message text   one line (no line breaks, no trailing blanks)
//     8  attachment     optional path of a file to attach; ignored when no
//                       such file exists (the collection notice passes none)
//
//   Standard input: the password of the account, in UTF-8, as one line
//   ended by "\n"; then the channel is closed. The password never appears
//   among the arguments, where other users of the machine could read it.
//
// The working folder is the program folder. The main program does not wait
// for `eposta`; when it ends with a non-zero exit code (or crashes), the
// last line of its standard error says why, and the activity log gets the
// line "... > Tahsilat e-postası gönderilemedi: <why>".

#include "activity/entrytable.h"
#include "activity/mailsettings.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace icra::shell {
struct FileHeader;
class Session;
}

namespace icra::activity {

inline const QString kMailMark = QStringLiteral("QuilbexMail");
inline const QString kMailNotSentAction = QStringLiteral(" > Tahsilat e-postası gönderilemedi: ");

// "İcra dosya : 2012/345 Tarih : 31.01.2024 Tutar : 1.234,50 TL Açıklama : kira"
QString collectionMailText(const shell::FileHeader& file, const EntryRow& row);

// The arguments of `eposta` in the order above (positions 1 to 7).
QStringList epostaArguments(const MailSettings& settings, const QString& text);

// The file name of the mail sender: "eposta", "eposta.exe" on Windows.
QString epostaProgramName();

// Why a sender that ended with `exitCode` (or crashed) did not send, from
// the last non-empty line of its standard error; "" when it sent.
QString mailFailureReason(bool crashed, int exitCode, const QByteArray& standardError);

// Starts the mail sender of `programFolder` with `arguments` and writes
// `password` to its standard input. Returns at once (it does not wait for
// the sender to end); false when the program file is missing or could not
// be started. When the sender ends without sending, `failed` is called
// later on the window thread with the reason.
bool startMailSender(const QString& programFolder, const QStringList& arguments, const QString& password,
                     std::function<void(const QString& reason)> failed = {});

// The collection notice of one screen.
class CollectionMail {
public:
    // The mail sender is looked for in the folder of the running program.
    CollectionMail();
    explicit CollectionMail(QString programFolder) : folder_(std::move(programFolder)) {}

    const QString& programFolder() const { return folder_; }
    void setProgramFolder(const QString& folder) { folder_ = folder; }

    // Announces the collection `row` of `file`, which has just been written,
    // when the session's `Email_run` is on and a mail settings row exists.
    // Nothing is reported to the user: a missing sender or unreadable
    // settings leave the collection saved all the same. True when the
    // sender was started. A sender that fails later writes its reason into
    // the activity log through `session`, which must outlive it (the main
    // program's session lasts the whole run).
    bool announce(shell::Session& session, const shell::FileHeader& file, const EntryRow& row) const;

private:
    QString folder_;
};

}  // namespace icra::activity
