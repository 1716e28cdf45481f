// Enforcement files, their parties, the office's own data, users, provinces,
// the enforcement offices' bank accounts and the activity log.

#include "schema/tables_groups.h"

namespace icra::schema {

namespace {

// One row per enforcement file. The search filters it by office number,
// state, enforcement office, the office's own file number and folder.
TableDef icra()
{
    return {"icra",
            {
                identity("Icra_sira"),
                smallint("Icra_foyyil"),
                smallint("Icra_foyno"),
                fixed("Icra_takiptip", 5),
                fixed("Icra_klasor", 20),
                fixed("Icra_mudurluguadi", 20),
                smallint("Icra_mudurlugu"),
                fixed("Icra_dosyayil", 4),
                integer("Icra_dosyano"),
                datetime("Icra_takiptarihi"),
                floating("Icra_faizorani"),
                flag("Icra_bk84"),
                fixed("Icra_gun365", 3),
                floating("Icra_alinanavans"),
                fixed("Icra_tahsilharci", 1),
                floating("Icra_tahsilharcioran"),
                flag("Icra_tahsilharciharicen"),
                fixed("Icra_durum", 1),
                flag("Icra_talep"),
                fixed("Icra_parabirimi", 4),
                floating("Icra_dovizkuru"),
                datetime("Icra_kapanistarihi"),
                // The workstation that opened the file and when: a file still
                // being entered on another workstation is spared when this one
                // cancels its own unsaved files.
                fixed("Icra_istasyon", 50),
                datetime("Icra_acilistarihi"),
            },
            {
                ix("ix_icra_foy", {"Icra_foyyil", "Icra_foyno"}),
                ix("ix_icra_durum", {"Icra_durum"}),
                ix("ix_icra_mudurluk", {"Icra_mudurluguadi", "Icra_mudurlugu"}),
                ix("ix_icra_dosya", {"Icra_dosyayil", "Icra_dosyano"}),
                ix("ix_icra_klasor", {"Icra_klasor"}),
            }};
}

// The office file counter; exactly one row.
TableDef sayac()
{
    return {"sayac", {smallint("Sayac_calismayili"), smallint("Sayac_foyno")}, {}};
}

TableDef muvekkil()
{
    return {"muvekkil",
            {
                identity("Muvekkil_sira"),
                fixed("Muvekkil_tckimlikno", 11),
                fixed("Muvekkil_adi", 80),
                fixed("Muvekkil_adresi", 255),
                fixed("Muvekkil_il", 20),
                fixed("Muvekkil_ilce", 20),
                fixed("Muvekkil_is", 20),
                fixed("Muvekkil_ev", 20),
                fixed("Muvekkil_cep", 20),
                flag("Muvekkil_bk84"),
                flag("Muvekkil_365"),
                fixed("Muvekkil_vekili", 255),
                fixed("Muvekkil_vekaletno", 20),
                fixed("Muvekkil_noteradi", 60),
                fixed("Muvekkil_yevmiyeno", 20),
                datetime("Muvekkil_tarih"),
                flag("Muvekkil_ahzu"),
                flag("Muvekkil_sulh"),
                flag("Muvekkil_ibra"),
                flag("Muvekkil_feragat"),
                fixed("Muvekkil_vergidairesi", 20),
                fixed("Muvekkil_verginosu", 10),
                fixed("Muvekkil_mernisno", 15),
                flag("Muvekkil_kurum"),
                fixed("Muvekkil_IbanSubeAdi", 50),
                fixed("Muvekkil_IbanHesapNo", 26),
            },
            {}};
}

// The office's lawyers. A second lawyer of the same name is refused by the
// database, and the office window reports it.
TableDef avukat()
{
    return {"avukat",
            {
                identity("Avukat_sira"),
                fixed("Avukat_adi", 80),
                fixed("Avukat_vergino", 10),
                smallint("Avukat_tip"),
                flag("Avukat_durum"),
                fixed("Avukat_tckimlikno", 11),
                fixed("Avukat_IbanSubeAdi", 50),
                fixed("Avukat_IbanHesapNo", 26),
            },
            {ux("ux_avukat_adi", {"Avukat_adi"})}};
}

TableDef borclu()
{
    return {"borclu",
            {
                identity("Borclu_sira"),
                fixed("Borclu_tckimlikno", 11),
                fixed("Borclu_adi", 80),
                fixed("Borclu_adres", 255),
                fixed("Borclu_ilce", 20),
                fixed("Borclu_il", 20),
                fixed("Borclu_istel", 20),
                fixed("Borclu_evtel", 20),
                fixed("Borclu_ceptel", 20),
                fixed("Borclu_vekiliadi", 80),
                fixed("Borclu_vekiliadres", 80),
                fixed("Borclu_vekilil", 20),
                fixed("Borclu_vekililce", 20),
                fixed("Borclu_vekilvergino", 20),
                flag("Borclu_vekilkurumavukati"),
                fixed("Borclu_vekilitel", 50),
                fixed("Borclu_babaadi", 20),
                fixed("Borclu_anaadi", 20),
                fixed("Borclu_dogumyeri", 20),
                fixed("Borclu_dogumtarihi", 10),
                fixed("Borclu_nufusil", 20),
                fixed("Borclu_nufusilce", 20),
                fixed("Borclu_nufusmahalle", 20),
                fixed("Borclu_ciltno", 10),
                fixed("Borclu_ailesirano", 10),
                fixed("Borclu_sirano", 10),
                fixed("Borclu_oncekisoyadi", 20),
                fixed("Borclu_serino", 20),
                fixed("Borclu_vergidairesi", 20),
                fixed("Borclu_verginosu", 20),
                fixed("Borclu_mernisno", 15),
                flag("Borclu_kurum"),
            },
            {}};
}

// Further data of a debtor; the first column holds the debtor's Borclu_sira.
TableDef borcluadres()
{
    return {"borcluadres",
            {
                integer("Borcluadres_sira"),
                fixed("Borcluadres_adres", 255),
                fixed("Borcluadres_ilce", 20),
                fixed("Borcluadres_il", 20),
            },
            {ix("ix_borcluadres_sira", {"Borcluadres_sira"})}};
}

TableDef borclutapu()
{
    return {"borclutapu",
            {
                integer("Borclutapu_sira"),
                fixed("Borclutapu_tapuada", 20),
                fixed("Borclutapu_tapupafta", 20),
                fixed("Borclutapu_tapuparsel", 20),
                fixed("Borclutapu_tapuyer", 20),
                fixed("Borclutapu_tapubolum", 20),
            },
            {ix("ix_borclutapu_sira", {"Borclutapu_sira"})}};
}

TableDef borcluarac()
{
    return {"borcluarac",
            {
                integer("Borcluarac_sira"),
                fixed("Borcluarac_plaka", 20),
                fixed("Borcluarac_markamodel", 20),
                fixed("Borcluarac_sasi", 20),
            },
            {ix("ix_borcluarac_sira", {"Borcluarac_sira"})}};
}

// Links between files and parties. A client or debtor is attached to a file
// at most once; the unique pair also serves lookups by file.
TableDef icradavaci()
{
    return {"icradavaci",
            {integer("Icradavaci_kartsira"), integer("Icradavaci_davacisira")},
            {
                ux("ux_icradavaci_kart_davaci", {"Icradavaci_kartsira", "Icradavaci_davacisira"}),
                ix("ix_icradavaci_davaci", {"Icradavaci_davacisira"}),
            }};
}

TableDef icradavali()
{
    return {"icradavali",
            {integer("Icradavali_kartsira"), integer("Icradavali_davalisira")},
            {
                ux("ux_icradavali_kart_davali", {"Icradavali_kartsira", "Icradavali_davalisira"}),
                ix("ix_icradavali_davali", {"Icradavali_davalisira"}),
            }};
}

// The lawyers acting for one creditor in one file.
TableDef icradavacivekil()
{
    return {"icradavacivekil",
            {
                integer("Icradavacivekil_kartsira"),
                integer("Icradavacivekil_davacisira"),
                integer("Icradavacivekil_avukatsira"),
            },
            {
                ix("ix_icradavacivekil_kart_davaci", {"Icradavacivekil_kartsira", "Icradavacivekil_davacisira"}),
                ix("ix_icradavacivekil_avukat", {"Icradavacivekil_avukatsira"}),
            }};
}

// Provinces (district number 0) and their districts, one row per number pair.
TableDef iller()
{
    return {"iller",
            {smallint("Iller_ilno"), smallint("Iller_ilceno"), wide("Iller_adi", 20)},
            {ux("ux_iller_il_ilce", {"Iller_ilno", "Iller_ilceno"})}};
}

// Bank account of each enforcement office, found by office name and number.
TableDef ibanIcra()
{
    return {"IbanIcra",
            {
                identity("Iban_sira"),
                fixed("Iban_IcraDairesiAdi", 50),
                smallint("Iban_IcraDairesiNo"),
                fixed("Iban_HesapNo", 26),
                text("Iban_SubeAdi"),
            },
            {ix("ix_IbanIcra_daire", {"Iban_IcraDairesiAdi", "Iban_IcraDairesiNo"})}};
}

// The office's own address; exactly one row.
TableDef buro()
{
    return {"buro",
            {
                fixed("Buro_adres", 255),
                fixed("Buro_il", 20),
                fixed("Buro_ilce", 20),
                fixed("Buro_tel", 255),
            },
            {}};
}

// Users of the program; the user "sa" is the manager. `Sifre` holds the
// salted hash of the password, never the password itself, so it is not
// limited to the ten characters a password may have.
TableDef buroSifre()
{
    return {"BuroSifre",
            {fixed("Kullanici_adi", 30), text("Sifre")},
            {ux("ux_BuroSifre_kullaniciadi", {"Kullanici_adi"})}};
}

// Activity log, always listed in the order of writing.
TableDef quilbexLogFile()
{
    return {"QuilbexLogFile",
            {
                identity("QuilbexLogFile_Id"),
                datetime("QuilbexLogFile_Date"),
                fixed("QuilbexLogFile_User", 30),
                text("QuilbexLogFile_Text"),
            },
            {}};
}

// Version of the schema the database was last created or upgraded to; one row.
TableDef semasurumu()
{
    return {"semasurumu", {integer("Semasurumu_surum")}, {}};
}

}  // namespace

std::vector<TableDef> fileTables()
{
    return {
        icra(),
        sayac(),
        muvekkil(),
        avukat(),
        borclu(),
        borcluadres(),
        borclutapu(),
        borcluarac(),
        icradavaci(),
        icradavali(),
        icradavacivekil(),
        iller(),
        ibanIcra(),
        buro(),
        buroSifre(),
        quilbexLogFile(),
        semasurumu(),
    };
}

}  // namespace icra::schema
