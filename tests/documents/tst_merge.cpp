// The template merge: fields in document order, line breaks and tabs in
// field text, repeating groups as regions and as table rows, unknown names,
// merging twice, the template left as it was, and the layout markers.

#include "documents/layoutmarkers.h"
#include "documents/rtfreader.h"
#include "documents/rtfwriter.h"
#include "documents/templatemerge.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextTable>
#include <QtTest>

using namespace icra::documents;

namespace {

QByteArray field(const char* name)
{
    return QByteArray("{\\field{\\*\\fldinst MERGEFIELD ") + name + "}{\\fldrslt \\'ab" + name + "\\'bb}}";
}

QByteArray rtf(const QByteArray& body)
{
    return "{\\rtf1\\ansi\\ansicpg1254 " + body + "}";
}

QStringList blocks(const QTextDocument& doc)
{
    QStringList list;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        list << b.text();
    return list;
}

QTextTable* firstTable(QTextDocument& doc)
{
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            return t;
    return nullptr;
}

QString cellText(QTextTable* t, int r, int c)
{
    QTextCursor a = t->cellAt(r, c).firstCursorPosition();
    a.setPosition(t->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return a.selectedText();
}

// A row source of names for a group.
struct Rows {
    QStringList names;
    int at = 0;
    RepeatGroup group(const QString& name)
    {
        return {name, [this] { return at < names.size(); }, [this] { ++at; }};
    }
    QString current() const { return at < names.size() ? names[at] : QString(); }
};

}  // namespace

class TstMerge : public QObject {
    Q_OBJECT
private slots:
    void fieldsInOrder();
    void fieldText_data();
    void fieldText();
    void regionGroup_data();
    void regionGroup();
    void tableRowGroup_data();
    void tableRowGroup();
    void mergeAgainAndTemplateKept();
    void fieldsSurviveWriting();
    void insertField();
    void missingOrBrokenTemplate();
    void markers();
    void manyFieldsInOneParagraph();
};

// The template has two paragraphs; bir appears twice and yok once, so the same name can be asked
// more than once and a field can come back empty.
void TstMerge::fieldsInOrder()
{
    TemplateMerge m;
    QVERIFY(m.loadRtf(rtf("A " + field("bir") + " B\\par " + field("iki") + field("bir") + " " + field("yok")), "t", nullptr));
    QStringList asked;
    // The callback tags each answer with how many fields were asked so far, so the output shows
    // the order in which merge asks: BIR1, IKI2, then BIR3.
    QTextDocument& out = m.merge([&](const QString& n) {
        asked << n;
        // yok gets an empty string, which leaves nothing where the field stood; that is why the
        // second block ends with the space before it.
        return n == QLatin1String("yok") ? QString() : n.toUpper() + QString::number(asked.size());
    });
    QCOMPARE(asked, (QStringList{"bir", "iki", "bir", "yok"}));
    QCOMPARE(blocks(out), (QStringList{"A BIR1 B", "IKI2BIR3 "}));
    QVERIFY(mergeFieldNames(out).isEmpty());
}

void TstMerge::fieldText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("plain") << QStringLiteral("Şişli") << QStringList{"<Şişli>"};
    QTest::newRow("\\n") << QStringLiteral("a\nb") << QStringList{"<a", "b>"};
    // A "\n\r" or "\r\n" pair counts as one break, not two; the trailing pair puts the closing >
    // alone in a third block.
    QTest::newRow("\\n\\r") << QStringLiteral("a\n\rb\n\r") << QStringList{"<a", "b", ">"};
    QTest::newRow("\\r\\n") << QStringLiteral("a\r\nb") << QStringList{"<a", "b>"};
    // Tabs stay inside the block; only the final newline splits it.
    QTest::newRow("tabs") << QStringLiteral("\t1.000,00\tAsıl alacak\n") << QStringList{"<\t1.000,00\tAsıl alacak", ">"};
    // A null value leaves the brackets touching in one block.
    QTest::newRow("empty") << QString() << QStringList{"<>"};
}

void TstMerge::fieldText()
{
    QFETCH(QString, value);
    QFETCH(QStringList, expected);
    TemplateMerge m;
    // The field sits in a bold group between < and >, so the merged text starts at position 1.
    QVERIFY(m.loadRtf(rtf("<{\\b " + field("x") + "}>"), "t", nullptr));
    QTextDocument& out = m.merge([&](const QString&) { return value; });
    QCOMPARE(blocks(out), expected);
    // The merged text keeps the field's format.
    if (!value.isEmpty()) {
        QTextCursor c(&out);
        // A cursor's charFormat is that of the character before it, so position 2 reads the first
        // merged character, not the <.
        c.setPosition(2);
        QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
    }
}

void TstMerge::regionGroup_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("expected");
    // The empty entry comes from the \par after TableEnd:Borclu; it stays whatever the row count.
    QTest::newRow("none") << QStringList() << QStringList{"Baş", "", "Son ofis"};
    QTest::newRow("one") << QStringList{"Ali"} << QStringList{"Baş", "Sayın Ali (ofis)", "", "Son ofis"};
    QTest::newRow("three") << QStringList{"Ali", "Ayşe", "Can"}
                           << QStringList{"Baş", "Sayın Ali (ofis)", "Sayın Ayşe (ofis)", "Sayın Can (ofis)", "",
                                          "Son ofis"};
}

void TstMerge::regionGroup()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);
    TemplateMerge m;
    // The region runs from TableStart:Borclu to TableEnd:Borclu around one paragraph; daire is
    // used both inside it and after it.
    QVERIFY(m.loadRtf(rtf("Ba\\'fe\\par " + field("TableStart:Borclu") + "Say\\'fdn " + field("ad") + " (" + field("daire") +
                          ")\\par " + field("TableEnd:Borclu") + "\\par Son " + field("daire")),
                      "t", nullptr));
    Rows rows{names};
    QStringList asked;
    QTextDocument& out = m.merge(
        [&](const QString& n) {
            asked << n;
            // ad reads the current row and every other name gives ofis, so each repeat shows the
            // row that was current when it was filled.
            return n == QLatin1String("ad") ? rows.current() : QStringLiteral("ofis");
        },
        {rows.group(QStringLiteral("Borclu"))});
    QCOMPARE(blocks(out), expected);
    // ad is asked once per row and not at all with no rows, so the region's fields are merged only
    // for rows that exist.
    QCOMPARE(asked.count(QStringLiteral("ad")), names.size());
    // The daire after the region is asked after every repeat.
    QCOMPARE(asked.last(), QStringLiteral("daire"));
    QCOMPARE(rows.at, names.size());
}

void TstMerge::tableRowGroup_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("0 records") << 0;
    QTest::newRow("1 record") << 1;
    QTest::newRow("3 records") << 3;
}

void TstMerge::tableRowGroup()
{
    QFETCH(int, count);
    TemplateMerge m;
    // A three-row table: a heading row, a detail row whose cells hold TableStart:DETAIL and
    // TableEnd:DETAIL, and a total row; a paragraph Son follows it.
    QVERIFY(m.loadRtf(rtf("\\trowd\\cellx2000\\cellx4000 \\intbl Tarih\\cell Tutar\\cell\\row"
                          "\\trowd\\cellx2000\\cellx4000 \\intbl " + field("TableStart:DETAIL") + field("TARIH") +
                          "\\cell " + field("TUTAR") + field("TableEnd:DETAIL") + "\\cell\\row"
                          "\\trowd\\cellx2000\\cellx4000 \\intbl Toplam\\cell " + field("TOPLAM") + "\\cell\\row\\pard Son"),
                      "t", nullptr));
    // at counts the rows done and total sums the TUTAR values; the advance callback updates both.
    int at = 0;
    int total = 0;
    QTextDocument& out = m.merge(
        [&](const QString& n) {
            if (n == QLatin1String("TARIH"))
                return QStringLiteral("0%1.01.2024").arg(at + 1);
            if (n == QLatin1String("TUTAR"))
                return QString::number((at + 1) * 100);
            // Any other name, here TOPLAM, gets total; it is asked after the repeats, so it holds
            // the full sum.
            return QString::number(total);
        },
        {{QStringLiteral("DETAIL"), [&] { return at < count; }, [&] { total += (at + 1) * 100; ++at; }}});
    QTextTable* t = firstTable(out);
    QVERIFY(t);
    // The detail row repeats count times and is dropped when count is 0, so the table keeps the
    // heading and total rows around the repeats.
    QCOMPARE(t->rows(), 2 + count);
    QCOMPARE(cellText(t, 0, 0), QStringLiteral("Tarih"));
    for (int r = 0; r < count; ++r) {
        QCOMPARE(cellText(t, 1 + r, 0), QStringLiteral("0%1.01.2024").arg(r + 1));
        QCOMPARE(cellText(t, 1 + r, 1), QString::number((r + 1) * 100));
    }
    // The total is 100 + 200 + ... + count*100 = count*(count+1)*50; for 3 records that is 600.
    QCOMPARE(cellText(t, 1 + count, 1), QString::number(count * (count + 1) * 50));
    // The paragraph after the table stays outside it.
    QCOMPARE(blocks(out).last(), QStringLiteral("Son"));
}

void TstMerge::mergeAgainAndTemplateKept()
{
    TemplateMerge m;
    QVERIFY(m.loadRtf(rtf("Dosya " + field("dosyano")), "t", nullptr));
    // The template is written out before merging, to compare after two merges.
    const QByteArray before = writeRtf(m.templateDocument());
    // Each merge starts from the template, so the second result holds only 2024/2, with no trace
    // of the first.
    QCOMPARE(blocks(m.merge([](const QString&) { return QStringLiteral("2024/1"); })), QStringList{"Dosya 2024/1"});
    QCOMPARE(blocks(m.merge([](const QString&) { return QStringLiteral("2024/2"); })), QStringList{"Dosya 2024/2"});
    QCOMPARE(writeRtf(m.templateDocument()), before);
    QCOMPARE(mergeFieldNames(m.templateDocument()), QStringList{"dosyano"});
}

void TstMerge::fieldsSurviveWriting()
{
    // A template read, written and read again merges as before.
    TemplateMerge m;
    // A one-cell table whose cell holds group G around field a, then a paragraph with b.
    QVERIFY(m.loadRtf(rtf("\\trowd\\cellx3000 \\intbl " + field("TableStart:G") + field("a") + field("TableEnd:G") +
                          "\\cell\\row\\pard " + field("b")),
                      "t", nullptr));
    TemplateMerge again;
    // The second load reads what writeRtf made of the first template, so the fields must come back
    // as fields.
    QVERIFY(again.loadRtf(writeRtf(m.templateDocument()), "t2", nullptr));
    QCOMPARE(mergeFieldNames(again.templateDocument()), (QStringList{"TableStart:G", "a", "TableEnd:G", "b"}));
    Rows rows{{"x", "y"}};
    QTextDocument& out = again.merge([&](const QString& n) { return n == "a" ? rows.current() : QStringLiteral("B"); },
                                     {rows.group(QStringLiteral("G"))});
    QTextTable* t = firstTable(out);
    QVERIFY(t);
    // Two rows in the group give two table rows; row 1 holds y.
    QCOMPARE(t->rows(), 2);
    QCOMPARE(cellText(t, 1, 0), QStringLiteral("y"));
    QCOMPARE(blocks(out).last(), QStringLiteral("B"));
}

void TstMerge::insertField()
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("Sayın , borcunuz"));
    QTextCursor c(&doc);
    // Position 6 lies just after "Sayın ", before the comma.
    c.setPosition(6);
    insertMergeField(c, QStringLiteral("BORCLU ADI"));
    QCOMPARE(doc.toPlainText(), QStringLiteral("Sayın «BORCLU ADI», borcunuz"));
    TemplateMerge m;
    QVERIFY(m.loadRtf(writeRtf(doc), "t", nullptr));
    QCOMPARE(mergeFieldNames(m.templateDocument()), QStringList{"BORCLU ADI"});
    // A name with a space is written in quotes after MERGEFIELD.
    QVERIFY(writeRtf(doc).contains("MERGEFIELD \"BORCLU ADI\""));
    // After reloading, the merge replaces the whole field, its marks included.
    QCOMPARE(blocks(m.merge([](const QString&) { return QStringLiteral("Ali"); })), QStringList{"Sayın Ali, borcunuz"});
}

void TstMerge::missingOrBrokenTemplate()
{
    QTemporaryDir dir;
    TemplateMerge m;
    QString message;
    const QString missing = dir.filePath(QStringLiteral("Tebligzarf.rtf"));
    // A missing file fails with a message naming it and leaves the template empty.
    QVERIFY(!m.loadFile(missing, &message));
    QVERIFY2(message.contains(QStringLiteral("Tebligzarf.rtf")), qPrintable(message));
    QVERIFY(m.templateDocument().isEmpty());

    QFile f(dir.filePath(QStringLiteral("bozuk.rtf")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The group braces are never closed.
    f.write("{\\rtf1 yarım {\\b kalın");
    f.close();
    // The same object fails again; the message names the broken file.
    QVERIFY(!m.loadFile(f.fileName(), &message));
    QVERIFY2(message.contains(QStringLiteral("bozuk.rtf")), qPrintable(message));
}

void TstMerge::markers()
{
    // The first occurrence only goes; operation A at the split marker gives
    // the listing's table a repeated heading, B takes it away.
    TemplateMerge m;
    QVERIFY(m.loadRtf(rtf("\\trowd\\cellx3000 \\intbl Başlık\\cell\\row\\trowd\\cellx3000 \\intbl " + field("liste") +
                          "\\cell\\row\\pard " + field("metin")),
                      "t", nullptr));
    QTextDocument& out = m.merge([](const QString& n) {
        // liste carries a split marker; metin carries faiz2 twice and döviztutari.
        return n == "liste" ? QStringLiteral("\t100\tAsıl\n>@split_faiz<") : QStringLiteral("faiz >@faiz2< >@faiz2< >@döviztutari<");
    });
    // With these flags the split marker goes, one of the two faiz2 markers is removed, and the
    // table gets one heading row.
    ApplyLayoutMarkers(out, true, false, true);
    QVERIFY(!out.toPlainText().contains(SplitFaiz));
    // The blank the removed marker leaves beside another one is closed.
    QVERIFY(out.toPlainText().contains(QStringLiteral("faiz >@faiz2< >@döviztutari<")));
    QCOMPARE(firstTable(out)->format().headerRowCount(), 1);

    QTextDocument& b = m.merge([](const QString& n) {
        return n == "liste" ? QStringLiteral("\t100\tAsıl>@combine_faiz<") : QStringLiteral(">@faiz2<>@döviztutari<");
    });
    // With these flags no >@ marker is left and the table has no heading row.
    ApplyLayoutMarkers(b, true, true, false);
    QCOMPARE(b.toPlainText().contains(QStringLiteral(">@")), false);
    QCOMPARE(firstTable(b)->format().headerRowCount(), 0);

    // Without table operations, and for a lira file with no filing total.
    QTextDocument& c = m.merge([](const QString& n) {
        return n == "liste" ? QStringLiteral(">@split_faiz<>@split_muvekkil<") : QStringLiteral(">@faiz2<");
    });
    // With all flags off there is no heading row, the split markers still go, and faiz2 stays at
    // the end.
    ApplyLayoutMarkers(c, false, false, false);
    QCOMPARE(firstTable(c)->format().headerRowCount(), 0);
    QVERIFY(c.toPlainText().endsWith(QStringLiteral(">@faiz2<")));
    QVERIFY(!c.toPlainText().contains(QStringLiteral("split")));
}

// Twenty thousand fields in one paragraph, some giving line breaks, then a
// repeating group in the same paragraph: every field in order, every text
// where its field stood.
void TstMerge::manyFieldsInOneParagraph()
{
    constexpr int count = 20000;
    QByteArray body;
    // A field and its space stay under 64 bytes, so one reservation covers the whole body.
    body.reserve(count * 64);
    for (int i = 0; i < count; ++i)
        body += field("f") + ' ';
    // The group markers sit in the same paragraph, after the last field.
    body += field("TableStart:G") + "[" + field("a") + "]" + field("TableEnd:G") + " son";
    TemplateMerge m;
    QString why;
    // why receives the reader's message if loading fails.
    QVERIFY2(m.loadRtf(rtf(body), "t", &why), qPrintable(why));
    Rows rows{{"x", "y", "z"}};
    int asked = 0;
    QTextDocument& out = m.merge(
        [&](const QString& n) {
            if (n == QLatin1String("a"))
                return rows.current();
            ++asked;
            // Every thousandth answer ends with a newline, splitting the paragraph where that
            // field stood.
            return QString::number(asked) + (asked % 1000 == 0 ? QStringLiteral("\n") : QString());
        },
        {rows.group("G")});
    QString expected;
    for (int i = 1; i <= count; ++i)
        expected += QString::number(i) + (i % 1000 == 0 ? QStringLiteral("\n") : QString()) + QLatin1Char(' ');
    expected += QStringLiteral("[x][y][z] son");
    QCOMPARE(asked, count);
    // 20 breaks give 20000/1000 + 1 = 21 blocks.
    QCOMPARE(out.blockCount(), count / 1000 + 1);
    QCOMPARE(out.toPlainText(), expected);
    QVERIFY(mergeFieldNames(out).isEmpty());
}

QTEST_MAIN(TstMerge)
#include "tst_merge.moc"
