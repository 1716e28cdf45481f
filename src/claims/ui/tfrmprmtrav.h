#pragma once
// Tfrmprmtrav, "Avukat Ücret Tarifesi": the brackets of each lawyer's fee
// tariff (a list of start dates, newest first) and, beside them, the fixed
// minimum fee of the tariff, or a note that it is not known. Brackets are
// edited in place and appended at the bottom; saving works out each
// bracket's accumulated fee. "Yeni Tarife" starts a tariff of a new date
// from the one shown.

#include "claims/feetariffs.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace icra::shell {
class Session;
}

namespace icra::claims::ui {

class Tfrmprmtrav : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmprmtrav(shell::Session& session, QWidget* parent = nullptr);

    QComboBox* dateList() const { return dates_; }
    QLabel* heading() const { return heading_; }
    QTableWidget* grid() const { return grid_; }
    QLineEdit* minimumField() const { return minimum_; }
    QLabel* minimumNote() const { return minimumNote_; }
    bool changed() const { return changed_; }

    void showDate(int index);
    void appendBracket();
    void newTariff(const QDate& date);
    bool save();
    // Reads the tariff shown (and the list of dates) again.
    void reloadTariff();

protected:
    void done(int r) override;

private:
    void showTariff(const QDate& date, const std::vector<reference::TariffBracket>& brackets, std::optional<double> minimum);
    void refreshMinimumNote();
    // Lists the tariff dates again, on `keep` when it is still there (else the first).
    void refillDates(const QDate& keep);

    FeeTariffStore store_;
    std::vector<QDate> dateRows_;
    QDate date_;
    StoredTariff read_;  // the tariff as read; empty for a new one
    QComboBox* dates_;
    QLabel* heading_;
    QTableWidget* grid_;
    QLineEdit* minimum_;
    QLabel* minimumNote_;
    bool changed_ = false;
    bool filling_ = false;
};

}  // namespace icra::claims::ui
