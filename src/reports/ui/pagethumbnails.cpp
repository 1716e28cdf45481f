/*
 * Shows the editor's document as a vertical list of page pictures between two step buttons.
 * refresh lays out a copy of the document at the printable page size, records where each page
 * starts and paints each page into an icon. goToPage moves the editor's cursor to a recorded
 * start. The list and pageStarts_ reflect only the last refresh, so it has to run again after the
 * document changes.
 */
#include "reports/ui/pagethumbnails.h"

#include "documents/pagesetup.h"
#include "documents/templatemerge.h"

#include <QAbstractTextDocumentLayout>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QToolButton>
#include <QVBoxLayout>

namespace icra::reports {

namespace {
constexpr int ThumbWidth = 110;
}

PageThumbnails::PageThumbnails(QTextEdit* editor, QWidget* parent) : QWidget(parent), editor_(editor)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    up_ = new QToolButton(this);
    up_->setText(QStringLiteral("^"));
    list_ = new QListWidget(this);
    list_->setViewMode(QListView::IconMode);
    list_->setFlow(QListView::TopToBottom);
    list_->setWrapping(false);
    list_->setMovement(QListView::Static);
    list_->setSpacing(4);
    down_ = new QToolButton(this);
    down_->setText(QStringLiteral("v"));
    for (QToolButton* b : {up_, down_})
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(up_);
    column->addWidget(list_, 1);
    column->addWidget(down_);
    // 40 pixels beyond the 110-pixel icons leave room for spacing and the list frame.
    setFixedWidth(ThumbWidth + 40);

    // At the first page this asks for page -1, which goToPage ignores; the same holds past the
    // last page.
    connect(up_, &QToolButton::clicked, this, [this] { goToPage(currentPage() - 1); });
    connect(down_, &QToolButton::clicked, this, [this] { goToPage(currentPage() + 1); });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { goToPage(list_->row(item)); });
}

void PageThumbnails::refresh()
{
    list_->clear();
    pageStarts_.clear();
    QTextDocument* doc = editor_->document();
    if (!doc)
        return;
    const QPageLayout layout = documents::PageSetup::of(*doc).pageLayout();
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    // Points become 96-dpi pixels: a paint rect 500 pt wide gives about 666.7 px.
    const QSizeF content(paint.width() * 96.0 / 72.0, paint.height() * 96.0 / 72.0);
    // A copy is laid out, so the editor's own document keeps its frame margin and page size.
    auto copy = documents::cloneDocument(*doc);
    QTextFrameFormat root = copy->rootFrame()->frameFormat();
    // With a zero root margin, the paint rect alone sets the page content.
    root.setMargin(0);
    copy->rootFrame()->setFrameFormat(root);
    copy->setPageSize(content);
    // Even an empty document gets one page.
    const int pages = qMax(1, copy->pageCount());
    const double scale = ThumbWidth / content.width();
    // The icon height keeps the page's aspect ratio at the 110-pixel width.
    const QSize thumb(ThumbWidth, qRound(content.height() * scale));
    list_->setIconSize(thumb);
    for (int i = 0; i < pages; ++i) {
        const QRectF page(0, i * content.height(), content.width(), content.height());
        // The hit test one pixel inside the page's top-left gives its first character. A miss (-1)
        // becomes position 0.
        pageStarts_.push_back(qMax(0, copy->documentLayout()->hitTest(page.topLeft() + QPointF(1, 1), Qt::FuzzyHit)));
        QPixmap pix(thumb);
        pix.fill(Qt::white);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        // Translating by the page top brings page i to the pixmap's origin, and the clip keeps
        // neighbouring pages out.
        p.translate(0, -page.top());
        p.setClipRect(page);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = page;
        // The text is drawn in black whatever the widget palette is.
        ctx.palette.setColor(QPalette::Text, Qt::black);
        copy->documentLayout()->draw(&p, ctx);
        p.end();
        auto* item = new QListWidgetItem(QIcon(pix), QString::number(i + 1), list_);
        item->setTextAlignment(Qt::AlignHCenter);
    }
    list_->setCurrentRow(0);
}

int PageThumbnails::currentPage() const { return qMax(0, list_->currentRow()); }

void PageThumbnails::goToPage(int index)
{
    if (index < 0 || index >= pageCount())
        return;
    list_->setCurrentRow(index);
    QTextCursor c(editor_->document());
    // Starts were measured on the copy, so the position is clamped to the last valid one in the
    // editor's document.
    c.setPosition(qMin(pageStarts_[size_t(index)], editor_->document()->characterCount() - 1));
    // Show the page's first line at the top of the view.
    editor_->moveCursor(QTextCursor::End);
    editor_->setTextCursor(c);
    editor_->ensureCursorVisible();
}

}  // namespace icra::reports
