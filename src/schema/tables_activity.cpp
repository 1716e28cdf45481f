// What happens to a file after it is opened: collections, expenses,
// seizures, notifications, precautionary attachments, notes, agenda, the
// records the claim rests on, the client's account, the payment plan, and
// the mail settings.
//
// Tables in pairs (icratahsil / icratahsily, icramasraf / icramasrafy) hold
// the same data in old lira and in lira. Every file-owned table is indexed on
// its file-key column, which is how every screen reads it.

#include "schema/tables_groups.h"

namespace icra::schema {

namespace {

// Collections in old lira (icratahsil) or in lira (icratahsily).
TableDef collections(const QString& name)
{
    return {name,
            {
                identity("Tahsil_num"),
                integer("Tahsil_sira"),
                floating("Tahsil_tutar"),
                datetime("Tahsil_tarih"),
                fixed("Tahsil_aciklama", 60),
                fixed("Tahsil_durum", 1),
            },
            {ix("ix_" + name + "_sira", {"Tahsil_sira"})}};
}

// Collections of a foreign-currency file, in that currency.
TableDef icratahsilxx()
{
    return {"icratahsilxx",
            {
                integer("Tahsil_sira"),
                floating("Tahsil_tutar"),
                datetime("Tahsil_tarih"),
                fixed("Tahsil_aciklama", 60),
                fixed("Tahsil_durum", 1),
            },
            {ix("ix_icratahsilxx_sira", {"Tahsil_sira"})}};
}

// Payments received before enforcement against one claim item (its Tip_num).
TableDef icratakiponcesitahsilat()
{
    return {"icratakiponcesitahsilat",
            {
                identity("TakipOncesiTahsilat_sira"),
                integer("TakipOncesiTahsilat_icrasira"),
                integer("TakipOncesiTahsilat_tipsira"),
                datetime("TakipOncesiTahsilat_tarih"),
                floating("TakipOncesiTahsilat_tutar"),
            },
            {
                ix("ix_icratakiponcesitahsilat_icrasira", {"TakipOncesiTahsilat_icrasira"}),
                ix("ix_icratakiponcesitahsilat_tipsira", {"TakipOncesiTahsilat_tipsira"}),
            }};
}

// Expenses in old lira (icramasraf) or in lira (icramasrafy).
TableDef expenses(const QString& name)
{
    return {name,
            {
                integer("Masraf_sira"),
                floating("Masraf_tutar"),
                datetime("Masraf_tarih"),
                fixed("Masraf_aciklama", 60),
                fixed("Masraf_durum", 1),
            },
            {ix("ix_" + name + "_sira", {"Masraf_sira"})}};
}

// Seizures; a row is identified by the values of all its columns.
TableDef icrahaciz()
{
    return {"icrahaciz",
            {
                integer("Haciz_sira"),
                fixed("Haciz_borcluadi", 80),
                fixed("Haciz_talimaticradairesi", 60),
                fixed("Haciz_talimaticrano", 2),
                datetime("Haciz_tarihi"),
                flag("Haciz_muhafaza"),
                datetime("Haciz_satistarihi"),
                fixed("Haciz_durum", 1),
            },
            {ix("ix_icrahaciz_sira", {"Haciz_sira"})}};
}

// Notifications, one row per debtor and service attempt. A second row for
// the same debtor of the same file with the same service date is a duplicate
// and refused; attempts whose return has not arrived (no date) never clash.
TableDef icrateblig()
{
    return {"icrateblig",
            {
                integer("Teblig_sira"),
                fixed("Teblig_borcluadi", 80),
                datetime("Teblig_tarihi"),
                fixed("Teblig_kime", 20),
                flag("Teblig_bila"),
                datetime("Teblig_itiraztarihi"),
                datetime("Teblig_malbeyanitarihi"),
                fixed("Teblig_sonislem", 20),
                fixed("Teblig_durum", 1),
                // What was served (see deadlines/servicekind.h) and whether
                // by e-tebligat, which counts as served on the 5th day.
                fixed("Teblig_turu", 10),
                flag("Teblig_etebligat"),
            },
            {ux("ux_icrateblig_borclu_tarih", {"Teblig_sira", "Teblig_borcluadi", "Teblig_tarihi"})}};
}

// Precautionary attachments, any number per file.
TableDef icraihtiyati()
{
    return {"icraihtiyati",
            {
                integer("Ihtiyati_sira"),
                fixed("Ihtiyati_mahkemeilce", 20),
                fixed("Ihtiyati_mahkemeno", 2),
                fixed("Ihtiyati_mahkemeadi", 60),
                fixed("Ihtiyati_davakonusu", 40),
                fixed("Ihtiyati_esasno", 10),
                fixed("Ihtiyati_kararno", 10),
                datetime("Ihtiyati_davatarihi"),
                datetime("Ihtiyati_karartarihi"),
                floating("Ihtiyati_teminat"),
                floating("Ihtiyati_ihvu"),
                floating("Ihtiyati_ihm"),
                flag("Ihtiyati_teminatalindi"),
            },
            {ix("ix_icraihtiyati_sira", {"Ihtiyati_sira"})}};
}

// The notes document of a file; at most one row per file.
TableDef icranotlar()
{
    return {"icranotlar",
            {integer("Notlar_sira"), text("Notlar_metin")},
            {ux("ux_icranotlar_sira", {"Notlar_sira"})}};
}

// Agenda items; Islemler_dosyano holds the file key.
TableDef icraislemlery()
{
    return {"icraislemlery",
            {
                identity("Islemler_sira"),
                integer("Islemler_dosyano"),
                datetime("Islemler_baslangictarihi"),
                smallint("Islemler_gun"),
                integer("Islemler_grupadi"),
                text("Islemler_aciklama"),
                text("Islemler_sonuc"),
                smallint("Islemler_yapildi"),
                flag("Islemler_durum"),
            },
            {ix("ix_icraislemlery_dosyano", {"Islemler_dosyano"})}};
}

// The judgment or other enforceable document of a file; at most one per file.
TableDef icrailam()
{
    return {"icrailam",
            {
                integer("Ilam_sira"),
                fixed("Ilam_tip", 1),
                fixed("Ilam_mahkemeadi", 60),
                fixed("Ilam_mahkemeilce", 20),
                fixed("Ilam_mahkemeno", 2),
                fixed("Ilam_esasyil", 4),
                fixed("Ilam_esasno", 10),
                fixed("Ilam_kararyil", 4),
                fixed("Ilam_kararno", 10),
                datetime("Ilam_karartarihi"),
                fixed("Ilam_davakonusu", 40),
                datetime("Ilam_davatarihi"),
                floating("Ilam_mahkemeavucreti"),
                floating("Ilam_yargilamagideri"),
                floating("Ilam_ilamkararharci"),
                floating("Ilam_bakiyeilamharci"),
            },
            {ux("ux_icrailam_sira", {"Ilam_sira"})}};
}

// The rent contract of a file; at most one per file. Province and district
// are names from iller, as wide as the other province and district columns.
TableDef icrakira()
{
    return {"icrakira",
            {
                integer("Kira_sira"),
                fixed("Kira_adresi", 255),
                fixed("Kira_tahliyesebebi", 255),
                datetime("Kira_baslangictarihi"),
                fixed("Kira_suresi", 10),
                datetime("Kira_sonlanmatarihi"),
                datetime("Kira_hazirlanistarihi"),
                floating("Kira_meblag"),
                floating("Kira_uzerindekipuldegeri"),
                floating("Kira_olmasigerekenpuldegeri"),
                fixed("Kira_il", 20),
                fixed("Kira_ilce", 20),
            },
            {ux("ux_icrakira_sira", {"Kira_sira"})}};
}

// The contract penalty clause of a file; at most one per file.
TableDef icrasozlesme()
{
    return {"icrasozlesme",
            {
                integer("Sozlesme_sira"),
                fixed("Sozlesme_metin", 255),
                floating("Sozlesme_cezaisart"),
                floating("Sozlesme_cezaisartytl"),
            },
            {ux("ux_icrasozlesme_sira", {"Sozlesme_sira"})}};
}

// The pledge securing the claim of a file; at most one per file.
TableDef icramerhun()
{
    return {"icramerhun",
            {
                integer("Merhun_sira"),
                fixed("Merhun_neoldugu", 255),
                fixed("Merhun_ucuncusahis", 255),
            },
            {ux("ux_icramerhun_sira", {"Merhun_sira"})}};
}

// Money received from and paid to the client for a file.
TableDef icramuvekkilcari()
{
    return {"icramuvekkilcari",
            {
                identity("Muvekkilcari_num"),
                integer("Muvekkilcari_sira"),
                floating("Muvekkilcari_tutar"),
                datetime("Muvekkilcari_tarih"),
                fixed("Muvekkilcari_aciklama", 60),
                fixed("Muvekkilcari_durum", 1),
            },
            {ix("ix_icramuvekkilcari_sira", {"Muvekkilcari_sira"})}};
}

// Instalments of a file's payment plan, numbered 1, 2, 3 ... per file; the
// plan is always deleted whole before it is written again.
TableDef dosyataksit()
{
    return {"dosyataksit",
            {
                integer("dosyaid"),
                integer("taksitno"),
                datetime("vade"),
                datetime("tarih"),
                floating("borc"),
                floating("alinan"),
                floating("kalan"),
                fixed("aciklama", 250),
            },
            {ux("ux_dosyataksit_dosya_taksit", {"dosyaid", "taksitno"})}};
}

// Mail settings; the first row is used.
TableDef email()
{
    return {"Email",
            {
                identity("Email_sira"),
                fixed("Email_host", 90),
                integer("Email_port"),
                fixed("Email_username", 40),
                text("Email_password"),
                text("Email_recipients"),
                fixed("Email_subject", 150),
                flag("Email_run"),
            },
            {}};
}

}  // namespace

std::vector<TableDef> activityTables()
{
    return {
        collections("icratahsil"),
        collections("icratahsily"),
        icratahsilxx(),
        icratakiponcesitahsilat(),
        expenses("icramasraf"),
        expenses("icramasrafy"),
        icrahaciz(),
        icrateblig(),
        icraihtiyati(),
        icranotlar(),
        icraislemlery(),
        icrailam(),
        icrakira(),
        icrasozlesme(),
        icramerhun(),
        icramuvekkilcari(),
        dosyataksit(),
        email(),
    };
}

}  // namespace icra::schema
