/*
 * Adds inline completion to two line edits. The event filter records whether the last key was a
 * single letter or digit, and textEdited then calls complete, which looks up the first matching
 * province or district and appends the rest as a selection. provinceNumber_ is set by province
 * completion and by rememberProvince, and district completion runs only while it is positive.
 */
#include "files/ui/placecompletion.h"

#include "files/provinces.h"
#include "files/ui/entryaids.h"
#include "schema/database.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace icra::files::ui {

PlaceCompletion::PlaceCompletion(db::Database& db, QLineEdit* province, QLineEdit* district, QObject* parent)
    : QObject(parent), db_(db), province_(province), district_(district)
{
    for (QLineEdit* e : {province_, district_}) {
        upperCaseTyping(e);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString& typed) { complete(e, typed); });
    }
    connect(province_, &QLineEdit::editingFinished, this, &PlaceCompletion::rememberProvince);
}

void PlaceCompletion::rememberProvince()
{
    try {
        const auto p = findProvince(db_, province_->text());
        // A name that is not found, or a database error, sets 0, which turns district completion
        // off.
        provinceNumber_ = p ? p->number : 0;
    } catch (const db::DbError&) {
        provinceNumber_ = 0;
    }
}

bool PlaceCompletion::eventFilter(QObject*, QEvent* event)
{
    // Only letters and digits complete; deleting keys never bring text back.
    if (event->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(event)->text();
        lastKeyCompletes_ = t.size() == 1 && t.at(0).isLetterOrNumber();
    }
    // Returning false lets every key reach the line edit as usual.
    return false;
}

void PlaceCompletion::complete(QLineEdit* edit, const QString& typed)
{
    // Completes only while the cursor is at the end of the text, so edits in the middle are left
    // alone.
    if (!lastKeyCompletes_ || edit->cursorPosition() != typed.size())
        return;
    // Cleared so a later textEdited with no key press before it, such as a paste, does not
    // complete.
    lastKeyCompletes_ = false;
    QString found;
    try {
        if (edit == province_) {
            const auto p = firstProvinceStartingWith(db_, typed);
            provinceNumber_ = p ? p->number : 0;
            if (p)
                found = p->name;
        } else if (provinceNumber_ > 0) {
            found = firstDistrictStartingWith(db_, provinceNumber_, typed).value_or(QString());
        }
    } catch (const db::DbError&) {
        return;
    }
    // Nothing is added when no name matches or the match is no longer than the typed text.
    if (found.size() <= typed.size())
        return;
    // The typed part stays as typed, the completed rest is selected.
    edit->setText(typed + found.mid(typed.size()));
    // A negative length selects backwards. Example: typing "AN" found as "ANKARA" gives
    // setSelection(6, -4), which selects "KARA" and leaves the cursor after "AN", so the next
    // letter replaces the selection.
    edit->setSelection(int(found.size()), int(typed.size() - found.size()));
}

}  // namespace icra::files::ui
