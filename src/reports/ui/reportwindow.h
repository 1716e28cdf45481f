#pragma once
// The window every printed report and list shares: the document window
// with "Kayıt Süz" (the criteria screen again, then a new build) and, where
// the report offers it, "Word'e Gönder". The report itself is a build
// function that returns the merged document. Opened maximised and modal;
// the criteria screen is shown first when the report uses the criteria.

#include "documents/ui/documentwindow.h"
#include "reports/ui/wordhandoff.h"

#include <functional>
#include <memory>

class QTextDocument;

namespace icra::db {
class Database;
}

namespace icra::reports {

class ReportWindow : public documents::DocumentWindow {
    Q_OBJECT
public:
    using Builder = std::function<std::unique_ptr<QTextDocument>()>;
    using Chooser = std::function<bool(QWidget*, db::Database&)>;

    ReportWindow(db::Database& db, const QString& caption, QWidget* parent = nullptr);

    void setBuilder(Builder b) { builder_ = std::move(b); }
    // Without criteria the report is built straight away (the debtors report).
    void setUsesCriteria(bool on) { usesCriteria_ = on; }
    void setReadOnly(bool on);
    void offerWordProcessor(UrlOpener opener = {});
    // The criteria screen; chooseFiles() by default (tests put their own).
    void setChooser(Chooser c) { chooser_ = std::move(c); }

    // The criteria (when used), then the build. False when the criteria
    // screen was cancelled.
    bool start();
    // Builds again; a database error is shown and the window keeps what it had.
    void rebuild();
    // "Kayıt Süz".
    void filterAgain();
    // "Word'e Gönder".
    void sendToWord();

    int run();

protected:
    // Before the criteria screen of start() (the report file of a master-detail report).
    virtual void beforeStart() {}
    // Before each build (the windows' own fields: dates, order, progress).
    virtual void beforeBuild() {}
    virtual void afterBuild() {}
    db::Database& db_;

private:
    Builder builder_;
    Chooser chooser_;
    UrlOpener opener_;
    bool usesCriteria_ = true;
    bool readOnly_ = false;
};

}  // namespace icra::reports
