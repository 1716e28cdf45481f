#pragma once
// TFrmsondurumy, "Son durum ekranı": the account statement of a file on the
// date of its date field, computed again whenever the date changes. The
// merged document may be edited before printing.

#include "documents/ui/documentwindow.h"

#include <QDate>

namespace icra::shell {
class DateField;
class Session;
}

namespace icra::documents::ui {

class TFrmsondurumy : public DocumentWindow {
    Q_OBJECT
public:
    TFrmsondurumy(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);

    shell::DateField* dateField() const { return date_; }
    // Computes the statement for the date field's date.
    void compute();

private:
    shell::Session& session_;
    qint64 file_;
    bool missingOffered_ = false;  // the missing values are listed once per window
    shell::DateField* date_ = nullptr;
};

}  // namespace icra::documents::ui
