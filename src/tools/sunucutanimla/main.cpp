// SunucuTanimla: makes this workstation the server or a client of the
// office database by writing the configuration the main program reads.
// "--tek-istasyon" sets up a single-workstation server on the embedded
// database without asking anything (used by the start script).

#include "shell/messages.h"
#include "shell/qttranslations.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "tools/sunucutanimla/ui/tfrmsunucutanimla.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include <cstdio>

namespace {

// Messages of this program as plain message boxes.
class BoxMessages final : public icra::shell::Messages {
public:
    void inform(const QString& text, const QString& title) override
    {
        QMessageBox::information(QApplication::activeWindow(), title.isEmpty() ? caption() : title, text);
    }
    void warn(const QString& text, const QString& title) override
    {
        QMessageBox::warning(QApplication::activeWindow(), title.isEmpty() ? caption() : title, text);
    }
    void error(const QString& text, const QString& title) override
    {
        QMessageBox::critical(QApplication::activeWindow(), title.isEmpty() ? caption() : title, text);
    }
    bool ask(const QString& question) override
    {
        QMessageBox box(QMessageBox::Question, caption(), question, QMessageBox::NoButton, QApplication::activeWindow());
        QPushButton* yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
        box.exec();
        return box.clickedButton() == static_cast<QAbstractButton*>(yes);
    }

private:
    static QString caption() { return QStringLiteral("Sunucu tanımla"); }
};

int singleWorkstation(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Ombrela"));
    QCoreApplication::setApplicationName(QStringLiteral("Tavrolin"));
    const QStringList args = QCoreApplication::arguments().mid(1);
    icra::shell::Settings settings;
    if (settings.exists() && !args.contains(QStringLiteral("--yeniden"))) {
        std::printf("Bu bilgisayar zaten tanımlı: %s\n", qPrintable(icra::shell::Settings::location()));
        return 0;
    }
    const QString folder = icra::shell::configureSingleWorkstation(settings);
    std::printf("Bu bilgisayar tek istasyonlu sunucu olarak tanımlandı. Veri klasörü: %s\n", qPrintable(folder));
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--tek-istasyon")
            return singleWorkstation(argc, argv);
    }

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ombrela"));
    QApplication::setApplicationName(QStringLiteral("Tavrolin"));
    icra::shell::installQtTranslations();
    BoxMessages messages;
    icra::shell::setMessages(&messages);
    int result = 0;
    {
        icra::shell::Settings settings;
        icra::sunucutanimla::ui::TFrmSunucuTanimla window(settings);
        window.show();
        result = QApplication::exec();
    }
    icra::shell::setMessages(nullptr);
    return result;
}
