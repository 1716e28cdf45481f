#pragma once
// Rules of the main window's navigation: its three views, which groups and
// items of the navigation bar are shown, the claim basis items of each
// proceeding type, and the list of files that "Geri" and "İleri" move over.

#include "schema/database.h"

#include <QList>
#include <QString>

namespace icra::shell {

enum class View { Search, Overview, Editor };

// Shown groups and the two file items of the navigation bar.
struct NavVisibility {
    bool dosya = false;
    bool islemler = false;
    bool dokumler = false;
    bool tDayanagi = false;
    bool degistir = false;
    bool sil = false;
};

// The claim basis items of "T. Dayanağı" that a proceeding type shows.
struct ClaimBasisItems {
    bool ilam = false;      // "İlam Bilgileri"
    bool merhun = false;    // "Merhun Bilgileri"
    bool sozlesme = false;  // "Sözleşme Bilgileri"
    bool kira = false;      // "Kira Bilgileri"
    bool any() const { return ilam || merhun || sozlesme || kira; }
};

ClaimBasisItems claimBasisItemsFor(const QString& proceedingType);

// Which of the shown items already have their record for the file (the mark of each item).
ClaimBasisItems claimBasisRecords(db::Database& db, qint64 icraSira, const ClaimBasisItems& shown);

// `searchFound`: the last search found at least one file; `fileLoaded`: a
// current file is loaded; `basis`: the claim basis items of that file.
NavVisibility navVisibility(View view, bool searchFound, bool fileLoaded, const ClaimBasisItems& basis);

// The navigation list: the keys of the files of the last search in their
// order, and the current row.
class FileList {
public:
    void setFiles(const QList<qint64>& keys, int currentRow = 0);
    const QList<qint64>& files() const { return keys_; }
    bool isEmpty() const { return keys_.isEmpty(); }
    int size() const { return static_cast<int>(keys_.size()); }
    int row() const { return row_; }  // 0-based; -1 when empty
    qint64 current() const { return row_ >= 0 ? keys_[row_] : 0; }

    bool canGoBack() const { return row_ >= 1; }
    bool canGoForward() const { return row_ >= 0 && row_ < size() - 1; }
    bool back();
    bool forward();
    bool select(int row);
    // Moves to the row of `key`; false when the list does not hold it.
    bool selectKey(qint64 key);

private:
    QList<qint64> keys_;
    int row_ = -1;
};

// Every file of the office in the order of the search list (office year,
// then office number), leaving out files opened but never saved. Used until
// a search has been made.
QList<qint64> allFileKeys(db::Database& db);

}  // namespace icra::shell
