/*
 * Keeps a document's page setup in a dynamic property of the QTextDocument, as a map with short
 * keys, in twentieths of a point. of() reads the map back and falls back to the defaults for
 * missing keys, while applyTo() writes every key. pageLayout() and fromPageLayout() convert to and
 * from QPageLayout by dividing or multiplying by 20. applyEditorDefaults() always sets the font,
 * but adds a default setup only when none is stored.
 */
#include "documents/pagesetup.h"

#include <QFont>
#include <QTextDocument>
#include <QVariantMap>

namespace icra::documents {

namespace {
const char* const Key = "icraPageSetup";
}

PageSetup PageSetup::of(const QTextDocument& doc)
{
    PageSetup p;
    const QVariantMap m = doc.property(Key).toMap();
    // With no property stored, the map is empty and the default-constructed setup is returned.
    if (m.isEmpty())
        return p;
    p.paperWidth = m.value(QStringLiteral("w"), p.paperWidth).toInt();
    p.paperHeight = m.value(QStringLiteral("h"), p.paperHeight).toInt();
    p.marginLeft = m.value(QStringLiteral("l"), p.marginLeft).toInt();
    p.marginRight = m.value(QStringLiteral("r"), p.marginRight).toInt();
    p.marginTop = m.value(QStringLiteral("t"), p.marginTop).toInt();
    p.marginBottom = m.value(QStringLiteral("b"), p.marginBottom).toInt();
    p.header = m.value(QStringLiteral("hd"), p.header).toInt();
    p.footer = m.value(QStringLiteral("ft"), p.footer).toInt();
    // A missing landscape key reads as false, not as the struct's own default.
    p.landscape = m.value(QStringLiteral("land"), false).toBool();
    return p;
}

void PageSetup::applyTo(QTextDocument& doc) const
{
    doc.setProperty(Key, QVariantMap{{QStringLiteral("w"), paperWidth},
                                     {QStringLiteral("h"), paperHeight},
                                     {QStringLiteral("l"), marginLeft},
                                     {QStringLiteral("r"), marginRight},
                                     {QStringLiteral("t"), marginTop},
                                     {QStringLiteral("b"), marginBottom},
                                     {QStringLiteral("hd"), header},
                                     {QStringLiteral("ft"), footer},
                                     {QStringLiteral("land"), landscape}});
}

bool PageSetup::isSet(const QTextDocument& doc)
{
    return !doc.property(Key).toMap().isEmpty();
}

QPageLayout PageSetup::pageLayout() const
{
    // RTF gives the paper as it lies; a landscape page has the larger width.
    const int shortSide = qMax(1, qMin(paperWidth, paperHeight));
    const int longSide = qMax(1, qMax(paperWidth, paperHeight));
    const bool land = landscape || paperWidth > paperHeight;
    // FuzzyMatch lets a size close to a standard paper size snap to it.
    const QPageSize size(QSizeF(shortSide / 20.0, longSide / 20.0), QPageSize::Point, QString(),
                         QPageSize::FuzzyMatch);
    return QPageLayout(size, land ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(marginLeft / 20.0, marginTop / 20.0, marginRight / 20.0, marginBottom / 20.0),
                       QPageLayout::Point);
}

PageSetup PageSetup::fromPageLayout(const QPageLayout& layout, const PageSetup& keep)
{
    // Starting from `keep` preserves the header and footer distances, which a QPageLayout does not
    // carry.
    PageSetup p = keep;
    const QSizeF s = layout.pageSize().size(QPageSize::Point);
    const bool land = layout.orientation() == QPageLayout::Landscape;
    p.landscape = land;
    // QPageSize holds the portrait size, so a landscape page swaps the sides back. For example, A4
    // at 595 × 842 pt in landscape gives paperWidth 16840 and paperHeight 11900.
    p.paperWidth = qRound((land ? s.height() : s.width()) * 20.0);
    p.paperHeight = qRound((land ? s.width() : s.height()) * 20.0);
    const QMarginsF m = layout.margins(QPageLayout::Point);
    p.marginLeft = qRound(m.left() * 20.0);
    p.marginRight = qRound(m.right() * 20.0);
    p.marginTop = qRound(m.top() * 20.0);
    p.marginBottom = qRound(m.bottom() * 20.0);
    return p;
}

void applyEditorDefaults(QTextDocument& doc)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(11);
    doc.setDefaultFont(f);
    // A document that already has a page setup, such as one read from its template, keeps it.
    if (!PageSetup::isSet(doc))
        PageSetup().applyTo(doc);
}

}  // namespace icra::documents
