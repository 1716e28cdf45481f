#pragma once
// TFrmfaizadlari, "Faiz tabloları ": the names of the official interest
// types and whether each is offered ("Göster") in the claim entry, the rate
// tables and the interest detail. A change is saved as soon as it is made.

#include "claims/ratetables.h"

#include <QDialog>

class QTableWidget;

namespace icra::shell {
class Session;
}

namespace icra::claims::ui {

class TFrmfaizadlari : public QDialog {
    Q_OBJECT
public:
    explicit TFrmfaizadlari(shell::Session& session, QWidget* parent = nullptr);
    QTableWidget* grid() const { return grid_; }

private:
    void fill();
    void changed(int row);

    RateTableStore store_;
    std::vector<InterestTypeName> rows_;
    QTableWidget* grid_;
    bool filling_ = false;
};

}  // namespace icra::claims::ui
