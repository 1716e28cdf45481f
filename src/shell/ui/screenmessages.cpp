/*
 * Implements the message interface with modal message boxes over the active window, and hands
 * yes/no questions to one Tfrmsor window that is created and deleted with this object.
 */
#include "shell/ui/screenmessages.h"

#include "shell/ui/tfrmsor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace icra::shell {

namespace {
void box(QMessageBox::Icon icon, const QString& text, const QString& title)
{
    // An empty title falls back to a fixed default; the Ok button is relabelled "Tamam".
    QMessageBox m(icon, title.isEmpty() ? QStringLiteral("Quilbex") : title, text, QMessageBox::Ok,
                  QApplication::activeWindow());
    m.button(QMessageBox::Ok)->setText(QStringLiteral("Tamam"));
    m.exec();
}
}  // namespace

ScreenMessages::ScreenMessages() : sor_(new Tfrmsor) {}
ScreenMessages::~ScreenMessages() { delete sor_; }

void ScreenMessages::inform(const QString& text, const QString& title) { box(QMessageBox::Information, text, title); }
void ScreenMessages::warn(const QString& text, const QString& title) { box(QMessageBox::Warning, text, title); }
void ScreenMessages::error(const QString& text, const QString& title) { box(QMessageBox::Critical, text, title); }
bool ScreenMessages::ask(const QString& question) { return sor_->ask(question); }
bool ScreenMessages::askDestructive(const QString& question) { return sor_->ask(question, Tfrmsor::DefaultNo); }

}  // namespace icra::shell
