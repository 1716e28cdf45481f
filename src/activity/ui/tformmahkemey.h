#pragma once
// TFormMahkemey, "İlam Bilgileri": the judgment or other enforceable title
// of the file. The kind ("Mahkeme", "Noter", "Hakem Kararı", "Diğer") sets
// the labels and which fields are shown; a label starting with "*" marks a
// required field. "Tamam" checks them, writes the row and closes.

#include "activity/claimbasis.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace icra::shell {
class Session;
class DateField;
}

namespace icra::activity::ui {

class TFormMahkemey : public QDialog {
    Q_OBJECT
public:
    TFormMahkemey(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);

    void setKind(JudgmentKind kind);
    JudgmentKind kind() const;
    JudgmentRecord shown() const;
    void setShown(const JudgmentRecord& r);
    // "Tamam": true when the row was written and the screen closed.
    bool ok();

    QLineEdit* issuerField() const { return issuer_; }
    QLineEdit* placeField() const { return place_; }
    QLineEdit* docketNumberField() const { return docketNo_; }
    QLineEdit* decisionNumberField() const { return decisionNo_; }
    shell::DateField* dateField() const { return date_; }
    QLabel* issuerLabel() const { return issuerLabel_; }
    QLabel* docketLabel() const { return docketLabel_; }
    QLabel* decisionLabel() const { return decisionLabel_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    shell::Session& session_;
    qint64 file_;
    int version_ = 0;  // of the record as opened (0: the file had none)
    QButtonGroup* kinds_ = nullptr;
    QLabel* issuerLabel_ = nullptr;
    QLabel* placeLabel_ = nullptr;
    QLabel* docketLabel_ = nullptr;
    QLabel* decisionLabel_ = nullptr;
    QLineEdit* issuer_ = nullptr;
    QLineEdit* place_ = nullptr;
    QSpinBox* docketYear_ = nullptr;
    QLineEdit* docketNo_ = nullptr;
    QLineEdit* decisionYear_ = nullptr;
    QLineEdit* decisionNo_ = nullptr;
    shell::DateField* date_ = nullptr;
};

}  // namespace icra::activity::ui
