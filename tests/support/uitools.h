#pragma once
// Helpers for window tests run on the offscreen platform.

#include <QString>

class QLineEdit;
class QWidget;

namespace icra::test {

// Types `text` into `w` key by key, Turkish letters included (QTest::keyClicks
// refuses letters such as İ, Ğ and Ş).
void typeText(QWidget* w, const QString& text);

// Clicks into `edit` where the cursor lands before the character at
// `position` of its text, as a user clicking into the middle of a date.
void clickAt(QLineEdit* edit, int position);

// Saves a picture of the window to `file` (for looking at it); returns false on failure.
bool savePicture(QWidget* w, const QString& file);

}  // namespace icra::test
