#pragma once
// The records a claim rests on, one row per file each: the judgment or
// other enforceable title (icrailam), the rent contract (icrakira), the
// contract with a penalty clause (icrasozlesme) and the pledge (icramerhun).
// Each table is read and written by its pair of functions here; a write
// changes the file's row or, when it has none yet, adds it.

#include "schema/database.h"

#include <QDate>
#include <QString>
#include <optional>

namespace icra::activity {

inline const QString kFillMarkedFields = QStringLiteral("'*' ile işaretli alanları doldurunuz.");
inline const QString kWrongProvince = QStringLiteral("İl adını yanlış girdiniz!");
inline const QString kWrongDistrict = QStringLiteral("İlçe adını yanlış girdiniz!");
inline const QString kCheckProvinceDistrict = QStringLiteral("İl ve ilçe bilgilerini kontrol ediniz!");

// ---- Row versions of the one-row-per-file records ---------------------------
//
// A window keeps the version of the record it opened (`recordVersion`, 0 when
// the file had no row) and hands it to the save: a record changed or created
// by another workstation since then is not overwritten, the save raises
// db::RowChangedElsewhere instead. Saves return the version the row has now.
// kUnchecked writes without the check (the record's own first save in tests).
constexpr int kUnchecked = -1;
enum class ClaimBasisTable { Judgment, Rent, Contract, Pledge };
int recordVersion(db::Database& db, ClaimBasisTable table, qint64 icraSira);

// ---- Judgment ("İlam Bilgileri") -------------------------------------------

enum class JudgmentKind { Mahkeme = 0, Noter = 1, HakemKarari = 2, Diger = 3 };

struct JudgmentRecord {
    JudgmentKind kind = JudgmentKind::Mahkeme;
    QString issuer;        // Ilam_mahkemeadi
    QString place;         // Ilam_mahkemeilce
    QString docketYear;    // Ilam_esasyil
    QString docketNumber;  // Ilam_esasno
    QString decisionYear;  // Ilam_kararyil
    QString decisionNumber;  // Ilam_kararno
    QDate date;            // Ilam_karartarihi
};

// The labels of the kind; a label starting with "*" marks a required field.
struct JudgmentLabels {
    QString issuer;
    QString place;
    bool placeShown = true;
    QString docket;
    bool docketShown = true;
    QString decision;
    QString date = QStringLiteral("* İlam Tarihi");
};
JudgmentLabels judgmentLabels(JudgmentKind kind);

enum class JudgmentField { None, Docket, Decision, Issuer, Date };
// The first required field left empty, in the order docket, decision,
// issuer, date; None when the record may be written.
JudgmentField missingJudgmentField(const JudgmentRecord& r);

// A file without a row (or an empty kind) reads as a "Mahkeme" record.
std::optional<JudgmentRecord> loadJudgment(db::Database& db, qint64 icraSira);
int saveJudgment(db::Database& db, qint64 icraSira, const JudgmentRecord& r, int versionRead = kUnchecked);

// ---- Rent ("Kira Bilgileri") ------------------------------------------------

struct RentRecord {
    QString address;       // Kira_adresi
    QString evacuation;    // Kira_tahliyesebebi
    QDate start;           // Kira_baslangictarihi
    QString term;          // Kira_suresi
    QDate end;             // Kira_sonlanmatarihi
    QDate drawnUp;         // Kira_hazirlanistarihi
    // An amount left empty is missing (null); 0 is a value (an unstamped contract).
    std::optional<double> amount;         // Kira_meblag
    std::optional<double> stamp;          // Kira_uzerindekipuldegeri
    std::optional<double> requiredStamp;  // Kira_olmasigerekenpuldegeri
    QString province;      // Kira_il
    QString district;      // Kira_ilce

    bool operator==(const RentRecord&) const = default;
};

// True when every field marked "*" holds a value; an amount of 0 is a value,
// only an empty amount is missing.
bool rentComplete(const RentRecord& r);

std::optional<RentRecord> loadRent(db::Database& db, qint64 icraSira);
int saveRent(db::Database& db, qint64 icraSira, const RentRecord& r, int versionRead = kUnchecked);

// Province and district names of iller, upper case with Turkish rules.
struct Place {
    QString name;
    int province = 0;  // Iller_ilno
};
// The first province (district of `province`) whose name starts with the
// typed text; nullopt when none.
std::optional<Place> completeProvince(db::Database& db, const QString& typed);
std::optional<QString> completeDistrict(db::Database& db, int province, const QString& typed);
// The province of exactly this name; nullopt when there is none.
std::optional<int> provinceNumber(db::Database& db, const QString& name);
bool districtOf(db::Database& db, int province, const QString& name);

// ---- Contract ("Sözleşme Bilgileri") and pledge ("Merhun Bilgileri") --------

struct ContractRecord {
    QString text;             // Sozlesme_metin
    double penaltyOld = 0;    // Sozlesme_cezaisart (old lira)
    double penalty = 0;       // Sozlesme_cezaisartytl
    bool operator==(const ContractRecord&) const = default;
};
// A file filed before 1 January 2005 states its penalty clause in old lira.
bool penaltyInOldLira(const QDate& filed);
std::optional<ContractRecord> loadContract(db::Database& db, qint64 icraSira);
int saveContract(db::Database& db, qint64 icraSira, const ContractRecord& r, int versionRead = kUnchecked);

struct PledgeRecord {
    QString what;        // Merhun_neoldugu
    QString thirdParty;  // Merhun_ucuncusahis
    bool operator==(const PledgeRecord&) const = default;
};
std::optional<PledgeRecord> loadPledge(db::Database& db, qint64 icraSira);
int savePledge(db::Database& db, qint64 icraSira, const PledgeRecord& r, int versionRead = kUnchecked);

}  // namespace icra::activity
