// icra-cli: the suite's command-line program for administrators and scripts.

#include "cli/commands.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <functional>
#include <map>

using namespace icra::cli;

namespace {

struct Command {
    std::function<int(const QStringList&)> run;
    const char* usage;
};

const std::map<QString, Command>& commands()
{
    static const std::map<QString, Command> list = {
        {QStringLiteral("veritabani"),
         {cmdVeritabani, "veritabani --db YOL|postgresql://...   veritabanını oluşturur veya günceller"}},
        {QStringLiteral("hesap"),
         {cmdHesap, "hesap --db YOL|postgresql://... --dosya ICRA_SIRA [--tarih YYYY-AA-GG] [--json]   dosya hesabı"}},
        {QStringLiteral("guncelle"),
         {cmdGuncelle, "guncelle --db YOL|postgresql://... --paket DOSYA [--anahtar ANAHTAR]   imzalı güncelleme paketini uygular"}},
        {QStringLiteral("referans"),
         {cmdReferans, "referans --db YOL|postgresql://... [--klasor KLASÖR]   eksik referans verilerini yükler"}},
    };
    return list;
}

void usage()
{
    err(QStringLiteral("Kullanım: icra-cli KOMUT [seçenekler]"));
    for (const auto& [name, c] : commands())
        err(QStringLiteral("  ") + QString::fromUtf8(c.usage));
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Ombrela"));
    QCoreApplication::setApplicationName(QStringLiteral("Tavrolin"));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        usage();
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    const auto it = commands().find(name);
    if (it == commands().end()) {
        err(QStringLiteral("Bilinmeyen komut: %1").arg(name));
        usage();
        return 2;
    }
    return it->second.run(args);
}
