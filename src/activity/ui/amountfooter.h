#pragma once
// The footer under a grid: the sum of the amount column (or of several
// columns), drawn right below each column and following its width and the
// scrolling.

#include <QMap>
#include <QWidget>

class QTableView;

namespace icra::activity::ui {

class AmountFooter : public QWidget {
    Q_OBJECT
public:
    AmountFooter(QTableView* view, int column, QWidget* parent = nullptr);
    void setText(const QString& text) { setText(column_, text); }
    QString text() const { return texts_.value(column_); }
    // The sum under another column of the same grid.
    void setText(int column, const QString& text);
    QString text(int column) const { return texts_.value(column); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView* view_;
    int column_;
    QMap<int, QString> texts_;
};

}  // namespace icra::activity::ui
