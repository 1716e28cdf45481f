#pragma once
// Tfrmicra: the main window. It always shows the current file in one of
// three views (search, overview, editor), with the top bar ("Geri", "İleri",
// "Bul", the account date), the navigation bar on the right and the main
// menu. Windows of other parts of the program are handed to it as commands
// (commands.h); the views of the file search and the file editor are handed
// to it with setView.

#include "shell/currentfile.h"
#include "shell/navigation.h"
#include "shell/ui/commands.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <functional>
#include <optional>

class QAction;
class QNetworkAccessManager;
class QStackedWidget;
class QToolButton;

namespace icra::shell {

class DateField;
class FileListPlaceholder;
class FirstStepsNote;
class NavBar;
class Session;
class TFrameIcraIlker_;

class Tfrmicra : public QMainWindow {
    Q_OBJECT
public:
    explicit Tfrmicra(Session& session, QWidget* parent = nullptr);
    ~Tfrmicra() override;

    Session& session() const { return session_; }

    // --- Views -------------------------------------------------------------
    // Puts `widget` in the place of a view (the window takes it over). The
    // search and editor views start as stand-ins.
    void setView(View view, QWidget* widget);
    QWidget* viewWidget(View view) const;
    View view() const { return view_; }
    void switchView(View view);
    TFrameIcraIlker_* overview() const { return overview_; }

    // --- Navigation list and current file ----------------------------------
    // The files of the last search, in list order, and the current row; the
    // current file is loaded (its account is not computed).
    void setNavigationList(const QList<qint64>& keys, int currentRow = 0);
    const FileList& navigationList() const { return list_; }
    // Choosing a row of the search list loads that file.
    void chooseRow(int row);
    // Double click on a search row: the overview, when the list has files.
    void openRow(int row);
    void goBack();     // "Geri"
    void goForward();  // "İleri"
    // Loads the current file again (after a window changed it).
    void loadCurrentFile();
    qint64 currentFile() const { return file_ ? file_->Icra_sira : 0; }
    const std::optional<FileHeader>& currentHeader() const { return file_; }

    // --- Overview ------------------------------------------------------------
    void refreshOverview();
    void rebuildAccountSummary();
    void rebuildHistory();
    void reloadNotes();
    void reloadTasks();
    // The "T. Dayanağı" items and their marks for the current file.
    void setClaimBasisItems();

    // --- Commands ----------------------------------------------------------
    void setCommand(Cmd command, std::function<void()> handler);
    bool hasCommand(Cmd command) const { return handlers_.contains(command); }
    // Runs the command as its menu or bar item does.
    void run(Cmd command);
    // Double click on a creditor or debtor card of the overview.
    void setPartyHandler(std::function<void(bool creditor, qint64 sira)> handler);
    // Add, edit and print of the overview's open tasks (agenda windows).
    enum class TaskAction { Add, Edit, Print };
    void setTaskHandler(std::function<void(TaskAction, qint64 islemlerSira)> handler);
    // Runs before the window closes (a new file never saved is removed).
    void setBeforeClose(std::function<void()> handler) { beforeClose_ = std::move(handler); }

    // --- Parts for the tests ------------------------------------------------
    NavBar* navBar() const { return nav_; }
    QToolButton* backButton() const { return back_; }
    QToolButton* forwardButton() const { return forward_; }
    QToolButton* findButton() const { return find_; }
    DateField* dateField() const { return date_; }
    QWidget* topBar() const { return topBar_; }
    QAction* action(Cmd command) const { return actions_.value(command); }
    // The first steps shown in the empty list of a new office (nullptr when the search view has no list).
    FirstStepsNote* firstSteps() const;
    QAction* menuAction(const QString& caption) const;
    // F10: the first menu of the menu bar opens for the keyboard.
    void openMenuBar();
    // The show handler; runs once, when the window is first shown.
    void firstShow();

signals:
    void viewChanged(View view);
    void currentFileChanged(qint64 icraSira);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTopBar();
    void buildNavBar();
    void buildMenus();
    QAction* addCommand(QMenu* menu, Cmd command, const QString& caption);
    QAction* addOwn(QMenu* menu, const QString& caption, std::function<void()> slot);
    void setGroupVisibility();
    void updateFirstSteps();
    void updateMoveButtons();
    void afterCommand(Cmd command);
    void showMovedFile();
    void computeAccountQuietly();
    void accountDateChanged(const QDate& date);
    void warnWhenFiledAfterDate();
    void summaryRowActivated(const QString& caption);
    void markTaskDone(qint64 islemlerSira);
    void openManagerPanel();
    void fetchNotices();
    void officeMessageArrived(const QString& text);
    void releaseDateArrived(const QString& text);

    Session& session_;
    View view_ = View::Search;
    View previous_ = View::Search;
    FileList list_;
    std::optional<FileHeader> file_;
    std::vector<OpenTask> tasks_;  // the open tasks as last shown
    ClaimBasisItems basis_;
    bool shownOnce_ = false;
    bool dateWarningDue_ = false;

    QWidget* topBar_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
    QToolButton* find_ = nullptr;
    DateField* date_ = nullptr;
    NavBar* nav_ = nullptr;
    QStackedWidget* views_ = nullptr;
    QMap<View, QWidget*> viewWidgets_;
    TFrameIcraIlker_* overview_ = nullptr;
    FileListPlaceholder* placeholder_ = nullptr;
    QPointer<FirstStepsNote> firstSteps_;
    QMap<Cmd, QAction*> actions_;
    QMap<Cmd, std::function<void()>> handlers_;
    QList<QAction*> ownActions_;
    QAction* interestDetail_ = nullptr;
    QAction* creditorAddress_ = nullptr;
    QAction* accountSummary_ = nullptr;
    std::function<void(bool, qint64)> partyHandler_;
    std::function<void(TaskAction, qint64)> taskHandler_;
    std::function<void()> beforeClose_;
    QNetworkAccessManager* network_ = nullptr;
};

}  // namespace icra::shell
