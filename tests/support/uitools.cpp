/*
 * Drives widgets under QTest. typeText sends one key event per character carrying its text,
 * clickAt scans x at mid-height until the cursor position reaches the index, and savePicture saves
 * a grab.
 */
#include "uitools.h"

#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <QWidget>

namespace icra::test {

void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void clickAt(QLineEdit* edit, int position)
{
    const int y = edit->height() / 2;
    int x = 0;
    while (x < edit->width() && edit->cursorPositionAt(QPoint(x, y)) < position)
        ++x;
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

bool savePicture(QWidget* w, const QString& file) { return w->grab().save(file); }

}  // namespace icra::test
