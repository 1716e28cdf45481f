#include "reports/ui/filechooser.h"

#include "reports/filtercriteria.h"
#include "reports/ui/tfrmfiltre.h"
#include "shell/messages.h"

#include <QApplication>
#include <QPointer>

namespace icra::reports {

namespace ui {

TFrmfiltre& criteriaScreen()
{
    static QPointer<TFrmfiltre> screen;
    if (!screen) {
        screen = new TFrmfiltre;
        // It outlives every window that shows it and goes with the program.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, screen.data(), &QObject::deleteLater);
    }
    return *screen;
}

}  // namespace ui

bool chooseFiles(QWidget* parent, db::Database& db)
{
    ui::TFrmfiltre& screen = ui::criteriaScreen();
    // Shown over the window that asks, whichever it is.
    const FilterCriteria kept = screen.criteria();
    screen.setParent(parent, screen.windowFlags());
    screen.setCriteria(kept);
    screen.setWindowModality(Qt::ApplicationModal);
    const bool ok = screen.exec() == QDialog::Accepted;
    screen.setParent(nullptr, screen.windowFlags());
    if (!ok)
        return false;
    try {
        fillTempFiltre(db, screen.criteria());
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return false;
    }
    return true;
}

}  // namespace icra::reports
