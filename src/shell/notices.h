#pragma once
// The two small texts the main window fetches from the maker's web site when
// it is first shown: the per-office message and the date of the latest
// release, and what is decided from them.

#include <QString>
#include <QUrl>

namespace icra::shell {

inline const QString kReleaseDatePath = QStringLiteral("/Update/OmbrelaIcra/GuncelTarih.txt");
inline const QString kAskDownloadUpdate = QStringLiteral("Güncel dosyalar bulundu, şimdi indirmek ister misiniz?");
inline const QString kOfficeMessageCaption = QStringLiteral("QUILBEX YAZILIM");

// "/Update/OmbrelaIcra/Mesajlar/<UserID>.txt"
QString officeMessagePath(const QString& userId);

// The address of `path` on the site `base` ("https://example.org" or with a
// trailing "/"); an invalid address when no base is configured.
QUrl makerAddress(const QString& base, const QString& path);

// A message that holds "!" suppresses the update check of this start.
bool updateCheckWanted(const QString& officeMessage);

// True when the installed update date (registry `Update`, YYYYMMDD) sorts
// before the first eight characters of the fetched release date.
bool updateAvailable(const QString& installed, const QString& fetchedReleaseDate);

}  // namespace icra::shell
