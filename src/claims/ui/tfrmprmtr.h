#pragma once
// Tfrmprmtr, "Ön Değerler": the dated constants of enforcement files, one
// card per start date (a list of the dates, newest first). A value the
// delivered data does not know is shown as missing, never as 0, so the
// office can fill it. "Yeni" starts the card of a new date from the one
// shown; "Tamam" saves and closes; "İptal" and closing ask about changes.

#include "claims/yearlyconstants.h"

#include <QDialog>
#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace icra::shell {
class DateField;
class Session;
}

namespace icra::claims::ui {

class Tfrmprmtr : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmprmtr(shell::Session& session, QWidget* parent = nullptr);

    QComboBox* dateList() const { return dates_; }
    QLabel* heading() const { return heading_; }
    QLineEdit* field(const QString& column) const;
    shell::DateField* dateField() const { return date_; }
    bool changed() const { return changed_; }

    void showDate(int index);
    // Shows the card in force on `date`; a new card for its year when there
    // is none (opened from a message naming a missing value of that day).
    void showCardFor(const QDate& date);
    void newCard();  // "Yeni"
    bool save();     // false: the card stays open with what was typed
    void tamam();

    static QString missingText() { return QStringLiteral("eksik"); }

protected:
    void done(int r) override;

private:
    void showRow(const ConstantsRow& row);
    void markMissing(QLineEdit* edit);

    ConstantsStore store_;
    std::vector<QDate> dateRows_;
    ConstantsRow read_;  // the card as read; its date is invalid for a new card
    QComboBox* dates_;
    QLabel* heading_;
    QLabel* missing_;
    shell::DateField* date_;
    std::map<QString, QLineEdit*> fields_;
    bool changed_ = false;
    bool filling_ = false;
    bool closing_ = false;
};

}  // namespace icra::claims::ui
