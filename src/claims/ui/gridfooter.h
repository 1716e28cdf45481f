#pragma once
// The footer of a grid: under every column whose model gives a footer text
// (ClaimGridModel::FooterRole), that text, right-aligned in the column's
// width; it follows the column widths and the horizontal scrolling.

#include <QWidget>

class QTableView;

namespace icra::claims::ui {

class GridFooter : public QWidget {
    Q_OBJECT
public:
    explicit GridFooter(QTableView* view, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // The text under `section` ("" when none).
    QString textOf(int section) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView* view_;
};

}  // namespace icra::claims::ui
