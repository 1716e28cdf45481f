// Connection-local work tables that more than one window reads, so that each
// user can drop and create them from one definition. Names are written
// without the leading "#" of the statements that use them.

#include "schema/tables_groups.h"

namespace icra::schema {

namespace {

// The named figures of the current file, rewritten by every account
// computation and read by the main window's summary, the account table, the
// statement and the reports.
TableDef temptakip()
{
    return {"temptakip",
            {
                datetime("tarih"),
                fixed("adi", 30),
                floating("tutar"),
                fixed("parabirimi", 3),
            },
            {}};
}

// The collections of the current file in date order, in the unit of the
// interest computation after filing.
TableDef temptahsilatduzenle()
{
    return {"temptahsilatduzenle", {floating("Tahsil_tutar"), datetime("Tahsil_tarih")}, {}};
}

// Interest periods of the current file for the interest detail window and
// its print: Tip_to_ts is set for a period after filing, Tip_fbt holds the
// period as text ("first day - last day"). The request texts build a work
// table of the same name with other columns from a select; they do not use
// this definition.
TableDef temptakip2()
{
    return {"temptakip2",
            {
                smallint("Tip_alacakliadi"),
                flag("Tip_to_ts"),
                smallint("Tip_alacaktip"),
                floating("Tip_alacak"),
                fixed("Tip_fbt", 25),
                floating("Tip_oran"),
                floating("Tip_faiz"),
                smallint("Tip_faiztip"),
            },
            {}};
}

// One row per file with the names of all its creditors (or debtors), one
// name per line; a single blank for a file without any. Built by the file
// search, read by the search, the report screen and the printed reports.
TableDef partyNames(const QString& name, const QString& prefix)
{
    return {name, {integer(prefix + "_sira"), text(prefix + "_adi")}, {}};
}

// Working copy of the office's lawyers while the lawyers of one creditor of
// one file are chosen; Avukat_durum is the tick.
TableDef avukattemp()
{
    return {"avukattemp",
            {
                integer("Avukat_sira"),
                fixed("Avukat_adi", 80),
                flag("Avukat_durum"),
            },
            {}};
}

// The files chosen by the report criteria screen, read by the report screen,
// the printed reports, the lists and the asset declaration list.
TableDef tempfiltre()
{
    return {"tempfiltre", {integer("Filtre_sira")}, {}};
}

}  // namespace

std::vector<TableDef> tempTables()
{
    return {
        temptakip(),
        temptahsilatduzenle(),
        temptakip2(),
        partyNames("tempalacakli", "Tempalacakli"),
        partyNames("tempborclu", "Tempborclu"),
        avukattemp(),
        tempfiltre(),
    };
}

}  // namespace icra::schema
