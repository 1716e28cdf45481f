#pragma once
// The editing tools the petition windows add to the document window's
// toolbar: text and background colour, plain text, clipboard, find and
// replace, tables (insert, rows, columns, merge and split cells, borders).

class QString;
class QTextEdit;
class QToolBar;

namespace icra::documents {

void addEditingActions(QToolBar& bar, QTextEdit& editor);

// Replaces every occurrence of `what` by `with`; returns how many.
int replaceAll(QTextEdit& editor, const QString& what, const QString& with);

}  // namespace icra::documents
