#pragma once
// TFormTahsilxx: the collections of a foreign-currency file, from the main
// window's "Tahsilatlar" when the file's currency is neither "TL" nor "YTL".
// Two grids, each with "Tahsil Tutar", "Tarih" and "Açıklama":
// - " Tahsilat (Döviz)" with "Kayıt sil": the file's `icratahsilxx` rows,
//   amounts in the file's currency;
// - " Tahsilat (TL)" with "Haricen Tahsil" and "Kayıt sil": the file's
//   `icratahsily` rows, amounts in lira;
// and "Çıkış" at the bottom. Both grids keep the date rule; this screen
// writes no activity log line and sends no mail.

#include "activity/ui/entryscreen.h"

namespace icra::activity::ui {

class TFormTahsilxx : public EntryScreen {
    Q_OBJECT
public:
    TFormTahsilxx(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);

    EntryGridPanel* foreignPanel() const { return foreign_; }
    EntryGridPanel* liraPanel() const { return lira_; }

private:
    EntryGridPanel* foreign_;
    EntryGridPanel* lira_;
};

}  // namespace icra::activity::ui
