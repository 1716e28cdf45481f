#pragma once
// "Harçlar" (TFormHarclary): the initial costs of the current file, each
// with an amount above 0. Amounts and names can be changed in the grid; the
// footer shows their sum. "Tazele" writes the costs of the filing date anew;
// "Çıkış" stores a pending change, sums the initial costs and closes; Esc
// closes without that.

#include "calc/initialcostlines.h"
#include "calc/tfrmhesapla.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace icra::shell {
class Session;
}

namespace icra::calc::ui {

class InitialCostDelegate;

class TFormHarclary : public QDialog {
    Q_OBJECT
public:
    TFormHarclary(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);

    void tazele();  // "Tazele"
    void cikis();   // "Çıkış"
    void reload();

    // The calculation module of the window: `figures.InitialCosts` after "Çıkış".
    const TFrmHesapla& module() const { return module_; }
    QTableView* grid() const { return grid_; }
    QStandardItemModel* model() const { return model_; }
    QLabel* sumLabel() const { return sum_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cellChanged(int row, int column);
    void showRow(int row);
    void showSum();

    shell::Session& session_;
    qint64 icraSira_;
    TFrmHesapla module_;
    std::vector<InitialCostLine> lines_;
    QTableView* grid_;
    QStandardItemModel* model_;
    InitialCostDelegate* delegate_;
    QLabel* sum_;
    bool busy_ = false;
};

}  // namespace icra::calc::ui
