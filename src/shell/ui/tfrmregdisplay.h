#pragma once
// TFrmRegDisplay: "Kayıt Defteri", the configuration this workstation works with.

#include <QDialog>

class QLabel;

namespace icra::shell {

class Settings;

class TFrmRegDisplay : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRegDisplay(const Settings& settings, QWidget* parent = nullptr);
    QString machineKindText() const;
    QString serverNameText() const;
    QString pathText() const;
    QString dataText() const;

private:
    QLabel* kind_;
    QLabel* server_;
    QLabel* path_;
    QLabel* data_;
};

}  // namespace icra::shell
