#pragma once
// The rows of one grid of a collection or expense screen and the save
// sequence behind it. The grid holds the file's rows as they were read plus
// the rows being typed; a row is written when the user leaves it changed,
// or when the screen closes. There is always at least one row: a grid
// without rows gets an empty edit row, which is written only once something
// is typed into it.
//
// Saving a row:
//   0. an amount below zero is refused with "Tutar sıfırdan küçük olamaz!";
//      the row stays as typed and nothing is written;
//   1. a collection dated before the file's filing date is refused with
//      "Tahsilat tarihi, takip tarihinden küçük olamaz!"; the row stays as
//      typed and nothing is written (no log line, no mail);
//   2. the row is written for the screen's file;
//   3. a saved row that was changed gets the activity log line
//      " > Kayıtlı tahsilat değiştirildi: 20.000,00 (14.12.2026) yerine
//      5.000,00 (14.12.2026)" (the grid's record name) in every grid; a new
//      row, where the screen keeps the activity log, the line
//      " > Tahsilat kaydı"; where the screen sends the collection notice, the
//      mail sender is started (only now, after the row was written).
// A database error is shown and leaves the row as typed.

#include "activity/entrytable.h"
#include "shell/currentfile.h"

#include <optional>
#include <vector>

namespace icra::shell {
class Session;
}

namespace icra::activity {

class CollectionMail;

// What a grid does besides writing its rows.
struct EntryRules {
    bool collectionDate = false;          // refuse a date before the filing date
    bool activityLog = false;             // " > Tahsilat kaydı" and " > Tahsilat kaydı silindi"
    const CollectionMail* mail = nullptr; // the collection notice after a save
    // What a row is called in the question before a saved row is changed and
    // in the log line of the change: "tahsilat", "masraf".
    QString recordName = QStringLiteral("satır");
};

class EntryGrid {
public:
    EntryGrid(shell::Session& session, shell::FileHeader file, EntryTableDef def, EntryRules rules);

    const shell::FileHeader& file() const { return file_; }
    const EntryTableDef& def() const { return table_.def(); }
    const EntryRules& rules() const { return rules_; }

    // Reads the file's rows; an empty result gets an edit row. A database
    // error is shown and leaves the grid with one edit row.
    void open();

    int rowCount() const { return static_cast<int>(rows_.size()); }
    const EntryRow& row(int i) const { return rows_[i].values; }
    // Not written yet.
    bool isNew(int i) const { return !rows_[i].stored; }
    // Typed into since it was read or last written.
    bool isDirty(int i) const { return rows_[i].dirty; }
    // A new row with nothing typed into it: dropped when left, never written.
    bool isUntouchedNew(int i) const;
    // "Kayıtlı tahsilat değiştirilsin mi?"
    QString changeQuestion() const;

    // An amount that would take the grid's sum beyond the range of the
    // calculation is refused with a message and not taken (false).
    bool setAmount(int i, calc::Money amount);
    void setDate(int i, const QDate& date);
    void setText(int i, const QString& text);

    // Appends an empty edit row and returns its position.
    int appendEditRow();
    // Removes a new row that nothing was typed into (leaving it); false
    // when the row is written or typed into, or is the only row.
    bool dropUntouchedRow(int i);

    enum class Save { Unchanged, Written, Refused, Failed };
    // The save sequence for row i when it is changed.
    Save saveRow(int i);
    // Every changed row, in order; stops at the first one refused or failed
    // and gives its position in *stoppedAt.
    bool saveAll(int* stoppedAt = nullptr);
    // A row another workstation changed or deleted since it was read is not
    // written (Failed): the user is told and asked whether to reload. True
    // once after the user said yes; the window then calls open() again.
    bool takeReloadWanted();

    // Deletes row i (the caller asked first). A written row is deleted from
    // the table; a grid left without rows gets an edit row. False after a
    // database error (shown); a row changed elsewhere meanwhile is not
    // deleted, and the rows are read again when the user wants.
    bool removeRow(int i);

    // F4: saves row i when changed, then appends a copy dated one calendar
    // month later (31 January gives the last day of February) and saves the
    // copy at once through the whole save sequence. Returns the copy's
    // position, or -1 when row i has nothing to copy or could not be saved.
    int appendMonthLater(int i);

    // The sum of the amounts shown (rows being typed included); nullopt when
    // it lies beyond the range of the calculation.
    std::optional<calc::Money> total() const;
    // Something was written to or deleted from the database.
    bool wroteAnything() const { return wrote_; }

private:
    struct GridRow {
        EntryRow values;
        bool stored = false;  // values of a row that is in the table
        EntryRow storedValues;
        bool dirty = false;
    };
    void write(int i);
    // The rows as they are in the table, as far as this grid read or wrote them.
    std::vector<EntryRow> storedRows() const;

    shell::Session& session_;
    shell::FileHeader file_;
    EntryTable table_;
    EntryRules rules_;
    bool reloadWanted_ = false;
    std::vector<GridRow> rows_;
    bool wrote_ = false;
};

}  // namespace icra::activity
