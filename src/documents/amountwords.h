#pragma once
// Amounts in Turkish words, as receipts and cheques write them: the words
// of a number run together in lower case ("ikiyüzaltmışikibinaltıyüzaltmış"),
// and an amount of money with its unit and sub-unit ("İkiyüzaltmışikibin-
// altıyüzaltmış Türk Lirası altmış kuruş").

#include "calc/money.h"

#include <QString>

namespace icra::documents {

// `text` is an amount as text ("1234,50", "1.234,50", "1234.5"); it is
// rounded to a whole number, half away from zero, and written in words
// run together, lower case: 0 "sıfır", 1000 "bin" (never "birbin"),
// 1 000 000 "birmilyon". Up to 21 digits (kentilyon); longer, or not a
// number: empty text.
QString AmountToWords(const QString& text);

// One group of up to three digits ("7" "yedi", "060" "altmış", "100" "yüz");
// "000" gives empty text.
QString ThreeDigitWords(const QString& group);

// An amount of money in words with its sub-unit, rounded to two decimals,
// the first letter a capital: "İkiyüzaltmışikibinaltıyüzaltmış Türk Lirası
// altmış kuruş"; a whole amount has no sub-unit part, an amount under one
// unit only its sub-unit ("Elli kuruş"). `currency` is the code the file
// uses ("TL", "USD", "EUR" ...; empty: TL); a code without a Turkish name
// is written as it is, with "sent". The sign is not written.
QString MoneyInWords(calc::Money amount, const QString& currency = {});

}  // namespace icra::documents
