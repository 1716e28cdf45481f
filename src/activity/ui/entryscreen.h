#pragma once
// What the collection and expense screens share: the file they work on,
// their grids, the "Haricen Tahsil" box of the file, and the closing steps.
//
// Closing ("Çıkış", Esc or the close box) saves every changed row of every
// grid; a refused row keeps the screen open on that row. Then, when the
// "Haricen Tahsil" box was changed, the file row is written. The caller
// learns from changed() whether anything was written, and from
// fileChanged() whether the file row itself was.

#include "shell/currentfile.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QPushButton;

namespace icra::shell {
class Session;
}

namespace icra::activity::ui {

class EntryGridPanel;

class EntryScreen : public QDialog {
    Q_OBJECT
public:
    // False when the file could not be read (the screen then shows nothing to edit).
    bool hasFile() const { return hasFile_; }
    const shell::FileHeader& file() const { return file_; }

    // Anything written or deleted while the screen was open.
    bool changed() const;
    // The file row was written ("Haricen Tahsil" changed).
    bool fileChanged() const { return fileWritten_; }

    // Runs the closing steps; false (the screen stays open) when a row was refused.
    bool closeSteps();
    void done(int result) override;

    QCheckBox* collectedOutsideBox() const { return outside_; }
    QPushButton* exitButton() const { return exit_; }

protected:
    EntryScreen(shell::Session& session, qint64 icraSira, QWidget* parent);

    shell::Session& session() const { return session_; }
    // The grids, in closing order.
    void addPanel(EntryGridPanel* panel) { panels_ << panel; }
    const QList<EntryGridPanel*>& panels() const { return panels_; }
    // The "Haricen Tahsil" box, bound to the file's mark.
    QCheckBox* makeCollectedOutsideBox(QWidget* parent);
    QPushButton* makeExitButton(QWidget* parent);

private:
    shell::Session& session_;
    shell::FileHeader file_;
    bool hasFile_ = false;
    QList<EntryGridPanel*> panels_;
    QCheckBox* outside_ = nullptr;
    QPushButton* exit_ = nullptr;
    bool fileWritten_ = false;
    bool closing_ = false;
};

}  // namespace icra::activity::ui
