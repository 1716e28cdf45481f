#pragma once
// TFrmDilekceHazirlay, "Dilekçe Hazırla": the editor in which the office
// writes petitions of its own and saves them as RTF files anywhere on disk.
// "Seçili Değişkeni Dilekçeye Yerleştir" puts the chosen variable of the
// list at the cursor as a merge field; closing a changed document asks
// "Değişiklikler Kaydedilsin mi?".

#include "documents/ui/documentwindow.h"

#include <functional>
#include <vector>

class QComboBox;

namespace icra::documents {

struct PetitionVariable {
    QString description;  // shown in the list
    QString field;        // the merge field inserted
    int icon = 0;         // 0 creditor, 1 debtor, 2 figure or date, 3 office
};

// The variables of the list, in their order.
const std::vector<PetitionVariable>& PetitionVariables();

class TFrmDilekceHazirlay : public DocumentWindow {
    Q_OBJECT
public:
    explicit TFrmDilekceHazirlay(QWidget* parent = nullptr);

    // Toolbar actions; false when the file cannot be read or written.
    void newDocument();
    bool openFile(const QString& path);
    bool save();                      // under its name, or through the save dialog
    bool saveAs(const QString& path);
    // "Seçili Değişkeni Dilekçeye Yerleştir".
    void insertChosenVariable();
    // "Paragraf Ayarları".
    void paragraphSettings();

    QString fileName() const { return path_; }
    bool modified() const;

    // The save and open dialogs (tests answer them).
    void setSaveChooser(std::function<QString()> chooser) { saveChooser_ = std::move(chooser); }

    QComboBox* variables() const { return variables_; }
    QPushButton* insertButton() const { return insert_; }

protected:
    // Every way of closing (the window's cross, "Çıkış", Esc) ends here.
    void done(int r) override;

private:
    bool askToSave();
    void loaded(const QString& path);

    QComboBox* variables_ = nullptr;
    QPushButton* insert_ = nullptr;
    QString path_;
    std::function<QString()> saveChooser_;
};

}  // namespace icra::documents
