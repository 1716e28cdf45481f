#pragma once
// TFrmEkranTema: "Ekran tema seçimi", ten themes in three columns; choosing
// one applies it at once, "Tamam" keeps it for the next starts.

#include <QDialog>
#include <vector>

class QRadioButton;
class QPushButton;

namespace icra::shell {

class Session;

class TFrmEkranTema : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEkranTema(Session& session, QWidget* parent = nullptr);

    const std::vector<QRadioButton*>& choices() const { return choices_; }
    QPushButton* okButton() const { return ok_; }
    // The theme name of the chosen button, "" when none is chosen.
    QString chosenTheme() const;

private:
    void save();
    Session& session_;
    std::vector<QRadioButton*> choices_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace icra::shell
