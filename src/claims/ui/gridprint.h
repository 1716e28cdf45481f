#pragma once
// The grid printer: grids as one document with page preview. Each grid is
// printed as a table with its column captions, its rows as shown (the
// empty row for a new item left out), its ticks and its footer sums.

#include <QString>

#include <vector>

class QTableView;
class QWidget;

namespace icra::claims::ui {

QString GridsHtml(const QString& title, const QString& subtitle, const std::vector<const QTableView*>& views);

// Opens the print preview of the grids, in landscape.
void PreviewGrids(QWidget* parent, const QString& title, const QString& subtitle,
                  const std::vector<const QTableView*>& views);

}  // namespace icra::claims::ui
