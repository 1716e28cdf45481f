#pragma once
// The Turkish words of an amount's whole value, run together without
// blanks, as the collection receipt prints them ("yüzYirmiBeş").

#include <QString>

namespace icra::documents {

// `text` is an amount as text ("1234,50", "1.234,50", "1234.5"); it is
// rounded to a whole number, half away from zero. Any length of digits is
// read. Not a number, or zero: empty text.
QString AmountToWords(const QString& text);

// One group of up to three digits ("7", "045", "125").
QString ThreeDigitWords(const QString& group);

}  // namespace icra::documents
