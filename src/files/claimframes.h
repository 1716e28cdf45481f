#pragma once
// Which claim entry frame the file editor shows for a proceeding type.

#include <QString>

namespace icra::files {

// "Frame00000_1" (no claim items) for the unsaved "00001" and for 05601 and
// 05602, "Frame04901_1" ... "Frame16301_1" for the types with claim items;
// an empty text for a type without a frame (the editor then shows
// "Bir hata oluştu, Hata Raporu Gönder ...").
QString claimFrameName(const QString& proceedingType);

}  // namespace icra::files
