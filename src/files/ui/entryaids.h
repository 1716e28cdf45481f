#pragma once
// Typing and moving aids of the party windows:
// - upper-case fields turn every typed letter into a capital by Turkish rules
//   ("i" gives "İ", "ı" gives "I"), as the key is typed;
// - name and address fields turn a letter typed at the start of a word (in
//   an address also of a line) into a capital;
// - Enter moves to the next field, the up and down arrows to the previous and
//   next one; in a multi-line address Enter on an empty line leaves the field.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace icra::files::ui {

void upperCaseTyping(QLineEdit* edit);
// The same for an editable combo box, whether the keys reach the box or its line edit.
void upperCaseTyping(QComboBox* combo);
void wordStartCapitals(QLineEdit* edit);
void wordStartCapitals(QPlainTextEdit* edit);

// Moves between `fields` in their order. Enter on a push button in the list
// presses it. Editable combo boxes are reached through their line edit.
class FieldNavigation : public QObject {
    Q_OBJECT
public:
    FieldNavigation(QObject* parent, const QList<QWidget*>& fields);
    // Moves the focus to the field after (or before) `from`, skipping hidden and disabled fields.
    void move(QWidget* from, int step);
    // A check run before Enter leaves `field`; false keeps the focus there.
    void setLeaveCheck(QWidget* field, std::function<bool()> check) { checks_.insert(field, std::move(check)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int indexOf(QObject* watched) const;
    QList<QPointer<QWidget>> fields_;
    QHash<QWidget*, std::function<bool()>> checks_;
};

}  // namespace icra::files::ui
