#pragma once
// TFrameIcraKayit_: the file record editor, the editor view of the main
// window. Header fields in their Enter order, the creditor and debtor card
// lists, the claim entry frame of the file's proceeding type, and "&Tamam" /
// "&Vazgeç". The work on the database is files/filerecord.h and
// files/fileparties.h; this view binds the fields and opens the windows.

#include "files/filerecord.h"
#include "shell/currentfile.h"

#include <QPointer>
#include <functional>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace icra::shell {
class DateField;
class Session;
}

namespace icra::files::ui {

class FilePartyCards;
class TFrmIbanIcra;

class TFrameIcraKayit_ : public QWidget {
    Q_OBJECT
public:
    explicit TFrameIcraKayit_(shell::Session& session, QWidget* parent = nullptr);
    ~TFrameIcraKayit_() override;

    // "Yeni": opens a new file with the next office number and loads it.
    // Returns its key; 0 when no file could be opened (the message was shown).
    qint64 newFile();
    // "Değiştir": loads the file for editing; false when it is gone.
    bool editFile(qint64 icraSira);
    // The editor comes to the front: focus on "Föy No", the party lists and
    // the claim frame of the type are loaded.
    void enter();

    // "&Tamam": true when the file was saved.
    bool tamam();
    // "&Vazgeç": after "Evet", removes the new file; true when it was removed.
    bool vazgec();
    // The main window closes: a new file still being entered is removed
    // (without a question).
    void discardOnClose();

    bool enteringNewFile() const { return isNew_ && header_.Icra_sira > 0; }
    qint64 fileKey() const { return header_.Icra_sira; }
    // The header as the fields hold it (the filing date as last accepted).
    shell::FileHeader header() const;
    SaveOutcome lastOutcome() const { return lastOutcome_; }
    // Whether the window of a claim basis record can be opened (the rent and
    // judgment windows); a record without a window is not required.
    void setBasisWindowCheck(std::function<bool(BasisRecord)> check) { basisWindowExists_ = std::move(check); }

    // Fields, for the tests and the main window.
    QSpinBox* foyYil() const { return foyYil_; }
    QLineEdit* foyNo() const { return foyNo_; }
    QLineEdit* officeName() const { return officeName_; }
    QLineEdit* officeNumber() const { return officeNumber_; }
    QLineEdit* folder() const { return folder_; }
    QLineEdit* fileYear() const { return fileYear_; }
    QLineEdit* fileNumber() const { return fileNumber_; }
    QComboBox* type() const { return type_; }
    QLineEdit* filingDate() const { return filingDate_; }
    QCheckBox* bk100() const { return bk100_; }
    QComboBox* currency() const { return currency_; }
    QLineEdit* rate() const { return rate_; }
    QComboBox* state() const { return state_; }
    shell::DateField* closingDate() const { return closingDate_; }
    FilePartyCards* creditors() const { return creditors_; }
    FilePartyCards* debtors() const { return debtors_; }
    QPushButton* tamamButton() const { return tamam_; }
    QPushButton* vazgecButton() const { return vazgec_; }
    QWidget* claimFrame() const { return frame_; }
    bool rateShown() const;
    bool closingDateShown() const;

signals:
    // A file was saved (`wasNew`: it was opened with "Yeni").
    void saved(qint64 icraSira, bool wasNew);
    // The new file `removed` was cancelled; `nextFile` is the file to show (0: none left).
    void cancelled(qint64 removed, qint64 nextFile);
    // "Tamam" needs the rent or judgment record of the file first.
    void basisWindowWanted(icra::files::BasisRecord record);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void load(qint64 icraSira, bool isNew);
    void fillFields();
    void reloadParties();
    void showClaimFrame();
    void typeChosen(int index);
    void currencyChosen(int index);
    bool currencyLeft();
    void stateChosen(int index);
    // Checks the typed filing date; `finished`: Enter or the field was left.
    bool filingDateTyped(bool finished);
    void setCurrencyCode(const QString& code);
    void rememberOffice();
    void moveAfter(QWidget* field);
    void showOfficeAccountWindow();

    // Creditors and debtors.
    bool officeHasLawyers();
    void addCreditor();
    void addCreditorFromList();
    void removeCreditor(qint64 key, const QString& name);
    void creditorTyped(const QString& name);
    void openCreditor(qint64 key);
    void addDebtor();
    void addDebtorFromList();
    void removeDebtor(qint64 key, const QString& name);
    void debtorTyped(const QString& name);
    void openDebtor(qint64 key);

    shell::Session& session_;
    shell::FileHeader header_;
    bool isNew_ = false;
    EditSnapshot snapshot_;
    SaveOutcome lastOutcome_ = SaveOutcome::Refused;
    bool filling_ = false;
    bool checkingDate_ = false;

    QSpinBox* foyYil_;
    QLineEdit* foyNo_;
    QLineEdit* officeName_;
    QLineEdit* officeNumber_;
    QLineEdit* folder_;
    QLineEdit* fileYear_;
    QLineEdit* fileNumber_;
    QComboBox* type_;
    QLineEdit* filingDate_;
    QCheckBox* bk100_;
    QComboBox* currency_;
    QLabel* rateLabel_;
    QLineEdit* rate_;
    QComboBox* state_;
    QLabel* closingLabel_;
    shell::DateField* closingDate_;
    FilePartyCards* creditors_;
    FilePartyCards* debtors_;
    QVBoxLayout* frameLayout_;
    QWidget* frame_ = nullptr;
    QPushButton* tamam_;
    QPushButton* vazgec_;
    QPointer<TFrmIbanIcra> officeAccounts_;
    bool saveWaitsForAccount_ = false;  // "Tamam" goes on once the office account is saved
    std::function<bool(BasisRecord)> basisWindowExists_;
};

}  // namespace icra::files::ui
