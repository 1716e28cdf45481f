#pragma once
// The rows of the file search as the search view's grid shows them: the
// selection tick (set for every row by "Seç", or row by row), the type description, the office number, the party names
// (one line or all of them), the enforcement office, the filing date, the
// currency (with a picture for "USD" and "EUR") and the state.

#include "files/filesearch.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <vector>

namespace icra::files::ui {

class SearchResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColSec, ColTip, ColFoyYil, ColFoyNo, ColAlacakli, ColBorclu, ColKlasor, ColMudurluk, ColMudurlukNo,
                  ColDosyaYil, ColDosyaNo, ColTakipTarihi, ColParaBirimi, ColDurum, ColumnCount };

    explicit SearchResultModel(QObject* parent = nullptr);

    void setRows(std::vector<SearchRow> rows);
    const std::vector<SearchRow>& rows() const { return rows_; }
    // All names of a file (true) or the first one of each party (false).
    void setFullNames(bool full);
    bool fullNames() const { return full_; }
    // Lines the row takes when all names are shown.
    int lineCount(int row) const;
    // The value of a cell as written to a spreadsheet: text, number, date or tick.
    QVariant exportValue(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The tick of one file (the first column), for E-Takip and the bulk print.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Sets or clears the tick of a row.
    void toggleTick(int row);
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString names(const QString& text) const;

    std::vector<SearchRow> rows_;
    bool full_ = false;
    QIcon dollar_;
    QIcon euro_;
};

}  // namespace icra::files::ui
