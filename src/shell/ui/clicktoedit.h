#pragma once
// A click on the cell the cursor already stands on opens its editor at once.
// Qt's own trigger for that click waits a double-click interval before it
// opens the editor, and a key typed during the wait is dropped: the first
// digit of an amount typed straight after the click was lost. With the
// editor open on the click, every key typed after it reaches the editor.

class QAbstractItemView;

namespace icra::shell {

// Replaces the view's "selected clicked" trigger by the immediate one.
void editOnClickOfCurrentCell(QAbstractItemView* view);

}  // namespace icra::shell
