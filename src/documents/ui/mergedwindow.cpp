/*
 * Merges a file document on request and shows the result in the inherited document window; also
 * helpers for checkable debtor lists. remerge has the subclass build a fresh document from the
 * session, file number and document date, then merges it. On success the result goes to
 * setDocument. A failure is shown through the shell's messages and leaves the previously shown
 * page in place.
 */
#include "documents/ui/mergedwindow.h"

#include "shell/messages.h"
#include "shell/session.h"

#include <QListWidget>
#include <QTextDocument>

namespace icra::documents {

MergedDocumentWindow::MergedDocumentWindow(const QString& caption, shell::Session& session, qint64 icraSira,
                                           QWidget* parent)
    : DocumentWindow(caption, parent), session_(session), file_(icraSira)
{
}

QDate MergedDocumentWindow::documentDate() const
{
    // Falls back to today's date when the session has no valid calculation date.
    return session_.CalculationDate.isValid() ? session_.CalculationDate : QDate::currentDate();
}

bool MergedDocumentWindow::remerge()
{
    const DocumentContext ctx{session_, file_, documentDate()};
    auto doc = makeDocument(ctx);
    // Cleared first so that fields() and lastError() describe only this merge attempt.
    fields_.clear();
    error_.clear();
    QString warning;
    auto merged = produceDocument(*doc, &error_, &fields_, {}, &warning);
    if (!merged) {
        shell::messages().error(error_);
        return false;
    }
    // The same warning is shown once across repeated merges; a merge without a warning resets
    // warned_, so the warning shows again if it returns.
    if (!warning.isEmpty() && warning != warned_)
        shell::messages().warn(warning);
    warned_ = warning;
    setDocument(std::move(merged));
    return true;
}

QListWidget* makeDebtorTickList(const QStringList& names, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    for (const QString& n : names) {
        auto* item = new QListWidgetItem(n, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    list->setMaximumWidth(260);
    return list;
}

QStringList tickedNames(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            names << list->item(i)->text();
    return names;
}

void setAllTicked(QListWidget* list, bool ticked)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

}  // namespace icra::documents
