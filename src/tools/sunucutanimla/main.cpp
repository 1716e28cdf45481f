// SunucuTanimla: makes this workstation the server or a client of the
// office database by writing the configuration the main program reads.
// "--tek-istasyon" sets up a single-workstation server on the embedded
// database without asking anything (used by the start script).

#include "shell/qttranslations.h"
#include "shell/settings.h"
#include "shell/startup.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Ombrela"));
    QCoreApplication::setApplicationName(QStringLiteral("Tavrolin"));
    icra::shell::installQtTranslations();
    const QStringList args = QCoreApplication::arguments().mid(1);

    icra::shell::Settings settings;
    if (args.contains(QStringLiteral("--tek-istasyon"))) {
        if (settings.exists() && !args.contains(QStringLiteral("--yeniden"))) {
            std::printf("Bu bilgisayar zaten tanımlı: %s\n", qPrintable(icra::shell::Settings::location()));
            return 0;
        }
        const QString folder = icra::shell::configureSingleWorkstation(settings);
        std::printf("Bu bilgisayar tek istasyonlu sunucu olarak tanımlandı. Veri klasörü: %s\n",
                    qPrintable(folder));
        return 0;
    }
    std::fprintf(stderr, "Kullanım: SunucuTanimla --tek-istasyon [--yeniden]\n");
    return 2;
}
