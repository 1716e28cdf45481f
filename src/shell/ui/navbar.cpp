/*
 * Builds a scrollable column of foldable groups, each a checkable header button above a body
 * widget that holds item buttons. Groups and items are kept in maps under ids the caller chooses,
 * and a click on an item is re-emitted as itemClicked with that id. Item visibility is also stored
 * apart from the buttons, so it can be queried while a group hides them.
 */
#include "shell/ui/navbar.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace icra::shell {

NavBar::NavBar(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("navBar"));
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("navBar"));
    layout_ = new QVBoxLayout(content_);
    layout_->setContentsMargins(6, 6, 6, 6);
    layout_->setSpacing(4);
    // The stretch stays the last layout entry; addGroup inserts each header and body at count() -
    // 1, just above it, so groups pack at the top in the order added.
    layout_->addStretch();
    setWidget(content_);
    setMinimumWidth(230);
}

void NavBar::addGroup(int group, const QString& title)
{
    Group g;
    g.header = new QToolButton(content_);
    g.header->setObjectName(QStringLiteral("navGroupHeader"));
    g.header->setText(title);
    g.header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    g.header->setCheckable(true);
    g.header->setChecked(true);
    g.header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    g.header->setArrowType(Qt::DownArrow);
    g.body = new QWidget(content_);
    g.layout = new QVBoxLayout(g.body);
    g.layout->setContentsMargins(2, 2, 2, 6);
    g.layout->setSpacing(1);
    layout_->insertWidget(layout_->count() - 1, g.header);
    layout_->insertWidget(layout_->count() - 1, g.body);
    QWidget* body = g.body;
    QToolButton* header = g.header;
    // Folding hides only the body; the arrow points down when open and right when folded.
    connect(g.header, &QToolButton::toggled, this, [body, header](bool open) {
        body->setVisible(open);
        header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    // Adding an existing group id replaces its map entry, while the earlier header and body stay
    // in the layout.
    groups_.insert(group, g);
}

QToolButton* NavBar::addItem(int group, int item, const QString& text, const QIcon& icon)
{
    // The group must already have been added with addGroup.
    Group& g = groups_[group];
    auto* b = new QToolButton(g.body);
    b->setObjectName(QStringLiteral("navItem"));
    b->setText(text);
    b->setIcon(icon);
    b->setIconSize(QSize(18, 18));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setAutoRaise(true);
    g.layout->addWidget(b);
    items_.insert(item, b);
    // Visibility is stored here rather than read from the button, because isVisible() is also
    // false while the group is folded or hidden.
    itemVisible_.insert(item, true);
    connect(b, &QToolButton::clicked, this, [this, item] { emit itemClicked(item); });
    return b;
}

void NavBar::setGroupVisible(int group, bool visible)
{
    auto it = groups_.find(group);
    if (it == groups_.end())
        return;
    it->visible = visible;
    it->header->setVisible(visible);
    // A group shown again reopens its body only if the header is still checked, so the folded
    // state survives hiding.
    it->body->setVisible(visible && it->header->isChecked());
}

// An unknown id gives a default Group, whose visible flag is true.
bool NavBar::groupVisible(int group) const { return groups_.value(group).visible; }

QString NavBar::groupTitle(int group) const
{
    const auto it = groups_.find(group);
    return it == groups_.end() ? QString() : it->header->text();
}

void NavBar::setItemVisible(int item, bool visible)
{
    if (QToolButton* b = items_.value(item)) {
        b->setVisible(visible);
        itemVisible_[item] = visible;
    }
}

// Unknown items count as hidden.
bool NavBar::itemVisible(int item) const { return itemVisible_.value(item, false); }

void NavBar::setItemEnabled(int item, bool enabled)
{
    if (QToolButton* b = items_.value(item))
        b->setEnabled(enabled);
}

bool NavBar::itemEnabled(int item) const
{
    const QToolButton* b = items_.value(item);
    // Unknown items count as disabled.
    return b && b->isEnabled();
}

}  // namespace icra::shell
