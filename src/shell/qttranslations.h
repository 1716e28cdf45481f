#pragma once
// Qt's own texts (the buttons of message boxes, the file, print, page set-up
// and colour dialogs) in Turkish, from Qt's translation catalogues.

#include <QString>

class QTranslator;

namespace icra::shell {

// Loads Qt's Turkish catalogue into the running application, looked for in
// Qt's translation folder, then in "translations" beside the program.
// Returns the installed translator (owned by the application), or nullptr
// when no catalogue was found; the program then goes on with Qt's English.
QTranslator* installQtTranslations();

// What the program says after it wrote a file the user asked for
// (an export, a print to PDF): "Kaydedildi: <file>".
QString savedMessage(const QString& file);

}  // namespace icra::shell
