/*
 * Finds and loads the templates of the printed reports: report files from the Raporlar folder next
 * to the program, or stored RTF from the `dilekceler` library chosen by number or by the
 * lowest-numbered row of a category. Every failed load leaves the merge holding an empty
 * QTextDocument, so callers can still merge and print. It also collects the names of a template's
 * repeating groups and reads stored amounts for report rows.
 */
#include "reports/reporttemplates.h"

#include "calc/storedamount.h"
#include "documents/codepage.h"
#include "documents/filedocument.h"

#include <QDir>

namespace icra::reports {

const QString kReportTemplateMissing = QStringLiteral("İşlenecek Kaynak Rapor Dosyası yüklenemedi (Path hatası) !");

namespace {

void emptyTemplate(documents::TemplateMerge& merge)
{
    merge.setTemplate(std::make_unique<QTextDocument>());
}

void loadStored(documents::TemplateMerge& merge, const db::Row& row, const QString& source)
{
    // A query that found no row has no Kendisi column, so it falls back to the empty template in
    // the same way as an unreadable RTF.
    if (!row.has(QStringLiteral("Kendisi"))) {
        emptyTemplate(merge);
        return;
    }
    QString message;
    if (!merge.loadRtf(documents::storedRtfBytes(row.value(QStringLiteral("Kendisi")).toString()), source, &message))
        emptyTemplate(merge);
}

}  // namespace

QString reportTemplatePath(const QString& fileName)
{
    return QDir(documents::ProgramFolder()).filePath(QStringLiteral("Raporlar/") + fileName);
}

bool loadReportTemplate(documents::TemplateMerge& merge, const QString& fileName)
{
    QString message;
    if (merge.loadFile(reportTemplatePath(fileName), &message))
        return true;
    emptyTemplate(merge);
    return false;
}

void loadLibraryTemplateByNumber(db::Database& db, documents::TemplateMerge& merge, int numara)
{
    loadStored(merge, db.first(QStringLiteral("SELECT Kendisi FROM dilekceler WHERE Numara = ?"), {numara}),
               QStringLiteral("dilekceler %1").arg(numara));
}

void loadLibraryTemplateByCategory(db::Database& db, documents::TemplateMerge& merge, int tur)
{
    loadStored(merge,
               db.first(QStringLiteral("SELECT Kendisi FROM dilekceler WHERE Tur = ? ORDER BY Numara"), {tur}),
               QStringLiteral("dilekceler (tür %1)").arg(tur));
}

QStringList groupNames(const QTextDocument& doc)
{
    // A field "TableStart:Expenses" names the group "Expenses"; a second start of the same group
    // is listed only once.
    static const QString start = QStringLiteral("TableStart:");
    QStringList names;
    for (const QString& f : documents::mergeFieldNames(doc))
        if (f.startsWith(start) && !names.contains(f.mid(start.size())))
            names << f.mid(start.size());
    return names;
}

calc::Money rowAmount(const db::Row& row, const QString& column, const QString& table, qint64 icraSira)
{
    return calc::StoredAmount(row.value(column), table, column, icraSira);
}

QString tick() { return QString(QChar(0x221A)); }

}  // namespace icra::reports
