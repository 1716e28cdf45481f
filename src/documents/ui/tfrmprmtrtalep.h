#pragma once
// Tfrmprmtrtalep: the office's own texts of the request and the order,
// one for lira files and one for foreign-currency files. Their pop-up
// menus insert the markers of the rate after filing (">@faiz2<") and of
// the foreign-currency total (">@döviztutari<"). "Tamam" and closing store
// what was changed.

#include "documents/requestusertexts.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace icra::db {
class Database;
}

namespace icra::documents::ui {

class Tfrmprmtrtalep : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmprmtrtalep(db::Database& db, QWidget* parent = nullptr);

    QPlainTextEdit* liraText() const { return lira_; }
    QPlainTextEdit* foreignText() const { return foreign_; }
    QPushButton* okButton() const { return ok_; }
    // Stores the texts; false when another workstation changed them.
    bool post();

public slots:
    void reject() override;  // Esc: stores as closing does

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* memo(bool withCurrencyTotal);

    db::Database& db_;
    RequestUserTexts read_;
    QPlainTextEdit* lira_ = nullptr;
    QPlainTextEdit* foreign_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace icra::documents::ui
