#pragma once
// TFrmSureler, "Süreler": the legal periods of the recorded events, for the
// current file (every running and past period) or office-wide (those due
// within N days and those overdue by at most N days), with the days left,
// the article and how each end was counted. "Takvime aktar" writes the list
// as an iCalendar file.

#include "deadlines/fileperiods.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QSpinBox;
class QTableWidget;

namespace icra::shell {
class Session;
}

namespace icra::activity::ui {

class TFrmSureler : public QDialog {
    Q_OBJECT
public:
    // `currentFile` 0: office-wide only.
    TFrmSureler(shell::Session& session, qint64 currentFile, QWidget* parent = nullptr);

    void reload();
    // Writes the shown periods to `path`; false when it could not.
    bool exportTo(const QString& path);

    QCheckBox* officeWide() const { return officeWide_; }
    QSpinBox* withinDays() const { return within_; }
    QTableWidget* table() const { return table_; }
    const std::vector<deadlines::FilePeriod>& periods() const { return periods_; }

private:
    shell::Session& session_;
    qint64 file_;
    QCheckBox* officeWide_ = nullptr;
    QSpinBox* within_ = nullptr;
    QTableWidget* table_ = nullptr;
    std::vector<deadlines::FilePeriod> periods_;
};

}  // namespace icra::activity::ui
