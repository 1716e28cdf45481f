#pragma once
// TFrmDavaIzlence, "İzlence": creates or changes one agenda item. "Tamam"
// writes a changed item and closes (a new item left as it was opened is not
// written); "İptal" closes. A new item belongs to
// the main window's current file; an existing one keeps its own file. After
// an item of kind "Tebliğ tarihi" is written, the end of the objection
// period is offered as a new item, written only when the user agrees.

#include "activity/agenda.h"

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QSpinBox;

namespace icra::shell {
class Session;
class DateField;
}

namespace icra::activity::ui {

class TFrmDavaIzlence : public QDialog {
    Q_OBJECT
public:
    // `sira`: the item to open, or -1 for a new one.
    TFrmDavaIzlence(shell::Session& session, qint64 sira, qint64 currentFile, QWidget* parent = nullptr);

    AgendaItem shown() const;
    void setShown(const AgendaItem& item);
    // "Tamam": true when the screen closed. A change refused because another
    // workstation changed the item meanwhile is said so, and the item as it
    // is now is shown when the user wants it.
    bool ok();
    // Reads the item again and shows it.
    void reloadItem();
    bool saved() const { return saved_; }

    shell::DateField* startField() const { return start_; }
    QSpinBox* daysField() const { return days_; }
    QComboBox* kindField() const { return kind_; }
    QComboBox* progressField() const { return progress_; }
    QPlainTextEdit* taskField() const { return task_; }
    QPlainTextEdit* doneField() const { return done_; }

private:
    void offerFollowUp(const AgendaItem& written);

    shell::Session& session_;
    qint64 currentFile_;
    AgendaItem stored_;
    AgendaItem initial_;  // what the screen showed when it opened
    bool saved_ = false;
    shell::DateField* start_ = nullptr;
    QSpinBox* days_ = nullptr;
    QComboBox* kind_ = nullptr;
    QComboBox* progress_ = nullptr;
    QPlainTextEdit* task_ = nullptr;
    QPlainTextEdit* done_ = nullptr;
};

// The icon of a progress state ("Yapılacak", "Kısmen yapıldı", "Yapıldı").
QIcon progressIcon(Progress p);

}  // namespace icra::activity::ui
