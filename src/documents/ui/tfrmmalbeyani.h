#pragma once
// TFrmMalbeyani ("Mal Beyanında Bulunmayanlar Listesi"): debtors of the
// chosen files served more than seven days ago who have not declared their
// assets. The files are chosen by a record filter that fills "#tempfiltre"
// (without one: every file); "Kayıt Süz" chooses again and merges again.

#include "documents/ui/mergedwindow.h"

#include <functional>

namespace icra::documents {

class TFrmMalbeyani : public MergedDocumentWindow {
    Q_OBJECT
public:
    // `chooseFiles` fills "#tempfiltre" (created empty before it runs) and
    // returns false when the user gave up.
    using FileChooser = std::function<bool(QWidget* parent)>;
    TFrmMalbeyani(shell::Session& session, FileChooser chooseFiles = {}, QWidget* parent = nullptr);

    // "Kayıt Süz": choose the files again, then merge.
    void filterAgain();
    void nextPage();
    void previousPage();

protected:
    std::unique_ptr<FileDocument> makeDocument(const DocumentContext& ctx) override;
    // Days since the notification count to the real today.
    QDate documentDate() const override { return QDate::currentDate(); }

private:
    void choose();
    FileChooser chooser_;
};

}  // namespace icra::documents
