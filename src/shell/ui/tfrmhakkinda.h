#pragma once
// TFrmHakkinda: "Hakkında", the maker's name and contact details; Escape or
// "Tamam" closes it.

#include <QDialog>

namespace icra::shell {

class Settings;

// The program's version, shown in the caption of the main window.
inline const QString kProgramVersion = QStringLiteral("V.2.1.62");

// The maker's name and telephone for the main window's caption.
QString makerName(const Settings& settings);
QString mainWindowCaption(const Settings& settings);

class TFrmHakkinda : public QDialog {
    Q_OBJECT
public:
    explicit TFrmHakkinda(const Settings& settings, QWidget* parent = nullptr);
};

}  // namespace icra::shell
