#pragma once
// The page setup of a document in twips (1/1440 inch), kept on the
// QTextDocument itself so that it travels with the text: the reader sets it
// from the template, the writer writes it back, the window edits it and
// printing follows it. A document without one has the editor defaults: A4
// portrait, left/right margins 1880, top/bottom 1440, header/footer 720.

#include <QPageLayout>

class QTextDocument;

namespace icra::documents {

struct PageSetup {
    int paperWidth = 11906;
    int paperHeight = 16838;
    int marginLeft = 1880;
    int marginRight = 1880;
    int marginTop = 1440;
    int marginBottom = 1440;
    int header = 720;
    int footer = 720;
    bool landscape = false;

    static PageSetup of(const QTextDocument& doc);
    void applyTo(QTextDocument& doc) const;
    static bool isSet(const QTextDocument& doc);

    // Page size (paper as given, portrait/landscape by the flag) and margins.
    QPageLayout pageLayout() const;
    static PageSetup fromPageLayout(const QPageLayout& layout, const PageSetup& keep);

    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

// Document units are pixels at 96 dpi: 15 twips each.
inline double twipsToPx(int twips) { return twips / 15.0; }
inline int pxToTwips(double px) { return static_cast<int>(px * 15.0 + (px >= 0 ? 0.5 : -0.5)); }

// The default editor font, Arial 11 pt.
void applyEditorDefaults(QTextDocument& doc);

}  // namespace icra::documents
