#pragma once
// TFrameArabul_: the file search, the search view of the main window. The
// search fields in two rows, "Bul", "Temizle", "Excel", the tick "Seç
// (E-Takip için)" and the result grid with its footer count. Each row of the
// grid has its own tick (a click on it, or Space); Enter or a double click
// opens the row's file. Its result is
// the main window's navigation list.

#include "files/filesearch.h"

#include <QList>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace icra::shell {
class Session;
}

namespace icra::files::ui {

class SearchResultModel;

class TFrameArabul_ : public QWidget {
    Q_OBJECT
public:
    explicit TFrameArabul_(shell::Session& session, QWidget* parent = nullptr);
    ~TFrameArabul_() override;

    // The search view comes to the front: the name tables are built again,
    // the files searched, the focus put on "Föy Yıl".
    void enter();
    // "Bul".
    void bul();
    // "Temizle": empties every search field.
    void temizle();
    // "Excel": asks for a file name and writes the grid there.
    void excel();
    // Writes the grid's columns and rows as shown to the workbook `path`.
    bool exportTo(const QString& path);
    // The grid follows the navigation list.
    void selectRow(int row);

    SearchCriteria criteria() const;
    SearchResultModel* model() const { return model_; }
    QTableView* grid() const { return grid_; }
    QString footerText() const;

    QLineEdit* foyYil() const { return foyYil_; }
    QLineEdit* foyNoFrom() const { return foyNoFrom_; }
    QLineEdit* foyNoTo() const { return foyNoTo_; }
    QLineEdit* creditor() const { return creditor_; }
    QLineEdit* debtor() const { return debtor_; }
    QCheckBox* more() const { return more_; }
    QWidget* moreRow() const { return moreRow_; }
    QLineEdit* officeName() const { return officeName_; }
    QLineEdit* officeNumber() const { return officeNumber_; }
    QLineEdit* courtName() const { return courtName_; }
    QLineEdit* courtNumber() const { return courtNumber_; }
    QLineEdit* folder() const { return folder_; }
    QComboBox* state() const { return state_; }
    QLineEdit* fileYear() const { return fileYear_; }
    QLineEdit* fileNumber() const { return fileNumber_; }
    QCheckBox* select() const { return select_; }
    QPushButton* bulButton() const { return bul_; }
    QPushButton* temizleButton() const { return temizle_; }
    QPushButton* excelButton() const { return excel_; }

signals:
    // A search ended: the file keys of its rows, in order (the navigation list).
    void searched(const QList<qint64>& keys);
    void rowChosen(int row);
    void rowOpened(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void toggleNames(int section);
    void applyRowHeights();
    void updateFooter();

    shell::Session& session_;
    std::unique_ptr<FileSearch> search_;
    bool selecting_ = false;

    QLineEdit* foyYil_;
    QLineEdit* foyNoFrom_;
    QLineEdit* foyNoTo_;
    QLineEdit* creditor_;
    QLineEdit* debtor_;
    QCheckBox* more_;
    QWidget* moreRow_;
    QLineEdit* officeName_;
    QLineEdit* officeNumber_;
    QLineEdit* courtName_;
    QLineEdit* courtNumber_;
    QLineEdit* folder_;
    QComboBox* state_;
    QLineEdit* fileYear_;
    QLineEdit* fileNumber_;
    QPushButton* bul_;
    QPushButton* temizle_;
    QPushButton* excel_;
    QCheckBox* select_;
    QPushButton* editOpen_;
    QTableView* grid_;
    SearchResultModel* model_;
    QLabel* footer_;
};

}  // namespace icra::files::ui
