#pragma once
// "Rapor oluşturma kriterleri": which files the reports work on. Created
// once and kept for the whole run, so that the criteria typed last are there
// the next time.

#include "reports/filtercriteria.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace icra::shell {
class DateField;
}

namespace icra::reports::ui {

class TFrmfiltre : public QDialog {
    Q_OBJECT
public:
    explicit TFrmfiltre(QWidget* parent = nullptr);

    FilterCriteria criteria() const;
    void setCriteria(const FilterCriteria& c);
    // "Te&mizle": empties every field.
    void clear();

    // The fields, for tests.
    QLineEdit* foyYil;
    QLineEdit* foyNoFrom;
    QLineEdit* foyNoTo;
    QLineEdit* mudurlukAdi;
    QLineEdit* mudurlukNo;
    QLineEdit* dosyaYil;
    QLineEdit* dosyaNoFrom;
    QLineEdit* dosyaNoTo;
    shell::DateField* takipFrom;
    shell::DateField* takipTo;
    QLineEdit* klasor;
    QLineEdit* alacakli;
    QLineEdit* borclu;
    QLineEdit* il;
    QLineEdit* ilce;
    QComboBox* paraBirimi;
    QComboBox* durum;

public slots:
    // "&Tamam": closes the screen when the year is within its bounds.
    void accept() override;
    // Closing the screen (×, Esc) applies what was typed, as "&Tamam" does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QWidget*> order_;
};

}  // namespace icra::reports::ui
