#pragma once
// The office's own data: its lawyers (table avukat), its address and
// telephone (table buro, one row) and the province and district lists
// (table iller) of the office and lawyers window.

#include "schema/database.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace icra::shell {

namespace officeText {
inline const QString TcLength = QStringLiteral("TC kimlik nosu 11 haneli olmalıdır!");
inline const QString TaxLength = QStringLiteral("Vergi nosu 10 haneli olmalıdır!");
inline const QString TaxMissing = QStringLiteral("Vergi nosu alanını doldurunuz!");
inline const QString PlaceMissing = QStringLiteral("İl ve ilçe bilgilerini giriniz!");
inline const QString LawyerInUse =
    QStringLiteral("Silmek istediğiniz Avukat bir veya birden fazla icra kartına bağlıdır!");
inline const QString DuplicateLawyer = QStringLiteral("Girmiş olduğunuz avukat adı zaten kayıtlı");
inline const QString AskDelete = QStringLiteral("Kayıt silinecek ...");
}  // namespace officeText

// Kinds of lawyer ("Tip").
enum class LawyerKind { None = 0, Sigortali = 1, KurumAvukati = 2 };

struct Lawyer {
    qint64 Avukat_sira = 0;  // 0: not saved yet
    QString Avukat_adi;
    QString Avukat_tckimlikno;
    QString Avukat_vergino;
    int Avukat_tip = 0;  // 0 (none), 1 "Sigortalı", 2 "Kurum Avukatı"
    bool Avukat_durum = false;
    QString Avukat_IbanSubeAdi;
    QString Avukat_IbanHesapNo;
    int Satir_surum = 0;  // row version as read or last written

    bool isBlank() const { return Avukat_adi.trimmed().isEmpty(); }
};

struct OfficeRow {
    QString Buro_adres;
    QString Buro_il;
    QString Buro_ilce;
    QString Buro_tel;
    int Satir_surum = 0;  // row version as read; 0: there was no row
};

// Field checks of the lawyer grid: "" when the value may stay.
QString checkTcKimlikNo(const QString& value);   // empty or eleven digits
QString checkVergiNo(const QString& value);      // empty or ten digits

// "Ta&mam" over the lawyers in grid order: the index of the first lawyer
// with a name, no "Tip" and no "Vergi no" (-1 when none).
int firstLawyerWithoutTaxNumber(const std::vector<Lawyer>& lawyers);
// "Ta&mam" after the lawyers: the message when province or district is missing.
QString checkOfficePlace(const OfficeRow& office);

class Office {
public:
    explicit Office(db::Database& db) : db_(db) {}

    // The lawyers in the order they were entered.
    std::vector<Lawyer> lawyers();
    // Inserts (Avukat_sira 0, then set) or updates a lawyer. A name that
    // another lawyer has raises DuplicateLawyerName; nothing is written then.
    // A lawyer changed or deleted on another workstation since it was read
    // raises db::RowChangedElsewhere and is not written.
    void saveLawyer(Lawyer& lawyer);
    // True when the lawyer acts for a creditor of any file.
    bool lawyerInUse(qint64 avukatSira);
    // Deletes the lawyer read with row version `version` (db::RowChangedElsewhere
    // when it was changed or deleted meanwhile).
    void deleteLawyer(qint64 avukatSira, int version);

    // The office row; empty values when the table has no row yet.
    OfficeRow office();
    // Updates the one row as it was read, or writes it when there was none;
    // a row changed on another workstation since raises db::RowChangedElsewhere.
    void saveOffice(const OfficeRow& row);

    // Province names, and the districts of a province.
    QStringList provinces();
    QStringList districts(const QString& province);

private:
    db::Database& db_;
};

class DuplicateLawyerName : public std::runtime_error {
public:
    DuplicateLawyerName() : std::runtime_error("duplicate lawyer name") {}
};

}  // namespace icra::shell
