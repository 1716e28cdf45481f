#include "uitools.h"

#include <QPixmap>
#include <QTest>
#include <QWidget>

namespace icra::test {

void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

bool savePicture(QWidget* w, const QString& file) { return w->grab().save(file); }

}  // namespace icra::test
