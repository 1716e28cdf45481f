#pragma once
// The template library `dilekceler` as the petition window shows it: one
// category at a time, filtered by a search text, sorted by name.

#include "schema/database.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace icra::documents {

struct PetitionCategory {
    QString caption;  // the tab
    int tur = 0;      // `Tur` of its rows
};

// The tabs of the petition window, in their order.
const std::vector<PetitionCategory>& PetitionCategories();

struct LibraryEntry {
    qint64 number = 0;  // Numara
    QString name;       // Ismi
};

// The rows of category `tur` whose name contains `search` (any case,
// Turkish rules; empty: every row), by name in Turkish order.
std::vector<LibraryEntry> LibraryList(db::Database& db, int tur, const QString& search = {});

// The RTF of the template numbered `number`; nothing when there is none.
std::optional<QByteArray> LibraryTemplate(db::Database& db, qint64 number);

}  // namespace icra::documents
