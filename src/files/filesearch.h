#pragma once
// The file search: the name tables that give every file one line with all
// its creditors and all its debtors, the search by office number, names,
// state, enforcement office, folder, court and the office's own file number,
// and the result rows that become the main window's navigation list.

#include "schema/database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

namespace icra::files {

enum class StateFilter { Derdest, Arsiv, Hepsi };

// The typed search fields; blank fields add no condition.
struct SearchCriteria {
    QString foyYil;      // "Föy Yıl"
    QString foyNoFrom;   // "Föy No"
    QString foyNoTo;     // the second "Föy No": with both, a range
    QString creditor;    // "Alacaklı Adı"
    QString debtor;      // "Borçlu Adı"
    StateFilter state = StateFilter::Derdest;
    bool select = false;  // "Seç (E-Takip için)"

    // "Daha Fazla Arama Özellikleri" and its fields.
    bool more = false;
    QString officeName;    // "İcra Müdürlüğü Adı"
    QString officeNumber;  // its number
    QString courtName;     // "Mahkeme Adı"
    QString courtNumber;   // its number
    QString folder;        // "Klasör"
    QString fileYear;      // "İcra Dosya Yıl"
    QString fileNumber;    // its number
};

// One line of the result, in the order of the result columns.
struct SearchRow {
    bool c = false;           // the selection tick
    qint64 Icra_sira = 0;
    QString Icra_takiptip;    // "T", shown as searchTypeDescription()
    int Icra_foyyil = 0;
    int Icra_foyno = 0;
    QString a;                // creditor names, one per line
    QString b;                // debtor names, one per line
    QString Icra_klasor;
    QString Icra_mudurluguadi;
    QVariant Icra_mudurlugu;  // null for none
    QString Icra_dosyayil;
    QVariant Icra_dosyano;
    QDate Icra_takiptarihi;
    QString Icra_parabirimi;
    QString Icra_durum;       // shown as stateName()
};

// The captions of the result columns, in order (the tick column first, with an empty caption).
QStringList searchColumnTitles();

class FileSearch {
public:
    explicit FileSearch(db::Database& db) : db_(db) {}

    // Builds "#tempalacakli" and "#tempborclu" afresh: one row per file, the
    // trimmed names of its parties joined by line breaks, a single blank for
    // a file without any.
    void buildNameTables();

    // "Bul": writes the tick state to "#tempsec" and returns the files found,
    // ordered by office year and number. A search by a creditor or debtor
    // name lists a file once for each matching party. Files opened and never
    // saved are not listed. Builds the name tables first when this object
    // has not built them yet.
    std::vector<SearchRow> search(const SearchCriteria& criteria);

private:
    db::Database& db_;
    bool namesBuilt_ = false;
};

// The file keys of a result, in its order: the navigation list.
QList<qint64> resultKeys(const std::vector<SearchRow>& rows);

}  // namespace icra::files
