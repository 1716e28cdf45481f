#pragma once
// TFormSozlesme, "Sözleşme Bilgileri": the contract's penalty clause. A file
// filed before 2005 states the amount in old lira, later files in lira.
// "Tamam" writes a change and ends with saved() true; closing another way
// with a change asks whether to save it. The penalty clause is a claim item
// of the filing totals, which the caller runs again when saved().

#include "activity/claimbasis.h"

#include <QDialog>

class QPlainTextEdit;

namespace icra::calc::ui {
class AmountEdit;
}

namespace icra::shell {
class Session;
}

namespace icra::activity::ui {

class TFormSozlesme : public QDialog {
    Q_OBJECT
public:
    TFormSozlesme(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);

    ContractRecord shown() const;
    bool saved() const { return saved_; }
    void ok();
    void done(int result) override;

    QPlainTextEdit* textField() const { return text_; }
    calc::ui::AmountEdit* oldLiraField() const { return old_; }
    calc::ui::AmountEdit* liraField() const { return lira_; }

private:
    bool write();
    calc::ui::AmountEdit* shownField() const;  // of the filing date's currency
    bool changed() const;

    shell::Session& session_;
    qint64 file_;
    int version_ = 0;  // of the record as opened (0: the file had none)
    ContractRecord stored_;
    bool saved_ = false;
    bool finishing_ = false;
    QPlainTextEdit* text_ = nullptr;
    calc::ui::AmountEdit* old_ = nullptr;
    calc::ui::AmountEdit* lira_ = nullptr;
};

}  // namespace icra::activity::ui
