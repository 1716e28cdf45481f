#pragma once
// The small window of the per-office message: caption "QUILBEX YAZILIM",
// the text centred and read-only, one button "Tamam".

#include <QDialog>

namespace icra::shell {

class TFrmMesaj : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMesaj(const QString& text, QWidget* parent = nullptr);
};

}  // namespace icra::shell
