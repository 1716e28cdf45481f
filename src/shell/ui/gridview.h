#pragma once
// A read-only table that says so when it has no row ("Görüntülenecek kayıt yok").

#include <QTableView>

namespace icra::shell {

class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);
    void setEmptyText(const QString& text) { emptyText_ = text; viewport()->update(); }
    QString emptyText() const { return emptyText_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString emptyText_ = QStringLiteral("Görüntülenecek kayıt yok");
};

}  // namespace icra::shell
