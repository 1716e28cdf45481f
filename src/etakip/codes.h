#pragma once
// The code tables of the electronic enforcement request: proceeding
// attributes by proceeding type, currency codes, interest-type codes, and the
// claim part each proceeding type carries.

#include <QString>

namespace icra::etakip {

// Attributes of `dosya` by `Icra_takiptip`; all empty for a type the filing
// system does not know.
struct ProceedingCodes {
    QString takipTuru;
    QString takipYolu;
    QString takipSekli;
    QString aciklama48e9;
};
ProceedingCodes proceedingCodes(const QString& takipTip);

// `tutarTur` and the name (`tutarAdi`, `tutarTurAciklama`) of a currency;
// both empty for a currency outside the table.
struct CurrencyCodes {
    QString code;
    QString name;
};
CurrencyCodes currencyCodes(const QString& parabirimi);
// The lira of the per-file attachment and penalty-clause items.
CurrencyCodes liraCodes();

// `faizTipKod` and `faizTipKodAciklama` of an interest type; `other` is set
// for "Diğer", the only type that carries its own rate. A type whose rate
// follows an official series gets that series' code, so the office runs the
// series and not the rate of the filing day; a fixed contractual rate (and a
// type the code table has no series for) goes as "Diğer" with its rate.
// "Faizsiz" (99) gives an empty code: no interest element.
struct InterestCodes {
    QString code;
    QString name;
    bool other = false;
};
InterestCodes interestCodes(int faizTip);

// The claim part of a proceeding type.
enum class ClaimPart { None, Notes, NotesAndCheques, RentContract, OtherClaims, Judgment };
ClaimPart claimPartOf(const QString& takipTip);

// The claim table whose interest makes the per-file interest item ("" for
// none). For notes-and-cheques types this is the notes' table; the cheques'
// interest comes from "tip16302".
QString interestTableOf(const QString& takipTip);

// The claim table of the rows of a rent contract, an other-claims file or a
// notes file.
QString rowTableOf(const QString& takipTip);

}  // namespace icra::etakip
