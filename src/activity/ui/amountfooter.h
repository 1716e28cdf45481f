#pragma once
// The footer under a grid: the sum of the amount column, drawn right below
// that column and following its width and the scrolling.

#include <QWidget>

class QTableView;

namespace icra::activity::ui {

class AmountFooter : public QWidget {
    Q_OBJECT
public:
    AmountFooter(QTableView* view, int column, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView* view_;
    int column_;
    QString text_;
};

}  // namespace icra::activity::ui
