// Document material: the stored request documents of each file, the request
// page templates, the petition and letter library and the office's texts for
// the request. Documents are rich text kept whole in text columns.

#include "schema/tables_groups.h"

namespace icra::schema {

namespace {

// The merged request documents of a file; one row per file.
TableDef icratalep()
{
    return {"icratalep",
            {
                integer("Talep_sira"),
                text("Talep_takip48"),
                text("Talep_takipxx"),
                text("Talep_takip53"),
                text("Talep_takip99"),
            },
            {ux("ux_icratalep_sira", {"Talep_sira"})}};
}

// Templates of request pages; the creditor-detail page is the row "99".
TableDef icraformlar()
{
    return {"icraformlar",
            {
                fixed("Talep_adi", 3),
                fixed("Talep_tip", 1),
                text("Talep_konu"),
            },
            {}};
}

// Petition, instruction, letter and list templates, addressed by number.
TableDef dilekceler()
{
    return {"dilekceler",
            {
                integer("Numara"),
                fixed("Ismi", 50),
                text("Kendisi"),
                smallint("Tur"),
            },
            {ux("ux_dilekceler_numara", {"Numara"})}};
}

// The office's texts printed after the filing total; one row.
TableDef parametretalep()
{
    return {"parametretalep",
            {
                smallint("Parametretalep_sira"),
                text("Parametretalep_aciklama"),
                text("Parametretalep_aciklamaxx"),
            },
            {ux("ux_parametretalep_sira", {"Parametretalep_sira"})}};
}

}  // namespace

std::vector<TableDef> documentTables()
{
    return {
        icratalep(),
        icraformlar(),
        dilekceler(),
        parametretalep(),
    };
}

}  // namespace icra::schema
