#pragma once
// TFrameIcraIlker_: the overview of the current file in the main window:
// the header (read-only), the creditor and debtor cards, the account summary
// "TAKİP CETVELİ", the history, the notes and the open tasks.

#include "shell/accountsummary.h"
#include "shell/currentfile.h"
#include "shell/history.h"

#include <QWidget>
#include <map>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTextEdit;
class QVBoxLayout;

namespace icra::shell {

class GridView;

class TFrameIcraIlker_ : public QWidget {
    Q_OBJECT
public:
    explicit TFrameIcraIlker_(QWidget* parent = nullptr);

    void showHeader(const FileHeader& file);
    void setParties(const std::vector<PartyCard>& creditors, const std::vector<PartyCard>& debtors);
    // Fills "TAKİP CETVELİ": amounts without decimals for files filed before
    // 01.01.2005, with two decimals from that date.
    void setAccountSummary(const std::vector<SummaryRow>& rows, QDate filingDate);
    // Empties it, showing `note` in its place.
    void clearAccountSummary(const QString& note);
    void setHistory(const std::vector<HistoryRow>& rows);
    void setNotes(const QString& text);
    void setTasks(const std::vector<OpenTask>& tasks);
    // The task buttons that open the agenda windows stay inactive until those exist.
    void setTaskEditingAvailable(bool available);

    QStandardItemModel* summaryModel() const { return summary_; }
    GridView* summaryView() const { return summaryView_; }
    QStandardItemModel* historyModel() const { return history_; }
    QStandardItemModel* taskModel() const { return tasks_; }
    QTextEdit* notes() const { return notes_; }
    bool closingDateShown() const;
    qint64 currentTask() const;

signals:
    void creditorActivated(qint64 muvekkilSira);
    void debtorActivated(qint64 borcluSira);
    void summaryRowActivated(const QString& caption);
    void notesClicked();
    void taskAddRequested();
    void taskEditRequested(qint64 islemlerSira);
    void taskPrintRequested(qint64 islemlerSira);
    void taskDoneRequested(qint64 islemlerSira);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* panel(const QString& title, QWidget* body, QWidget* extra = nullptr);
    void fillCards(QVBoxLayout* layout, const std::vector<PartyCard>& parties, bool creditors);

    std::map<QString, QLineEdit*> fields_;
    QCheckBox* bk100_;
    QWidget* rateRow_[2];
    QWidget* closingRow_[2];
    QVBoxLayout* creditorCards_;
    QVBoxLayout* debtorCards_;
    GridView* summaryView_;
    QStandardItemModel* summary_;
    GridView* historyView_;
    QStandardItemModel* history_;
    QTextEdit* notes_;
    GridView* taskView_;
    QStandardItemModel* tasks_;
    QPushButton* taskAdd_;
    QPushButton* taskEdit_;
    QPushButton* taskPrint_;
    QPushButton* taskDone_;
};

}  // namespace icra::shell
