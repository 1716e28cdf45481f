#pragma once
// The window of the five row lists (expenses, initial costs, judgments,
// seizures, notifications): maximised, read-only, Esc closes it.

#include "reports/rowlists.h"
#include "reports/ui/reportwindow.h"

namespace icra::reports {

class RowListWindow : public ReportWindow {
    Q_OBJECT
public:
    RowListWindow(db::Database& db, RowListKind kind, QWidget* parent = nullptr);
    RowList& list() { return list_; }

private:
    RowList list_;
};

// The windows by the names the program knows them by.
class Tfrmmasraflarliste : public RowListWindow {
public:
    explicit Tfrmmasraflarliste(db::Database& db, QWidget* parent = nullptr)
        : RowListWindow(db, RowListKind::Expenses, parent) {}
};
class TFrmharclarlistesi : public RowListWindow {
public:
    explicit TFrmharclarlistesi(db::Database& db, QWidget* parent = nullptr)
        : RowListWindow(db, RowListKind::InitialCosts, parent) {}
};
class TFrmmahkemeliste : public RowListWindow {
public:
    explicit TFrmmahkemeliste(db::Database& db, QWidget* parent = nullptr)
        : RowListWindow(db, RowListKind::Judgments, parent) {}
};
class TFrmhacizliste : public RowListWindow {
public:
    explicit TFrmhacizliste(db::Database& db, QWidget* parent = nullptr)
        : RowListWindow(db, RowListKind::Seizures, parent) {}
};
class TFrmtebligatliste : public RowListWindow {
public:
    explicit TFrmtebligatliste(db::Database& db, QWidget* parent = nullptr)
        : RowListWindow(db, RowListKind::Notifications, parent) {}
};

}  // namespace icra::reports
