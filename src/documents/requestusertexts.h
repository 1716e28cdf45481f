#pragma once
// The office's own texts of the request and the order ("parametretalep",
// one row): one for lira files, one for foreign-currency files, each of at
// most 800 characters.

#include <QString>

namespace icra::db {
class Database;
}

namespace icra::documents {

struct RequestUserTexts {
    static constexpr int MaxLength = 800;
    QString lira;     // Parametretalep_aciklama
    QString foreign;  // Parametretalep_aciklamaxx
    bool operator==(const RequestUserTexts&) const = default;
};

RequestUserTexts LoadRequestUserTexts(db::Database& db);
// Stores `now` over what was read as `old`; raises db::RowChangedElsewhere
// when the row changed elsewhere meanwhile. Texts are cut to 800 characters.
void SaveRequestUserTexts(db::Database& db, const RequestUserTexts& old, const RequestUserTexts& now);

}  // namespace icra::documents
