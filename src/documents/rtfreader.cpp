/*
 * Turns RTF bytes into a QTextDocument in two passes. Parser::parse walks the bytes once with a
 * stack of Group states that braces push and pop. Control words and text become an intermediate
 * list of Items: paragraphs of formatted runs, or tables of rows of cells. Font and colour tables,
 * field contexts and decoded images are gathered along the way. Parser::build then clears the
 * document and writes those items in order, then applies the page setup. Every limit and
 * structural error throws Refused, which readRtf catches to clear the document and report the
 * reason; readRtfFile only loads a file's bytes within MaxRtfFileBytes.
 */
#include "documents/rtfreader.h"

#include "documents/codepage.h"
#include "documents/imagelimits.h"
#include "documents/pagesetup.h"
#include "documents/textproperties.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <map>
#include <stdexcept>

namespace icra::documents {

namespace {

// openGroup checks this bound on the group stack before pushing, so a deeper nesting is refused
// instead of growing the stack.
constexpr int MaxDepth = 256;
// The column bound is enforced twice: on the \cellx definitions of a row, and on the cells
// actually closed into a row.
constexpr int MaxColumns = 63;
// This bound counts cells over the whole document, because cellCount_ is never reset between
// tables.
constexpr qsizetype MaxCells = 50000;
// Input larger than 128 MiB is refused before a single byte is parsed.
constexpr qsizetype MaxInput = 128 * 1024 * 1024;

struct Refused : std::runtime_error {
    // what() is always "refused"; the Turkish message shown to the user travels in `reason`.
    explicit Refused(const QString& why) : std::runtime_error("refused"), reason(why) {}
    QString reason;
};

// ---- what the reader builds before it fills the QTextDocument ----

struct Run {
    QString text;
    // emitRun appends consecutive characters with an equal format to a single Run. An image is a
    // Run whose format is a QTextImageFormat and whose text is U+FFFC.
    QTextCharFormat format;
};

struct Para {
    QTextBlockFormat format;
    QList<Run> runs;
};

struct Cell {
    QList<Para> paras;
};

struct Row {
    QList<Cell> cells;
    QList<int> rightEdges;  // \cellx, twips from the row's left
    // Set when a \clbrdr word came before any \cellx of the row definition, or when a \trbrdr
    // border was still pending when \row arrived.
    bool borders = false;
    bool header = false;
    // Gap from \trgaph, in twips; build uses only the first row's gap, as the padding of the whole
    // table.
    int gap = 108;
};

struct Item {  // a paragraph or a table, in document order
    // When set, `rows` holds the table and `para` is unused; otherwise `para` is the item.
    bool isTable = false;
    Para para;
    QList<Row> rows;
};

// ---- the state that RTF groups save and restore ----

// Object: an embedded object, read only for its shown \result.
enum class Dest { Text, Skip, FontTable, ColorTable, FieldInst, FieldResult, Picture, Object };

// Copied from the parent group by openGroup, so formatting set inside braces ends at the closing
// brace; 24 half-points is 12 pt.
struct CharState {
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Index into colors_; index 0 is never applied as a foreground by charFormat.
    bool strike = false;
    int color = 0;
    // Text marked hidden with \v is dropped in text() and never reaches a run.
    bool hidden = false;
    bool operator==(const CharState&) const = default;
};

// Not part of Group: it lives in para_ and changes only through \pard and paragraph words, so a
// closing brace does not restore it.
struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    int left = 0, right = 0, first = 0, before = 0, after = 0;
    QList<QTextOption::Tab> tabs;
    // A \tqr, \tqc or \tqdec applies only to the next \tx or \tb, which then sets it back to a
    // left tab.
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    // While set, the end of a paragraph goes into the current cell instead of the item list.
    bool inTable = false;
    bool pageBreakBefore = false;
    bool keepWithNext = false;
};

// One per \field, stored in fields_. Whether the field stays a field is decided lazily by
// fieldKept and cached in `kept`.
struct FieldCtx {
    QString instruction;
    int id = 0;
    bool hadResult = false;
    CharState resultState;  // formatting of the displayed result
    bool resultStateSet = false;
    int kept = -1;  // stays a field: 1, becomes its text: 0, not yet known: -1
};

// One frame on the group stack. openGroup copies the parent and clears only the two owner flags,
// so the destination, the formatting, uc and the field index are inherited by inner groups.
struct Group {
    Dest dest = Dest::Text;
    CharState ch;
    int uc = 1;
    int field = -1;       // index into fields_ of the field this group belongs to
    bool fieldOwner = false;  // the group opened by \field
    bool pictOwner = false;
    // Saved when \object begins, so that the object's \result writes back into the text or field
    // result it interrupted.
    Dest objectOuter = Dest::Text;  // where an object's \result goes
};

struct PictCtx {
    // Hex digits exactly as they appear in the picture group, decoded later in emitImage; bytes
    // from \bin, when present, take precedence.
    QByteArray hex;
    QByteArray bin;
    QString kind;
    // 100 means 100 percent; emitImage clamps each scale to the range 1 to 1000.
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
};

struct Font {
    QString name;
    int codePage = 0;  // 0: the document's
};

class Parser {
public:
    // The parser keeps a reference, so the byte array handed in must outlive it. parse must run
    // before build, because build writes only what parse collected.
    explicit Parser(const QByteArray& in) : in_(in) {}
    void parse();
    void build(QTextDocument& doc);
    const QStringList& warnings() const { return warnings_; }

private:
    // tokens
    void controlWord();
    void controlSymbol(char c);
    void text(QChar c);
    void byteChar(unsigned char b);
    void openGroup();
    void closeGroup();
    void word(const QByteArray& w, bool hasParam, int param);
    bool destination(const QByteArray& w);

    // building
    void endParagraph();
    void endCell(bool takeOpen = true);
    void endRow(bool takeOpen = true);
    void closeTable();
    void flushTable();
    Para takeParagraph();
    void emitRun(const QString& s);
    void emitImage();
    void finishField(int index);
    QTextCharFormat charFormat(const CharState& s) const;
    QTextBlockFormat blockFormat() const;
    bool fieldKept(int index);
    void warn(const QString& what);
    void breakSequence();

    Group& g() { return stack_.last(); }

    const QByteArray& in_;
    qsizetype pos_ = 0;
    QList<Group> stack_;
    // Set by \*; the next destination word is then skipped if it is not one the reader handles.
    bool ignorableNext_ = false;
    int skipChars_ = 0;
    int docCodePage_ = 1252;
    int defaultFont_ = -1;

    QHash<int, Font> fonts_;
    // The font table entry being read: \f gives its number, \fcharset or \cpg its code page, and
    // text up to ';' its name.
    int fontNumber_ = -1;
    int fontCharsetCp_ = 0;
    QString fontName_;
    QList<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    // Tells an entry that has no colour words (stored as an invalid QColor, i.e. the automatic
    // colour) apart from explicit black.
    bool colorSet_ = false;

    QList<FieldCtx> fields_;
    PictCtx pict_;

    ParaState para_;
    Para open_;
    // Becomes true once any run or image enters open_, and is cleared by takeParagraph.
    bool openHasContent_ = false;
    // Set by \page and used by the blockFormat of the next paragraph taken.
    bool pendingPageBreak_ = false;
    QList<Item> items_;
    QList<Row> table_;
    Row row_;       // row being filled
    // rowDef_ lasts across rows until the next \trowd, so rows that repeat no definition take the
    // previous one.
    Row rowDef_;    // the last \trowd ... \cellx definition
    Cell cell_;
    bool cellBorderPending_ = false;
    bool rowBorderPending_ = false;
    qsizetype cellCount_ = 0;

    PageSetup page_;
    // Records that \landscape or \lndscpsxn was present. Without it, build derives the orientation
    // from a paper width greater than the height.
    bool landscapeSeen_ = false;
    int images_ = 0;
    QList<std::pair<QString, QImage>> imageResources_;
    ImageBudget imageBudget_;

    // One stateful decoder per code page, created on first use, so a double-byte character can
    // span two input bytes.
    std::map<int, CodePageDecoder> decoders_;
    // 0 means that no multi-byte sequence can be pending.
    int activeCodePage_ = 0;  // of the last byte decoded
    QStringList warnings_;
};

// ------------------------------------------------------------------ tokens

void Parser::parse()
{
    // The input size is checked before anything else.
    if (in_.size() > MaxInput)
        throw Refused(QStringLiteral("dosya çok büyük"));
    // Leading white space is allowed, but the first non-space bytes must be "{\rtf".
    qsizetype start = 0;
    while (start < in_.size() && (in_[start] == ' ' || in_[start] == '\r' || in_[start] == '\n' || in_[start] == '\t'))
        ++start;
    if (!in_.mid(start, 5).startsWith("{\\rtf"))
        throw Refused(QStringLiteral("RTF belgesi değil"));
    pos_ = start;
    // Once the root group has closed, only white space or NULs may follow.
    bool closedRoot = false;
    while (pos_ < in_.size()) {
        const char c = in_[pos_];
        if (closedRoot) {
            // Only white space or NULs may follow the document.
            if (c != ' ' && c != '\r' && c != '\n' && c != '\t' && c != '\0')
                throw Refused(QStringLiteral("belge sonundan sonra fazladan metin"));
            ++pos_;
            continue;
        }
        if (c == '{') {
            ++pos_;
            openGroup();
        } else if (c == '}') {
            ++pos_;
            if (stack_.isEmpty())
                throw Refused(QStringLiteral("kapanış ayracı fazla"));
            closeGroup();
            if (stack_.isEmpty())
                closedRoot = true;
        } else if (c == '\\') {
            ++pos_;
            if (pos_ >= in_.size())
                throw Refused(QStringLiteral("dosya yarıda bitiyor"));
            controlWord();
        } else if (c == '\r' || c == '\n') {
            ++pos_;
        } else {
            ++pos_;
            if (stack_.isEmpty())
                throw Refused(QStringLiteral("bozuk belge yapısı"));
            // Inside a picture, every plain byte is taken as a hex digit and appended unchecked.
            if (g().dest == Dest::Picture) {
                pict_.hex.append(c);
                continue;
            }
            // Bytes of 0x80 and above go through the current code page's decoder. An ASCII byte
            // also goes there while a double-byte character is still waiting for its trail byte.
            if (static_cast<unsigned char>(c) >= 0x80 || (activeCodePage_ && decoders_.at(activeCodePage_).midCharacter()))
                byteChar(static_cast<unsigned char>(c));  // a trail byte of a double-byte character may be ASCII
            else if (c == '\t')
                text(QLatin1Char('\t'));
            else if (c != '\0')
                text(QLatin1Char(c));
        }
    }
    if (!closedRoot)
        throw Refused(QStringLiteral("dosya yarıda bitiyor (kapanmamış grup)"));
    // The last paragraph needs no \par.
    if (para_.inTable && openHasContent_)
        endCell();
    // A final item is always appended, even when the last paragraph is empty.
    closeTable();
    Item it;
    it.para = takeParagraph();
    items_.append(it);
}

void Parser::openGroup()
{
    // A brace cuts any pending multi-byte sequence.
    breakSequence();
    if (stack_.size() >= MaxDepth)
        throw Refused(QStringLiteral("iç içe grup sayısı çok fazla"));
    // The root group starts from the default state; every other group inherits its parent's state.
    Group child = stack_.isEmpty() ? Group{} : g();
    // Only the group that read \field or \pict may finish that field or image when it closes; its
    // inner groups must not.
    child.fieldOwner = false;
    child.pictOwner = false;
    stack_.append(child);
    ignorableNext_ = false;
    skipChars_ = 0;
}

void Parser::closeGroup()
{
    breakSequence();
    const Group closing = stack_.takeLast();
    skipChars_ = 0;
    ignorableNext_ = false;
    // The last font entry often has no closing ';', so it is stored when the font table group
    // closes.
    if (closing.dest == Dest::FontTable && fontNumber_ >= 0 && !fontName_.trimmed().isEmpty()) {
        // An entry without its ';'.
        fonts_.insert(fontNumber_, Font{fontName_.trimmed(), fontCharsetCp_});
        fontName_.clear();
    }
    // After the root group closes there is no current group, so no image or field is finished.
    if (stack_.isEmpty())
        return;
    // The picture group closes after all of its hex data has arrived, so the image is decoded only
    // then.
    if (closing.pictOwner)
        emitImage();
    if (closing.fieldOwner)
        finishField(closing.field);
}

void Parser::controlWord()
{
    const char c = in_[pos_];
    // A \' escape keeps the pending sequence, because consecutive hex escapes are the bytes of one
    // multi-byte character; every other control word cuts it.
    if (c != '\'')
        breakSequence();
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
        ++pos_;
        controlSymbol(c);
        return;
    }
    const qsizetype start = pos_;
    // Only the first 32 letters are kept for comparison, and the loop below consumes the rest; a
    // 40-letter word therefore matches nothing known.
    while (pos_ < in_.size() && pos_ - start < 32 && ((in_[pos_] >= 'a' && in_[pos_] <= 'z') || (in_[pos_] >= 'A' && in_[pos_] <= 'Z')))
        ++pos_;
    const QByteArray w = in_.mid(start, pos_ - start);
    while (pos_ < in_.size() && ((in_[pos_] >= 'a' && in_[pos_] <= 'z') || (in_[pos_] >= 'A' && in_[pos_] <= 'Z')))
        ++pos_;  // an over-long word is cut
    bool hasParam = false;
    bool negative = false;
    long long value = 0;
    // A minus sign counts only when a digit follows it.
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && in_[pos_ + 1] >= '0' && in_[pos_ + 1] <= '9') {
        negative = true;
        ++pos_;
    }
    int digits = 0;
    while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9') {
        hasParam = true;
        // Only the first 10 digits accumulate, so the value fits in a long long. "\fs99999999999"
        // collects 9999999999 and is then clamped to 2147483647.
        if (digits < 10)
            value = value * 10 + (in_[pos_] - '0');
        ++digits;
        ++pos_;
    }
    // One space after a control word is its delimiter and not text.
    if (pos_ < in_.size() && in_[pos_] == ' ')
        ++pos_;
    value = qBound<long long>(-2147483647LL, negative ? -value : value, 2147483647LL);
    if (stack_.isEmpty())
        throw Refused(QStringLiteral("bozuk belge yapısı"));
    word(w, hasParam, static_cast<int>(value));
}

void Parser::controlSymbol(char c)
{
    if (stack_.isEmpty())
        throw Refused(QStringLiteral("bozuk belge yapısı"));
    switch (c) {
    case '\'': {
        // A \' must be followed by two more bytes.
        if (pos_ + 2 > in_.size())
            throw Refused(QStringLiteral("dosya yarıda bitiyor"));
        bool ok = false;
        // The two bytes are read as hex; "\'zz" fails the conversion and is consumed without
        // output.
        const int b = in_.mid(pos_, 2).toInt(&ok, 16);
        pos_ += 2;
        if (!ok)
            return;  // a broken escape reads as nothing
        // Hex escapes inside a picture carry no picture data and are dropped.
        if (g().dest == Dest::Picture)
            return;
        byteChar(static_cast<unsigned char>(b));
        return;
    }
    case '\\': case '{': case '}':
        text(QLatin1Char(c));
        return;
    case '~':
        text(QChar(0x00A0));
        return;
    case '_':
        text(QChar(0x2011));
        return;
    case '*':
        ignorableNext_ = true;
        return;
    // A backslash directly before a line break acts like \par.
    case '\r': case '\n':
        word("par", false, 0);
        return;
    case '\t':
        text(QLatin1Char('\t'));
        return;
    default:
        return;  // \- \: \| and the rest carry nothing we keep
    }
}

void Parser::byteChar(unsigned char b)
{
    if (skipChars_ > 0) {
        --skipChars_;
        return;
    }
    // The code page is chosen in order: the document's, then the code page of the current font (or
    // of the \deff font), and inside the font table the code page of the entry being read.
    int cp = docCodePage_;
    const int font = g().ch.font >= 0 ? g().ch.font : defaultFont_;
    if (font >= 0) {
        const auto it = fonts_.constFind(font);
        if (it != fonts_.constEnd() && it->codePage)
            cp = it->codePage;
    }
    if (g().dest == Dest::FontTable && fontCharsetCp_)
        cp = fontCharsetCp_;
    // Switching code pages in the middle of a sequence drops the bytes already pending.
    if (activeCodePage_ && activeCodePage_ != cp)
        breakSequence();
    auto it = decoders_.find(cp);
    if (it == decoders_.end())
        it = decoders_.emplace(cp, CodePageDecoder(cp)).first;
    // An unreadable code page only loses text where the text is not shown; anywhere else it
    // refuses the document.
    if (!it->second.isValid()) {
        // A font name in a code page we cannot read costs only the name.
        if (g().dest == Dest::FontTable || g().dest == Dest::Skip || g().dest == Dest::Object)
            return;
        throw Refused(QStringLiteral("belge %1 kod sayfasında yazılmış; bu kod sayfası bu bilgisayarda okunamıyor "
                                     "(belgeyi Türkçe (Windows-1254) ya da Unicode olarak kaydedin)")
                          .arg(codePageName(cp)));
    }
    activeCodePage_ = cp;
    // feed may return no character (a lead byte waiting for its trail byte) or several.
    for (QChar ch : it->second.feed(b))
        text(ch);
}

// A byte sequence cut by a control word or a group reads as nothing.
void Parser::breakSequence()
{
    if (activeCodePage_)
        decoders_.at(activeCodePage_).reset();
    activeCodePage_ = 0;
}

void Parser::warn(const QString& what)
{
    // A repeated warning is ignored, and at most 50 warnings are kept.
    if (!warnings_.contains(what) && warnings_.size() < 50)
        warnings_.append(what);
}

// Whether a field stays a field. Only fields that show what the document
// itself holds do; the rest (DDE, DDEAUTO, INCLUDETEXT, INCLUDEPICTURE,
// LINK, IMPORT, DATABASE, MACROBUTTON, HYPERLINK ...) would fetch, run or
// open something when a word processor updates them, and become their text.
bool Parser::fieldKept(int index)
{
    FieldCtx& fc = fields_[index];
    // The decision is cached, so the warning for a field is raised only once.
    if (fc.kept >= 0)
        return fc.kept == 1;
    static const QStringList safe = {
        QStringLiteral("MERGEFIELD"), QStringLiteral("PAGE"), QStringLiteral("NUMPAGES"),
        QStringLiteral("SECTIONPAGES"), QStringLiteral("SECTION"), QStringLiteral("DATE"),
        QStringLiteral("TIME"), QStringLiteral("CREATEDATE"), QStringLiteral("SAVEDATE"),
        QStringLiteral("PRINTDATE"), QStringLiteral("SEQ"), QStringLiteral("SYMBOL"),
        QStringLiteral("REF"), QStringLiteral("PAGEREF"), QStringLiteral("NOTEREF"), QStringLiteral("=")};
    // The first word is cut at white space, a quote or a backslash. " MERGEFIELD \"Ad\"" gives
    // MERGEFIELD, and "=2+3" gives "=2+3", which the next line turns into "=".
    static const QRegularExpression separator(QStringLiteral("[\\s\"\\\\]"));
    QString kind = fc.instruction.trimmed().section(separator, 0, 0, QString::SectionSkipEmpty);
    if (kind.startsWith(QLatin1Char('=')))
        kind = QStringLiteral("=");
    // Upper-casing lets "mergefield" match the list.
    kind = kind.toUpper();
    fc.kept = safe.contains(kind) ? 1 : 0;
    if (!fc.kept)
        warn(kind.isEmpty() ? QStringLiteral("adı olmayan bir alan") : QStringLiteral("“%1” alanı").arg(kind.left(40)));
    return fc.kept == 1;
}

void Parser::text(QChar c)
{
    if (skipChars_ > 0) {
        --skipChars_;
        return;
    }
    // Control characters below U+0020 other than tab are dropped; U+2028 from \line passes this
    // check.
    if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
        return;  // control characters are not text
    Group& s = g();
    switch (s.dest) {
    case Dest::Skip:
    case Dest::Picture:
    case Dest::Object:
        return;
    case Dest::FontTable:
        // A ';' closes a font entry, storing its trimmed name under the number given by \f.
        if (c == QLatin1Char(';')) {
            if (fontNumber_ >= 0)
                fonts_.insert(fontNumber_, Font{fontName_.trimmed(), fontCharsetCp_});
            fontName_.clear();
        } else if (fontName_.size() < 256) {
            fontName_.append(c);
        }
        return;
    case Dest::ColorTable:
        // Each ';' closes a colour entry, and the components are reset for the next one; at most
        // 4096 colours are kept.
        if (c == QLatin1Char(';')) {
            if (colors_.size() < 4096)
                colors_.append(colorSet_ ? QColor(red_, green_, blue_) : QColor());
            red_ = green_ = blue_ = 0;
            colorSet_ = false;
        }
        return;
    case Dest::FieldInst:
        // The field instruction grows only up to 4096 characters.
        if (s.field >= 0 && fields_[s.field].instruction.size() < 4096)
            fields_[s.field].instruction.append(c);
        return;
    case Dest::FieldResult:
    case Dest::Text:
        if (s.ch.hidden)
            return;
        emitRun(QString(c));
        return;
    }
}

bool Parser::destination(const QByteArray& w)
{
    Group& s = g();
    // Inside a skipped group every destination word is swallowed, so nothing nested in it can take
    // effect.
    if (s.dest == Dest::Skip)
        return true;
    // Inside an object, only \result switches back to a shown destination; known object parts and
    // \* destinations are skipped.
    if (s.dest == Dest::Object) {
        // Of an embedded object only the result it shows is read.
        if (w == "result")
            s.dest = s.objectOuter;
        else if (w == "objdata" || w == "objclass" || w == "objname" || w == "objtopic" || w == "objalias"
                 || w == "objsect" || w == "objitem" || w == "oleclsid" || ignorableNext_)
            s.dest = Dest::Skip;
        else
            return false;
        return true;
    }
    if (w == "object") {
        warn(QStringLiteral("gömülü nesne (\\object)"));
        s.objectOuter = s.dest;
        // An object in shown text is entered to read its \result; elsewhere the whole object is
        // skipped.
        s.dest = (s.dest == Dest::Text || s.dest == Dest::FieldResult) ? Dest::Object : Dest::Skip;
        return true;
    }
    if (w == "datastore" || w == "objdata") {
        warn(QStringLiteral("gömülü veri (\\%1)").arg(QString::fromLatin1(w)));
        s.dest = Dest::Skip;
        return true;
    }
    if (w == "fonttbl") {
        s.dest = Dest::FontTable;
        fontNumber_ = -1;
        fontName_.clear();
        return true;
    }
    if (w == "colortbl") {
        s.dest = Dest::ColorTable;
        return true;
    }
    if (w == "field") {
        // A \field inside an instruction creates no new field, so nested fields do not grow
        // fields_.
        if (s.dest == Dest::FieldInst)
            return true;  // a field inside an instruction: its text joins the instruction
        if (fields_.size() >= 100000)
            throw Refused(QStringLiteral("alan sayısı çok fazla"));
        FieldCtx f;
        f.id = nextFieldId();
        fields_.append(f);
        s.field = int(fields_.size()) - 1;
        s.fieldOwner = true;
        return true;
    }
    if (w == "fldinst") {
        // \fldinst collects text only when there is a field and the group is not inside a
        // displayed result.
        s.dest = (s.field >= 0 && s.dest != Dest::FieldResult) ? Dest::FieldInst : Dest::Skip;
        return true;
    }
    if (w == "fldrslt") {
        // A \fldrslt inside an instruction is skipped; without any field, the destination stays as
        // it was.
        if (s.dest == Dest::FieldInst || s.field < 0) {
            s.dest = s.dest == Dest::FieldInst ? Dest::Skip : s.dest;
            return true;
        }
        s.dest = Dest::FieldResult;
        fields_[s.field].hadResult = true;
        return true;
    }
    if (w == "pict") {
        if (s.dest == Dest::Text || s.dest == Dest::FieldResult) {
            s.dest = Dest::Picture;
            s.pictOwner = true;
            pict_ = PictCtx{};
        } else {
            s.dest = Dest::Skip;
        }
        return true;
    }
    if (w == "shppict")
        return true;  // holds the \pict a word processor prefers
    static const QList<QByteArray> skipped = {
        "stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
        "footerf", "shp", "nonshppict", "footnote", "annotation", "listtable", "listoverridetable",
        "revtbl", "rsidtbl", "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore",
        "generator", "pgdsctbl", "filetbl", "bkmkstart", "bkmkend", "txe", "xe", "tc", "pn", "pnseclvl",
        "mmathPr", "fldtype", "userprops", "docvar", "template", "comment", "atnid", "atnauthor",
        "falt", "panose", "ftnsep", "ftnsepc", "aftnsep", "aftnsepc", "nesttableprops", "listtext",
        "pntext", "background", "do", "sp", "sn", "sv", "macpict", "wmetafile", "dibitmap", "wbitmap",
        "formfield", "ffname", "datafield", "blipuid", "picprop", "wgrffmtfilter", "passwordhash"};
    // A \* destination that is not handled is skipped, together with the destinations in the list.
    if (skipped.contains(w) || ignorableNext_) {
        // \listtext and \pntext hold list numbers written out; a list we do
        // not rebuild keeps no numbers either.
        s.dest = Dest::Skip;
        return true;
    }
    return false;
}

void Parser::word(const QByteArray& w, bool hasParam, int p)
{
    const bool ignorable = ignorableNext_;
    if (w != "u")
        skipChars_ = 0;
    if (destination(w)) {
        ignorableNext_ = false;
        return;
    }
    ignorableNext_ = false;
    (void)ignorable;
    Group& s = g();
    // Inside a picture, only picture properties and \bin are acted on.
    if (s.dest == Dest::Picture) {
        if (w == "pngblip") pict_.kind = QStringLiteral("png");
        else if (w == "jpegblip") pict_.kind = QStringLiteral("jpeg");
        else if (w == "emfblip" || w == "wmetafile" || w == "macpict" || w == "dibitmap" || w == "wbitmap") pict_.kind = QStringLiteral("other");
        else if (w == "picw") pict_.picw = p;
        else if (w == "pich") pict_.pich = p;
        else if (w == "picwgoal") pict_.goalw = p;
        else if (w == "pichgoal") pict_.goalh = p;
        else if (w == "picscalex") pict_.scalex = p;
        else if (w == "picscaley") pict_.scaley = p;
        else if (w == "bin" && hasParam && p > 0) {
            // \bin N takes the next N raw bytes after the word's delimiter; if fewer remain, the
            // document is refused.
            if (p > in_.size() - pos_)
                throw Refused(QStringLiteral("resim verisi eksik"));
            pict_.bin = in_.mid(pos_, p);
            pos_ += p;
        }
        return;
    }
    if (w == "bin") {  // binary data outside a picture: skipped
        if (hasParam && p > 0) {
            if (p > in_.size() - pos_)
                throw Refused(QStringLiteral("ikili veri eksik"));
            pos_ += p;
        }
        return;
    }
    if (w == "uc") { s.uc = qBound(0, p, 10); return; }
    if (w == "u") {
        const int code = p < 0 ? p + 65536 : p;
        skipChars_ = 0;
        if (code > 0 && code < 65536)
            text(QChar(char16_t(code)));
        skipChars_ = s.uc;
        return;
    }
    if (s.dest == Dest::FontTable) {
        if (w == "f") {
            fontNumber_ = p;
            fontName_.clear();
            fontCharsetCp_ = 0;
        } else if (w == "fcharset") {
            fontCharsetCp_ = codePageOfCharset(p);
        } else if (w == "cpg") {
            // A positive \cpg overrides the code page derived from \fcharset for this entry.
            fontCharsetCp_ = p > 0 ? p : fontCharsetCp_;
        }
        return;
    }
    if (s.dest == Dest::ColorTable) {
        if (w == "red") { red_ = qBound(0, p, 255); colorSet_ = true; }
        else if (w == "green") { green_ = qBound(0, p, 255); colorSet_ = true; }
        else if (w == "blue") { blue_ = qBound(0, p, 255); colorSet_ = true; }
        return;
    }
    // Skipped and object groups ignore all remaining words.
    if (s.dest == Dest::Skip || s.dest == Dest::Object)
        return;

    // header and page
    if (w == "deff") { defaultFont_ = p; return; }
    // A zero or negative \ansicpg falls back to 1252.
    if (w == "ansicpg") { docCodePage_ = p > 0 ? p : 1252; return; }
    if (w == "mac") { docCodePage_ = 10000; return; }
    if (w == "pc") { docCodePage_ = 437; return; }
    if (w == "pca") { docCodePage_ = 850; return; }
    // Paper sizes are capped at four times 31680 twips; zero or negative values leave the current
    // size unchanged.
    if (w == "paperw" || w == "pgwsxn") { if (p > 0) page_.paperWidth = qMin(p, 31680 * 4); return; }
    if (w == "paperh" || w == "pghsxn") { if (p > 0) page_.paperHeight = qMin(p, 31680 * 4); return; }
    if (w == "margl" || w == "marglsxn") { page_.marginLeft = qBound(0, p, 31680); return; }
    if (w == "margr" || w == "margrsxn") { page_.marginRight = qBound(0, p, 31680); return; }
    if (w == "margt" || w == "margtsxn") { page_.marginTop = qBound(0, p, 31680); return; }
    if (w == "margb" || w == "margbsxn") { page_.marginBottom = qBound(0, p, 31680); return; }
    if (w == "headery") { page_.header = qBound(0, p, 31680); return; }
    if (w == "footery") { page_.footer = qBound(0, p, 31680); return; }
    if (w == "landscape" || w == "lndscpsxn") { page_.landscape = true; landscapeSeen_ = true; return; }

    // characters
    CharState& ch = s.ch;
    // \plain restores the defaults, including font -1, which falls back to \deff.
    if (w == "plain") { ch = CharState{}; return; }
    if (w == "f") { ch.font = p; return; }
    // \fs without a number means 24 half-points; \fs0 becomes 2 and anything above 3276 becomes
    // 3276.
    if (w == "fs") { ch.halfPoints = qBound(2, hasParam ? p : 24, 3276); return; }
    // Toggle words: \b alone or \b1 switches bold on, and \b0 switches it off; the following
    // toggles work the same way.
    if (w == "b") { ch.bold = !hasParam || p != 0; return; }
    if (w == "i") { ch.italic = !hasParam || p != 0; return; }
    if (w == "ul") { ch.underline = !hasParam || p != 0; return; }
    if (w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulth") { ch.underline = !hasParam || p != 0; return; }
    if (w == "ulnone") { ch.underline = false; return; }
    if (w == "strike") { ch.strike = !hasParam || p != 0; return; }
    if (w == "cf") { ch.color = qMax(0, p); return; }
    if (w == "v") { ch.hidden = !hasParam || p != 0; return; }

    // special characters
    if (w == "tab") { text(QLatin1Char('\t')); return; }
    if (w == "line") { text(QChar(QChar::LineSeparator)); return; }
    if (w == "emdash") { text(QChar(0x2014)); return; }
    if (w == "endash") { text(QChar(0x2013)); return; }
    if (w == "bullet") { text(QChar(0x2022)); return; }
    if (w == "lquote") { text(QChar(0x2018)); return; }
    if (w == "rquote") { text(QChar(0x2019)); return; }
    if (w == "ldblquote") { text(QChar(0x201C)); return; }
    if (w == "rdblquote") { text(QChar(0x201D)); return; }
    if (w == "emspace" || w == "enspace" || w == "qmspace") { text(QLatin1Char(' ')); return; }

    // Words for paragraphs and tables take effect only in shown text or a field result.
    if (s.dest != Dest::Text && s.dest != Dest::FieldResult)
        return;

    // paragraphs
    if (w == "pard") { para_ = ParaState{}; return; }
    if (w == "par") { endParagraph(); return; }
    // \page ends a paragraph that has content and marks the next paragraph to start on a new page.
    // An empty open paragraph takes the break itself.
    if (w == "page") {
        if (openHasContent_)
            endParagraph();
        pendingPageBreak_ = true;
        return;
    }
    if (w == "pagebb") { para_.pageBreakBefore = !hasParam || p != 0; return; }
    if (w == "keepn") { para_.keepWithNext = !hasParam || p != 0; return; }
    if (w == "ql") { para_.align = Qt::AlignLeft; return; }
    if (w == "qr") { para_.align = Qt::AlignRight; return; }
    if (w == "qc") { para_.align = Qt::AlignHCenter; return; }
    if (w == "qj") { para_.align = Qt::AlignJustify; return; }
    if (w == "li") { para_.left = qBound(-31680, p, 31680); return; }
    if (w == "ri") { para_.right = qBound(-31680, p, 31680); return; }
    if (w == "fi") { para_.first = qBound(-31680, p, 31680); return; }
    if (w == "sb") { para_.before = qBound(0, p, 31680); return; }
    if (w == "sa") { para_.after = qBound(0, p, 31680); return; }
    if (w == "tqr") { para_.nextTabType = QTextOption::RightTab; return; }
    if (w == "tqc") { para_.nextTabType = QTextOption::CenterTab; return; }
    if (w == "tqdec") { para_.nextTabType = QTextOption::DelimiterTab; return; }
    if (w == "tx" || w == "tb") {
        // At most 64 tab stops are kept per paragraph; a stop beyond that still resets the tab
        // type.
        if (para_.tabs.size() < 64) {
            QTextOption::Tab t;
            t.position = twipsToPx(qBound(0, p, 31680));
            t.type = para_.nextTabType;
            if (t.type == QTextOption::DelimiterTab)
                t.delimiter = QLatin1Char(',');
            para_.tabs.append(t);
        }
        para_.nextTabType = QTextOption::LeftTab;
        return;
    }
    if (w == "intbl") { para_.inTable = true; return; }
    // \itap0 leaves the table, and any positive nesting level enters one.
    if (w == "itap") { para_.inTable = p > 0; return; }

    // tables
    if (w == "trowd") {
        // \trowd starts a new row definition and clears both pending border flags.
        rowDef_ = Row{};
        cellBorderPending_ = false;
        rowBorderPending_ = false;
        return;
    }
    if (w == "trgaph") { rowDef_.gap = qBound(0, p, 3000); return; }
    if (w == "trhdr") { rowDef_.header = true; return; }
    if (w == "cellx") {
        if (rowDef_.rightEdges.size() >= MaxColumns)
            throw Refused(QStringLiteral("tablo satırında çok fazla hücre"));
        rowDef_.rightEdges.append(qBound(-31680, p, 31680 * 2));
        // A cell border seen since the previous \cellx marks the whole row as bordered.
        if (cellBorderPending_)
            rowDef_.borders = true;
        cellBorderPending_ = false;
        return;
    }
    if (w.startsWith("clbrdr")) { cellBorderPending_ = true; return; }
    if (w.startsWith("trbrdr")) { rowBorderPending_ = true; return; }
    if (w == "brdrnone" || w == "brdrnil") {
        cellBorderPending_ = false;
        rowBorderPending_ = false;
        return;
    }
    if (w == "cell" || w == "nestcell") { endCell(); return; }
    if (w == "row" || w == "nestrow") { endRow(); return; }
}

// ---------------------------------------------------------------- building

QTextCharFormat Parser::charFormat(const CharState& s) const
{
    QTextCharFormat f;
    // With no font set, the \deff font is used; an unknown font or one with an empty name sets no
    // family.
    const int font = s.font >= 0 ? s.font : defaultFont_;
    if (font >= 0) {
        const auto it = fonts_.constFind(font);
        if (it != fonts_.constEnd() && !it->name.isEmpty())
            f.setFontFamilies({it->name});
    }
    f.setFontPointSize(s.halfPoints / 2.0);
    if (s.bold)
        f.setFontWeight(QFont::Bold);
    if (s.italic)
        f.setFontItalic(true);
    if (s.underline)
        f.setFontUnderline(true);
    if (s.strike)
        f.setFontStrikeOut(true);
    // Colour 0, an index beyond the table and an automatic entry all leave the foreground unset.
    if (s.color > 0 && s.color < colors_.size() && colors_[s.color].isValid())
        f.setForeground(colors_[s.color]);
    return f;
}

QTextBlockFormat Parser::blockFormat() const
{
    QTextBlockFormat b;
    b.setAlignment(para_.align);
    if (para_.left)
        b.setLeftMargin(twipsToPx(para_.left));
    if (para_.right)
        b.setRightMargin(twipsToPx(para_.right));
    if (para_.first)
        b.setTextIndent(twipsToPx(para_.first));
    if (para_.before)
        b.setTopMargin(twipsToPx(para_.before));
    if (para_.after)
        b.setBottomMargin(twipsToPx(para_.after));
    if (!para_.tabs.isEmpty())
        b.setTabPositions(para_.tabs);
    // A pending \page becomes a forced page break before this paragraph.
    if (para_.pageBreakBefore || pendingPageBreak_)
        b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (para_.keepWithNext)
        b.setProperty(KeepWithNext, true);
    return b;
}

void Parser::emitRun(const QString& s)
{
    const Group& grp = g();
    QTextCharFormat f;
    int fieldIndex = -1;
    if (grp.dest == Dest::FieldResult && grp.field >= 0)
        fieldIndex = grp.field;
    f = charFormat(grp.ch);
    // A field that is not kept has its result written as plain text, without field properties.
    if (fieldIndex >= 0 && !fieldKept(fieldIndex))
        fieldIndex = -1;
    if (fieldIndex >= 0) {
        FieldCtx& fc = fields_[fieldIndex];
        fc.hadResult = true;
        // The formatting of the first displayed run is recorded as the field's result formatting.
        if (!fc.resultStateSet) {
            fc.resultState = grp.ch;
            fc.resultStateSet = true;
        }
        f.setProperty(FieldInstruction, fc.instruction.trimmed());
        f.setProperty(FieldId, fc.id);
        // Accepts a quoted or a bare name. `MERGEFIELD "Borçlu Adı"` gives Borçlu Adı, and
        // `MERGEFIELD alacakli \* MERGEFORMAT` gives alacakli.
        static const QRegularExpression merge(QStringLiteral("^\\s*MERGEFIELD\\s+(?:\"([^\"]*)\"|(\\S+))"),
                                              QRegularExpression::CaseInsensitiveOption);
        const auto m = merge.match(fc.instruction);
        if (m.hasMatch())
            f.setProperty(FieldName, m.captured(1).isNull() ? m.captured(2) : m.captured(1));
    }
    // A run is merged with the previous one only if the formats are equal; a U+FFFC run is never
    // extended.
    if (!open_.runs.isEmpty() && open_.runs.last().format == f && s != QString(QChar::ObjectReplacementCharacter))
        open_.runs.last().text.append(s);
    else
        open_.runs.append(Run{s, f});
    openHasContent_ = true;
}

void Parser::finishField(int index)
{
    if (index < 0 || index >= fields_.size())
        return;
    if (!fieldKept(index))
        return;
    FieldCtx& fc = fields_[index];
    // A kept field that already displayed a result needs nothing more.
    if (fc.hadResult && fc.resultStateSet)
        return;
    // A field saved without a shown result still has to be seen and kept.
    static const QRegularExpression merge(QStringLiteral("^\\s*MERGEFIELD\\s+(?:\"([^\"]*)\"|(\\S+))"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = merge.match(fc.instruction);
    // Only MERGEFIELD fields get a placeholder; other kept fields without a result leave no text.
    if (!m.hasMatch())
        return;
    const QString name = m.captured(1).isNull() ? m.captured(2) : m.captured(1);
    // Emit as a field result of the enclosing group's formatting.
    Group& s = g();
    // The current group (the parent of the closed field group) is switched to FieldResult for one
    // run, so emitRun tags the placeholder. "MERGEFIELD Ad" becomes «Ad».
    const Dest keepDest = s.dest;
    const int keepField = s.field;
    s.dest = Dest::FieldResult;
    s.field = index;
    emitRun(QStringLiteral("«") + name + QStringLiteral("»"));
    s.dest = keepDest;
    s.field = keepField;
}

void Parser::emitImage()
{
    // \bin bytes win; otherwise the collected hex digits are decoded.
    const QByteArray data = pict_.bin.isEmpty() ? QByteArray::fromHex(pict_.hex) : pict_.bin;
    // Only PNG and JPEG are shown; other picture kinds are dropped without a mark.
    if (pict_.kind != QLatin1String("png") && pict_.kind != QLatin1String("jpeg"))
        return;
    if (data.isEmpty() || data.size() > 64 * 1024 * 1024)
        return;
    QString why;
    // ImageBudget decides whether the data may be decoded and gives the reason when it may not.
    const QImage image = imageBudget_.decode(data, pict_.kind == QLatin1String("png") ? "PNG" : "JPEG", &why);
    if (image.isNull()) {
        // A picture too large to decode leaves a mark where it stood.
        warn(why);
        emitRun(QStringLiteral("[resim gösterilemedi]"));
        return;
    }
    const QString name = QStringLiteral("rtfimage://%1").arg(++images_);
    imageResources_.append({name, image});
    QTextImageFormat f;
    f.setName(name);
    // Without a goal size, 15 twips are used per pixel. A 200×100 px image gives 3000×1500 twips,
    // which \picscalex50 then halves in width.
    const int goalw = pict_.goalw > 0 ? pict_.goalw : image.width() * 15;
    const int goalh = pict_.goalh > 0 ? pict_.goalh : image.height() * 15;
    f.setWidth(twipsToPx(goalw) * qBound(1, pict_.scalex, 1000) / 100.0);
    f.setHeight(twipsToPx(goalh) * qBound(1, pict_.scaley, 1000) / 100.0);
    f.setProperty(ImageData, data);
    f.setProperty(ImageKind, pict_.kind);
    open_.runs.append(Run{QString(QChar::ObjectReplacementCharacter), f});
    openHasContent_ = true;
}

Para Parser::takeParagraph()
{
    Para p = std::move(open_);
    // The block format is taken from para_ at the moment the paragraph ends, so paragraph words
    // anywhere before \par apply to it.
    p.format = blockFormat();
    open_ = Para{};
    openHasContent_ = false;
    pendingPageBreak_ = false;
    return p;
}

void Parser::endParagraph()
{
    // Inside a table, the paragraph goes into the current cell; its cell and row come later with
    // \cell and \row.
    if (para_.inTable) {
        cell_.paras.append(takeParagraph());
        if (cell_.paras.size() > 100000)
            throw Refused(QStringLiteral("tablo hücresi çok büyük"));
        return;
    }
    // A paragraph outside a table first closes any table still being read.
    closeTable();
    Item it;
    it.para = takeParagraph();
    items_.append(it);
    if (items_.size() > 2000000)
        throw Refused(QStringLiteral("paragraf sayısı çok fazla"));
}

// Ends the table being read before a paragraph outside it; cell paragraphs
// without their \cell or \row are kept as the last cell and row.
void Parser::closeTable()
{
    if (!cell_.paras.isEmpty())
        endCell(false);
    if (!row_.cells.isEmpty())
        endRow(false);
    flushTable();
}

void Parser::endCell(bool takeOpen)
{
    // closeTable passes false, so the open paragraph that ends the table stays open and becomes
    // the following item.
    if (takeOpen)
        cell_.paras.append(takeParagraph());
    row_.cells.append(std::move(cell_));
    cell_ = Cell{};
    if (row_.cells.size() > MaxColumns)
        throw Refused(QStringLiteral("tablo satırında çok fazla hücre"));
    // cellCount_ runs across all tables in the document.
    if (++cellCount_ > MaxCells)
        throw Refused(QStringLiteral("tabloda çok fazla hücre"));
}

void Parser::endRow(bool takeOpen)
{
    // A \row after a cell's text that had no \cell closes that cell first.
    if (!cell_.paras.isEmpty() || (takeOpen && openHasContent_))
        endCell(takeOpen);
    if (row_.cells.isEmpty())
        return;
    // The row takes the \trowd definition that is current when \row arrives.
    row_.rightEdges = rowDef_.rightEdges;
    row_.borders = rowDef_.borders || rowBorderPending_;
    row_.header = rowDef_.header;
    row_.gap = rowDef_.gap;
    const auto columns = [](const Row& r) { return qMax(r.cells.size(), r.rightEdges.size()); };
    // A change in column count starts a new table: a 3-cell row after 2-cell rows becomes a second
    // table.
    if (!table_.isEmpty() && columns(table_.last()) != columns(row_))
        flushTable();
    table_.append(std::move(row_));
    row_ = Row{};
}

void Parser::flushTable()
{
    if (table_.isEmpty())
        return;
    Item it;
    it.isTable = true;
    it.rows = std::move(table_);
    // The list is cleared after the move so that the next table starts in a defined empty state.
    table_.clear();
    items_.append(std::move(it));
}

void fillParagraphs(QTextCursor& c, const QList<Para>& paras, bool firstIsFresh)
{
    // The first paragraph reuses the empty block the cursor stands in (at the document start, in a
    // new cell, or after a table); each later paragraph inserts a new block.
    bool fresh = firstIsFresh;
    for (const Para& p : paras) {
        if (fresh)
            c.setBlockFormat(p.format);
        else
            c.insertBlock(p.format, QTextCharFormat());
        fresh = false;
        for (const Run& r : p.runs) {
            if (r.format.isImageFormat())
                c.insertImage(r.format.toImageFormat());
            else
                c.insertText(r.text, r.format);
        }
    }
}

void Parser::build(QTextDocument& doc)
{
    doc.clear();
    // Images are added as resources before the text, so their names resolve when the image runs
    // are inserted.
    for (const auto& [name, image] : imageResources_)
        doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextCursor c(&doc);
    c.beginEditBlock();
    bool fresh = true;  // the cursor stands in an empty block nobody has filled
    for (const Item& it : std::as_const(items_)) {
        if (!it.isTable) {
            fillParagraphs(c, {it.para}, fresh);
            fresh = false;
            continue;
        }
        // The column count is the largest, over all rows, of the cells held or the \cellx edges
        // defined.
        int cols = 0;
        for (const Row& r : it.rows)
            cols = qMax<int>(cols, qMax(r.cells.size(), r.rightEdges.size()));
        // A table without any column is skipped.
        if (cols == 0)
            continue;
        QTextTableFormat tf;
        const Row& first = it.rows.first();
        // One bordered row gives the whole table a border.
        const bool borders = std::any_of(it.rows.begin(), it.rows.end(), [](const Row& r) { return r.borders; });
        tf.setBorder(borders ? 1 : 0);
        tf.setBorderStyle(borders ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
        tf.setBorderCollapse(true);
        tf.setCellSpacing(0);
        tf.setCellPadding(twipsToPx(first.gap));
        if (first.header)
            tf.setHeaderRowCount(1);
        // Fixed widths are set only when the first row's \cellx count equals the column count.
        // Each width is the step from the previous edge, at least 1 twip: edges 2000 and 5000 give
        // 2000 and 3000 twips.
        if (first.rightEdges.size() == cols) {
            QList<QTextLength> widths;
            int left = 0;
            for (int e : first.rightEdges) {
                widths.append(QTextLength(QTextLength::FixedLength, twipsToPx(qMax(1, e - left))));
                left = e;
            }
            tf.setColumnWidthConstraints(widths);
        }
        tf.setAlignment(Qt::AlignLeft);
        QTextTable* table = c.insertTable(int(it.rows.size()), cols, tf);
        for (int r = 0; r < it.rows.size(); ++r) {
            const Row& row = it.rows[r];
            // A row with fewer cells than columns leaves the remaining cells empty.
            for (int k = 0; k < row.cells.size() && k < cols; ++k) {
                QTextCursor cc = table->cellAt(r, k).firstCursorPosition();
                fillParagraphs(cc, row.cells[k].paras, true);
            }
        }
        // After a table the cursor stands in the empty block that follows it, and fresh lets the
        // next paragraph reuse that block.
        c.movePosition(QTextCursor::End);
        fresh = true;
    }
    c.endEditBlock();
    // Without an explicit landscape word, a page wider than it is tall is treated as landscape.
    if (!landscapeSeen_ && page_.paperWidth > page_.paperHeight)
        page_.landscape = true;
    page_.applyTo(doc);
}

}  // namespace

bool readRtf(const QByteArray& rtf, QTextDocument& doc, QString* error, QStringList* warnings)
{
    if (warnings)
        warnings->clear();
    try {
        Parser p(rtf);
        p.parse();
        p.build(doc);
        if (warnings)
            *warnings = p.warnings();
        return true;
    } catch (const Refused& r) {
        // A refused document leaves the QTextDocument empty, not half-filled.
        doc.clear();
        if (error)
            *error = r.reason;
        return false;
    }
}

}  // namespace icra::documents

namespace icra::documents {

bool readRtfFile(const QString& path, QByteArray* data, QString* error)
{
    const QString shown = QDir::toNativeSeparators(path);
    const auto refuse = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("\"%1\" okunamadı: %2").arg(shown, why);
        return false;
    };
    const QFileInfo info(path);
    if (!info.exists())
        return refuse(QStringLiteral("dosya bulunamadı"));
    if (!info.isFile())
        return refuse(QStringLiteral("bu bir dosya değil (bir klasör ya da aygıt)"));
    // A file over the bound is refused before it is opened; the sizes are reported in whole MB.
    if (info.size() > MaxRtfFileBytes)
        return refuse(QStringLiteral("dosya çok büyük (%1 MB; en çok %2 MB)")
                          .arg(info.size() / (1024 * 1024))
                          .arg(MaxRtfFileBytes / (1024 * 1024)));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return refuse(f.errorString());
    // The file may grow between the check and the read: never more than the bound.
    QByteArray bytes = f.read(MaxRtfFileBytes + 1);
    if (f.error() != QFileDevice::NoError)
        return refuse(f.errorString());
    if (bytes.size() > MaxRtfFileBytes)
        return refuse(QStringLiteral("dosya çok büyük (en çok %1 MB)").arg(MaxRtfFileBytes / (1024 * 1024)));
    *data = std::move(bytes);
    return true;
}

}  // namespace icra::documents
