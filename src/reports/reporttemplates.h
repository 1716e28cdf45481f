#pragma once
// Where the templates of the printed reports and the lists come from: the
// report files in the "Raporlar" folder beside the program, and the list
// letters of the template library `dilekceler`, addressed by number or by
// category. Also the small pieces every report shares.

#include "calc/money.h"
#include "documents/templatemerge.h"
#include "schema/database.h"

#include <QString>
#include <QStringList>

namespace icra::reports {

// Shown when a report file cannot be loaded; the report goes on with an empty template.
extern const QString kReportTemplateMissing;

// "<program folder>/Raporlar/<fileName>".
QString reportTemplatePath(const QString& fileName);

// Loads a report file. When it cannot be loaded the template is left empty
// and false is returned (the caller shows kReportTemplateMissing).
bool loadReportTemplate(documents::TemplateMerge& merge, const QString& fileName);

// Loads the `Kendisi` of the library row with this number, or of the first
// row of this category; a missing or unreadable row gives an empty template.
void loadLibraryTemplateByNumber(db::Database& db, documents::TemplateMerge& merge, int numara);
void loadLibraryTemplateByCategory(db::Database& db, documents::TemplateMerge& merge, int tur);

// The names of the repeating groups of a template, each once.
QStringList groupNames(const QTextDocument& doc);

// An amount read from a row: null is 0; text that is no number raises the
// calculation engine's StoredAmountError naming the table and the file.
calc::Money rowAmount(const db::Row& row, const QString& column, const QString& table, qint64 icraSira);

// The tick of a set yes/no column: the character the Symbol font draws
// for code 0xD6, the square-root tick, as its own letter so any font shows it.
QString tick();

}  // namespace icra::reports
