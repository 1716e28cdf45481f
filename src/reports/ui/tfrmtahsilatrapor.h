#pragma once
// TFrmTahsilatRapor ("Tahsilat Raporu"): the collections of the chosen
// files, read-only, with the range "Tahsil tarih" and "Bul".

#include "reports/collectionslist.h"
#include "reports/ui/reportwindow.h"

class QPushButton;

namespace icra::shell {
class DateField;
}

namespace icra::reports {

class TFrmTahsilatRapor : public ReportWindow {
    Q_OBJECT
public:
    explicit TFrmTahsilatRapor(db::Database& db, QWidget* parent = nullptr);

    shell::DateField* fromDate() const { return from_; }
    shell::DateField* toDate() const { return to_; }
    QPushButton* findButton() const { return bul_; }

protected:
    void beforeBuild() override;

private:
    CollectionsList list_;
    shell::DateField* from_;
    shell::DateField* to_;
    QPushButton* bul_;
};

}  // namespace icra::reports
