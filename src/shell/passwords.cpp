/*
 * Turns passwords into stored strings and checks typed passwords against them. hashPassword draws
 * a random 16-byte salt and derives a 32-byte PBKDF2-SHA256 key. It then joins the scheme, the
 * iteration count, the salt and the key with "$". passwordMatches reads the count and salt back
 * from the stored text and derives again from the typed password. Values without the scheme prefix
 * are compared as plain text, and both paths go through a byte comparison that does not exit
 * early.
 */
#include "shell/passwords.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace icra::shell {

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kIterations = 120000;
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    // The password is hashed as UTF-8, so non-ASCII characters give the same key on every
    // platform.
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kKeyBytes);
}

// Compares without stopping at the first difference, so the time taken says
// nothing about how much of a guess was right.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

QString hashPassword(const QString& password)
{
    if (password.isEmpty())
        return {};
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // fillRange writes 32-bit words, so the 16 salt bytes take four of them.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    const QByteArray key = derive(password, salt, kIterations);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

bool isPasswordHash(const QString& stored) { return stored.startsWith(kScheme + QLatin1Char('$')); }

bool passwordMatches(const QString& typed, const QString& stored)
{
    // A blank typed or stored value is rejected before any key is derived.
    if (typed.isEmpty() || stored.trimmed().isEmpty())
        return false;
    if (!isPasswordHash(stored))
        return sameBytes(typed.toUtf8(), stored.trimmed().toUtf8());
    const QStringList parts = stored.trimmed().split(QLatin1Char('$'));
    // Base64 never contains "$", so a well-formed hash splits into exactly four parts.
    if (parts.size() != 4)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // The count comes from the stored value, so hashes written with a different count still
    // verify.
    if (!ok || iterations < 1)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray key = QByteArray::fromBase64(parts[3].toLatin1());
    // A salt or key that decodes to nothing fails at once.
    if (salt.isEmpty() || key.isEmpty())
        return false;
    return sameBytes(derive(typed, salt, iterations), key);
}

}  // namespace icra::shell
