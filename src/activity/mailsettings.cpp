/*
 * Locks and unlocks the stored mail password, and reads and writes the office's single settings
 * row in `Email`. lockMailPassword compresses the UTF-8 password, XORs it with a SHA-256 key
 * stream built from the fixed key and a fresh salt, and puts the salt and an HMAC check in front
 * of the result. unlockMailPassword checks the HMAC and then reverses those steps.
 * writeMailSettings locks the password on the way in, and readMailSettings unlocks it on the way
 * out.
 */
#include "activity/mailsettings.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace icra::activity {

namespace {

const QString kMark = QStringLiteral("v1$");
// The salt is filled as quint32 words (kSaltSize / 4 = 4 words), so this size must stay a multiple
// of 4.
constexpr int kSaltSize = 16;
// Only the first 16 of the 32 HMAC-SHA-256 bytes are kept as the check.
constexpr int kCheckSize = 16;

QByteArray lockKey()
{
    static const QByteArray key = QByteArrayLiteral("Tavrolin/eposta/Email_password/1");
    return key;
}

// The stream the compressed password is combined with: SHA-256 over the key,
// the salt and a block counter.
QByteArray keyStream(const QByteArray& salt, qsizetype size)
{
    QByteArray out;
    // Each pass adds one 32-byte digest. The counter goes in as 4 big-endian bytes, so a 50-byte
    // input takes blocks 0 and 1 (64 bytes), and left() trims them to 50.
    for (quint32 block = 0; out.size() < size; ++block) {
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(lockKey());
        h.addData(salt);
        const char counter[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        h.addData(QByteArrayView(counter, 4));
        out += h.result();
    }
    return out.left(size);
}

// XOR with the same stream undoes itself, so this one function both locks and unlocks, given the
// same salt.
QByteArray combined(const QByteArray& data, const QByteArray& salt)
{
    const QByteArray stream = keyStream(salt, data.size());
    QByteArray out(data.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i)
        out[i] = char(data[i] ^ stream[i]);
    return out;
}

// The check is taken over the locked bytes rather than the password. A damaged value is therefore
// refused before any uncompressing is tried.
QByteArray checkValue(const QByteArray& salt, const QByteArray& locked)
{
    return QMessageAuthenticationCode::hash(salt + locked, lockKey(), QCryptographicHash::Sha256).left(kCheckSize);
}

}  // namespace

QString lockMailPassword(const QString& password)
{
    QByteArray salt(kSaltSize, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltSize / 4);
    const QByteArray locked = combined(qCompress(password.toUtf8()), salt);
    // Base64 output is plain ASCII, so Latin-1 decoding keeps it as it is. A fresh salt on each
    // call means saving the same password twice stores two different values.
    return kMark + QString::fromLatin1((salt + checkValue(salt, locked) + locked).toBase64());
}

QString unlockMailPassword(const QString& stored)
{
    const QString value = stored.trimmed();
    // Unmarked text is treated as a clear password and returned trimmed.
    if (!value.startsWith(kMark))
        return value;
    const auto decoded = QByteArray::fromBase64Encoding(value.mid(kMark.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // A value that is not valid base64, or that holds no bytes beyond the salt and check (32
    // bytes), gives "".
    if (!decoded || decoded.decoded.size() <= kSaltSize + kCheckSize)
        return {};
    const QByteArray& bytes = decoded.decoded;
    const QByteArray salt = bytes.left(kSaltSize);
    const QByteArray check = bytes.mid(kSaltSize, kCheckSize);
    const QByteArray locked = bytes.mid(kSaltSize + kCheckSize);
    if (checkValue(salt, locked) != check)
        return {};
    return QString::fromUtf8(qUncompress(combined(locked, salt)));
}

MailSettings defaultMailSettings()
{
    MailSettings m;
    m.host = kDefaultMailHost;
    m.port = kDefaultMailPort;
    m.subject = kDefaultMailSubject;
    m.run = true;
    return m;
}

void writeMailSettings(db::Database& db, const MailSettings& m)
{
    // Host, username and subject are cut to 90, 40 and 150 characters. The subject is cut but not
    // trimmed, and the recipients are trimmed but not cut.
    const QVariantList values{m.host.trimmed().left(90),     m.port,
                              m.username.trimmed().left(40), lockMailPassword(m.password),
                              m.recipients.trimmed(),        m.subject.left(150),
                              m.run};
    // A null MIN means the table is empty, so a row is inserted. Otherwise only the row with the
    // smallest Email_sira is updated, and any later rows are left alone.
    const QVariant first = db.scalar(QStringLiteral("SELECT MIN(Email_sira) FROM Email"));
    if (first.isNull()) {
        db.exec(QStringLiteral("INSERT INTO Email (Email_host, Email_port, Email_username, Email_password, "
                               "Email_recipients, Email_subject, Email_run) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                values);
        return;
    }
    db.exec(QStringLiteral("UPDATE Email SET Email_host = ?, Email_port = ?, Email_username = ?, Email_password = ?, "
                           "Email_recipients = ?, Email_subject = ?, Email_run = ? WHERE Email_sira = ?"),
            values + QVariantList{first});
}

std::optional<MailSettings> readMailSettings(db::Database& db)
{
    const db::Row r = db.first(QStringLiteral("SELECT * FROM Email ORDER BY Email_sira"));
    // A row without Email_sira is taken as no settings stored.
    if (!r.has(QStringLiteral("Email_sira")))
        return std::nullopt;
    MailSettings m;
    m.host = r.text(QStringLiteral("Email_host"));
    m.port = static_cast<int>(r.integer(QStringLiteral("Email_port")));
    m.username = r.text(QStringLiteral("Email_username"));
    m.password = unlockMailPassword(r.text(QStringLiteral("Email_password")));
    m.recipients = r.text(QStringLiteral("Email_recipients"));
    m.subject = r.text(QStringLiteral("Email_subject"));
    m.run = r.flag(QStringLiteral("Email_run"));
    return m;
}

}  // namespace icra::activity
