#pragma once
// Lengths and check digits of Turkish identity numbers, tax numbers and IBANs.
// A wrong length is refused by the windows; wrong check digits only bring a
// question, because an unusual but real number must still be storable.

#include <QString>

namespace icra::files {

// Exactly `count` characters, all of them digits 0-9.
bool hasDigits(const QString& text, int count);

// A Turkish identity number (T.C. kimlik no): eleven digits, the first not 0,
// the tenth and eleventh digits computed from the ones before.
bool identityNumberValid(const QString& number);

// An IBAN whose check digits are right (ISO 13616, remainder 97 == 1), with
// blanks ignored and letters of either case.
bool ibanValid(const QString& iban);

// Length of a Turkish IBAN: "TR", two check digits and 22 more digits.
inline constexpr int kIbanLength = 26;

// The questions asked when the check digits are wrong (Evet: keep the number).
extern const QString kIdentityCheckQuestion;
extern const QString kIbanCheckQuestion;

}  // namespace icra::files
