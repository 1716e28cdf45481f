#pragma once
// TFrmfaizlerdetay, "Yıllara Göre İşlemiş Faiz": the interest of the file
// period by period, as the calculation records it. Each time the window
// becomes active it lists the periods up to filing; the toggle switches
// between up to and after filing, "Tümünü Göster" lists both. "Yazdır"
// previews the list, "Kaydet (Excel)" writes it as a workbook, "Gönder
// (Excel)" opens such a workbook in the spreadsheet program.

#include "claims/interestdetail.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace icra::shell {
class Session;
}

namespace icra::claims::ui {

class TFrmfaizlerdetay : public QDialog {
    Q_OBJECT
public:
    TFrmfaizlerdetay(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    QPushButton* toggleButton() const { return toggle_; }
    QLabel* footer() const { return footer_; }
    DetailMode mode() const { return mode_; }

    void toggle();   // the toggle button
    void showAll();  // "Tümünü Göster"
    void refill();
    // The list as a workbook; false (with the reason shown) when it could not be written.
    bool saveWorkbook(const QString& path);

protected:
    bool event(QEvent* e) override;

private:
    void print();
    void sendToSpreadsheet();
    void saveAs();

    InterestDetail detail_;
    DetailMode mode_ = DetailMode::UpToFiling;
    bool failed_ = false;
    QTableWidget* grid_;
    QPushButton* toggle_;
    QLabel* footer_;
};

}  // namespace icra::claims::ui
