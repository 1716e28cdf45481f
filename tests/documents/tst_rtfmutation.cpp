// Garbled templates: thousands of seeded mutations of the delivered
// templates and the LibreOffice samples are fed to the reader. None may
// crash or hang; whatever is accepted must be written back as RTF that reads
// again, and must merge.

#include "documents/rtfreader.h"
#include "documents/rtfwriter.h"
#include "documents/templatemerge.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QTextDocument>
#include <QtTest>

#include <random>

using namespace icra::documents;

namespace {

// RTF fragments the reader treats specially, each spliced in whole by mutate: table and cell words
// with out-of-range widths, picture groups, Unicode and skip counts, hex escapes, merge fields
// with or without their TableStart/TableEnd partner, font and colour tables, extreme sizes and
// margins, and raw bytes.
const char* const Tokens[] = {"{", "}", "\\", "\\par ", "\\cell ", "\\row ", "\\trowd ", "\\cellx99999 ", "\\cellx-5 ",
    "\\intbl ", "\\pard ", "{\\pict\\pngblip 89504e47", "{\\*\\shppict{\\pict\\jpegblip ffd8}}", "\\u-1 ", "\\u65535 ",
    "\\uc9 ", "\\bin7 ", "\\'", "\\'zz", "{\\field{\\*\\fldinst MERGEFIELD TableStart:X}{\\fldrslt a}}",
    "{\\field{\\*\\fldinst MERGEFIELD TableEnd:X}{\\fldrslt b}}", "{\\field{\\fldrslt ", "{\\fonttbl{\\f9 ", "\\f9 ",
    "{\\colortbl;\\red300;}", "\\cf99 ", "\\fs0 ", "\\fs99999999999 ", "\\paperw0 ", "\\margl-99999 ", "\\page ",
    "\\tx-1 ", "\\li2147483647 ", "{\\*\\unknown ", "\\nestcell ", "\\itap5 ", "\x00", "\xff\xfe"};

// Applies one to eight random edits to a copy of s, each at a random offset. The count and order
// of rng draws decide every later input of the run. Editing stops early once s is empty, because
// the offset is taken modulo its size.
QByteArray mutate(QByteArray s, std::mt19937& rng)
{
    const int edits = 1 + int(rng() % 8);
    for (int e = 0; e < edits && !s.isEmpty(); ++e) {
        const qsizetype at = qsizetype(rng() % quint32(s.size()));
        switch (rng() % 5) {
        case 0:  // flip a byte
            s[at] = char(rng() % 256);
            break;
        case 1:  // cut a piece
            s.remove(at, qsizetype(rng() % 64));
            break;
        case 2: {  // repeat a piece
            const QByteArray piece = s.mid(at, qsizetype(rng() % 200));
            // The piece, up to 199 bytes, is repeated one to four times and put at a second random
            // offset, which deepens nesting of groups and tables.
            s.insert(qsizetype(rng() % quint32(s.size())), piece.repeated(1 + int(rng() % 4)));
            break;
        }
        default: {  // put in a token that matters to the reader
            const char* t = Tokens[rng() % std::size(Tokens)];
            // strlen of the NUL token is 0, so an empty token is inserted as one zero byte instead
            // of nothing.
            s.insert(at, QByteArray(t, t[0] ? qsizetype(strlen(t)) : 1));
        }
        }
    }
    return s;
}

}  // namespace

class TstRtfMutation : public QObject {
    Q_OBJECT
private slots:
    void mutatedTemplates();
};

void TstRtfMutation::mutatedTemplates()
{
    // Every .rtf under both trees, subfolders included, becomes a seed; a file that will not open
    // fails the test instead of shrinking the pool.
    QList<QByteArray> seeds;
    for (const char* dir : {ICRA_TEMPLATES, ICRA_FIXTURES}) {
        QDirIterator it(QString::fromUtf8(dir), {QStringLiteral("*.rtf")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            seeds << f.readAll();
        }
    }
    QVERIFY(seeds.size() >= 20);

    // A fixed seed gives the same 3000 inputs on every run, so the mutation index in a failure
    // message is enough to rebuild that input.
    std::mt19937 rng(20240613);
    int accepted = 0;
    int refused = 0;
    qint64 slowest = 0;
    for (int i = 0; i < 3000; ++i) {
        const QByteArray input = mutate(seeds[int(rng() % quint32(seeds.size()))], rng);
        QTextDocument doc;
        QString why;
        QElapsedTimer timer;
        timer.start();
        const bool ok = readRtf(input, doc, &why);
        // Only the first read is timed; the slowest time is printed, not checked.
        slowest = qMax(slowest, timer.elapsed());
        if (!ok) {
            QVERIFY(!why.isEmpty());
            ++refused;
            continue;
        }
        ++accepted;
        // What we accept we can write, and what we write reads.
        const QByteArray out = writeRtf(doc);
        QTextDocument again;
        QVERIFY2(readRtf(out, again, &why), qPrintable(QStringLiteral("mutation %1: %2").arg(i).arg(why)));
        const QString a = again.toPlainText(), b = doc.toPlainText();
        if (a != b) {
            // d stops at the first differing character or at the end of the shorter text; the
            // message shows 60 characters from 20 before it, with line breaks as |.
            qsizetype d = 0;
            while (d < a.size() && d < b.size() && a[d] == b[d])
                ++d;
            QFAIL(qPrintable(QStringLiteral("mutation %1 changes the text at %2: [%3] written, [%4] read")
                                 .arg(i).arg(d).arg(a.mid(qMax<qsizetype>(0, d - 20), 60).replace(QLatin1Char('\n'), QLatin1Char('|')), b.mid(qMax<qsizetype>(0, d - 20), 60).replace(QLatin1Char('\n'), QLatin1Char('|')))));
        }
        // Merging runs only for accepted mutations whose index is a multiple of five.
        if (i % 5 == 0) {
            TemplateMerge m;
            m.setTemplate(std::make_unique<QTextDocument>());
            QVERIFY(m.loadRtf(out, QStringLiteral("mutation"), &why));
            int n = 0;
            // Each field becomes its own name plus a newline and a tab. For table X the first
            // callback is true while n is below 3 and the second raises n, so the condition turns
            // false after three increments.
            m.merge([](const QString& name) { return name + QStringLiteral("\n\t"); },
                    {{QStringLiteral("X"), [&n] { return n < 3; }, [&n] { ++n; }}});
            QVERIFY(m.result());
        }
    }
    qInfo("accepted %d, refused %d, slowest read %lld ms", accepted, refused, slowest);
    // Both outcomes must each occur more than 100 times in 3000 inputs.
    QVERIFY(accepted > 100);
    QVERIFY(refused > 100);
}

QTEST_MAIN(TstRtfMutation)
#include "tst_rtfmutation.moc"
