#pragma once
// Office account table ("İcra Müdürlükleri IBAN tablosu"), from the main
// menu "Araçlar" → "İcra daire bilgileri": an editable grid of all the
// enforcement offices' accounts. A row is saved when the focus leaves it;
// closing with unsaved changes asks whether to save them.

#include <QDialog>

class QTableWidget;

namespace icra::shell {
class Session;
}

namespace icra::files::ui {

class IbanCellDelegate;

class TFrmIbanIcraTablo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmIbanIcraTablo(shell::Session& session, QWidget* parent = nullptr);

    void reload();
    void yeniKayit();       // "Yeni kayıt": a new row whose first cell gets the focus
    void seciliKaydiSil();  // "Seçili kaydı sil"
    // Saves the row when it has changes; false (after the message) when its
    // values are refused.
    bool saveRow(int row);
    bool hasUnsavedChanges() const;
    // Closing (Escape, the close box): asks about unsaved changes.
    void reject() override;

    QTableWidget* grid() const { return grid_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool mayClose();
    void rowLeft(int row, int column, int previousRow, int previousColumn);
    void moveFrom(int row, int column, int rowStep, int columnStep);
    void appendRow();
    void openEditor();
    bool rowBlank(int row) const;
    bool rowDirty(int row) const;
    int rowKey(int row) const;

    shell::Session& session_;
    QTableWidget* grid_;
    IbanCellDelegate* delegate_;
    bool busy_ = false;
};

}  // namespace icra::files::ui
