#pragma once
// Typing aids of the party windows that are plain text rules.

#include <QString>

namespace icra::files {

// What a key typed at `cursor` of `text` inserts in a name or address field:
// a letter at the start of the text or after a blank becomes a capital by
// Turkish rules ("i" gives "İ", "ı" gives "I"); with `afterLineBreak` also a
// letter at the start of a line. Anything else is inserted as typed.
QString wordStartLetter(const QString& text, int cursor, const QString& typed, bool afterLineBreak);

}  // namespace icra::files
