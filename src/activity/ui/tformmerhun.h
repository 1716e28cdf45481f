#pragma once
// TFormMerhun, "Merhun Bilgileri": what is pledged and the third party who
// gave it. "Tamam" writes a change and closes; "İptal" closes unwritten.

#include "activity/claimbasis.h"

#include <QDialog>

class QPlainTextEdit;

namespace icra::shell {
class Session;
}

namespace icra::activity::ui {

class TFormMerhun : public QDialog {
    Q_OBJECT
public:
    TFormMerhun(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);

    PledgeRecord shown() const;
    void ok();

    QPlainTextEdit* whatField() const { return what_; }
    QPlainTextEdit* thirdPartyField() const { return third_; }

private:
    shell::Session& session_;
    qint64 file_;
    int version_ = 0;  // of the record as opened (0: the file had none)
    std::optional<PledgeRecord> stored_;
    QPlainTextEdit* what_ = nullptr;
    QPlainTextEdit* third_ = nullptr;
};

}  // namespace icra::activity::ui
