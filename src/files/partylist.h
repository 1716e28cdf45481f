#pragma once
// What the client and debtor lists show, how they are filtered, and the
// result of the checks of the party windows.

#include <QString>
#include <QStringList>
#include <vector>

namespace icra::db {
class Database;
}

namespace icra::files {

enum class ListFilter {
    All,         // every party
    StartsWith,  // names that begin with the text (while typing)
    Contains,    // names that contain the text (Enter, "Bul")
    Unattached,  // parties attached to no file ("Karta Bağlı Olmayanlar")
};

struct PartyListRow {
    int key = 0;
    QString name;
    QStringList details;  // the further card fields, in the order of the source's detail columns
    int version = 0;      // the row version as listed
};

using PartyList = std::vector<PartyListRow>;

// Where a list of parties is read from: its table, key and name columns, the
// further card columns, and the link column that attaches a party to a file.
struct PartyListSource {
    QString table;
    QString keyColumn;
    QString nameColumn;
    QStringList detailColumns;
    QString linkTable;
    QString linkColumn;
};

// The parties of `source` chosen by `filter` (the text is used by the two
// name filters), in Turkish alphabetical order of their names.
PartyList listParties(db::Database& db, const PartyListSource& source, ListFilter filter, const QString& text = {});

// Number of files the party is attached to.
int attachedFileCount(db::Database& db, const PartyListSource& source, int key);

// A party attached to a file is never deleted.
enum class DeleteResult { Deleted, AttachedToFile };

// The result of a check of a party window: the message to show, and the
// column whose field gets the focus. An empty message means the check passed.
struct CheckResult {
    QString message;
    QString column;
    bool ok() const { return message.isEmpty(); }
};

}  // namespace icra::files
