#pragma once
// TFrmOdemePlan ("Ödeme Planı"): the payment plan of a file. Tab "Ödeme
// planı" holds "Ödeme başlangıç", "Taksit sayısı", "Hesapla" (builds the
// plan), "Döküm" (prints the grid on A4 portrait) and the plan grid with the sums of
// "Borç", "Alınan" and "Kalan"; tab "Taahhüt örneği" holds no function.
// A row typed into is written when the user leaves it and when the window
// closes; Esc closes. What is typed into "Alınan" is written as a collection
// of the file with the instalment (paymentplan.h); a refused one keeps the
// cursor on its row and the window open.

#include "activity/collectionmail.h"
#include "shell/currentfile.h"

#include <QDialog>
#include <QPageLayout>

class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace icra::shell {
class Session;
class DateField;
}

namespace icra::activity::ui {

class AmountFooter;
class EntryGridView;
class PaymentPlanModel;

class TFrmOdemePlan : public QDialog {
    Q_OBJECT
public:
    TFrmOdemePlan(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);

    shell::DateField* startField() const { return start_; }
    QSpinBox* countField() const { return count_; }
    QPushButton* computeButton() const { return compute_; }
    QPushButton* printButton() const { return print_; }
    EntryGridView* grid() const { return grid_; }
    PaymentPlanModel* model() const { return model_; }
    // The sums of "Borç", "Alınan" and "Kalan" under their columns.
    AmountFooter* sums() const { return sums_; }
    QTabWidget* tabs() const { return tabs_; }

    // "Hesapla".
    void computePlan();
    // Reads the plan again (whenever the tab is shown).
    void loadPlan();
    // Writes the rows typed into; false after a database error (shown).
    bool saveChangedRows();

    // The title over the grid; a foreign-currency plan names its currency.
    QString title() const;
    // "Döküm": the plan's page (A4 portrait, margins 3, 2.5, 12.7 mm) and
    // the title, grid and sums painted on a device with that layout;
    // returns the pages painted.
    static QPageLayout printLayout();
    int printTo(QPagedPaintDevice& device) const;

    void done(int result) override;

private:
    bool saveRow(int row);
    void printPlan();
    void updateSums();

    shell::Session& session_;
    qint64 icraSira_;
    shell::FileHeader file_;
    CollectionMail mail_;
    QTabWidget* tabs_;
    shell::DateField* start_;
    QSpinBox* count_;
    QPushButton* compute_;
    QPushButton* print_;
    EntryGridView* grid_;
    PaymentPlanModel* model_;
    AmountFooter* sums_;
};

}  // namespace icra::activity::ui
