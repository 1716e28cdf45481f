/*
 * Lays text documents out on the printable area of a paged device and paints them page by page.
 * layOut clones a document, sizes its pages in 96-dpi pixels and applies the keep-with-next
 * breaks. paintWith then scales to the device and paints each page's slice. paintPages does this
 * once for one document, while PagedOutput keeps one painter open across add() calls until
 * finish(), so many documents share a device.
 */
#include "documents/documentoutput.h"

#include "documents/pagesetup.h"
#include "documents/rtfwriter.h"
#include "documents/templatemerge.h"
#include "documents/textproperties.h"
#include "schema/outputfile.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>

#include <cmath>

namespace icra::documents {

namespace {

// A copy of `doc` laid out on the printable part of `device`'s page.
struct LaidOut {
    std::unique_ptr<QTextDocument> doc;
    QSizeF content;
    int pages = 1;
};

LaidOut layOut(const QTextDocument& doc, const QPagedPaintDevice& device)
{
    const QPageLayout layout = device.pageLayout();
    // Document units are pixels at 96 dpi; the page's printable part in them.
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    LaidOut out;
    // Converts points to 96-dpi pixels: a printable width of 451.3 pt gives 601.7 px.
    out.content = QSizeF(paint.width() * 96.0 / 72.0, paint.height() * 96.0 / 72.0);
    out.doc = cloneDocument(doc);
    QTextFrameFormat root = out.doc->rootFrame()->frameFormat();
    // paintRect already leaves out the page margins, so the root frame must add none of its own.
    root.setMargin(0);
    out.doc->rootFrame()->setFrameFormat(root);
    out.doc->setPageSize(out.content);
    // The breaks are added before pages are counted, since they can add a page.
    KeepBlocksWithNext(*out.doc);
    out.pages = qMax(1, out.doc->pageCount());
    return out;
}

// Paints the pages of a laid-out document with a painter already begun on
// `device`; `first` tells whether the device is on a fresh first page.
int paintWith(QPainter& painter, const LaidOut& laid, QPagedPaintDevice& device, bool first)
{
    const QSizeF content = laid.content;
    // A 300 dpi PDF gives a scale of 3.125.
    const double scale = device.logicalDpiX() / 96.0;
    for (int i = 0; i < laid.pages; ++i) {
        // Each page starts with newPage() except the first page of a fresh device, so consecutive
        // documents never share a page.
        if (i > 0 || !first)
            device.newPage();
        painter.save();
        painter.scale(scale, scale);
        // Shifting up by i page heights brings page i's slice to the top, and the clip hides the
        // rest of the document.
        painter.translate(0, -i * content.height());
        const QRectF page(0, i * content.height(), content.width(), content.height());
        painter.setClipRect(page);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = page;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        laid.doc->documentLayout()->draw(&painter, ctx);
        painter.restore();
    }
    return laid.pages;
}

}  // namespace

void KeepBlocksWithNext(QTextDocument& doc)
{
    const qreal height = doc.pageSize().height();
    if (height <= 0)
        return;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    auto keeps = [](const QTextBlock& b) {
        return b.isValid() && b.blockFormat().boolProperty(KeepWithNext) && !QTextCursor(b).currentTable();
    };
    QTextBlock b = doc.begin();
    while (b.isValid()) {
        if (!keeps(b)) {
            b = b.next();
            continue;
        }
        const QTextBlock first = b;
        while (keeps(b))
            b = b.next();
        // A run that reaches the end of the document has no paragraph to keep with, so no break is
        // set.
        if (!b.isValid())
            break;
        // The run from `first` up to the first line of `b` on one page.
        const qreal top = layout->blockBoundingRect(first).top();
        const qreal next = layout->blockBoundingRect(b).top();
        const bool atPageTop = std::fmod(top, height) < 1.0;
        // A break is set only when the run crosses a page boundary, does not already start a page,
        // and is shorter than a page. With height 1000, top 950 and next 1020, the run crosses
        // into page 1 and spans 70, so its first paragraph moves to a new page.
        if (int(top / height) != int(next / height) && !atPageTop && next - top < height) {
            QTextBlockFormat f = first.blockFormat();
            f.setPageBreakPolicy(f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(first).setBlockFormat(f);
        }
        b = b.next();
    }
}

int paintPages(const QTextDocument& doc, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const int pages = paintWith(painter, layOut(doc, device), device, true);
    return painter.end() ? pages : 0;
}

PagedOutput::PagedOutput(QPagedPaintDevice& device) : device_(device) {}

PagedOutput::~PagedOutput()
{
    finish();
}

bool PagedOutput::add(const QTextDocument& doc, int copies)
{
    // the next document's page setup takes effect on its first new page
    device_.setPageLayout(PageSetup::of(doc).pageLayout());
    // The layout is made after the page layout changes, so the slices match the new page; every
    // copy paints this one layout.
    const LaidOut laid = layOut(doc, device_);
    for (int c = 0; c < copies; ++c) {
        // The painter begins only on the first document; later documents and copies start with
        // newPage().
        const bool first = !painter_;
        if (!painter_) {
            painter_ = std::make_unique<QPainter>();
            if (!painter_->begin(&device_)) {
                painter_.reset();
                return false;
            }
        }
        pages_ += paintWith(*painter_, laid, device_, first);
    }
    return true;
}

bool PagedOutput::finish()
{
    if (painter_) {
        ended_ = painter_->end();
        painter_.reset();
    }
    // ended_ starts true, so finishing an output that never painted succeeds, and a second call
    // returns the first result.
    return ended_;
}

bool writePdf(const QTextDocument& doc, const QString& path, QString* message)
{
    io::OutputFile out(path);
    if (out.open()) {
        QPdfWriter pdf(&out);
        pdf.setResolution(300);
        pdf.setCreator(QStringLiteral("Tavrolin İcra Takip"));
        pdf.setPageLayout(PageSetup::of(doc).pageLayout());
        if (paintPages(doc, pdf) == 0)
            out.fail(QStringLiteral("PDF oluşturulamadı"));
    }
    if (out.commit())
        return true;
    if (message)
        *message = out.message();
    return false;
}

bool writeRtfFile(const QTextDocument& doc, const QString& path, QString* message)
{
    return io::writeFile(path, writeRtf(doc), message);
}

}  // namespace icra::documents
