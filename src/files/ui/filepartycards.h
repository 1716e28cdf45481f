#pragma once
// One of the two card lists of the file editor: the creditors (name and the
// client's lawyers) or the debtors of the file. Three buttons and a context
// menu ("Kayıt Ekle", "Kayıt Sil", "Listeden Kayıt Ekle"); F2 or F5 removes
// the current card; an empty list shows an empty card into which a name can
// be typed; a double-click opens the party (or adds one on the empty card).

#include "shell/currentfile.h"

#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace icra::files::ui {

class FilePartyCards : public QWidget {
    Q_OBJECT
public:
    FilePartyCards(const QString& title, bool creditors, QWidget* parent = nullptr);

    void setParties(const std::vector<shell::PartyCard>& parties);
    const std::vector<shell::PartyCard>& parties() const { return parties_; }
    // The key and name of the current card (0 and "" for none).
    qint64 currentKey() const;
    QString currentName() const;
    void selectKey(qint64 key);

    QListWidget* list() const { return list_; }
    QLineEdit* emptyCard() const { return empty_; }
    QToolButton* addButton() const { return add_; }
    QToolButton* removeButton() const { return remove_; }
    QToolButton* fromListButton() const { return fromList_; }

signals:
    void addRequested();                         // "Kayıt Ekle"
    void removeRequested(qint64 key, const QString& name);  // "Kayıt Sil", F2, F5
    void fromListRequested();                    // "Listeden Kayıt Ekle"
    void nameTyped(const QString& name);         // a name typed into the empty card
    void opened(qint64 key);                     // double-click on a card

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void requestRemove();
    void showContextMenu(const QPoint& at);
    void updateEmptyCard();

    const bool creditors_;
    std::vector<shell::PartyCard> parties_;
    QListWidget* list_;
    QLineEdit* empty_;
    QToolButton* add_;
    QToolButton* remove_;
    QToolButton* fromList_;
};

}  // namespace icra::files::ui
