// The views of the file search: every column of the file with the name of
// one of its parties, one row per file and party. A file without creditors
// (or debtors) has no row in the view of that party; the search lists such
// files from icra itself.

#include "schema/tables_groups.h"

namespace icra::schema {

std::vector<ViewDef> searchViews()
{
    return {
        {"V_IcraDavaci",
         "select icra.*, muvekkil.Muvekkil_adi\n"
         "from icra\n"
         "inner join icradavaci on icradavaci.Icradavaci_kartsira = icra.Icra_sira\n"
         "inner join muvekkil on muvekkil.Muvekkil_sira = icradavaci.Icradavaci_davacisira"},
        {"V_IcraDavali",
         "select icra.*, borclu.Borclu_adi\n"
         "from icra\n"
         "inner join icradavali on icradavali.Icradavali_kartsira = icra.Icra_sira\n"
         "inner join borclu on borclu.Borclu_sira = icradavali.Icradavali_davalisira"},
        {"V_IcraDavaciDavali",
         "select icra.*, muvekkil.Muvekkil_adi, borclu.Borclu_adi\n"
         "from icra\n"
         "inner join icradavaci on icradavaci.Icradavaci_kartsira = icra.Icra_sira\n"
         "inner join muvekkil on muvekkil.Muvekkil_sira = icradavaci.Icradavaci_davacisira\n"
         "inner join icradavali on icradavali.Icradavali_kartsira = icra.Icra_sira\n"
         "inner join borclu on borclu.Borclu_sira = icradavali.Icradavali_davalisira"},
    };
}

}  // namespace icra::schema
