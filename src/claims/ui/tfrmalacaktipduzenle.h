#pragma once
// TFrmAlacakTipDuzenle, "Alacak Tipleri": the claim types of judgment-based
// files with their interest type and whether the entry screen offers them.
// "Kaydet" saves the current row, "Sil" deletes a type no item uses, the
// move mode reorders the list by dragging a row onto another; on closing a
// pending row is saved on request and a changed order is numbered anew.

#include "claims/claimtypes.h"
#include "claims/ratetables.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace icra::shell {
class Session;
}

namespace icra::claims::ui {

class TFrmAlacakTipDuzenle : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAlacakTipDuzenle(shell::Session& session, QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    QPushButton* moveButton() const { return move_; }
    bool moveMode() const { return moveMode_; }

    // The buttons, for the window and the tests.
    bool saveCurrent();  // "Kaydet"; false when the row stays in editing
    void deleteCurrent();  // "Sil"
    void toggleMoveMode();
    // Drops the row `from` onto the row `to` in move mode.
    void dropRow(int from, int to);
    // Appends a blank row and makes it current.
    void appendRow();

protected:
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload();
    void fill();
    ClaimType rowAt(int row) const;
    bool rowChanged(int row) const;

    shell::Session& session_;
    ClaimTypeStore store_;
    std::vector<InterestTypeName> interestTypes_;
    std::vector<ClaimType> list_;
    QTableWidget* grid_;
    QPushButton* move_;
    bool moveMode_ = false;
    bool reordered_ = false;
    int dragFrom_ = -1;
};

}  // namespace icra::claims::ui
