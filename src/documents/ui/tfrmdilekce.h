#pragma once
// TFrmDilekce, "Dilekçe": a petition of the library (or of the office's own
// RTF files, "Benim Dilekçelerim") merged with the current file. The
// right-hand panel holds the search box, the category tabs, the library
// list and the debtor tick list; "Seç" shows or hides it. Choosing a
// petition or ticking a debtor merges again. Nothing is stored.

#include "documents/petition.h"
#include "documents/templatemerge.h"
#include "documents/ui/documentwindow.h"

#include <functional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabBar;

namespace icra::shell {
class Session;
}

namespace icra::documents {

class TFrmDilekce : public DocumentWindow {
    Q_OBJECT
public:
    // `icraSira`: the current file, 0 when there is none.
    TFrmDilekce(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);
    ~TFrmDilekce() override;

    // Reloads the library list of the current category with the search text;
    // the template becomes the list's current row (not merged yet).
    void reloadLibrary();
    // Merges the template with the file and shows the result.
    void mergePetition();
    // "Benim Dilekçelerim".
    void openOwnPetition();
    // The petition chosen in the library ("Dilekçe" when none).
    QString documentName() const override;

    // The file dialog of "Benim Dilekçelerim" (tests answer it).
    void setFileChooser(std::function<QString()> chooser) { chooser_ = std::move(chooser); }

    // --- Parts for the tests
    QTabBar* categories() const { return tabs_; }
    QLineEdit* searchBox() const { return search_; }
    QListWidget* library() const { return list_; }
    QListWidget* debtors() const { return debtors_; }
    QWidget* panel() const { return panel_; }
    QPushButton* chooseButton() const { return choose_; }
    QPushButton* ownButton() const { return own_; }
    const PetitionSources& sources() const { return sources_; }

private:
    void libraryClicked(QListWidgetItem* item);
    void useListTemplate();
    QStringList tickedDebtors() const;

    shell::Session& session_;
    qint64 file_;
    PetitionSources sources_;
    TemplateMerge merge_;
    QTabBar* tabs_ = nullptr;
    QLineEdit* search_ = nullptr;
    QListWidget* list_ = nullptr;
    QListWidget* debtors_ = nullptr;
    QWidget* panel_ = nullptr;
    QPushButton* choose_ = nullptr;
    QPushButton* own_ = nullptr;
    std::function<QString()> chooser_;
    QString lastProblem_;
    bool filling_ = false;
};

}  // namespace icra::documents
