#pragma once
// Text fields take at most what their column holds: the field stops
// accepting characters at the column's width, and when typing or pasting
// goes past it the field says so next to itself, so nothing is cut without
// a word.

#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace icra::shell {

// Keeps `edit` to `maxChars` characters (0 or less: no limit).
void limitLength(QLineEdit* edit, int maxChars);
// Keeps `edit` to the width of `table`.`column` from the schema.
void limitToColumn(QLineEdit* edit, const QString& table, const QString& column);
// Keeps a multi-line field to `maxChars` characters (0 or less: no limit):
// typing or pasting past it keeps the text up to the width and says so.
void limitLength(QPlainTextEdit* edit, int maxChars);
void limitToColumn(QPlainTextEdit* edit, const QString& table, const QString& column);
// The words shown when a field is full.
QString fieldFullText(int maxChars);

}  // namespace icra::shell
