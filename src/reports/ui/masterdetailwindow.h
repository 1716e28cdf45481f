#pragma once
// The window of the four master-detail reports ("Masraflar raporu",
// "Tahsilatlar raporu", "Haciz bilgileri", "Borclular listesi"): the report
// file from "Raporlar", the criteria, the merged report, editable, with
// "Word'e Gönder", and the page pictures at the left.

#include "reports/masterdetailreport.h"
#include "reports/ui/reportwindow.h"

namespace icra::reports {

class PageThumbnails;

class MasterDetailWindow : public ReportWindow {
    Q_OBJECT
public:
    MasterDetailWindow(db::Database& db, MasterDetailKind kind, QWidget* parent = nullptr);
    MasterDetailReport& report() { return report_; }
    PageThumbnails* pages() const { return pages_; }

protected:
    void beforeStart() override;
    void afterBuild() override;

private:
    MasterDetailReport report_;
    PageThumbnails* pages_;
};

// The windows by the names the program knows them by.
class TFrmRaporMasraflar : public MasterDetailWindow {
public:
    TFrmRaporMasraflar(db::Database& db, QWidget* parent = nullptr)
        : MasterDetailWindow(db, MasterDetailKind::Expenses, parent) {}
};
class TFrmRaporTahsilatlar : public MasterDetailWindow {
public:
    TFrmRaporTahsilatlar(db::Database& db, QWidget* parent = nullptr)
        : MasterDetailWindow(db, MasterDetailKind::Collections, parent) {}
};
class TFrmRaporHacizler : public MasterDetailWindow {
public:
    TFrmRaporHacizler(db::Database& db, QWidget* parent = nullptr)
        : MasterDetailWindow(db, MasterDetailKind::Seizures, parent) {}
};
class TFrmRaporBorclular : public MasterDetailWindow {
public:
    TFrmRaporBorclular(db::Database& db, QWidget* parent = nullptr)
        : MasterDetailWindow(db, MasterDetailKind::Debtors, parent) {}
};

}  // namespace icra::reports
