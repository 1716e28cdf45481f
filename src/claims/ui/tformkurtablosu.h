#pragma once
// TFormkurtablosu, "Kur Tablosu": the exchange rates by day. The date field
// finds a day's row and "Ekle" adds one for it; "Sil", F2 and F5 delete the
// current row after the question; the rates are edited in place and saved on request
// when the window closes. "Merkez Bankası Dosyası" reads the central bank's
// daily rates file and "Merkez Bankası'ndan Al" fetches it from the address
// of the setting MerkezBankasiKurAdresi (inactive without one): the dollar
// and euro selling rates go into the row of the file's date, and a row the
// office typed itself is replaced only after asking.

#include "claims/exchangerates.h"

#include <QDialog>

class QKeyEvent;
class QPushButton;
class QTableWidget;

namespace icra::shell {
class DateField;
class Session;
}

namespace icra::claims::ui {

class TFormkurtablosu : public QDialog {
    Q_OBJECT
public:
    explicit TFormkurtablosu(shell::Session& session, QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    shell::DateField* dateField() const { return date_; }
    QPushButton* fetchButton() const { return fetch_; }

    // Makes the row of the date field current; false when there is none.
    bool findDate();
    // The row of `date` made current, added when there is none.
    void showDate(const QDate& date);
    // "Ekle": a row for the date of the date field, when it has none, for rates typed by hand.
    void addDate();
    // "Sil", F2, F5: deletes the current row after the question, unless it
    // was changed or deleted elsewhere since it was read.
    void deleteCurrent();
    // Imports the central bank's file content; the result is shown to the user.
    void importFile(const QByteArray& xml);
    // Saves the changed rows; false when one could not be saved.
    bool saveChanges();
    bool hasChanges() const;

protected:
    void done(int r) override;

private:
    void reload();
    void chooseFile();
    void fetch();

    shell::Session& session_;
    ExchangeRateStore store_;
    std::vector<ExchangeRateRow> rows_;
    shell::DateField* date_;
    QTableWidget* grid_;
    QPushButton* fetch_;
    bool filling_ = false;
};

}  // namespace icra::claims::ui
