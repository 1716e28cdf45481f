#include "schema/sqlscript.h"

#include <sqlite3.h>

namespace icra::db {

namespace {

// Skips the blanks and comments at `i`; returns the position of the first
// character of anything else (or the end).
qsizetype skipBlanksAndComments(const QString& s, qsizetype i)
{
    const qsizetype n = s.size();
    while (i < n) {
        if (s.at(i).isSpace()) {
            ++i;
        } else if (s.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = s.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
        } else if (s.mid(i, 2) == QLatin1String("/*")) {
            // Nested comments (PostgreSQL); SQLite's do not nest, but a
            // statement that is nothing but a comment is dropped either way.
            int depth = 0;
            while (i < n) {
                if (s.mid(i, 2) == QLatin1String("/*")) {
                    ++depth;
                    i += 2;
                } else if (s.mid(i, 2) == QLatin1String("*/")) {
                    i += 2;
                    if (--depth == 0)
                        break;
                } else {
                    ++i;
                }
            }
        } else {
            break;
        }
    }
    return i;
}

void addStatement(QStringList& out, const QString& text)
{
    const QString statement = text.mid(skipBlanksAndComments(text, 0)).trimmed();
    if (!statement.isEmpty())
        out << statement;
}

bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c.unicode() >= 0x80;
}

bool isWordPart(QChar c)
{
    return isWordStart(c) || c.isDigit() || c == QLatin1Char('$');
}

// The end (one past) of the dollar quote opening at `i` ("$$" or "$tag$"),
// or -1 when no dollar quote opens there (a "$1" parameter, a lone "$").
qsizetype dollarQuoteEnd(const QString& s, qsizetype i)
{
    const qsizetype n = s.size();
    qsizetype j = i + 1;
    if (j < n && isWordStart(s.at(j))) {
        while (j < n && (isWordStart(s.at(j)) || s.at(j).isDigit()))
            ++j;
    }
    if (j >= n || s.at(j) != QLatin1Char('$'))
        return -1;
    const QString tag = s.mid(i, j - i + 1);
    const qsizetype close = s.indexOf(tag, j + 1);
    return close < 0 ? n : close + tag.size();
}

// The end (one past) of the quoted text or name opening at `i`; a doubled
// quote stays inside, and with `backslash` a backslash escapes the next
// character (E'...'). An unclosed quote runs to the end.
qsizetype quotedEnd(const QString& s, qsizetype i, bool backslash)
{
    const QChar q = s.at(i);
    const qsizetype n = s.size();
    qsizetype j = i + 1;
    while (j < n) {
        const QChar c = s.at(j);
        if (backslash && c == QLatin1Char('\\')) {
            j += 2;
        } else if (c == q) {
            if (j + 1 < n && s.at(j + 1) == q)
                j += 2;
            else
                return j + 1;
        } else {
            ++j;
        }
    }
    return n;
}

}  // namespace

QStringList splitSqliteScript(const QString& script)
{
    QStringList out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < script.size(); ++i) {
        if (script.at(i) != QLatin1Char(';'))
            continue;
        // The engine's own test: is the text up to this ";" one or more
        // whole statements (not inside a text, a comment or a trigger body)?
        const QString piece = script.mid(start, i - start + 1);
        if (!sqlite3_complete(piece.toUtf8().constData()))
            continue;
        addStatement(out, piece.chopped(1));
        start = i + 1;
    }
    addStatement(out, script.mid(start));
    return out;
}

QStringList splitPostgresScript(const QString& script)
{
    QStringList out;
    const qsizetype n = script.size();
    qsizetype start = 0;
    // What psql tracks to find the end of a statement.
    int parenDepth = 0;
    int beginDepth = 0;
    QStringList firstWords;  // the statement's first words, lower case, up to four
    int wordCount = 0;
    auto routineBody = [&firstWords]() {
        const auto w = [&firstWords](int k) { return k < firstWords.size() ? firstWords.at(k) : QString(); };
        if (w(0) != QLatin1String("create"))
            return false;
        const auto routine = [](const QString& x) {
            return x == QLatin1String("function") || x == QLatin1String("procedure");
        };
        return routine(w(1)) || (w(1) == QLatin1String("or") && w(2) == QLatin1String("replace") && routine(w(3)));
    };

    qsizetype i = 0;
    while (i < n) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype end = script.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            i = skipBlanksAndComments(script, i);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // E'...' (a lone E or e right before the quote) takes backslash escapes.
            const bool escaped = c == QLatin1Char('\'') && i > 0
                                 && (script.at(i - 1) == QLatin1Char('E') || script.at(i - 1) == QLatin1Char('e'))
                                 && (i < 2 || !isWordPart(script.at(i - 2)));
            i = quotedEnd(script, i, escaped);
        } else if (c == QLatin1Char('$')) {
            const qsizetype end = dollarQuoteEnd(script, i);
            i = end < 0 ? i + 1 : end;
        } else if (isWordStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isWordPart(script.at(j)))
                ++j;
            const QString word = script.mid(i, j - i).toLower();
            if (wordCount < 4)
                firstWords << word;
            ++wordCount;
            if (parenDepth == 0 && routineBody()) {
                if (word == QLatin1String("begin"))
                    ++beginDepth;
                else if (word == QLatin1String("case") && beginDepth > 0)
                    ++beginDepth;
                else if (word == QLatin1String("end") && beginDepth > 0)
                    --beginDepth;
            }
            // A quote right after E is read by the quote branch next.
            i = j;
        } else if (c == QLatin1Char('(')) {
            ++parenDepth;
            ++i;
        } else if (c == QLatin1Char(')')) {
            if (parenDepth > 0)
                --parenDepth;
            ++i;
        } else if (c == QLatin1Char(';') && parenDepth == 0 && beginDepth == 0) {
            addStatement(out, script.mid(start, i - start));
            start = i + 1;
            firstWords.clear();
            wordCount = 0;
            ++i;
        } else {
            ++i;
        }
    }
    addStatement(out, script.mid(start));
    return out;
}

QStringList splitScript(Engine engine, const QString& script)
{
    return engine == Engine::Postgres ? splitPostgresScript(script) : splitSqliteScript(script);
}

}  // namespace icra::db
