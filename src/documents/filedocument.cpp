/*
 * Holds two process-wide pieces of state, the program-folder override and the document registry,
 * together with the one path every document is produced by. produceDocument() picks the template
 * source, loads it into TemplateMerge, then calls prepare(), groups(), the merge with resolve(),
 * and finish(), in that order. The registry fills on the first documentKinds() call.
 */
#include "documents/filedocument.h"

#include "documents/petitiontemplate.h"
#include "shell/session.h"

#include <QCoreApplication>
#include <QDir>

namespace icra::documents {

namespace {
// An empty override means the folder of the running program.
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
    // Registering an existing name replaces that entry in place and keeps its position; a new name
    // is appended.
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
    // The built-ins are registered once, on the first call, and a function-local static
    // initializes only once even across threads. A built-in with the name of an earlier
    // registration replaces it.
    static const bool once = (registerBuiltInDocuments(), true);
    (void)once;
    return kinds();
}

std::unique_ptr<QTextDocument> produceDocument(FileDocument& doc, QString* message,
                                               QMap<QString, QStringList>* fields, const QString& templateOverride,
                                               QString* warning)
{
    TemplateMerge merge;
    // The template source is chosen in this order: the override file; the petition row when
    // petitionNumber() > 0; storedTemplate(); templateData(); a reported missing-template message;
    // and finally the file at templatePath().
    if (templateOverride.isEmpty()) {
        QString storedName;
        QString missing;
        QByteArray stored;
        if (doc.petitionNumber() > 0) {
            stored = PetitionTemplate(doc.database(), doc.petitionNumber(), message);
            // An empty petition template stops production, with whatever message
            // PetitionTemplate() left.
            if (stored.isEmpty())
                return nullptr;
            storedName = PetitionSourceName(doc.petitionNumber());
        } else {
            stored = doc.storedTemplate(&storedName);
        }
        if (!stored.isEmpty()) {
            if (!merge.loadRtf(stored, storedName, message))
                return nullptr;
        } else if (auto data = doc.templateData(&missing)) {
            if (!merge.loadRtf(*data, doc.templateName(), message))
                return nullptr;
        } else if (!missing.isEmpty()) {
            if (message)
                *message = missing;
            return nullptr;
        } else if (!merge.loadFile(templatePath(doc.templateName()), message)) {
            return nullptr;
        }
    } else if (!merge.loadFile(templateOverride, message)) {
        return nullptr;
    }
    if (warning)
        *warning = merge.warning();
    // prepare() sees the loaded template before groups() is asked, since a document may derive its
    // groups from the template's fields.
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
    if (fields)
        for (const QString& name : doc.reportedFields())
            if (!fields->contains(name))
                (*fields)[name].append(doc.resolve(name));
    auto result = merge.takeResult();
    doc.finish(*result);
    return result;
}

db::Row fileRow(db::Database& db, qint64 icraSira)
{
    return db.first(QStringLiteral("SELECT * FROM icra WHERE Icra_sira = ?"), {icraSira});
}

}  // namespace icra::documents
