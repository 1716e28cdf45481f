#pragma once
// Hands the file documents to the main window: "Takip Kartı", "Tebliğ
// Zarfı", "Tebliğ Zarfı (Arkalı Önlü)", "Kapak Sayfası", "Vekaletname",
// "Toplu Döküm" and the list "Mal Beyanında Bulunmayanlar Listesi", each for
// the current file (the bulk print from the search view: the ticked files).
// The collection receipt is opened from the collection screen instead.

#include "documents/ui/tfrmmalbeyani.h"

namespace icra::shell {
class Session;
class Tfrmicra;
}  // namespace icra::shell

namespace icra::documents {

// `chooseFiles` is the record filter of the asset declaration list (every
// file when none is given).
void installDocumentCommands(shell::Tfrmicra& window, shell::Session& session,
                             TFrmMalbeyani::FileChooser chooseFiles = {});

}  // namespace icra::documents
