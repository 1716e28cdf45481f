/*
 * Installs Qt's own Turkish texts into the running application and formats the message shown after
 * a file is saved.
 */
#include "shell/qttranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace icra::shell {

QTranslator* installQtTranslations()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
    // The translator is parented to the application, which owns it once it is installed; if no
    // folder worked it is deleted here.
    auto* translator = new QTranslator(app);
    for (const QString& folder : folders) {
        // load tries names built from the locale, such as qtbase_tr_TR and then qtbase_tr. The
        // first folder where both loading and installing succeed wins.
        if (translator->load(turkish, QStringLiteral("qtbase"), QStringLiteral("_"), folder)
            && QCoreApplication::installTranslator(translator))
            return translator;
    }
    delete translator;
    return nullptr;
}

QString savedMessage(const QString& file) { return QStringLiteral("Kaydedildi: ") + QDir::toNativeSeparators(file); }

}  // namespace icra::shell
