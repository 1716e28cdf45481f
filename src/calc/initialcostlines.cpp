/*
 * Lists and edits the initial cost rows of one file for the "Harçlar" window. LoadInitialCostLines
 * reads a file's rows into lines that keep the raw stored values beside the edited name and
 * amount. SaveInitialCostLine uses those raw values to find the row again, so a line must come
 * from a load before it is saved, and after each save it holds the new values for the next one.
 * The name table maps stored names to the names shown.
 */
#include "calc/initialcostlines.h"

#include "calc/rowvalues.h"
#include "calc/storedamount.h"
#include "schema/database.h"

namespace icra::calc {

namespace {

// One column map serves both as the match for the old row and as the new values.
ColumnValues storedValues(qint64 icraSira, const QVariant& aciklama, const QVariant& tutar, const QVariant& durum)
{
    return {{QStringLiteral("Ilkmasraf_sira"), icraSira},
            {QStringLiteral("Ilkmasraf_aciklama"), aciklama},
            {QStringLiteral("Ilkmasraf_tutar"), tutar},
            {QStringLiteral("Ilkmasraf_durum"), durum}};
}

}  // namespace

const std::vector<InitialCostName>& InitialCostNames()
{
    // A function-local static, built on the first call and returned by reference after that.
    static const std::vector<InitialCostName> names = {
        {QStringLiteral("PEŞİN HARÇ"), QStringLiteral("Peşin harç")},
        {QStringLiteral("BAŞVURU HARCI"), QStringLiteral("Başvuru harcı")},
        {QStringLiteral("VEKALET HARCI"), QStringLiteral("Vekalet harcı")},
        {QStringLiteral("BARO PULU"), QStringLiteral("Baro pulu")},
        {QStringLiteral("DOSYA MASRAFI"), QStringLiteral("Dosya masrafı")},
        {QStringLiteral("POSTA GİDERİ"), QStringLiteral("Posta gideri")},
        {QStringLiteral("EVRAK GİDERİ"), QStringLiteral("Evrak gideri")},
        {QStringLiteral("DAMGA PULU"), QStringLiteral("Damga pulu")},
    };
    return names;
}

QString ShownInitialCostName(const QString& stored)
{
    for (const InitialCostName& n : InitialCostNames()) {
        if (n.stored == stored)
            return n.shown;
    }
    // A name not in the table, such as one typed by a user, comes back unchanged.
    return stored;
}

std::vector<InitialCostLine> LoadInitialCostLines(db::Database& db, qint64 icraSira)
{
    std::vector<InitialCostLine> lines;
    // Rows with a null amount are kept as fees not yet known; rows with an amount of 0 or below
    // are left out.
    db::Query q = db.query(QStringLiteral("select Ilkmasraf_aciklama, Ilkmasraf_tutar, Ilkmasraf_durum from icrailkmasraf "
                                          "where Ilkmasraf_sira = ? and (Ilkmasraf_tutar > 0 or Ilkmasraf_tutar is null)"),
                           {icraSira});
    while (q.next()) {
        InitialCostLine line;
        line.Ilkmasraf_aciklama = q.text(QStringLiteral("Ilkmasraf_aciklama"));
        line.Ilkmasraf_tutar =
            StoredAmount(q.value(QStringLiteral("Ilkmasraf_tutar")), QStringLiteral("icrailkmasraf"),
                         QStringLiteral("Ilkmasraf_tutar"), icraSira);
        // The raw values are kept as read, null included, so the save can match the row exactly as
        // stored.
        line.storedAciklama = q.value(QStringLiteral("Ilkmasraf_aciklama"));
        line.storedTutar = q.value(QStringLiteral("Ilkmasraf_tutar"));
        line.storedDurum = q.value(QStringLiteral("Ilkmasraf_durum"));
        lines.push_back(line);
    }
    return lines;
}

void SaveInitialCostLine(db::Database& db, qint64 icraSira, InitialCostLine& line)
{
    const QVariant aciklama = line.Ilkmasraf_aciklama;
    const QVariant tutar = line.Ilkmasraf_tutar.toDouble();
    // The old stored values pick the row and the new ones replace it; the status column is written
    // back unchanged.
    ReplaceRow(db, QStringLiteral("icrailkmasraf"), storedValues(icraSira, line.storedAciklama, line.storedTutar, line.storedDurum),
               storedValues(icraSira, aciklama, tutar, line.storedDurum));
    // The line now holds what was written, so a second save matches the updated row and not the
    // old one.
    line.storedAciklama = aciklama;
    line.storedTutar = tutar;
}

Money SumOfLines(const std::vector<InitialCostLine>& lines)
{
    Money sum;
    for (const InitialCostLine& l : lines)
        sum += l.Ilkmasraf_tutar;
    return sum;
}

}  // namespace icra::calc
