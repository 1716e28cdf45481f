/*
 * Implements the update package format and its Ed25519 signature. writePackage and readPackage are
 * the two directions of the entry format, and verifySignature and signData use OpenSSL's one-shot
 * EVP calls. openVerifiedPackage joins the key, package and signature files so that the bytes are
 * parsed only after the signature over those exact bytes has passed. The fingerprint functions
 * give a readable identity of the installed key for the log, and the unique_ptr deleters free each
 * OpenSSL object on every return path.
 */
#include "tools/guncelle/updatepackage.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace icra::guncelle {

namespace {

// readPackage rejects any bytes that do not begin with this line, and entry parsing starts right
// after its line break.
const QByteArray kMagic = QByteArrayLiteral("TAVROLIN-GUNCELLEME 1\n");

// These deleters let std::unique_ptr release OpenSSL objects on every early return.
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// The first character must be a letter, digit or underscore, with at most 100 characters in all.
// Slashes and backslashes cannot match, and ".." is refused anywhere, so "surum.txt" passes while
// "../x", ".hidden" and "a/b" fail.
bool plainName(const QString& name)
{
    static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]{0,99}$"));
    return ok.match(name).hasMatch() && !name.contains(QStringLiteral(".."));
}

}  // namespace

QByteArray writePackage(const std::map<QString, QByteArray>& entries)
{
    QByteArray out = kMagic;
    for (const auto& [name, data] : entries)
        out += "DOSYA " + name.toUtf8() + ' ' + QByteArray::number(data.size()) + '\n' + data + '\n';
    return out;
}

std::optional<UpdatePackage> readPackage(const QByteArray& bytes, QString* error)
{
    const auto fail = [error](const QString& why) -> std::optional<UpdatePackage> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!bytes.startsWith(kMagic))
        return fail(QStringLiteral("Güncelleme paketi tanınmadı."));
    UpdatePackage p;
    qsizetype pos = kMagic.size();
    // A well-formed package leaves pos exactly at bytes.size(), and any trailing fragment has to
    // parse as another entry or fail.
    while (pos < bytes.size()) {
        const qsizetype eol = bytes.indexOf('\n', pos);
        if (eol < 0)
            return fail(QStringLiteral("Güncelleme paketi eksik."));
        // The header must split into exactly three parts on single spaces, so a name containing a
        // space, or a doubled space, changes the count and is refused.
        const QList<QByteArray> head = bytes.mid(pos, eol - pos).split(' ');
        bool sizeOk = false;
        const qsizetype size = head.size() == 3 ? head[2].toLongLong(&sizeOk) : -1;
        const QString name = head.size() == 3 ? QString::fromUtf8(head[1]) : QString();
        if (head.size() != 3 || head[0] != "DOSYA" || !sizeOk || size < 0 || !plainName(name))
            return fail(QStringLiteral("Güncelleme paketinde geçersiz kayıt."));
        const qsizetype start = eol + 1;
        // The data plus its line break must fit inside the bytes, and the byte right after the
        // data must be '\n'. For "DOSYA a 3\n", the data starts at start, and start+3 must hold
        // '\n'.
        if (start + size + 1 > bytes.size() || bytes.at(start + size) != '\n')
            return fail(QStringLiteral("Güncelleme paketi eksik."));
        // A repeated name is refused rather than letting one copy silently replace the other.
        if (p.entries.count(name))
            return fail(QStringLiteral("Güncelleme paketinde aynı dosya iki kez var: %1").arg(name));
        p.entries[name] = bytes.mid(start, size);
        pos = start + size + 1;
    }
    const auto date = p.entries.find(QStringLiteral("surum.txt"));
    static const QRegularExpression eightDigits(QStringLiteral("^\\d{8}$"));
    if (date == p.entries.end())
        return fail(QStringLiteral("Güncelleme paketinde sürüm tarihi yok."));
    // Only the first eight characters after trimming are kept, so "YYYYMMDD\n" passes, while
    // "1234567" or letters fail the match.
    p.releaseDate = QString::fromUtf8(date->second).trimmed().left(8);
    if (!eightDigits.match(p.releaseDate).hasMatch())
        return fail(QStringLiteral("Güncelleme paketinin sürüm tarihi geçersiz."));
    if (const auto notes = p.entries.find(QStringLiteral("notlar.txt")); notes != p.entries.end()) {
        // Carriage returns are stripped so that CRLF notes give the same lines. Blank lines are
        // dropped, and other lines are kept untrimmed.
        for (QString line : QString::fromUtf8(notes->second).split(QLatin1Char('\n'))) {
            line.remove(QLatin1Char('\r'));
            if (!line.trimmed().isEmpty())
                p.notes << line;
        }
    }
    // A package without the script leaves `script` empty.
    if (const auto script = p.entries.find(kScriptName); script != p.entries.end())
        p.script = QString::fromUtf8(script->second);
    return p;
}

bool verifySignature(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKeyPem)
{
    // An Ed25519 signature is 64 bytes, so any other length, or an empty key, is refused before
    // OpenSSL is called.
    if (signature.size() != 64 || publicKeyPem.isEmpty())
        return false;
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(publicKeyPem.constData(), int(publicKeyPem.size())));
    if (!bio)
        return false;
    std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    // A readable key of another type, such as RSA, is refused as well.
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519)
        return false;
    std::unique_ptr<EVP_MD_CTX, MdFree> ctx(EVP_MD_CTX_new());
    // Ed25519 is set up with a null digest and checked in a single EVP_DigestVerify call over the
    // whole data.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Only 1 counts as valid; 0 (a mismatch) and negative values (errors) both give false.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char*>(data.constData()),
                            size_t(data.size()))
           == 1;
}

QByteArray signData(const QByteArray& data, const QByteArray& privateKeyPem)
{
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(privateKeyPem.constData(), int(privateKeyPem.size())));
    if (!bio)
        return {};
    std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519)
        return {};
    std::unique_ptr<EVP_MD_CTX, MdFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return {};
    // len goes in as the buffer's capacity and comes back as the number of bytes written; the
    // buffer is then cut to that length.
    QByteArray sig(64, Qt::Uninitialized);
    size_t len = size_t(sig.size());
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &len,
                       reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()))
        != 1)
        return {};
    sig.resize(qsizetype(len));
    return sig;
}

QString installedPublicKeyPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(kPublicKeyName);
}

void removeDownloadedPackage(const QString& packageFile)
{
    // Both removals are attempted, and a file that is already missing is ignored.
    QFile::remove(packageFile);
    QFile::remove(packageFile + kSignatureSuffix);
}

QString publicKeyFingerprint(const QByteArray& publicKeyPem)
{
    if (publicKeyPem.isEmpty())
        return {};
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(publicKeyPem.constData(), int(publicKeyPem.size())));
    if (!bio)
        return {};
    std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (!key)
        return {};
    // The first call with a null pointer only measures the DER form. The second call writes the
    // bytes and advances `at`, so its return value has to match the measured size.
    const int size = i2d_PUBKEY(key.get(), nullptr);
    if (size <= 0)
        return {};
    QByteArray der(size, Qt::Uninitialized);
    auto* at = reinterpret_cast<unsigned char*>(der.data());
    if (i2d_PUBKEY(key.get(), &at) != size)
        return {};
    const QByteArray hex = QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex();
    QStringList groups;
    // SHA-256 gives 32 bytes, which is 64 hex digits, so the result is 16 space-separated groups
    // of four.
    for (qsizetype i = 0; i < hex.size(); i += 4)
        groups << QString::fromLatin1(hex.mid(i, 4));
    return groups.join(QLatin1Char(' '));
}

QString keyDescription(const QString& publicKeyFile)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(publicKeyFile).absoluteFilePath());
    QFile f(publicKeyFile);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Anahtar: %1 (okunamadı)").arg(shown);
    // Only the first 64 KiB of the key file is read and judged.
    const QString fingerprint = publicKeyFingerprint(f.read(64 * 1024));
    if (fingerprint.isEmpty())
        return QStringLiteral("Anahtar: %1 (geçerli bir açık anahtar değil)").arg(shown);
    return QStringLiteral("Anahtar: %1 (SHA-256: %2)").arg(shown, fingerprint);
}

std::optional<UpdatePackage> openVerifiedPackage(const QString& packageFile, const QString& publicKeyFile,
                                                 QString* error)
{
    const QString signatureFile = packageFile + kSignatureSuffix;
    const auto refuse = [&](const QString& why) -> std::optional<UpdatePackage> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QFile key(publicKeyFile);
    // The key, the package and the signature are opened in that order, each failure with its own
    // message, and no file is deleted on any path.
    if (!key.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("Güncelleme anahtarı bulunamadı: %1").arg(publicKeyFile));
    QFile package(packageFile);
    if (!package.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("Güncelleme paketi okunamadı: %1").arg(packageFile));
    QFile signature(signatureFile);
    if (!signature.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("Güncelleme paketinin imzası yok."));
    // The package is read once, and the same bytes are first verified and then parsed, so what is
    // used is exactly what the signature covers.
    const QByteArray data = package.readAll();
    package.close();
    if (!verifySignature(data, signature.readAll(), key.readAll())) {
        signature.close();
        return refuse(QStringLiteral("Güncelleme paketinin imzası geçersiz."));
    }
    signature.close();
    QString why;
    auto p = readPackage(data, &why);
    // readPackage's reason is passed through unchanged as this function's error.
    if (!p)
        return refuse(why);
    return p;
}

}  // namespace icra::guncelle
