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
// no key, malformed package) the package and its signature are deleted and
// `error` says why. Returns the package when it is genuine.
std::optional<UpdatePackage> openVerifiedPackage(const QString& packageFile, const QString& publicKeyFile,
                                                 QString* error);

inline const QString kPackageRefused =
    QStringLiteral("Güncelleme paketi doğrulanamadı; paket silindi. Lütfen güncellemeyi yeniden indirin.");

}  // namespace icra::guncelle
