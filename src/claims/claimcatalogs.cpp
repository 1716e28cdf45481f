/*
 * Fills the drop-down lists of the entry grids from the database. Each loader runs one query and
 * turns every returned row into a Choice of code, name and offered flag; only claim types also
 * carry a default interest type. ChoiceName then looks a stored code up in such a list to show its
 * name. The loaders keep no state, so each call reads the database afresh.
 */
#include "claims/claimcatalogs.h"

#include "schema/database.h"

namespace icra::claims {

std::vector<Choice> LoadInterestTypes(db::Database& db)
{
    std::vector<Choice> out;
    // The union merges both catalogues. Adding 100 to the `faizadix` position sorts those rows
    // after the `faizadi` ones while `faizadi` positions stay below 100, and "order by 3, 1" sorts
    // by that position, then by type code; a `faizadix` row at position 2 sorts as 102. The union
    // also drops rows that are equal in all four columns.
    for (const db::Row& r :
         db.rows(QStringLiteral("select Faizadi_tip, Faizadi_adi, Faizadi_pos, Faizadi_durum from faizadi "
                                "union "
                                "select Faizadi_tip, Faizadi_adi, 100 + Faizadi_pos, Faizadi_durum "
                                "from faizadix "
                                "order by 3, 1"))) {
        // A row without a type code has nothing to store in a cell, so it gets no entry.
        if (r.isNull(QStringLiteral("Faizadi_tip")))
            continue;
        out.push_back({static_cast<int>(r.integer(QStringLiteral("Faizadi_tip"))),
                       r.text(QStringLiteral("Faizadi_adi")), r.flag(QStringLiteral("Faizadi_durum")), std::nullopt});
    }
    return out;
}

std::vector<Choice> LoadClaimTypes(db::Database& db)
{
    std::vector<Choice> out;
    for (const db::Row& r :
         db.rows(QStringLiteral("select Alacaktip_no, Alacaktip_adi, Alacaktip_faiztip, Alacaktip_durum "
                                "from alacaktip order by Alacaktip_pos, Alacaktip_no"))) {
        Choice c{static_cast<int>(r.integer(QStringLiteral("Alacaktip_no"))), r.text(QStringLiteral("Alacaktip_adi")),
                 r.flag(QStringLiteral("Alacaktip_durum")), std::nullopt};
        // A claim type without a default interest type keeps `interestType` empty rather than 0.
        if (!r.isNull(QStringLiteral("Alacaktip_faiztip")))
            c.interestType = static_cast<int>(r.integer(QStringLiteral("Alacaktip_faiztip")));
        out.push_back(c);
    }
    return out;
}

std::vector<Choice> LoadFileCreditors(db::Database& db, qint64 icraSira)
{
    std::vector<Choice> out;
    // The creditors joined to the file through `icradavaci` are all offered in the drop-down.
    for (const db::Row& r : db.rows(QStringLiteral("select Muvekkil_adi, Muvekkil_sira from muvekkil, icradavaci "
                                                   "where Icradavaci_kartsira = ? "
                                                   "and Muvekkil_sira = Icradavaci_davacisira "
                                                   "order by Muvekkil_sira"),
                                    {icraSira}))
        out.push_back({static_cast<int>(r.integer(QStringLiteral("Muvekkil_sira"))),
                       r.text(QStringLiteral("Muvekkil_adi")), true, std::nullopt});
    return out;
}

std::vector<Choice> LoadItemCreditors(db::Database& db, qint64 icraSira)
{
    std::vector<Choice> out;
    // These creditors are marked not offered: they give names to codes the file's items already
    // hold. The query has no order, so the list follows the database's row order.
    for (const db::Row& r : db.rows(QStringLiteral("select Muvekkil_sira, Muvekkil_adi from muvekkil "
                                                   "where Muvekkil_sira in "
                                                   "(select Tip_alacakliadi from tip05301 where Tip_sira = ?)"),
                                    {icraSira}))
        out.push_back({static_cast<int>(r.integer(QStringLiteral("Muvekkil_sira"))),
                       r.text(QStringLiteral("Muvekkil_adi")), false, std::nullopt});
    return out;
}

QString ChoiceName(const std::vector<Choice>& list, int code)
{
    for (const Choice& c : list)
        if (c.code == code)
            return c.name;
    // A code missing from the list shows as its number, so code 7 with no entry reads "7".
    return QString::number(code);
}

}  // namespace icra::claims
