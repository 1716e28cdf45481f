#pragma once
// Bringing this workstation to a release (the work of OmbrelaIcraGuncelle
// and of "icra-cli guncelle").
//
// On the server machine (`Sunucu` is "1") the database is brought to the
// release: the main program's schema upgrade and reference-data load, then
// in one transaction the release's script (when the package has one, with
// ">pathsql<" replaced by the program folder) and the request-text patch
// (every "84" of a `parametretalep` text becomes "100"). A failing script
// rolls the transaction back, so the database is left as it was.
//
// A package holds no program files: `Update` records what was applied, the
// database part of the package's release, and the log says that the
// programs of that release are installed separately. A client applies
// nothing of a package and records nothing. Without a package the update
// program brings the release it was built with (its programs are installed
// with it): a client then records that release. The date goes into
// `Update` only when everything succeeded.

#include "schema/database.h"
#include "shell/settings.h"
#include "tools/guncelle/updatepackage.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace icra::guncelle {

namespace text {
inline const QString Started = QStringLiteral("İcra güncelleme işlemi başladı ...");
inline const QString ServerMachine = QStringLiteral("Sunucu Bilgisayar");
inline const QString NoConnection = QStringLiteral("Veri Tabanına bağlantı sağlanamıyor");
inline const QString SqlError = QStringLiteral("SQL hatası oluştu");
inline const QString Succeeded = QStringLiteral("İcra güncelleme işlemi başarıyla tamamlandı");
inline const QString Failed = QStringLiteral("Güncelleme işlemi başarısız!");
inline const QString Caption = QStringLiteral("Quilbex Yazılım");
// A package carries the database part of a release only.
inline const QString ProgramsNotIncluded =
    QStringLiteral("Bu paket yalnızca veritabanı güncellemesini içerir; programların yeni sürümü bu paketle "
                   "gelmez, ayrıca kurulmalıdır.");
inline const QString ClientNothingApplied =
    QStringLiteral("İstemci bilgisayar: veritabanı sunucuda güncellenir, bu bilgisayarda değiştirilen bir şey yok.");
}  // namespace text

// The release this build of the update program carries.
inline const QString kBuildReleaseDate = QStringLiteral("20170307");
QStringList buildReleaseNotes();

// The script with every ">pathsql<" replaced by `programFolder`.
QString resolveScript(const QString& script, const QString& programFolder);

// "84" becomes "100" in every request text that holds it; other rows are
// not written. Returns the number of rows changed. Raises DbError.
int patchRequestTexts(db::Database& db);

// The database part of a release. Returns "" on success, otherwise the
// database's error text (the script's transaction has then been rolled back).
QString applyDatabasePart(db::Database& db, const std::optional<UpdatePackage>& package, const QString& programFolder);

struct UpdateOptions {
    std::optional<UpdatePackage> package;  // verified; none: the build's own release
    QString programFolder;                 // what ">pathsql<" stands for
    // The server machine's own connection; the default opens the configured database.
    std::function<std::unique_ptr<db::Database>(const shell::Settings&)> connect;
};

// Steps 3 to 9 of the update program: writes its log lines through `log`
// and returns true when the update succeeded (and `Update` was written).
bool runUpdate(shell::Settings& settings, const UpdateOptions& options, const std::function<void(const QString&)>& log);

}  // namespace icra::guncelle
