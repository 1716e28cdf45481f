#pragma once
// "Sayfa Ayarları": paper, orientation, margins and the header and footer
// distances of the shown document, in centimetres.

#include "documents/pagesetup.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace icra::documents {

class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PageSetupDialog(const PageSetup& setup, QWidget* parent = nullptr);
    PageSetup result() const;

    QComboBox* paperField() const { return paper_; }
    QRadioButton* landscapeField() const { return landscape_; }
    QDoubleSpinBox* leftField() const { return left_; }
    QDoubleSpinBox* topField() const { return top_; }

private:
    PageSetup base_;
    QComboBox* paper_;
    QRadioButton* portrait_;
    QRadioButton* landscape_;
    QDoubleSpinBox* left_;
    QDoubleSpinBox* right_;
    QDoubleSpinBox* top_;
    QDoubleSpinBox* bottom_;
    QDoubleSpinBox* header_;
    QDoubleSpinBox* footer_;
};

}  // namespace icra::documents
