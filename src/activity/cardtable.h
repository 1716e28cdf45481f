#pragma once
// The rows of one file in a table without a key of its own (seizures,
// notifications, precautionary attachments): each row is a card of typed
// values. A changed or deleted card is found by every column as it was last
// read (an empty column by IS NULL), and the statement touches exactly one
// row even when two rows are alike. When no row is found any more, another
// workstation changed or deleted it: nothing is written and
// db::RowChangedElsewhere is raised.

#include "schema/database.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace icra::activity {

enum class FieldKind { Text, Date, Flag, Amount };

struct CardField {
    QString column;
    FieldKind kind = FieldKind::Text;
    int width = 0;  // text: the most characters kept
};

struct CardTableDef {
    QString table;       // "icrahaciz"
    QString fileColumn;  // "Haciz_sira"
    std::vector<CardField> fields;  // every column but the file key
    QString what;        // the record's name in the message of a lost row

    int indexOf(const QString& column) const;
};

// One card: the values of the fields in their order (QString, QDate, bool,
// double), and the columns as last read (empty for a card never written).
struct Card {
    QVariantList values;
    QVariantList stored;  // file key first, then the fields, raw as read
    bool isNew() const { return stored.isEmpty(); }
};

// An empty card of `def`: empty texts, no dates, unticked, zero amounts.
Card blankCard(const CardTableDef& def);

class CardTable {
public:
    CardTable(db::Database& db, CardTableDef def, qint64 fileKey);

    const CardTableDef& def() const { return def_; }

    std::vector<Card> load() const;
    // Writes a new card or the change of a read one; a change of a card
    // whose row is gone raises db::RowChangedElsewhere.
    void save(const Card& card);
    // Deletes the read card's row (a new card has none).
    void remove(const Card& card);

private:
    QVariantList dbValues(const Card& card) const;
    // "rowid = (SELECT rowid FROM t WHERE ... LIMIT 1)" and its parameters.
    QString locate(const Card& card, QVariantList& params) const;
    QStringList columns() const;

    db::Database& db_;
    CardTableDef def_;
    qint64 fileKey_;
};

}  // namespace icra::activity
