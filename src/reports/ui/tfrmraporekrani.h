#pragma once
// "Rapor ekranı": the office-wide lists in one tabbed window (a report of the
// office's own, debtors, clients, file notes, notifications returned
// unserved and not yet returned, and every file with what it is owed), each
// grid groupable, sent to a workbook or the printer.

#include "reports/filelist.h"

#include <QDialog>
#include <QString>

#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace icra::shell {
class GroupingGrid;
class Session;
}  // namespace icra::shell

namespace icra::reports::ui {

class ReportModel;

class TFrmRaporEkrani : public QDialog {
    Q_OBJECT
public:
    enum Tab { UserReport, Debtors, Clients, Notes, Unserved, NotReturned, Files, FilesForeign, TabCount };

    explicit TFrmRaporEkrani(shell::Session& session, QWidget* parent = nullptr);
    ~TFrmRaporEkrani() override;

    // Asks for the files (the criteria screen), then computes the figures and
    // shows the current tab; what the window does when it opens.
    void start();
    // Computes every file's figures with the progress strip showing.
    void computeFigures();
    // Runs the statement of a tab and shows its result.
    void showTab(int tab);

    // Parts, for tests.
    QTabWidget* tabs() const { return tabs_; }
    shell::GroupingGrid* grid(int tab) const { return grids_[std::size_t(tab)]; }
    ReportModel* model(int tab) const { return models_[std::size_t(tab)]; }
    QLabel* progressText() const { return progressText_; }
    QProgressBar* progressBar() const { return progressBar_; }
    const std::vector<FileListLine>& lines() const { return lines_; }
    // The statement of "Kullanıcı tanımlı rapor".
    void setUserStatement(const QString& sql);
    QString userStatement() const { return userSql_; }

    // Buttons.
    bool exportTo(const QString& path);  // "Excel çalışma sayfasına gönder" without the file dialog
    void exportToExcel();
    void printPreview();
    void toggleWidth();
    void toggleHeight();
    void filterAgain();
    void chooseReport();

public slots:
    void reject() override;

private:
    void updateButtons();

    shell::Session& session_;
    QTabWidget* tabs_;
    std::vector<shell::GroupingGrid*> grids_;
    std::vector<ReportModel*> models_;
    QLabel* progressText_;
    QProgressBar* progressBar_;
    QWidget* progressStrip_;
    QPushButton* excel_;
    QPushButton* print_;
    QPushButton* width_;
    QPushButton* height_;
    QPushButton* filter_;
    QPushButton* choose_;
    std::vector<FileListLine> lines_;
    QString userSql_ = QStringLiteral("select * from borclu");
    bool busy_ = false;
    bool started_ = false;
};

}  // namespace icra::reports::ui
