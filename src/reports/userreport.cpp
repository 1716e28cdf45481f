#include "reports/userreport.h"

#include "schema/readonlyrun.h"

#include <QDate>
#include <QLocale>
#include <QSet>

namespace icra::reports {

const QString kFiguresTable = QStringLiteral("tmpT1");

namespace {

ColumnKind kindOf(int type)
{
    switch (type) {
    case QMetaType::LongLong:
    case QMetaType::Double: return ColumnKind::Number;
    case QMetaType::QDate:
    case QMetaType::QDateTime: return ColumnKind::Date;
    default: return ColumnKind::Text;
    }
}

QVariant cellValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v;
}

db::WorkTable chosenTable(const std::vector<qint64>& keys)
{
    db::WorkTable w;
    w.name = QStringLiteral("tempfiltre");
    w.columns.push_back({QStringLiteral("Filtre_sira"), QMetaType::LongLong});
    for (qint64 k : keys)
        w.rows.push_back({qlonglong(k)});
    return w;
}

db::WorkTable figuresTable(const std::vector<FileListLine>& lines, const std::vector<qint64>& keys)
{
    const QSet<qint64> chosen(keys.begin(), keys.end());
    db::WorkTable w;
    w.name = kFiguresTable;
    for (const char* name : {"tmpT1_Alacak", "tmpT1_Odenen", "tmpT1_Iskonto", "tmpT1_Kalan",
                             "tmpT1_TakiptenOnceAsilAlacak", "tmpT1_TakiptenOnceFaiz"})
        w.columns.push_back({QString::fromLatin1(name), QMetaType::Double});
    w.columns.insert(w.columns.begin(), {QStringLiteral("tmpT1_sira"), QMetaType::LongLong});
    w.columns.push_back({QStringLiteral("tmpT1_ParaBirimi"), QMetaType::QString});
    for (const FileListLine& l : lines) {
        if (!chosen.contains(l.Icra_sira))
            continue;
        const FigureLine& f = l.figures;
        w.rows.push_back({qlonglong(l.Icra_sira), f.alacak.toDouble(), f.odenen.toDouble(), f.iskonto.toDouble(),
                          f.kalan.toDouble(), f.asilAlacak.toDouble(), f.takipOncesiFaiz.toDouble(),
                          f.currencyLine || l.lira ? l.currency : QStringLiteral("TL")});
    }
    return w;
}

}  // namespace

UserReportResult userReport(db::Database& db, const QString& text, const UserReportLimits& limits,
                            const ChosenFiles* chosen)
{
    db::ReadLimits l;
    l.timeLimitMs = limits.timeLimitMs;
    l.maxRows = limits.maxRows;
    l.maxBytes = limits.maxBytes;
    std::vector<db::WorkTable> work;
    if (chosen) {
        work.push_back(chosenTable(chosen->keys));
        if (chosen->lines)
            work.push_back(figuresTable(*chosen->lines, chosen->keys));
    }
    db::ReadResult r = db::runReadOnly(db, text, l, work);

    UserReportResult out;
    for (std::size_t i = 0; i < r.columns.size(); ++i) {
        const QString& name = r.columns[i].name;
        out.table.columns.push_back({name.trimmed(), name, kindOf(r.columns[i].type), true, false, int(i)});
    }
    out.table.rows.reserve(r.rows.size());
    for (QVariantList& row : r.rows) {
        for (QVariant& v : row)
            v = cellValue(v);
        out.table.rows.push_back(std::move(row));
    }
    if (r.cut)
        out.notice = QStringLiteral("Rapor çok büyük: ilk %1 satır gösteriliyor.")
                         .arg(QLocale(QLocale::Turkish, QLocale::Turkey).toString(qlonglong(out.table.rows.size())));
    return out;
}

}  // namespace icra::reports
