#pragma once
// TFrmfaizler, "Faiz Tablosu": the dated rates of each official interest
// type, with the type's explanation above them; TFrmFaizlerx, "Faiz Tablosu
// (Kullanıcı Tanımlı)": the same for the office's own contractual tables.
// A typed date is checked when its cell is left; a rate row is saved when
// it is complete; a row the database refuses is cancelled with "Lütfen
// tekrar deneyin...". "Ekle" adds a row, "Sil" (also F2 and F5) deletes one.

#include "claims/ratetables.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QTableWidget;
class QTableWidgetItem;

namespace icra::shell {
class Session;
}

namespace icra::claims::ui {

class TFrmfaizler : public QDialog {
    Q_OBJECT
public:
    explicit TFrmfaizler(shell::Session& session, QWidget* parent = nullptr);

    QListWidget* typeList() const { return types_; }
    QTableWidget* grid() const { return grid_; }
    QLabel* description() const { return description_; }
    int currentType() const;

    void selectType(int row);
    // Shows the rates of interest type `type` with the first row on or
    // before `date` current (opened from a stop naming the type and day).
    void showTypeAt(int type, const QDate& date);
    void addRow();        // "Ekle"
    void deleteCurrent(); // "Sil", F2, F5
    // Takes the typed text of a cell as if the user left it; false when refused.
    bool commitCell(int row, int column, const QString& text);

protected:
    TFrmfaizler(shell::Session& session, RateTables kind, QWidget* parent);
    void done(int r) override;

private:
    void build();
    void fillTypes();
    // Reads the types again (after a rename refused as changed elsewhere).
    void reloadTypes();
    void loadRates();
    bool saveRow(int row);
    void typeRenamed(QListWidgetItem* item);

    shell::Session& session_;
    RateTables kind_;
    RateTableStore store_;
    std::vector<InterestTypeName> typeRows_;
    QListWidget* types_ = nullptr;
    QLabel* description_ = nullptr;
    QTableWidget* grid_ = nullptr;
    bool filling_ = false;
};

class TFrmFaizlerx : public TFrmfaizler {
    Q_OBJECT
public:
    explicit TFrmFaizlerx(shell::Session& session, QWidget* parent = nullptr);
};

}  // namespace icra::claims::ui
