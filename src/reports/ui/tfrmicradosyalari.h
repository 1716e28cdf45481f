#pragma once
// TFrmicradosyalari ("İcra Dosyaları Listesi"): the chosen files with
// their figures, editable, with "Word'e Gönder", the order "Sıralama
// kriteri : ", a status bar and a progress bar. Opens at its own size.

#include "reports/filelistletter.h"
#include "reports/ui/reportwindow.h"

class QComboBox;
class QLabel;
class QProgressBar;

namespace icra::reports {

class TFrmicradosyalari : public ReportWindow {
    Q_OBJECT
public:
    TFrmicradosyalari(db::Database& db, QDate calculationDate, QWidget* parent = nullptr);

    QComboBox* orderBox() const { return order_; }
    QLabel* status() const { return status_; }
    QProgressBar* progress() const { return progress_; }

    int run();

protected:
    void beforeBuild() override;
    void afterBuild() override;

private:
    FileList list_;
    QComboBox* order_;
    QLabel* status_;
    QProgressBar* progress_;
};

}  // namespace icra::reports
