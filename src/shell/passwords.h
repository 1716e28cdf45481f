#pragma once
// Passwords of the program's users are kept as salted, slow hashes
// (PBKDF2-HMAC-SHA256): "pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>".
// The password itself is never stored.

#include <QString>

namespace icra::shell {

// A fresh salted hash of `password`, exactly as given (no trimming here).
// An empty password gives "" (a user without a password, who cannot log in).
QString hashPassword(const QString& password);

// True when `typed` is the password behind `stored`. An empty `typed` or an
// empty `stored` never matches. A value that is not a hash (written in the
// clear by an older version) is compared as text, trimmed as it was read.
bool passwordMatches(const QString& typed, const QString& stored);

// True when `stored` is a hash of ours (false for an old clear-text value).
bool isPasswordHash(const QString& stored);

}  // namespace icra::shell
