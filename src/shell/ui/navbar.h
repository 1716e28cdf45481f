#pragma once
// The navigation bar on the right of the main window: groups with a header
// that folds them, and items with a picture. Groups and items are shown or
// hidden by the main window's rules; an item can carry a mark.

#include <QIcon>
#include <QMap>
#include <QScrollArea>

class QToolButton;
class QVBoxLayout;

namespace icra::shell {

class NavBar : public QScrollArea {
    Q_OBJECT
public:
    explicit NavBar(QWidget* parent = nullptr);

    void addGroup(int group, const QString& title);
    QToolButton* addItem(int group, int item, const QString& text, const QIcon& icon);

    void setGroupVisible(int group, bool visible);
    bool groupVisible(int group) const;   // the group's own state, whatever the window shows
    void setItemVisible(int item, bool visible);
    bool itemVisible(int item) const;
    void setItemEnabled(int item, bool enabled);
    bool itemEnabled(int item) const;
    QToolButton* item(int item) const { return items_.value(item); }
    QString groupTitle(int group) const;

signals:
    void itemClicked(int item);

private:
    struct Group {
        QToolButton* header = nullptr;
        QWidget* body = nullptr;
        QVBoxLayout* layout = nullptr;
        bool visible = true;
    };
    QWidget* content_;
    QVBoxLayout* layout_;
    QMap<int, Group> groups_;
    QMap<int, QToolButton*> items_;
    QMap<int, bool> itemVisible_;
};

}  // namespace icra::shell
