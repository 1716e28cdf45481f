#pragma once
// Enter in a field moves the focus on to the next field of the window, in
// tab order (a date field is left as a whole, not section by section).

class QWidget;

namespace icra::calc::ui {

void enterMovesOn(QWidget* field);

}  // namespace icra::calc::ui
