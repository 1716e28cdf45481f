#pragma once
// Helpers for window tests run on the offscreen platform.

#include <QString>

class QWidget;

namespace icra::test {

// Types `text` into `w` key by key, Turkish letters included (QTest::keyClicks
// refuses letters such as İ, Ğ and Ş).
void typeText(QWidget* w, const QString& text);

// Saves a picture of the window to `file` (for looking at it); returns false on failure.
bool savePicture(QWidget* w, const QString& file);

}  // namespace icra::test
