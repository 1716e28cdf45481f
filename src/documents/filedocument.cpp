#include "documents/filedocument.h"

#include "documents/petitiontemplate.h"
#include "shell/session.h"

#include <QCoreApplication>
#include <QDir>

namespace icra::documents {

namespace {
QString& folderOverride()
{
    static QString folder;
    return folder;
}
std::vector<DocumentKind>& kinds()
{
    static std::vector<DocumentKind> list;
    return list;
}
}  // namespace

QString ProgramFolder()
{
    return folderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride();
}

void setProgramFolder(const QString& folder)
{
    folderOverride() = folder;
}

QString templatePath(const QString& name)
{
    return QDir(ProgramFolder()).filePath(name);
}

db::Database& FileDocument::db() const
{
    return ctx_.session.db();
}

void registerDocument(DocumentKind kind)
{
    for (auto& k : kinds())
        if (k.name == kind.name) {
            k = std::move(kind);
            return;
        }
    kinds().push_back(std::move(kind));
}

void registerBuiltInDocuments();

const std::vector<DocumentKind>& documentKinds()
{
    static const bool once = (registerBuiltInDocuments(), true);
    (void)once;
    return kinds();
}

std::unique_ptr<QTextDocument> produceDocument(FileDocument& doc, QString* message,
                                               QMap<QString, QStringList>* fields, const QString& templateOverride)
{
    TemplateMerge merge;
    if (templateOverride.isEmpty() && doc.petitionNumber() > 0) {
        const QByteArray rtf = PetitionTemplate(doc.database(), doc.petitionNumber(), message);
        if (rtf.isEmpty() || !merge.loadRtf(rtf, PetitionSourceName(doc.petitionNumber()), message))
            return nullptr;
    } else {
        const QString path = templateOverride.isEmpty() ? templatePath(doc.templateName()) : templateOverride;
        if (!merge.loadFile(path, message))
            return nullptr;
    }
    doc.prepare(merge.templateDocument());
    const auto groups = doc.groups();
    merge.merge(
        [&](const QString& name) {
            const QString text = doc.resolve(name);
            if (fields)
                (*fields)[name].append(text);
            return text;
        },
        groups);
    auto result = merge.takeResult();
    doc.finish(*result);
    return result;
}

db::Row fileRow(db::Database& db, qint64 icraSira)
{
    return db.first(QStringLiteral("SELECT * FROM icra WHERE Icra_sira = ?"), {icraSira});
}

}  // namespace icra::documents
