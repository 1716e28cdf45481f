#pragma once
// The template merge. A template is an RTF document whose merge fields are
// Word MERGEFIELD fields; a repeating group is the region between the fields
// "TableStart:NAME" and "TableEnd:NAME" (inside one table row, or spanning
// rows of one table, the rows repeat). Merging asks ResolveField for the
// text of every field occurrence, in document order, once per repetition of
// a group, and builds a new document; the template stays as it was.

#include <QString>
#include <QTextDocument>

#include <functional>
#include <memory>
#include <vector>

class QTextCursor;

namespace icra::documents {

// Field name in, text out. Line breaks ("\n", "\n\r", "\r\n") become
// paragraphs, tabs stay tabs. A name the document does not handle: "".
using ResolveField = std::function<QString(const QString& name)>;

// The callbacks of one repeating group: `before` says whether to produce
// another repetition, `after` moves the group's rows on.
struct RepeatGroup {
    QString name;
    std::function<bool()> before;
    std::function<void()> after;
};

class TemplateMerge {
public:
    TemplateMerge();
    ~TemplateMerge();

    // Loads a template. On failure the message names the file (or source)
    // and the previous template is dropped. A file must be a regular file
    // within the reader's size bound.
    bool loadFile(const QString& path, QString* message);
    bool loadRtf(const QByteArray& rtf, const QString& sourceName, QString* message);
    // What the reader dropped from the last template loaded (active fields,
    // embedded objects, pictures over the bounds), as one message naming
    // the template; empty when nothing was dropped.
    const QString& warning() const { return warning_; }
    // Takes a document already built (an editor's, a test's).
    void setTemplate(std::unique_ptr<QTextDocument> doc);
    const QTextDocument& templateDocument() const { return *template_; }

    // Merges into a new document, replacing the result of a previous merge.
    QTextDocument& merge(const ResolveField& resolve, const std::vector<RepeatGroup>& groups = {});
    QTextDocument* result() const { return result_.get(); }
    std::unique_ptr<QTextDocument> takeResult() { return std::move(result_); }

private:
    std::unique_ptr<QTextDocument> template_;
    std::unique_ptr<QTextDocument> result_;
    QString warning_;
};

// A copy of `doc` with its page setup and pictures.
std::unique_ptr<QTextDocument> cloneDocument(const QTextDocument& doc);

// Puts a merge field named `name` at the cursor, showing `display`
// (or «name» when empty): what the petition editor inserts.
void insertMergeField(QTextCursor& cursor, const QString& name, const QString& display = {});

// The merge field names of a document in order (each occurrence once).
QStringList mergeFieldNames(const QTextDocument& doc);

}  // namespace icra::documents
