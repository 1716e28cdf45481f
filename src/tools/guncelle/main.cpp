// OmbrelaIcraGuncelle: brings this workstation to a release and starts the
// main program again. Started by the main program with the downloaded
// package ("OmbrelaIcraGuncelle PAKET"); the package and its signature are
// checked against the public key beside the program before anything runs.

#include "shell/messages.h"
#include "shell/qttranslations.h"
#include "shell/settings.h"
#include "shell/ui/guardedapplication.h"
#include "tools/guncelle/ui/tfrmguncelle.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace {

class BoxMessages final : public icra::shell::Messages {
public:
    void inform(const QString& text, const QString&) override { box(QMessageBox::Information, text); }
    void warn(const QString& text, const QString&) override { box(QMessageBox::Warning, text); }
    void error(const QString& text, const QString&) override { box(QMessageBox::Critical, text); }
    bool ask(const QString& question) override
    {
        QMessageBox b(QMessageBox::Question, icra::guncelle::text::Caption, question, QMessageBox::NoButton,
                      QApplication::activeWindow());
        QPushButton* yes = b.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
        b.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
        b.exec();
        return b.clickedButton() == static_cast<QAbstractButton*>(yes);
    }

private:
    static void box(QMessageBox::Icon icon, const QString& text)
    {
        QMessageBox b(icon, icra::guncelle::text::Caption, text, QMessageBox::Ok, QApplication::activeWindow());
        b.exec();
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    // the last guard: no exception of an event handler ends the program
    icra::shell::GuardedApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ombrela"));
    QApplication::setApplicationName(QStringLiteral("Tavrolin"));
    icra::shell::installQtTranslations();
    BoxMessages messages;
    icra::shell::setMessages(&messages);
    const QStringList args = QApplication::arguments().mid(1);
    int result = 0;
    {
        icra::shell::Settings settings;
        icra::guncelle::ui::TFrmGuncelle window(settings, args.value(0), icra::guncelle::installedPublicKeyPath());
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window.move(screen->availableGeometry().center() - window.rect().center());
        window.show();
        result = QApplication::exec();
    }
    icra::shell::setMessages(nullptr);
    return result;
}
