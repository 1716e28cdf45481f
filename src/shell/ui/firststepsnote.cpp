/*
 * Lays a rich-text label over a list's viewport as its child and keeps it sized through an event
 * filter on that viewport; mouse events pass through to the list.
 */
#include "shell/ui/firststepsnote.h"

#include "shell/firststeps.h"

#include <QAbstractItemView>
#include <QEvent>

namespace icra::shell {

FirstStepsNote::FirstStepsNote(QAbstractItemView* list) : QLabel(list->viewport()), list_(list)
{
    setObjectName(QStringLiteral("firstSteps"));
    setText(kFirstStepsText);
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    list->viewport()->installEventFilter(this);
    fit();
}

void FirstStepsNote::fit()
{
    // A readable column near the top of the list, at most 640 points wide,
    // below the list's own "no rows" line.
    const QRect area = list_->viewport()->rect().adjusted(24, 48, -24, -20);
    // E.g. a viewport 1000 wide gives an area 952 wide from x 24 and a note 640 wide at x 24 +
    // (952 − 640) / 2 = 180; the note is never narrower than 120 or lower than 40.
    const int width = qMin(area.width(), 640);
    setFixedWidth(qMax(width, 120));
    const int height = qMin(heightForWidth(this->width()), area.height());
    setGeometry(area.left() + (area.width() - this->width()) / 2, area.top(), this->width(), qMax(height, 40));
}

void FirstStepsNote::setMissing(const QStringList& missing)
{
    setText(firstStepsText(missing));
    fit();
}

bool FirstStepsNote::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_->viewport() && event->type() == QEvent::Resize)
        fit();
    return QLabel::eventFilter(watched, event);
}

}  // namespace icra::shell
