#pragma once
// What the client list and the debtor list share: the search field with
// "Bul", the list and card views of the parties, and the navigation bar with
// its groups "Dosya" and "Görünüm". The two windows give the statements,
// the detail window and the messages.

#include "files/partylist.h"

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListView;
class QStackedWidget;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace icra::shell {
class Session;
}

namespace icra::files::ui {

class PartyListModel;

class PartyListWindow : public QDialog {
    Q_OBJECT
public:
    // `attachable`: opened from the file editor, so "İcra Kartına Ekle" is shown.
    PartyListWindow(shell::Session& session, int fileKey, bool attachable, QStringList detailCaptions,
                    QWidget* parent);

    // What the windows do, also reached by tests without clicking.
    void searchTyped(const QString& text);  // names that begin with the text
    void searchAll();                       // Enter or "Bul": names that contain the text
    void showUnattached();                  // "Karta Bağlı Olmayanlar"
    void showCards(bool cards);             // "Kartlı Görünüm" / "Listeli Görünüm"
    void newParty();                        // "Yeni"
    void editSelected();                    // "Değiştir", double-click
    void deleteSelected();                  // "Sil"
    void attachSelected();                  // "İcra Kartına Ekle"

    int selectedKey() const;
    void selectKey(int key);
    QStringList shownNames() const;
    QLineEdit* searchField() const { return search_; }
    bool cardsShown() const;

protected:
    // The table the list is read from.
    virtual const PartyListSource& source() const = 0;
    // Opens the detail window for `key` (0: a new party); returns the key of
    // the party to select afterwards (0: none).
    virtual int openDetail(int key) = 0;
    // `version`: the row version as listed; a party changed since is not deleted.
    virtual DeleteResult remove(int key, int version) = 0;
    virtual QString attachedMessage() const = 0;
    // Puts the chosen key into the session.
    virtual void choose(int key) = 0;

    // Call at the end of the subclass constructor: reads the whole list.
    void start();

    shell::Session& session_;
    const int fileKey_;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload(int selectKey = 0);
    QToolButton* navButton(QVBoxLayout* group, const QString& text, int icon, void (PartyListWindow::*slot)());

    ListFilter filter_ = ListFilter::All;
    QString filterText_;
    PartyListModel* model_;
    QLineEdit* search_;
    QStackedWidget* views_;
    QTableView* list_;
    QListView* cards_;
};

}  // namespace icra::files::ui
