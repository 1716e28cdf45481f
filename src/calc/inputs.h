#pragma once
// Everything the calculation reads about one enforcement file, as plain
// values. The file loader fills it from the database; the computations take
// it and return figures, so they can be run and tested without a database.

#include "calc/dates.h"
#include "calc/money.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace icra::calc {

// The columns of the `icra` row that the calculation reads.
struct FileRow {
    qint64 Icra_sira = 0;
    QString Icra_takiptip;     // proceeding type, e.g. "04901"
    QDate Icra_takiptarihi;    // filing date
    QString Icra_parabirimi;   // "TL", "YTL" or a foreign currency code
    Money Icra_dovizkuru;      // lira value of one unit of a foreign currency
    QString Icra_durum;        // "0" pending; "1", "2", "3" closed
    QDate Icra_kapanistarihi;  // closing date, invalid when none
    int Icra_gun365 = 360;     // day basis of the fixed-rate interest
    bool Icra_bk84 = false;    // collections pay interest and costs before principal
    QString Icra_tahsilharci;  // "0" before seizure, "1" after seizure, "2" after sale
    bool Icra_tahsilharciharicen = false;  // collected outside the office
};

// The claim tables.
enum class ClaimTable { Tip04901, Tip04902, Tip04903, Tip04904, Tip04905, Tip04907, Tip04908, Tip05301, Tip16301, Tip16302 };

// One claim item, from whichever claim table holds it. Columns a table does
// not have stay 0.
struct ClaimItem {
    ClaimTable table = ClaimTable::Tip04905;
    qint64 Tip_num = 0;  // row key
    int position = 0;    // 1-based place of the row among its table's rows of the file
    Money Tip_alacak;
    QDate Tip_fbt;                    // interest start, invalid when empty
    int Tip_faiztip = NoInterestType;
    Money Tip_oran;
    Money Tip_faiz;
    Money Tip_protesto;
    Money Tip_komisyon;
    Money Tip_ihtar;
    Money Tip_oncekifaiz;
    Money Tip_oncekibsmv;
    Money Tip_bsmv;
    Money Tip_oncekifaizkdv;
    Money Tip_faizkdv;
    Money Tip_ctv;
    Money Tip_ctvceza;
    Money Tip_gecikme;
    Money Tip_tazminat;
    int Tip_alacaktip = 0;
    int Tip_alacakliadi = 0;
};

// A claim type of the judgment forms (`alacaktip`).
struct ClaimTypeName {
    int Alacaktip_no = 0;
    QString Alacaktip_adi;
    int Alacaktip_pos = 0;
};

// One collection row (icratahsil, icratahsily or icratahsilxx).
struct CollectionRow {
    QDate Tahsil_tarih;  // invalid when empty
    Money Tahsil_tutar;
};

struct DiscountRow {
    Money Iskonto_tutar;     // old-unit files
    Money Iskonto_tutarytl;  // new-unit files
    Money Iskonto_tutarxx;   // foreign currency
};

struct AttachmentRow {
    QDate Ihtiyati_karartarihi;
    Money Ihtiyati_ihvu;  // lawyer's fee of the attachment
    Money Ihtiyati_ihm;   // costs of the attachment
};

struct PenaltyClauseRow {
    Money Sozlesme_cezaisart;     // old-unit files
    Money Sozlesme_cezaisartytl;  // new-unit files
};

// The values of one `parametre` row.
struct Parameters {
    Money Parametre_faiz;
    Money Parametre_komisyon;
    Money Parametre_protesto;
    Money Parametre_cezai;
    Money Parametre_tazminat;
    Money Parametre_fon;
    Money Parametre_bsmv;
    Money Parametre_pesinharc;
    Money Parametre_basvuruharci;
    Money Parametre_vekaletharci;
    Money Parametre_baropulu;
    Money Parametre_dosyamasrafi;
    Money Parametre_postagideri;
    Money Parametre_evrakgideri;
    Money Parametre_damgapulu1;
    Money Parametre_damgapulu2;
    Money Parametre_tahsilharci1;
    Money Parametre_tahsilharci2;
    Money Parametre_tahsilharci3;
    Money Parametre_teminatorani;
    // The columns (by name, e.g. "Parametre_basvuruharci") that the row
    // leaves empty: not known, never to be taken as 0. Every column when no
    // row is in force.
    QSet<QString> unknown;
    bool known(const QString& column) const { return !unknown.contains(column); }
};

struct ParameterRow {
    QDate Parametre_tarih;
    Parameters values;
};

// One dated rate of an interest type.
struct RateRow {
    QDate Faiz_tarih;
    Money Faiz_oran;
};
// The rate rows of one type from both rate tables, in date order.
using RateTable = std::vector<RateRow>;

// Rate rows by interest type.
struct RateBook {
    std::map<int, RateTable> byType;
    const RateTable& rows(int interestType) const;
};

// One bracket of the lawyer's fee tariff (`parametreav`).
struct TariffBracket {
    QDate Parametreav_tarih;
    int Parametreav_pos = 0;
    Money Parametreav_dilimalt;
    Money Parametreav_dilimust;
    Money Parametreav_oran;
    Money Parametreav_deger;
};

// One dated minimum lawyer's fee (`avukatlikasgari`); no amount means the
// minimum of that tariff is not known.
struct LawyerFeeMinimum {
    QDate Avukatlikasgari_tarih;
    std::optional<Money> Avukatlikasgari_tutar;
};

// Everything stored under one file's key: its `icra` row and the rows of the
// tables that belong to it.
struct FileRecords {
    FileRow file;
    // Items of the claim tables of the file's proceeding type, table by
    // table, each table's rows in `Tip_num` order.
    std::vector<ClaimItem> items;
    std::vector<CollectionRow> collectionsOld;      // icratahsil, old lira
    std::vector<CollectionRow> collectionsLira;     // icratahsily, lira
    std::vector<CollectionRow> collectionsForeign;  // icratahsilxx, file currency
    Money expensesOld;   // sum of icramasraf
    Money expensesLira;  // sum of icramasrafy
    std::optional<DiscountRow> discount;
    std::optional<AttachmentRow> attachment;
    std::optional<PenaltyClauseRow> penaltyClause;
    Money initialCostsSum;  // sum of the file's icrailkmasraf rows
    // Captions of the file's icrailkmasraf rows without an amount: a fee not
    // known when the file was saved.
    QStringList initialCostsUnknown;
    int debtorCount = 0;
    bool hasLawyer = false;
};

// A file's records with the reference rows the calculation reads. A run over
// many files keeps the reference rows and replaces the records file by file.
struct FileInputs : FileRecords {
    std::vector<ClaimTypeName> claimTypes;
    std::vector<ParameterRow> parameters;  // in date order
    RateBook rates;
    std::vector<TariffBracket> tariff;             // in date and bracket order
    std::vector<LawyerFeeMinimum> lawyerMinimums;  // in date order
};

}  // namespace icra::calc
