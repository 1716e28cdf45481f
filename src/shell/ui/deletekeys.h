#pragma once
// F2 and F5 delete the current row of a table window, wherever the focus is
// in the window (a grid would otherwise take F2 for opening its cell).

#include <functional>

class QWidget;

namespace icra::shell {

void addDeleteKeys(QWidget* window, const std::function<void()>& deleteCurrent);

}  // namespace icra::shell
