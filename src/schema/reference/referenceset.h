#pragma once
// The reference data of the office database as read from its folder of CSV
// files, checked and with every computed value filled in (derived rate
// series, yearly rates, accumulated tariff fees). Nothing here touches the
// database; loader.h writes a set into one.

#include "schema/reference/tariff.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace icra::reference {

// Files of the folder. Each has a fixed header (see referenceset.cpp).
namespace files {
inline const QString legalInterest = QStringLiteral("legal_interest.csv");
inline const QString advanceInterest = QStringLiteral("commercial_interest.csv");
inline const QString rediscountInterest = QStringLiteral("rediscount_interest.csv");
inline const QString publicLateInterest = QStringLiteral("public_late_interest.csv");
inline const QString provinces = QStringLiteral("provinces_districts.csv");
inline const QString feeParameters = QStringLiteral("fee_parameters.csv");
inline const QString lawyerFeeTariff = QStringLiteral("lawyer_fee_tariff.csv");
inline const QString lawyerFeeMinimums = QStringLiteral("lawyer_fee_minimums.csv");
inline const QString interestTypes = QStringLiteral("interest_types.csv");
inline const QString claimTypes = QStringLiteral("claim_types.csv");
inline const QString requestTexts = QStringLiteral("request_texts.csv");
inline const QString petitions = QStringLiteral("petitions.csv");
inline const QString requestForms = QStringLiteral("request_forms.csv");
inline const QString holidays = QStringLiteral("holidays.csv");
// The RTF files of the petition library and of the request pages, beside the CSV files.
inline const QString petitionFolder = QStringLiteral("dilekce");
}  // namespace files

// Interest type codes with a fixed meaning in the calculation.
namespace interest {
inline constexpr int kContract = 1;        // rate typed per claim item
inline constexpr int kAdvance = 4;         // central bank short-term advance rate, as published
inline constexpr int kPublicLate = 8;      // late-payment surcharge on public receivables
inline constexpr int kLegal = 6;           // Law 3095 art. 1
inline constexpr int kRediscount = 9;      // central bank rediscount rate
inline constexpr int kCommercial = 10;     // Law 3095 art. 2/2, derived from the advance rate
inline constexpr int kNoInterest = 99;
}  // namespace interest

struct Place {
    int province = 0;  // plate code
    int district = 0;  // 0 for the province itself
    QString name;      // upper case
};

struct InterestType {
    int code = 0;
    QString name;
    int position = 0;
    bool offered = true;
};

struct RateRow {
    int type = 0;
    QDate date;
    double rate = 0;
};

// The value columns of `parametre`, in table order.
const QStringList& parameterColumns();

struct ParameterRow {
    QDate date;
    // One entry per name of parameterColumns(); nullopt stores null (not known).
    std::vector<std::optional<double>> values;
    // Per column: unchanged since the row before ("=" in the file, or a
    // column the file does not hold). A row added to a database takes such
    // a value from the row before it there, as the office keeps it.
    std::vector<bool> fromPrevious;
};

struct FeeMinimum {
    QDate date;
    std::optional<double> amount;  // nullopt: the minimum of that tariff was not found
};

struct ClaimType {
    QString name;
    int interestType = 0;
    int position = 0;
    bool offered = true;
};

struct RequestTexts {
    QString lira;
    QString foreign;
};

// A template of the library `dilekceler`: petitions, instructions, letters
// to authorities, samples, and the letters and lists the program prints.
struct LibraryTemplate {
    int number = 0;    // Numara
    int category = 0;  // Tur
    QString name;      // Ismi
    QString rtf;       // Kendisi: the RTF text of the file
};

// A stored page template of the enforcement request (`icraformlar`), such as
// the creditor-detail page "99" printed for five or more creditors.
struct RequestForm {
    QString name;  // Talep_adi
    QString kind;  // Talep_tip
    QString rtf;   // Talep_konu: the RTF text of the file
};

// A day of the official holiday calendar. Rows whose name starts with
// "İDARİ İZİN" are bridge days of civil servants: kept, but they move no
// period. A Ramazan or Kurban Bayramı row (its eve included) is religious.
struct Holiday {
    QDate date;
    QString name;
    bool half = false;  // a holiday from 13:00 on
    bool bridge = false;
    bool religious = false;
    QString source;
};

struct ReferenceSet {
    std::vector<Place> places;
    std::vector<InterestType> interestTypes;
    std::vector<RateRow> rates;  // by type, then date
    std::vector<ParameterRow> parameters;
    std::vector<Tariff> tariffs;
    std::vector<FeeMinimum> minimums;
    std::vector<ClaimType> claimTypes;
    RequestTexts requestTexts;
    std::vector<LibraryTemplate> templates;
    std::vector<RequestForm> requestForms;
    std::vector<Holiday> holidays;  // by date
    // Files that held only their header: loaded as no rows, said to the user.
    QStringList warnings;
};

// Reads every file of `folder`. A missing or faulty file raises DataError
// naming the file and line.
ReferenceSet readReferenceFolder(const QString& folder);

}  // namespace icra::reference
