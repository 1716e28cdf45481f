// The money side of a file: claim items of every proceeding form, claim and
// interest types, dated rates, fee parameters, the lawyer's fee tariff and
// its dated minimum, exchange rates, initial costs, discount and the
// account-table settings.

#include "schema/tables_groups.h"

namespace icra::schema {

namespace {

// A claim table: the columns every claim table shares, then those of its
// form. `itemKey` names the columns that identify an item within its file;
// a second item with the same values is refused by the database and the
// entry screen reports it as a duplicate. Every key starts with the file key
// `Tip_sira`, so the same index serves the screens, which read by file.
TableDef claimTable(const QString& name, std::vector<ColumnDef> formColumns, const QStringList& itemKey)
{
    std::vector<ColumnDef> columns = {
        identity("Tip_num"),
        integer("Tip_sira"),
        floating("Tip_alacak"),
        floating("Tip_alacak2"),
        datetime("Tip_fbt"),
        smallint("Tip_faiztip"),
        floating("Tip_oran"),
        floating("Tip_faiz"),
        fixed("Tip_durum", 1),
    };
    columns.insert(columns.end(), formColumns.begin(), formColumns.end());
    return {name, std::move(columns), {ux("ux_" + name + "_kalem", QStringList{"Tip_sira"} + itemKey)}};
}

// Notes (senet) of an ordinary claim: amount, issue date and due date.
TableDef tip04901()
{
    return claimTable("tip04901",
                      {
                          datetime("Tip_tanzim"),
                          floating("Tip_protesto"),
                          floating("Tip_komisyon"),
                          flag("Tip_kefil"),
                      },
                      {"Tip_alacak", "Tip_tanzim", "Tip_fbt"});
}

// Commercial claims: amount, invoice date and interest start.
TableDef tip04902()
{
    return claimTable("tip04902",
                      {
                          datetime("Tip_faturatarih"),
                          floating("Tip_ihtar"),
                      },
                      {"Tip_alacak", "Tip_faturatarih", "Tip_fbt"});
}

// Bank claims: amount and referral date.
TableDef tip04903()
{
    return claimTable("tip04903",
                      {
                          floating("Tip_oncekifaiz"),
                          floating("Tip_oncekibsmv"),
                          floating("Tip_bsmv"),
                          floating("Tip_ihtar"),
                      },
                      {"Tip_alacak", "Tip_fbt"});
}

// Rent periods: amount, due date and the period's description, so that two
// charges of one month (rent and dues) of the same amount both fit.
TableDef tip04904()
{
    return claimTable("tip04904", {fixed("Tip_aciklama", 40)}, {"Tip_alacak", "Tip_fbt", "Tip_aciklama"});
}

// Other claims: amount, claim date, interest start and description.
TableDef tip04905()
{
    return claimTable("tip04905",
                      {
                          datetime("Tip_tarih"),
                          fixed("Tip_aciklama", 80),
                      },
                      {"Tip_alacak", "Tip_tarih", "Tip_fbt", "Tip_aciklama"});
}

// Water utility claims: amount and referral date.
TableDef tip04907()
{
    return claimTable("tip04907",
                      {
                          floating("Tip_oncekifaiz"),
                          floating("Tip_oncekifaizkdv"),
                          floating("Tip_faizkdv"),
                          floating("Tip_ctv"),
                          floating("Tip_ctvceza"),
                      },
                      {"Tip_alacak", "Tip_fbt"});
}

// Telephone claims: line, amount and interest start.
TableDef tip04908()
{
    return claimTable("tip04908",
                      {
                          fixed("Tip_telno", 40),
                          floating("Tip_gecikme"),
                      },
                      {"Tip_telno", "Tip_alacak", "Tip_fbt"});
}

// Judgment items: creditor, claim type, amount and due date.
TableDef tip05301()
{
    return claimTable("tip05301",
                      {
                          smallint("Tip_alacaktip"),
                          smallint("Tip_alacakliadi"),
                      },
                      {"Tip_alacakliadi", "Tip_alacaktip", "Tip_alacak", "Tip_fbt"});
}

// Bills and notes of the negotiable-instrument forms.
TableDef tip16301()
{
    return claimTable("tip16301",
                      {
                          datetime("Tip_tanzim"),
                          floating("Tip_protesto"),
                          floating("Tip_komisyon"),
                          flag("Tip_kefil"),
                      },
                      {"Tip_alacak", "Tip_tanzim", "Tip_fbt"});
}

// Cheques: serial number, amount and drawing date; several cheques of one
// amount and date differ by their serial numbers.
TableDef tip16302()
{
    return claimTable("tip16302",
                      {
                          fixed("Tip_serino", 20),
                          datetime("Tip_keside"),
                          floating("Tip_tazminat"),
                          floating("Tip_komisyon"),
                      },
                      {"Tip_serino", "Tip_alacak", "Tip_keside"});
}

// Claim types of judgment-based files. The database numbers a new type;
// the office knows a type by its name, which is unique.
TableDef alacaktip()
{
    return {"alacaktip",
            {
                identity("Alacaktip_no"),
                fixed("Alacaktip_adi", 30),
                smallint("Alacaktip_faiztip"),
                smallint("Alacaktip_pos"),
                flag("Alacaktip_durum"),
            },
            {ux("ux_alacaktip_adi", {"Alacaktip_adi"})}};
}

// Interest-type catalogues; both have the same columns in the same order
// because the lists read them through one union.
TableDef interestTypes(const QString& name)
{
    return {name,
            {
                smallint("Faizadi_tip"),
                fixed("Faizadi_adi", 30),
                smallint("Faizadi_pos"),
                flag("Faizadi_durum"),
            },
            {ux("ux_" + name + "_tip", {"Faizadi_tip"})}};
}

// Dated rates; a row holds from its date until the next row of its type.
// At most one rate per type and date.
TableDef rates(const QString& name)
{
    return {name,
            {smallint("Faiz_tip"), datetime("Faiz_tarih"), floating("Faiz_oran")},
            {ux("ux_" + name + "_tip_tarih", {"Faiz_tip", "Faiz_tarih"})}};
}

// Dated fee parameters; the row in force on a date is the last one dated on
// or before it. At most one row per date.
TableDef parametre()
{
    return {"parametre",
            {
                datetime("Parametre_tarih"),
                floating("Parametre_faiz"),
                floating("Parametre_komisyon"),
                floating("Parametre_protesto"),
                floating("Parametre_cezai"),
                floating("Parametre_tazminat"),
                floating("Parametre_fon"),
                floating("Parametre_bsmv"),
                floating("Parametre_pesinharc"),
                floating("Parametre_basvuruharci"),
                floating("Parametre_vekaletharci"),
                floating("Parametre_baropulu"),
                floating("Parametre_dosyamasrafi"),
                floating("Parametre_postagideri"),
                floating("Parametre_evrakgideri"),
                floating("Parametre_damgapulu1"),
                floating("Parametre_damgapulu2"),
                floating("Parametre_tahsilharci1"),
                floating("Parametre_tahsilharci2"),
                floating("Parametre_tahsilharci3"),
                floating("Parametre_teminatorani"),
            },
            {ux("ux_parametre_tarih", {"Parametre_tarih"})}};
}

// Lawyer's fee tariff: the brackets of each tariff date in ascending order,
// one row per date and position.
TableDef parametreav()
{
    return {"parametreav",
            {
                datetime("Parametreav_tarih"),
                smallint("Parametreav_pos"),
                floating("Parametreav_dilimalt"),
                floating("Parametreav_dilimust"),
                floating("Parametreav_oran"),
                floating("Parametreav_deger"),
            },
            {ux("ux_parametreav_tarih_pos", {"Parametreav_tarih", "Parametreav_pos"})}};
}

// The fixed minimum lawyer's fee for enforcement proceedings of each tariff
// date. A null amount records a tariff whose minimum is not known, so that
// the minimum of an older tariff is not stretched over it.
TableDef avukatlikasgari()
{
    return {"avukatlikasgari",
            {datetime("Avukatlikasgari_tarih"), floating("Avukatlikasgari_tutar")},
            {ux("ux_avukatlikasgari_tarih", {"Avukatlikasgari_tarih"})}};
}

// Lira value of the foreign currencies by date.
TableDef kurtablosu()
{
    return {"kurtablosu",
            {
                datetime("Kur_tarih"),
                fixed("Kur_tarihlong", 25),
                floating("Kur_usd"),
                floating("Kur_euro"),
                floating("Kur_dm"),
            },
            {ix("ix_kurtablosu_tarih", {"Kur_tarih"})}};
}

// Initial costs of a file, written when it is first saved.
TableDef icrailkmasraf()
{
    return {"icrailkmasraf",
            {
                integer("Ilkmasraf_sira"),
                floating("Ilkmasraf_tutar"),
                fixed("Ilkmasraf_aciklama", 40),
                fixed("Ilkmasraf_durum", 1),
            },
            {ix("ix_icrailkmasraf_sira", {"Ilkmasraf_sira"})}};
}

// Discount of a file; at most one row per file.
TableDef iskonto()
{
    return {"iskonto",
            {
                integer("Iskonto_sira"),
                floating("Iskonto_tutar"),
                floating("Iskonto_tutarytl"),
                floating("Iskonto_tutarxx"),
            },
            {ux("ux_iskonto_sira", {"Iskonto_sira"})}};
}

// Settings rows of the account table window.
TableDef icrahesaptablosu()
{
    return {"icrahesaptablosu",
            {
                integer("Hesap_sira"),
                datetime("Hesap_tarihi"),
                floating("Hesap_tahsilharcorani"),
                flag("Hesap_haricentahsil"),
            },
            {ix("ix_icrahesaptablosu_sira", {"Hesap_sira"})}};
}

// Official holidays, one row per day and name (a day may be two holidays).
// A half day is a holiday from 13:00; a bridge day (administrative leave of
// civil servants) is kept for the calendar but moves no period. A religious
// holiday row tells that the year's movable holidays are known.
TableDef tatil()
{
    return {"tatil",
            {
                datetime("Tatil_tarihi"),
                wide("Tatil_adi", 150),
                flag("Tatil_yarim"),
                flag("Tatil_kopru"),
                flag("Tatil_dini"),
                text("Tatil_kaynak"),
            },
            {ux("ux_tatil_tarih_ad", {"Tatil_tarihi", "Tatil_adi"})}};
}

}  // namespace

std::vector<TableDef> claimTables()
{
    return {
        tip04901(),
        tip04902(),
        tip04903(),
        tip04904(),
        tip04905(),
        tip04907(),
        tip04908(),
        tip05301(),
        tip16301(),
        tip16302(),
        alacaktip(),
        interestTypes("faizadi"),
        interestTypes("faizadix"),
        rates("faiz"),
        rates("faizx"),
        parametre(),
        parametreav(),
        avukatlikasgari(),
        kurtablosu(),
        icrailkmasraf(),
        iskonto(),
        icrahesaptablosu(),
        tatil(),
    };
}

}  // namespace icra::schema
