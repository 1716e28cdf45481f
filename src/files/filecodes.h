#pragma once
// The code lists of an enforcement file as the editor and the search show
// them: proceeding types, currencies and states, and the rules that tie the
// lira label to the filing date.

#include <QDate>
#include <QString>
#include <vector>

namespace icra::files {

// The mark of a file opened with "Yeni" and not saved yet.
inline const QString kUnsavedType = QStringLiteral("00001");

struct CodeEntry {
    QString description;
    QString code;
};

// The editor's proceeding type list, in its order. The entry "04900" is a
// heading: choosing it selects the entry after it.
const std::vector<CodeEntry>& proceedingTypeList();
// The row of the type list to select when row `index` is chosen.
int proceedingTypeChoice(int index);
// The row of `code` in the type list; -1 when it has none ("00001").
int proceedingTypeRow(const QString& code);

// The description of a type in the search list ("7  - SENEDE BAĞLI ADİ ALACAK").
QString searchTypeDescription(const QString& code);

// "Türk Lirası" "TL", "Yeni Türk Lirası" "YTL", "Amerikan Doları" "USD", ...
const std::vector<CodeEntry>& currencyList();
// "Derdest" "0", "İnfaz" "1", "Atıl" "2", "İade" "3".
const std::vector<CodeEntry>& stateList();
// "Derdest", "İnfaz", "Atıl", "İade" for "0" to "3"; "" for anything else.
QString stateName(const QString& code);

// "TL" or "YTL" (a lira file); an empty code counts as lira.
bool isLiraCurrency(const QString& code);
// The currency a file filed on `filingDate` keeps: "TL" becomes "YTL" from
// 01.01.2005 up to 31.12.2008, "YTL" becomes "TL" before and after. Other
// codes and an empty date are left alone.
QString currencyForDate(const QString& code, const QDate& filingDate);

}  // namespace icra::files
