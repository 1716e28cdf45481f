#pragma once
// TFormMasraflarn: the expenses of a file, from the main window's
// "Masraflar". The strip " Masraflar" over the grid of the file's
// `icramasrafy` rows ("Tutar", "Tarih", "Açıklama") with the sum below,
// and "Çıkış" at the bottom. Expenses have no date rule and no log line.

#include "activity/ui/entryscreen.h"

namespace icra::activity::ui {

class TFormMasraflarn : public EntryScreen {
    Q_OBJECT
public:
    TFormMasraflarn(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);

    EntryGridPanel* panel() const { return panel_; }

private:
    EntryGridPanel* panel_;
};

}  // namespace icra::activity::ui
