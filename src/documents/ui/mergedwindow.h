#pragma once
// The document window of a file document: it merges the document when
// asked (on opening, after a tick or a choice changed) and shows the
// result; a missing template is shown with its name and leaves the page
// empty. Helpers for the debtor tick lists several of these windows carry.

#include "documents/filedocument.h"
#include "documents/ui/documentwindow.h"

#include <QStringList>

class QListWidget;

namespace icra::documents {

class MergedDocumentWindow : public DocumentWindow {
    Q_OBJECT
public:
    MergedDocumentWindow(const QString& caption, shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);

    // Merges again and shows the result; false when it failed.
    bool remerge();
    // The fields of the last merge, each with its texts (tests).
    const QMap<QString, QStringList>& fields() const { return fields_; }
    const QString& lastError() const { return error_; }

protected:
    virtual std::unique_ptr<FileDocument> makeDocument(const DocumentContext& ctx) = 0;
    // "Today" of the document: the account date of the session.
    virtual QDate documentDate() const;
    shell::Session& session_;
    qint64 file_;

private:
    QMap<QString, QStringList> fields_;
    QString error_;
    QString warned_;  // the template warning already shown
};

// A list of the file's debtors, every one ticked.
QListWidget* makeDebtorTickList(const QStringList& names, QWidget* parent);
QStringList tickedNames(const QListWidget* list);
// Ticks or unticks every entry.
void setAllTicked(QListWidget* list, bool ticked);

}  // namespace icra::documents
