#pragma once
// Text and number forms inside the electronic enforcement-request file. They
// are fixed by the filing system and independent of the program's display
// formats: amounts as 1234.50, dates as 05/03/2010, names upper-cased the
// Turkish way, every text value escaped.

#include <QDate>
#include <QString>
#include <QVariant>

namespace icra::etakip {

// Makes `text` safe inside an attribute value: "&" becomes "&amp;" first,
// then "<", ">" and the double quote become "&lt;", "&gt;" and "&quot;";
// apostrophes stay. Characters that XML 1.0 does not allow (control
// characters other than tab and line breaks, lone surrogates, U+FFFE and
// U+FFFF) are dropped, and every line break (CR LF, a lone CR or a lone LF)
// is written as CR LF.
QString XmlEscape(const QString& text);

// Upper case the Turkish way: "i" becomes "İ", "ı" becomes "I", then every
// other letter its capital ("ç" "Ç", "ş" "Ş" ...). Letter by letter, so the
// length never changes.
QString TurkishUpper(const QString& text);

// A person's name in two parts: the surname is what follows the last blank
// (the whole name when it has none); the given name is the name with the
// first occurrence of blank + surname taken out.
struct NameParts {
    QString given;
    QString surname;
};
NameParts SplitName(const QString& name);

// 2 decimals, "." before them, no thousands separator, half a cent away from
// zero: 1234.50, 0.00, -12.35.
QString FormatAmount(double value);
// Day/month/four-digit year with "/": 05/03/2010; an invalid date gives "".
QString FormatDate(const QDate& date);
// A number as it is stored, in its shortest decimal form with ".": 1500,
// 1500.5; null gives "".
QString FormatStored(const QVariant& value);

}  // namespace icra::etakip
