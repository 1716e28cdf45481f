#pragma once
// The column of page pictures at the left of a report: "^" above goes to
// the previous page, "v" below to the next; a click on a page scrolls the
// report to it. Pages are laid out as the page setup prints them.

#include <QWidget>

#include <memory>
#include <vector>

class QListWidget;
class QTextDocument;
class QTextEdit;
class QToolButton;

namespace icra::reports {

class PageThumbnails : public QWidget {
    Q_OBJECT
public:
    PageThumbnails(QTextEdit* editor, QWidget* parent = nullptr);

    // Lays the editor's document out in pages and draws them again.
    void refresh();
    int pageCount() const { return int(pageStarts_.size()); }
    int currentPage() const;
    // Scrolls the report to the start of page `index` (from 0).
    void goToPage(int index);
    QToolButton* previousButton() const { return up_; }
    QToolButton* nextButton() const { return down_; }
    QListWidget* list() const { return list_; }

private:
    QTextEdit* editor_;
    QToolButton* up_;
    QListWidget* list_;
    QToolButton* down_;
    std::vector<int> pageStarts_;  // the document position where each page begins
};

}  // namespace icra::reports
