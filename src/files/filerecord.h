#pragma once
// The file record editor's work on the database: opening a new file with the
// next office number, the checks and the writes of "Tamam", cancelling a new
// file, deleting a file, the filing date and currency rules of the header.
//
// Messages go to the user through shell::messages(); every operation that
// writes several rows is one transaction.

#include "calc/money.h"
#include "shell/currentfile.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace icra::shell {
class Session;
}

namespace icra::files {

namespace fileText {
inline const QString OfficeReminder = QStringLiteral("İcra müdürlüğü adı ve numarası bilgilerini girmeyi unutmayınız!");
inline const QString TypeAndDateMissing = QStringLiteral("Lütfen, Takip Tipi ve Tarihi alanlarını doldurunuz!");
inline const QString AskNoLawyer =
    QStringLiteral("Bu dosyada vekil yok; avukatlık ücreti hesaplanmayacak. Devam edilsin mi?");
// Before the list of the values the saved file needs and the database does not hold.
inline const QString MissingValuesHeading =
    QStringLiteral("Dosya kaydedildi; şu değerler tanımlı olmadığından hesaba girmedi (0 sayılmadı):");
// A foreign-currency file whose rate is neither typed nor in "Kur Tablosu" (%1 currency, %2 date).
inline const QString RateMissing = QStringLiteral(
    "Dosyanın döviz kuru girilmemiş ve Kur Tablosu'nda %2 tarihli %1 kuru yok; dosya kaydedilmedi. "
    "Kuru \"Döviz Kuru\" alanına yazın ya da Kur Tablosu'na girin.");
// Added when the central bank address is set.
inline const QString RateFetchHint =
    QStringLiteral(" Kur Tablosu'ndaki \"Merkez Bankası'ndan Al\" düğmesi o günün kurunu alır.");
inline const QString ClosingDateMissing = QStringLiteral("Lütfen, Kapanış Tarihi alanını doldurunuz !");
inline const QString EditedFileNotice = QStringLiteral(
    "Yaptığınız değişikliklerin takip talebi ve ödeme emrine yansımasını istiyorsanız\n\r"
    "'Takip Talebi - Ödeme Emri' ekranında 'Hazırla' düğmesine basınız.");
inline const QString AskCancelNew = QStringLiteral("Yeni Kayıt işlemi iptal edilecek ...");
inline const QString AskDeleteFile = QStringLiteral("Kayıt silinecektir. Emin misiniz?");
inline const QString DateIncomplete = QStringLiteral("Lütfen tarih bilgisini tam olarak giriniz.");
inline const QString DateOutOfRange = QStringLiteral("Takip tarihi 01/01/1990 'dan büyük olmalıdır!");
inline const QString DateUnreadable = QStringLiteral("Tarih bilgisini yanlış girdiniz!");
inline const QString EnterFilingDate = QStringLiteral("Lütfen Takip Tarihini Giriniz !");
inline const QString NoClaimFrame = QStringLiteral("Bir hata oluştu, Hata Raporu Gönder ...");
// Why the office account window opens while a file is being saved.
inline const QString OfficeAccountMissing = QStringLiteral(
    "Dosyanın icra müdürlüğü için IBAN bilgisi kayıtlı olmadığından dosya henüz kaydedilmedi; IBAN bilgisini girip "
    "\"Kaydet\" düğmesine bastığınızda dosya kaydı tamamlanır.");
}  // namespace fileText

// ---- The header rules -------------------------------------------------------

// A typed filing date ("dd.MM.yyyy", blanks or "_" for missing digits).
struct DateCheck {
    QDate date;       // valid when accepted
    QString message;  // empty when accepted
    bool ok() const { return message.isEmpty(); }
};
// Empty text: no date, accepted. Fewer than eight digits: incomplete; a day
// that does not exist: unreadable; before 01.01.1990 or after 31 December of
// next year: out of range.
DateCheck checkFilingDateText(const QString& text, const QDate& today = QDate::currentDate());
DateCheck checkFilingDate(const QDate& date, const QDate& today = QDate::currentDate());

// The exchange rate of `currency` on `date` from kurtablosu: "USD", "EUR" and
// "DM" have a column; nullopt for other currencies or a day without a row.
std::optional<double> exchangeRateOn(db::Database& db, const QString& currency, const QDate& date);

// The claim basis record that "Tamam" requires for a proceeding type.
enum class BasisRecord { None, Rent, Judgment };
BasisRecord requiredBasisRecord(const QString& proceedingType);
bool hasBasisRecord(db::Database& db, qint64 icraSira, BasisRecord record);

// ---- New, edit, save, cancel, delete ----------------------------------------

// "Yeni": takes the next office number and appends the file row (type
// "00001", "TL", day basis "360", BK 100 set, collection stage "0", state
// "0"), recording the workstation that opened it. Returns the new key.
// Raises CounterError or db::DbError; nothing is written then.
qint64 openNewFile(shell::Session& session);

// What "Değiştir" takes of a file, for "Tamam" to see what changed.
struct EditSnapshot {
    int debtors = 0;
    calc::Money billsSum;       // type 16301 only
    calc::Money filingTotalTl;  // the filing total in lira before the edit
};
EditSnapshot beginEdit(shell::Session& session, qint64 icraSira);

enum class SaveOutcome {
    Saved,
    OpenOfficeAccount,  // the office has no bank account: the account window is to be opened
    OpenRentWindow,     // the type needs a rent record ("Kira Bilgileri")
    OpenJudgmentWindow, // the type needs a judgment record ("İlam Bilgileri")
    Refused,            // a check failed; its message was shown
    Failed,             // the database or a computation failed; nothing was written
    ReloadWanted,       // another workstation changed or deleted the file since it was read;
                        // nothing was written and the user asked to see it as it is now
};

// "Tamam" for the header `file` as edited (its Icra_sira names the row).
// `isNew`: the file was opened with "Yeni" ("Vazgeç" shown). Runs the checks
// in their order and then, in one transaction, writes the header, the
// initial costs (new file) or the changed costs (edited file), the
// collection-fee rate, the lira label of the filing date and the activity
// log entry. For an edited file the notice about the request documents is
// shown afterwards.
//
// `basisWindowExists` tells whether the window of a claim basis record can be
// opened; a record whose window does not exist yet is not required.
SaveOutcome saveFile(shell::Session& session, const shell::FileHeader& file, bool isNew,
                     const EditSnapshot& snapshot = {},
                     const std::function<bool(BasisRecord)>& basisWindowExists = {});

// Removes the party links and the row of the new file `icraSira`, then the
// unsaved files abandoned by this workstation or older than a day. Returns
// the key of the file to show next (the highest key left), 0 when no file
// is left. Used by "Vazgeç" after its question and when the main window
// closes during entry.
qint64 discardNewFile(shell::Session& session, qint64 icraSira);

// "Sil" after its question: removes the party links, writes the log entry
// and deletes the row, in one transaction, while the row still has the
// version `version` the window shows. Rows of the file in other tables
// stay. Returns false (and shows the error) when the database refused or
// the file was changed or deleted on another workstation.
bool deleteFile(shell::Session& session, qint64 icraSira, int version);

// The highest file key, 0 when there is no file.
qint64 lastFileKey(db::Database& db);

// A filing date change of the editor (the date already checked): the
// filing date is written to the file and, unless the type is "00001", the
// claim items' interest up to filing is computed again for `proceedingType`
// and written back. The row keeps its stored type (a new file stays
// unsaved until "Tamam"). Returns false when the computation failed (the
// message was shown; nothing was written). The date is written only while
// the file has the row version `version` the editor read; it does not raise
// the version, which "Tamam" does. A file changed elsewhere meanwhile is
// reported and nothing is written.
bool applyFilingDate(shell::Session& session, qint64 icraSira, const QString& proceedingType, const QDate& date,
                     int version);

}  // namespace icra::files
