/*
 * Holds eleven fixed colour themes and turns the chosen one into a QPalette and a Qt style sheet
 * for the whole application. find() maps a name to its table row and falls back to the first row.
 * paletteOf() and sheetOf() derive every shade from that row. applyTheme() sets Fusion, the
 * palette and the sheet together, and records the applied name in a file-local string that
 * currentTheme() reads. themeChoices() offers ten captions and leaves out the first row, while
 * themeNames() lists all eleven.
 */
#include "shell/ui/themes.h"

#include "shell/settings.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStyleFactory>

namespace icra::shell {

namespace {

// The colours one theme is made of.
struct Theme {
    // Matched exactly and case-sensitively by find() and recorded by applyTheme(); the colour
    // fields below are "#rrggbb" strings parsed by QColor.
    const char* name;
    // Dark themes flip several derived shades: disabled and placeholder text are darkened instead
    // of lightened, nav hover is lightened instead of darkened, and panels and titles come from
    // other colours.
    bool dark;
    const char* window;      // window background
    const char* base;        // entry fields and grids
    const char* alternate;   // alternate grid rows
    const char* text;        // text on window and base
    const char* button;      // button face
    const char* highlight;   // selection and focus
    const char* accent;      // menu bar, headers, group titles (top of gradient)
    const char* accentDeep;  // bottom of the accent gradient
    const char* accentText;  // text on the accent
    const char* nav;         // navigation bar background
    const char* border;      // frames of fields and panels
    // Written in whole pixels into each %R% of the sheet; scroll-bar handles and check and radio
    // indicators keep their own fixed radii.
    int radius;              // corner radius of buttons and fields
};

// Each theme has its own character: light or dark, warm or cool, soft or crisp.
const Theme kThemes[] = {
    // Deep sea glass: teal and aqua over a cool, airy background.
    {"GlassOceans", false, "#e8f3f7", "#ffffff", "#eef8fb", "#12323f", "#f4fbfd", "#1b8db3",
     "#2aa7c9", "#0f6f8f", "#ffffff", "#d5ebf2", "#9cc7d6", 6},
    // Dark roast: espresso browns with a crema accent.
    {"Coffee", true, "#2b201b", "#362923", "#3e3029", "#f0e4d7", "#4a3830", "#c48a52",
     "#7a4e32", "#4b2e1e", "#fbefe3", "#231a16", "#6b5244", 4},
    // Warm caramel and cream, soft corners.
    {"Caramel", false, "#f6ecdc", "#fffaf2", "#fbf1e2", "#4a3320", "#fdf3e4", "#c7772b",
     "#e0a060", "#b86d2a", "#ffffff", "#efdcc0", "#d8b48a", 8},
    // Banker's blue: crisp navy and steel, square edges.
    {"MoneyTwins", false, "#e9eef6", "#ffffff", "#f0f4fa", "#14233b", "#f5f8fc", "#2f5fa7",
     "#3c6fbf", "#1d3f7a", "#ffffff", "#d9e3f2", "#a8bbd8", 2},
    // Office green: fresh leaf green with light grey panels.
    {"Office2007Green", false, "#edf3ea", "#ffffff", "#f1f7ee", "#1f3320", "#f7fbf5", "#3f8f3a",
     "#6cb562", "#3b7d34", "#ffffff", "#dcebd6", "#a9c9a0", 4},
    // Office pink: rose and blush, gentle contrast.
    {"Office2007Pink", false, "#f8ecf1", "#ffffff", "#fcf1f5", "#45202f", "#fff6f9", "#c2457a",
     "#e07aa3", "#b2416e", "#ffffff", "#f1d8e2", "#dba8bd", 6},
    // Brushed silver: neutral greys with a graphite accent.
    {"Silver", false, "#eceef0", "#ffffff", "#f3f4f6", "#1d2126", "#f7f8f9", "#4f6275",
     "#b9c1c9", "#7d8893", "#15191d", "#dfe3e7", "#b3bac2", 3},
    // Spring meadow: lime, blossom yellow and sky, light and lively.
    {"Springtime", false, "#f3f8e6", "#fffff8", "#f7fbe9", "#2c3a12", "#fbfdf0", "#6aa51c",
     "#a8d04a", "#5e9a1c", "#ffffff", "#e6f1c8", "#bcd68a", 10},
    // Stardust: a night sky of violet and indigo with a silver spark.
    {"Stardust", true, "#1c1b2e", "#25243b", "#2b2a44", "#e6e3ff", "#302e4d", "#8f7bff",
     "#4c3f9e", "#2a2163", "#f3f0ff", "#16152a", "#4d4a78", 6},
    // Summer: sunny sand and sea, warm orange accent.
    {"Summer2008", false, "#fdf6e3", "#ffffff", "#fff9ea", "#3b2a10", "#fffbf0", "#e07b18",
     "#f5a623", "#e4572e", "#ffffff", "#fbe8bf", "#e9c98a", 8},
    // Winter blue: frosty white over a deep midnight blue.
    {"Xmas2008Blue", true, "#142238", "#1b2d48", "#203555", "#e8f1ff", "#243a5c", "#5aa0ff",
     "#2d5b9a", "#173763", "#ffffff", "#0f1b2d", "#3b5680", 5},
};

// Linear search of the table; an unknown, empty or untrimmed name yields the first row, so a theme
// is always returned.
const Theme& find(const QString& name)
{
    for (const Theme& t : kThemes)
        if (name == QLatin1String(t.name))
            return t;
    return kThemes[0];
}

// A function-local static, so the applied name lasts for the program's life; it stays empty until
// applyTheme() first runs.
QString& current()
{
    static QString c;
    return c;
}

// Builds the palette for Fusion's own drawing and for anything the sheet does not cover;
// highlighted text is white and BrightText red on every theme.
QPalette paletteOf(const Theme& t)
{
    const QColor window(t.window), base(t.base), text(t.text), button(t.button), highlight(t.highlight);
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(t.alternate));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(t.nav));
    p.setColor(QPalette::ToolTipText, text);
    // QColor::lighter and darker take a percentage factor. lighter(250) pushes dark text toward a
    // light background and darker(160) pushes light text toward a dark one, so placeholders read
    // faint either way.
    p.setColor(QPalette::PlaceholderText, t.dark ? text.darker(160) : text.lighter(250));
    p.setColor(QPalette::Link, highlight);
    p.setColor(QPalette::Light, t.dark ? button.lighter(140) : QColor(Qt::white));
    p.setColor(QPalette::Midlight, button.lighter(115));
    p.setColor(QPalette::Mid, QColor(t.border));
    p.setColor(QPalette::Dark, button.darker(170));
    // Black shadow with alpha 200 of 255 on dark themes and 90 on light ones.
    p.setColor(QPalette::Shadow, QColor(0, 0, 0, t.dark ? 200 : 90));
    // Same formula as the sheet's %DISABLED% colour, so disabled text matches between the palette
    // and the sheet.
    const QColor disabledText = t.dark ? text.darker(190) : text.lighter(330);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    // On light themes, disabled entry fields take the window colour and blend into the background;
    // on dark themes the base is only lifted slightly.
    p.setColor(QPalette::Disabled, QPalette::Base, t.dark ? base.lighter(110) : window);
    return p;
}

// Fills the template below by replacing each %NAME% token, at every place it occurs, with a colour
// derived from the theme.
QString sheetOf(const Theme& t)
{
    const QColor text(t.text), button(t.button), highlight(t.highlight), accent(t.accent), deep(t.accentDeep),
        base(t.base), window(t.window), nav(t.nav), border(t.border);
    // Button faces are vertical gradients from buttonTop to buttonBottom; dark themes use a wider
    // spread (125/115) than light ones (104/108).
    const QColor buttonTop = t.dark ? button.lighter(125) : button.lighter(104);
    const QColor buttonBottom = t.dark ? button.darker(115) : button.darker(108);
    // Hover background of push buttons: a pale tint of the highlight on light themes and a deep
    // shade on dark ones.
    const QColor hover = t.dark ? highlight.darker(160) : highlight.lighter(185);
    const QColor navItemHover = t.dark ? nav.lighter(160) : nav.darker(108);
    const QColor disabled = t.dark ? text.darker(190) : text.lighter(330);
    // Disabled titles on the menu bar: the bar's text half faded into the bar.
    const QColor accentText(t.accentText);
    // Channel-wise mean of the two ends of the accent gradient. For GlassOceans, accent #2aa7c9
    // and deep #0f6f8f give red (42+15)/2 = 28.5 of 255. Mixing that with the white accent text
    // then gives red (255+28.5)/2 ≈ 142, a faded title colour.
    const QColor barMiddle = QColor::fromRgbF((accent.redF() + deep.redF()) / 2, (accent.greenF() + deep.greenF()) / 2,
                                              (accent.blueF() + deep.blueF()) / 2);
    const QColor barDisabled = QColor::fromRgbF((accentText.redF() + barMiddle.redF()) / 2,
                                                (accentText.greenF() + barMiddle.greenF()) / 2,
                                                (accentText.blueF() + barMiddle.blueF()) / 2);
    const QString r = QString::number(t.radius);
    // Writes colours as "#rrggbb" with no alpha, which is why the translucent colours in the
    // template are literal rgba values.
    auto c = [](const QColor& col) { return col.name(QColor::HexRgb); };

    // %R% is the corner radius, and the other tokens are colours computed here. Selectors such as
    // #navBar and #card apply to widgets with that objectName, and #question keeps the same fixed
    // text colour on every theme.
    QString s = QStringLiteral(R"(
QWidget { color: %TEXT%; }
QWidget:disabled { color: %DISABLED%; }
QMainWindow, QDialog { background: %WINDOW%; }
QToolTip { background: %NAV%; color: %TEXT%; border: 1px solid %BORDER%; padding: 4px; }
QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %ACCENT%, stop:1 %DEEP%);
           color: %ACCENTTEXT%; padding: 2px; }
QMenuBar::item { background: transparent; color: %ACCENTTEXT%; padding: 5px 12px; border-radius: %R%px; }
QMenuBar::item:selected { background: rgba(255, 255, 255, 50); }
QMenuBar::item:pressed { background: rgba(0, 0, 0, 45); }
QMenuBar::item:disabled { color: %BARDISABLED%; }
QMenu { background: %BASE%; border: 1px solid %BORDER%; padding: 4px; }
QMenu::item { padding: 5px 28px 5px 24px; border-radius: %R%px; }
QMenu::item:selected { background: %HIGHLIGHT%; color: white; }
QMenu::item:disabled { color: %DISABLED%; }
QMenu::item:selected:disabled { background: %NAV%; color: %DISABLED%; }
QMenu::separator { height: 1px; background: %BORDER%; margin: 4px 8px; }
QPushButton, QToolButton#topButton {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %BTOP%, stop:1 %BBOTTOM%);
    border: 1px solid %BORDER%; border-radius: %R%px; padding: 5px 14px; min-height: 18px; }
QPushButton:hover, QToolButton#topButton:hover { border-color: %HIGHLIGHT%; background: %HOVER%; }
QPushButton:pressed, QToolButton#topButton:pressed { background: %HIGHLIGHT%; color: white; }
QPushButton:focus { border: 1px solid %HIGHLIGHT%; }
QPushButton:default { border: 2px solid %HIGHLIGHT%; }
QPushButton:disabled, QToolButton#topButton:disabled { color: %DISABLED%; background: %WINDOW%; }
QLineEdit, QPlainTextEdit, QTextEdit, QDateEdit, QComboBox {
    background: %BASE%; border: 1px solid %BORDER%; border-radius: %R%px; padding: 3px 5px;
    selection-background-color: %HIGHLIGHT%; selection-color: white; }
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QDateEdit:focus, QComboBox:focus {
    border: 1px solid %HIGHLIGHT%; }
QLineEdit:read-only { background: %WINDOW%; }
QLineEdit:disabled, QDateEdit:disabled, QComboBox:disabled, QPlainTextEdit:disabled, QTextEdit:disabled,
QSpinBox:disabled { color: %DISABLED%; background: %WINDOW%; }
QComboBox QAbstractItemView { background: %BASE%; selection-background-color: %HIGHLIGHT%; selection-color: white; }
QTableView, QTreeView, QListView {
    background: %BASE%; alternate-background-color: %ALT%; border: 1px solid %BORDER%;
    gridline-color: %BORDER%; selection-background-color: %HIGHLIGHT%; selection-color: white; }
QHeaderView::section {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %ACCENT%, stop:1 %DEEP%);
    color: %ACCENTTEXT%; padding: 4px 6px; border: none; border-right: 1px solid rgba(255,255,255,60);
    font-weight: bold; }
QTableCornerButton::section { background: %DEEP%; border: none; }
QGroupBox { border: 1px solid %BORDER%; border-radius: %R%px; margin-top: 14px; padding-top: 8px; background: %PANEL%; }
QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 6px; color: %TITLE%; font-weight: bold; }
QTabWidget::pane { border: 1px solid %BORDER%; border-radius: %R%px; background: %PANEL%; top: -1px; }
QTabBar::tab { background: %WINDOW%; border: 1px solid %BORDER%; padding: 6px 16px; margin-right: 2px;
               border-top-left-radius: %R%px; border-top-right-radius: %R%px; }
QTabBar::tab:selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %ACCENT%, stop:1 %DEEP%);
                        color: %ACCENTTEXT%; }
QTabBar::tab:disabled { color: %DISABLED%; }
QGroupBox::title:disabled { color: %DISABLED%; }
QCheckBox::indicator:checked, QRadioButton::indicator:checked { background: %HIGHLIGHT%; border: 1px solid %DEEP%; }
QCheckBox::indicator, QRadioButton::indicator { width: 13px; height: 13px; border: 1px solid %BORDER%; background: %BASE%; }
QCheckBox::indicator:disabled, QRadioButton::indicator:disabled { background: %WINDOW%; border-color: %DISABLED%; }
QCheckBox::indicator:checked:disabled, QRadioButton::indicator:checked:disabled { background: %DISABLED%; }
QRadioButton::indicator { border-radius: 7px; }
QCheckBox::indicator { border-radius: 3px; }
QScrollBar:vertical { background: %WINDOW%; width: 12px; margin: 0; }
QScrollBar::handle:vertical { background: %BORDER%; border-radius: 5px; min-height: 24px; margin: 2px; }
QScrollBar:horizontal { background: %WINDOW%; height: 12px; margin: 0; }
QScrollBar::handle:horizontal { background: %BORDER%; border-radius: 5px; min-width: 24px; margin: 2px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QSplitter::handle { background: %WINDOW%; }
QStatusBar { background: %NAV%; }
#topBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %PANEL%, stop:1 %WINDOW%);
          border-bottom: 1px solid %BORDER%; }
#navBar { background: %NAV%; border-left: 1px solid %BORDER%; }
#navGroupHeader { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %ACCENT%, stop:1 %DEEP%);
                  color: %ACCENTTEXT%; border: none; border-radius: %R%px; padding: 6px 10px;
                  font-weight: bold; text-align: left; }
#navItem { background: transparent; border: none; border-radius: %R%px; padding: 4px 8px; text-align: left; }
#navItem:hover { background: %NAVHOVER%; }
#navItem:focus { background: %NAVHOVER%; border: 2px solid %HIGHLIGHT%; }
#navGroupHeader:focus { border: 2px solid %HIGHLIGHT%; }
#navItem:disabled { color: %DISABLED%; }
#panelTitle { color: %TITLE%; font-weight: bold; font-size: 11pt; padding: 2px 0; }
#card { background: %BASE%; border: 1px solid %BORDER%; border-left: 4px solid %ACCENT%; border-radius: %R%px; }
#emptyNote { color: %DISABLED%; font-style: italic; }
#firstSteps { background: %BASE%; border: 1px solid %BORDER%; border-left: 4px solid %ACCENT%;
              border-radius: %R%px; padding: 8px 16px; }
#question { color: #1a1a1a; font-weight: bold; font-size: 11pt; }
)");
    // Background of group boxes and tab panes: the base colour on light themes, and a lifted
    // window colour on dark ones.
    const QColor panel = t.dark ? window.lighter(118) : base;
    // Titles use the deep accent on light themes; dark themes brighten the highlight instead,
    // because their deep accent is itself dark.
    const QColor title = t.dark ? QColor(t.highlight).lighter(130) : deep;
    // %ALT% and %ACCENTTEXT% take the table strings verbatim, without passing through QColor.
    s.replace(QStringLiteral("%TEXT%"), c(text))
        .replace(QStringLiteral("%WINDOW%"), c(window))
        .replace(QStringLiteral("%BASE%"), c(base))
        .replace(QStringLiteral("%ALT%"), QString::fromLatin1(t.alternate))
        .replace(QStringLiteral("%NAVHOVER%"), c(navItemHover))
        .replace(QStringLiteral("%NAV%"), c(nav))
        .replace(QStringLiteral("%BORDER%"), c(border))
        .replace(QStringLiteral("%ACCENTTEXT%"), QString::fromLatin1(t.accentText))
        .replace(QStringLiteral("%ACCENT%"), c(accent))
        .replace(QStringLiteral("%DEEP%"), c(deep))
        .replace(QStringLiteral("%HIGHLIGHT%"), c(highlight))
        .replace(QStringLiteral("%HOVER%"), c(hover))
        .replace(QStringLiteral("%BTOP%"), c(buttonTop))
        .replace(QStringLiteral("%BBOTTOM%"), c(buttonBottom))
        .replace(QStringLiteral("%DISABLED%"), c(disabled))
        .replace(QStringLiteral("%BARDISABLED%"), c(barDisabled))
        .replace(QStringLiteral("%PANEL%"), c(panel))
        .replace(QStringLiteral("%TITLE%"), c(title))
        .replace(QStringLiteral("%R%"), r);
    return s;
}

}  // namespace

// Built once on first call and returned by reference. The first table row has no caption here, so
// it is reached only as the default or the fallback.
const std::vector<ThemeChoice>& themeChoices()
{
    static const std::vector<ThemeChoice> choices{
        {QStringLiteral("Kahve"), QStringLiteral("Coffee")},
        {QStringLiteral("Karamel"), QStringLiteral("Caramel")},
        {QStringLiteral("Mavi"), QStringLiteral("MoneyTwins")},
        {QStringLiteral("Yeşil"), QStringLiteral("Office2007Green")},
        {QStringLiteral("Pembe"), QStringLiteral("Office2007Pink")},
        {QStringLiteral("Gümüş"), QStringLiteral("Silver")},
        {QStringLiteral("Bahar"), QStringLiteral("Springtime")},
        {QStringLiteral("Quilbex"), QStringLiteral("Stardust")},
        {QStringLiteral("Yaz"), QStringLiteral("Summer2008")},
        {QStringLiteral("Kış"), QStringLiteral("Xmas2008Blue")},
    };
    return choices;
}

// Lists every table name in table order, with the fallback row first.
QStringList themeNames()
{
    QStringList out;
    for (const Theme& t : kThemes)
        out << QString::fromLatin1(t.name);
    return out;
}

// Unlike applyTheme(), the name is not trimmed, and an empty name goes straight to the fallback
// row.
QString themeStyleSheet(const QString& name) { return sheetOf(find(name)); }

QString applyTheme(const QString& name)
{
    // A blank name uses Settings::DefaultTheme, and find() still falls back to the first row if
    // that name is not in the table.
    const Theme& t = find(name.trimmed().isEmpty() ? Settings::DefaultTheme : name.trimmed());
    // If Fusion cannot be created, the current style stays, but the palette and sheet are still
    // applied; QApplication takes ownership of the new style.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QApplication::setPalette(paletteOf(t));
    qApp->setStyleSheet(sheetOf(t));
    // Records the table's own spelling, so an unknown request reports the fallback's name rather
    // than what was asked for.
    current() = QString::fromLatin1(t.name);
    return current();
}

// Before the first applyTheme() call this reports Settings::DefaultTheme.
QString currentTheme() { return current().isEmpty() ? Settings::DefaultTheme : current(); }

}  // namespace icra::shell
