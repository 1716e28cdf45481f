/*
 * Case mapping and ordering for Turkish text. turkishUpper and turkishLower handle the dotted and
 * dotless i themselves and leave every other character to QChar's case rules. fold and
 * turkishTitle are built on those two, and compareTurkish uses a Turkish-locale collator.
 */
#include "schema/turkishtext.h"

#include <QCollator>
#include <QLocale>

namespace icra::text {

QString turkishUpper(const QString& s)
{
    QString out;
    out.reserve(s.size());
    // Each character is mapped on its own into one QChar, so the result is exactly as long as the
    // input.
    for (QChar c : s) {
        if (c == QChar(u'i'))
            out += QChar(u'İ');
        else if (c == QChar(u'ı'))
            out += QChar(u'I');
        else
            out += c.toUpper();
    }
    return out;
}

QString turkishLower(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (c == QChar(u'I'))
            out += QChar(u'ı');
        else if (c == QChar(u'İ'))
            out += QChar(u'i');
        else
            out += c.toLower();
    }
    return out;
}

QString fold(const QString& s) { return turkishLower(s.trimmed()); }

QString turkishTitle(const QString& s)
{
    QString out;
    out.reserve(s.size());
    bool startOfWord = true;
    for (QChar c : s) {
        const QString one(c);
        out += startOfWord ? turkishUpper(one) : turkishLower(one);
        // A word starts after whitespace, '.', '-', '/' or '('; for example "ali-veli (ıspir)"
        // becomes "Ali-Veli (Ispir)".
        startOfWord = c.isSpace() || c == QChar(u'.') || c == QChar(u'-') || c == QChar(u'/') || c == QChar(u'(');
    }
    return out;
}

int compareTurkish(const QString& a, const QString& b)
{
    // The collator is built once, on the first call, and shared by every later call; differences
    // of case are ignored.
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Turkish, QLocale::Turkey)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b);
}

}  // namespace icra::text
