/*
 * Adds two shortcuts, F2 and F5, owned by the window and active anywhere in it; each calls
 * deleteCurrent with the window as context object.
 */
#include "shell/ui/deletekeys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace icra::shell {

void addDeleteKeys(QWidget* window, const std::function<void()>& deleteCurrent)
{
    for (const QKeySequence& key : {QKeySequence(Qt::Key_F2), QKeySequence(Qt::Key_F5)}) {
        auto* s = new QShortcut(key, window);
        s->setContext(Qt::WindowShortcut);
        QObject::connect(s, &QShortcut::activated, window, deleteCurrent);
    }
}

}  // namespace icra::shell
