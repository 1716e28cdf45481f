#pragma once
// Turkish case rules: "i" <-> "İ" and "ı" <-> "I", which the C locale gets wrong.

#include <QString>

namespace icra::text {

QString turkishUpper(const QString& s);
QString turkishLower(const QString& s);
// Lower case, trimmed: the form two names are compared in.
QString fold(const QString& s);
// Capital at the start of every word, the rest lower case, Turkish rules.
QString turkishTitle(const QString& s);
// Turkish alphabetical order (Ç after C, Ğ after G, I before İ, ...): <0, 0, >0.
int compareTurkish(const QString& a, const QString& b);

}  // namespace icra::text
