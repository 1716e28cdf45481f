/*
 * Decides from the character just before the cursor whether a single typed letter is turned into a
 * Turkish capital.
 */
#include "files/typing.h"

#include "schema/turkishtext.h"

namespace icra::files {

QString wordStartLetter(const QString& text, int cursor, const QString& typed, bool afterLineBreak)
{
    if (typed.size() != 1 || !typed.at(0).isLetter())
        return typed;
    // At cursor 0, or with a cursor outside the text, nothing before it is checked and the letter
    // is capitalised.
    if (cursor > 0 && cursor <= text.size()) {
        const QChar before = text.at(cursor - 1);
        const bool lineBreak = before == QLatin1Char('\n') || before == QChar::ParagraphSeparator;
        if (!(before == QLatin1Char(' ') || before == QLatin1Char('\t') || (afterLineBreak && lineBreak)))
            return typed;
    }
    return text::turkishUpper(typed);
}

}  // namespace icra::files
