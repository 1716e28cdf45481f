#pragma once
// A report grid as shown (its column order, its groups, all open) written
// to a workbook sheet or drawn on printer pages.

#include "reports/sheetexport.h"

class QPrinter;

namespace icra::shell {
class GroupingGrid;
}

namespace icra::reports::ui {

class ReportModel;

Sheet sheetOfGrid(const shell::GroupingGrid& grid, const ReportModel& model, const QString& name);

// The page setup of a printed grid: A4 landscape, left and right margins
// 12.7 mm, top and bottom 6.35 mm.
void setUpGridPage(QPrinter& printer);
// Draws the grid shrunk to the page width, the header on every page.
void printGrid(QPrinter& printer, const shell::GroupingGrid& grid);

}  // namespace icra::reports::ui
