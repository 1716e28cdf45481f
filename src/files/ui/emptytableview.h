#pragma once
// A table view that says "Görüntülenecek kayıt yok" while it has no rows.

#include <QTableView>

namespace icra::files::ui {

class EmptyTableView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace icra::files::ui
