#pragma once
// A document of an enforcement file: it names its template, resolves its
// fields and feeds its repeating groups from the file's rows. Documents are
// registered by name; `icra-cli belge` and the windows produce them the
// same way through produceDocument().

#include "documents/templatemerge.h"
#include "schema/database.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <memory>
#include <vector>

namespace icra::shell {
class Session;
}

namespace icra::documents {

// The folder of the program file: the templates are there and in its
// "Sablon" sub-folder. Tests and tools may point it elsewhere.
QString ProgramFolder();
void setProgramFolder(const QString& folder);
// The full path of a template named relative to the program folder
// ("Tebligzarf.rtf", "Sablon/48.rtf").
QString templatePath(const QString& name);

// What a document is produced for.
struct DocumentContext {
    shell::Session& session;
    qint64 file = 0;  // Icra_sira
    QDate date;       // "today" of the document
    QString choice = {};  // what the user chose the document by (a petition's number), if anything
};

class FileDocument {
public:
    explicit FileDocument(const DocumentContext& ctx) : ctx_(ctx) {}
    virtual ~FileDocument() = default;

    // The template, relative to the program folder.
    virtual QString templateName() const = 0;
    // A template kept in the database instead of a file: its RTF, or
    // nothing to use templateName(). On failure `message` says why.
    virtual std::optional<QByteArray> templateData(QString* message) { (void)message; return std::nullopt; }
    // A document whose template is a row of the template library names its
    // number here; the template is then read from that row.
    virtual int petitionNumber() const { return 0; }
    // Reads what the document needs before the merge (the template is
    // already loaded, so the document may look at its fields and groups).
    virtual void prepare(const QTextDocument& templateDoc) { (void)templateDoc; }
    virtual QString resolve(const QString& name) = 0;
    virtual std::vector<RepeatGroup> groups() { return {}; }
    // After the merge: layout markers and the like.
    virtual void finish(QTextDocument& merged) { (void)merged; }
    // A template kept in the database rather than in a file: its RTF and a
    // name for messages. Empty: the file of templateName().
    virtual QByteArray storedTemplate(QString* sourceName) { (void)sourceName; return {}; }
    // Fields reported with their texts even when the template does not
    // carry them (what `icra-cli belge --alanlar` prints).
    virtual QStringList reportedFields() const { return {}; }

    db::Database& database() const { return db(); }

protected:
    db::Database& db() const;
    const DocumentContext& ctx_;
};

using DocumentFactory = std::function<std::unique_ptr<FileDocument>(const DocumentContext&)>;

struct DocumentKind {
    QString name;         // as given to `icra-cli belge --belge`
    QString description;  // one line for --help
    DocumentFactory make;
};

// Every registered document, in the order of registration.
const std::vector<DocumentKind>& documentKinds();
void registerDocument(DocumentKind kind);

// Produces a document: loads its template (`templateOverride` when given),
// merges, finishes. On failure returns nullptr with a message naming the
// template. `fields`, when given, receives every resolved field with its
// texts in resolution order. `warning`, when given, receives what was
// dropped from the template (TemplateMerge::warning()).
std::unique_ptr<QTextDocument> produceDocument(FileDocument& doc, QString* message,
                                               QMap<QString, QStringList>* fields = nullptr,
                                               const QString& templateOverride = {},
                                               QString* warning = nullptr);

// The row of the file in "icra" (empty when there is none).
db::Row fileRow(db::Database& db, qint64 icraSira);

}  // namespace icra::documents
