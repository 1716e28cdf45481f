#pragma once
// Tfrmburo: "Avukat Büro Bilgileri", the office's lawyers in a grid and the
// office's address and telephone below it.

#include "schema/database.h"
#include "shell/office.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace icra::shell {

class Tfrmburo : public QDialog {
    Q_OBJECT
public:
    enum Column { ColAdi, ColTc, ColVergi, ColTip, ColDurum, ColSube, ColIban, ColumnCount };

    explicit Tfrmburo(db::Database& db, QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    QPlainTextEdit* address() const { return address_; }
    QComboBox* province() const { return province_; }
    QComboBox* district() const { return district_; }
    QPlainTextEdit* telephone() const { return telephone_; }
    QPushButton* okButton() const { return ok_; }

    // The lawyer rows as the grid holds them, unsaved edits included.
    const std::vector<Lawyer>& lawyerRows() const { return rows_; }
    // F2 / F5: deletes the current lawyer row after the checks.
    void deleteCurrentLawyer();
    // "Ta&mam".
    void finish();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadLawyers();
    void appendRow(const Lawyer& l);
    void showRow(int row);
    void startNewRow();
    bool saveRow(int row);
    void cellEdited(QTableWidgetItem* item);
    void loadOffice();
    void provinceChosen();

    db::Database& db_;
    Office office_;
    QTableWidget* grid_;
    QPlainTextEdit* address_;
    QComboBox* province_;
    QComboBox* district_;
    QPlainTextEdit* telephone_;
    QPushButton* ok_;
    std::vector<Lawyer> rows_;
    std::vector<bool> dirty_;
    bool filling_ = false;
    int officeVersion_ = 0;  // of the office row as loaded
};

}  // namespace icra::shell
