#pragma once
// TFrmQuilbexLogFile: the activity log window "QUILBEX": filter by user and
// dates, a grid view with four colour schemes and a print preview, and a
// page view with simple text formatting.

#include "schema/database.h"
#include "shell/activitylog.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTextEdit;

namespace icra::shell {

class GridView;
class DateField;

class TFrmQuilbexLogFile : public QDialog {
    Q_OBJECT
public:
    explicit TFrmQuilbexLogFile(db::Database& db, QWidget* parent = nullptr);

    QComboBox* userField() const { return user_; }
    DateField* fromField() const { return from_; }
    DateField* toField() const { return to_; }
    QPushButton* findButton() const { return find_; }
    QPushButton* clearFilterButton() const { return clearFilter_; }
    QPushButton* clearLogButton() const { return clearLog_; }
    GridView* grid() const { return grid_; }
    QStandardItemModel* model() const { return model_; }
    QTextEdit* page() const { return page_; }
    QComboBox* styleChooser() const { return style_; }

    // The colour schemes "Stil 0" to "Stil 3" of the grid.
    void applyGridStyle(int index);

private:
    void display(const std::vector<LogEntry>& entries, bool fillPage);
    void find();
    void clearFilter();
    void clearLog();
    void printPreview();
    QWidget* buildPageTab();

    db::Database& db_;
    QComboBox* user_;
    DateField* from_;
    DateField* to_;
    QPushButton* clearFilter_;
    QPushButton* find_;
    QPushButton* exit_;
    QTabWidget* tabs_;
    QComboBox* style_;
    QPushButton* print_;
    QPushButton* clearLog_;
    GridView* grid_;
    QStandardItemModel* model_;
    QTextEdit* page_;
};

}  // namespace icra::shell
