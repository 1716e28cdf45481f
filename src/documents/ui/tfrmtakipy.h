#pragma once
// TFrmtakipy, "Takip Kartı": the stored request documents of a file. The
// buttons show the request ("Örnek 1"), the order of the proceeding type
// (captioned by its example number), the second order ("Örnek 53", types
// 05401 and 05501) and the creditor-detail page ("Talep detay", five or
// more creditors); "Hazırla" generates them again, "Kaydet" stores the
// page shown, "Sayfa" sets the page up. Leaving an edited page asks
// whether to save it. The hidden "Balans" puts the claim table's heading
// on every page.

#include "documents/requeststore.h"
#include "documents/ui/documentwindow.h"

#include <memory>

class QPushButton;

namespace icra::shell {
class Session;
}
namespace icra::calc {
class TFrmHesapla;
}

namespace icra::documents::ui {

class TFrmtakipy : public DocumentWindow {
    Q_OBJECT
public:
    // Opens the file's row, creating and generating it when missing.
    // `hesap` holds the file's filing figures (computed here when null).
    TFrmtakipy(shell::Session& session, qint64 icraSira, calc::TFrmHesapla* hesap = nullptr, QWidget* parent = nullptr);
    ~TFrmtakipy() override;

    // False when the first generation failed (the message was shown).
    bool opened() const { return opened_; }

    // The window's actions, for the buttons and the tests.
    void showPage(int page);  // 48, the type number, 53 or 99
    void prepare();           // "Hazırla"
    void save();              // "Kaydet"
    void balance();           // "Balans"

    int currentPage() const { return current_; }
    // The page shown: "Takip Talebi", the order's example ("Örnek 7"),
    // "Örnek 53" or "Talep Detay".
    QString documentName() const override;
    bool modified() const { return modified_; }
    QPushButton* requestButton() const { return request_; }
    QPushButton* orderButton() const { return order_; }
    QPushButton* secondOrderButton() const { return second_; }
    QPushButton* detailButton() const { return detail_; }
    QPushButton* prepareButton() const { return prepare_; }
    QPushButton* balanceButton() const { return balance_; }
    RequestStore& store() { return *store_; }

    static QString saveQuestion() { return QStringLiteral("Değişiklikler kaydedilsin mi?..."); }
    static QString prepareQuestion()
    {
        return QStringLiteral(" Takip talebiniz ve ödeme emri yeniden oluşturulacak ... Emin Misiniz ?");
    }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void askToSave();
    void load(int page);
    void watchEdits();

    std::unique_ptr<RequestStore> store_;
    int current_ = RequestStore::RequestNumber;
    bool modified_ = false;
    bool opened_ = false;
    QPushButton* request_ = nullptr;
    QPushButton* order_ = nullptr;
    QPushButton* second_ = nullptr;
    QPushButton* detail_ = nullptr;
    QPushButton* prepare_ = nullptr;
    QPushButton* balance_ = nullptr;
};

}  // namespace icra::documents::ui
