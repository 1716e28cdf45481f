// icra-cli: the suite's command-line program for administrators and scripts.

#include "cli/commands.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QLocale>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

using namespace icra::cli;

namespace {

// A command entry: the function run with the arguments after the command name, and the one-line
// usage text.
struct Command {
    std::function<int(const QStringList&)> run;
    const char* usage;
};

// Built once on first call. Because std::map orders by name, usage lists the commands
// alphabetically, not in the order written here.
const std::map<QString, Command>& commands()
{
    static const std::map<QString, Command> list = {
        {QStringLiteral("veritabani"),
         {cmdVeritabani, "veritabani --db YOL|postgresql://...   veritabanını oluşturur veya günceller"}},
        {QStringLiteral("hesap"),
         {cmdHesap, "hesap --db YOL|postgresql://... --dosya ICRA_SIRA [--tarih YYYY-AA-GG] [--json]   dosya hesabı"}},
        {QStringLiteral("etakip"),
         {cmdEtakip, "etakip --db YOL|postgresql://... --dosya ICRA_SIRA[,...] (--cikti DOSYA | --kontrol)   E-Takip xml dosyası"}},
        {QStringLiteral("belge"),
         {cmdBelge, "belge --db YOL|postgresql://... --dosya ICRA_SIRA --belge AD [--tarih YYYY-AA-GG] [--cikti DOSYA.rtf|DOSYA.pdf] [--alanlar]   dosyanın bir belgesi (belge --help: belgeler)"}},
        {QStringLiteral("guncelle"),
         {cmdGuncelle, "guncelle --db YOL|postgresql://... --paket DOSYA [--anahtar ANAHTAR]   imzalı güncelleme paketini uygular"}},
        {QStringLiteral("yedek"),
         {cmdYedek, "yedek --db YOL|postgresql://... --klasor KLASÖR   veritabanını KLASÖR/tavrolinbackup.bak dosyasına yedekler"}},
        {QStringLiteral("geri-yukle"),
         {cmdGeriYukle, "geri-yukle --db YOL|postgresql://... --klasor KLASÖR [--evet]   veritabanını yedeğe döndürür"}},
        {QStringLiteral("rapor"),
         {cmdRapor, "rapor --db YOL|postgresql://... [--tarih YYYY-AA-GG] [ölçütler] --cikti DOSYA.xlsx|DOSYA.csv   icra dosyaları listesi ve tutarları"}},
        {QStringLiteral("referans"),
         {cmdReferans, "referans --db YOL|postgresql://... [--klasor KLASÖR]   eksik referans verilerini yükler"}},
        {QStringLiteral("kur"),
         {cmdKur, "kur --db YOL|postgresql://... --dosya KURLAR.xml [--uzerine-yaz]   Merkez Bankası günlük kurlarını kur tablosuna yazar"}},
        {QStringLiteral("toplu"),
         {cmdToplu, "toplu --db YOL|postgresql://... --dosya ICRA_SIRA[,...] --cikti DOSYA.pdf [--talep ADET] [--emir EK] [--zarfsiz] [--kapak]   toplu döküm tek PDF dosyasına"}},
        {QStringLiteral("sure"),
         {cmdSure, "sure --db YOL|postgresql://... --olay YYYY-AA-GG --sure \"7 gün\"|\"6 ay\"|\"1 yıl\" [--e-tebligat] [--deprem] [--cumartesi-acik] [--json]   bir sürenin son günü ve kuralı"}},
        {QStringLiteral("sureler"),
         {cmdSureler, "sureler --db YOL|postgresql://... [--dosya ICRA_SIRA] [--gun 30] [--tarih YYYY-AA-GG] [--cumartesi-acik] [--json] [--ics DOSYA.ics]   dosyaların yasal süreleri"}},
    };
    return list;
}

// Help goes to standard error, so a script's standard output stays empty.
void usage()
{
    err(QStringLiteral("Kullanım: icra-cli KOMUT [seçenekler]"));
    for (const auto& [name, c] : commands())
        err(QStringLiteral("  ") + QString::fromUtf8(c.usage));
}

}  // namespace

int main(int argc, char* argv[])
{
    // Documents are laid out with fonts, which needs the GUI part of Qt; a
    // command-line run uses it without a screen.
    const bool documents = argc > 1 && (qstrcmp(argv[1], "belge") == 0 || qstrcmp(argv[1], "toplu") == 0);
    // An explicitly set platform is left alone; only document commands are switched to the
    // offscreen platform.
    if (documents && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The GUI part wants a private runtime folder; a script may not have one.
    static QTemporaryDir runtime;
    if (documents && !qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") && runtime.isValid()) {
        // Owner-only read, write and execute permissions are set, because the GUI runtime expects
        // a private folder.
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    // Only document commands pay for a QGuiApplication; every other command gets a plain
    // QCoreApplication.
    std::unique_ptr<QCoreApplication> application =
        documents ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    // These names decide where Qt keeps per-user settings and standard paths, so they must be set
    // before any command uses them.
    QCoreApplication::setOrganizationName(QStringLiteral("Ombrela"));
    QCoreApplication::setApplicationName(QStringLiteral("Tavrolin"));
    // The Turkish locale becomes the default for any formatting that goes through QLocale.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));

    QStringList args = QCoreApplication::arguments().mid(1);
    // Exit codes: no arguments at all gives 2 (a usage error), while an explicit --help or -h
    // gives 0.
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        usage();
        return args.isEmpty() ? 2 : 0;
    }
    // takeFirst removes the command name, so each command parses only its own options.
    const QString name = args.takeFirst();
    const auto it = commands().find(name);
    if (it == commands().end()) {
        err(QStringLiteral("Bilinmeyen komut: %1").arg(name));
        usage();
        return 2;
    }
    // The process exit code is whatever the command returns, for example 2 for an option error in
    // yedek.
    return it->second.run(args);
}
