#pragma once
// TFormAlacakBilgileri, the window "Alacak Bilgileri": the claim entry
// screen of the file's proceeding type with nothing to type, insert or
// delete (the rent screen for the eviction types, nothing for an unsaved
// file). "Faiz Detay" opens the interest detail window once it is handed
// over with setInterestDetailOpener, and is inactive until then; "Yazdır"
// previews the visible grids for printing; "Çıkış" and Esc close it.

#include <QDialog>

#include <functional>
#include <vector>

class QPushButton;
class QTableView;

namespace icra::shell {
class Session;
}

namespace icra::claims::ui {

class ClaimFrame;

class TFormAlacakBilgileri : public QDialog {
    Q_OBJECT
public:
    TFormAlacakBilgileri(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);

    ClaimFrame* frame() const { return frame_; }  // nullptr for a type without a screen
    QPushButton* faizDetayButton() const { return faizDetay_; }
    QPushButton* yazdirButton() const { return yazdir_; }
    QPushButton* cikisButton() const { return cikis_; }

    // What "Faiz Detay" opens, modally, for the file.
    using InterestDetailOpener = std::function<void(QWidget* parent, qint64 icraSira)>;
    static void setInterestDetailOpener(InterestDetailOpener opener);

    // The document that "Yazdır" previews.
    QString printDocument() const;

private:
    std::vector<const QTableView*> printedViews() const;
    void print();

    shell::Session& session_;
    qint64 icraSira_;
    QString typeName_;
    ClaimFrame* frame_ = nullptr;
    QPushButton* faizDetay_;
    QPushButton* yazdir_;
    QPushButton* cikis_;
};

}  // namespace icra::claims::ui
