#pragma once
// The update package of a release and its detached signature.
//
// A package is one file: the line "TAVROLIN-GUNCELLEME 1", then entries,
// each a line "DOSYA <name> <size>" followed by exactly <size> bytes and a
// line break. Entries:
//   "surum.txt"        the release date, eight digits YYYYMMDD (required)
//   "notlar.txt"       the release notes, one line each: "dd/MM/yyyy   text"
//   "ICRA_GUNCEL.SQL"  the release's database script (optional, UTF-8)
// Names are plain file names (no folders); anything else is refused.
//
// The signature is a separate file beside the package (package name +
// ".imza"): the 64-byte Ed25519 signature of the whole package file, made
// with the maker's private key. It is checked against the public key
// installed beside the programs ("guncelleme.pub", PEM) before anything in
// the package is read or used.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

namespace icra::guncelle {

inline const QString kScriptName = QStringLiteral("ICRA_GUNCEL.SQL");
inline const QString kPublicKeyName = QStringLiteral("guncelleme.pub");
inline const QString kSignatureSuffix = QStringLiteral(".imza");

struct UpdatePackage {
    QString releaseDate;           // YYYYMMDD
    QStringList notes;
    std::optional<QString> script; // ICRA_GUNCEL.SQL when the package has one
    std::map<QString, QByteArray> entries;
};

// The package file's bytes from its entries (used by the maker's tools and the tests).
QByteArray writePackage(const std::map<QString, QByteArray>& entries);

// Reads a package; nullopt with `error` set when it is malformed.
std::optional<UpdatePackage> readPackage(const QByteArray& bytes, QString* error);

// True when `signature` is the Ed25519 signature of `data` under the public
// key `publicKeyPem`. Any malformed input gives false.
bool verifySignature(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKeyPem);

// Signs `data` with the Ed25519 private key `privateKeyPem`; empty on failure.
QByteArray signData(const QByteArray& data, const QByteArray& privateKeyPem);

// The public key installed beside the running program.
QString installedPublicKeyPath();

// Reads `packageFile` and its signature file and checks them with the key
// in `publicKeyFile`. On any failure (missing signature, altered package,
// no key, malformed package) `error` says why and nothing is deleted: the
// file named may be anything the user pointed at. Returns the package when
// it is genuine.
std::optional<UpdatePackage> openVerifiedPackage(const QString& packageFile, const QString& publicKeyFile,
                                                 QString* error);

// Deletes a refused package and its signature. Only for a package the
// program downloaded itself into its download folder under its own name.
void removeDownloadedPackage(const QString& packageFile);

// The SHA-256 fingerprint of the public key in `publicKeyPem` (of its DER
// form, as `openssl pkey -pubin -outform DER | sha256sum` gives it), in
// groups of four hex digits; empty when the text holds no public key.
QString publicKeyFingerprint(const QByteArray& publicKeyPem);
// "Anahtar: FILE (SHA-256: ...)" for the key file `publicKeyFile`, saying
// when it cannot be read or holds no key.
QString keyDescription(const QString& publicKeyFile);

inline const QString kPackageRefused =
    QStringLiteral("Güncelleme paketi doğrulanamadı; hiçbir şey değiştirilmedi.");
inline const QString kDownloadRefused =
    QStringLiteral("İndirilen güncelleme paketi doğrulanamadı; paket silindi. Lütfen güncellemeyi yeniden indirin.");

}  // namespace icra::guncelle
