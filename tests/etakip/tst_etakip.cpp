// The electronic enforcement-request document on a small office: the text
// forms, one whole document compared byte for byte with the file written out
// by hand, the edge cases, the stops and their messages, where the per-file
// items go, and that every document is well-formed XML.

#include "etakipfixtures.h"
#include "testdb.h"

#include "etakip/etakipexport.h"
#include "etakip/selection.h"
#include "etakip/xmlfile.h"
#include "etakip/xmltext.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <functional>

using namespace icra;
using namespace icra::etakip;
using test::addClaim;
using test::addCreditor;
using test::addDebtor;
using test::addFile;
using test::addLawyer;
using test::insertRow;
using test::linkLawyer;

namespace {

// The file written out by hand: one note, a person creditor in lower case
// with an insured lawyer, an institution debtor with its own lawyer.
qint64 smallFile(db::Database& db)
{
    // The expected file small_04901.xml is compared with the output byte for byte. Any value set
    // here, such as a name, address, amount, date, flag or lawyer, must be matched exactly in that
    // file. Otherwise smallFileWholeDocument fails at the first differing byte.
    const qint64 f = addFile(db, 2024, 7, QStringLiteral("04901"), QStringLiteral("TL"), QDate(2024, 3, 5), true);
    // The lower-case name shows upper-casing with the Turkish rules, and the double quotes in the
    // address show &quot; escaping inside an attribute.
    const qint64 c = addCreditor(db, f, QStringLiteral("ali rıza yılmaz"),
                                 {{"Muvekkil_adresi", QStringLiteral("Atatürk Bulvarı \"5\"")}});
    linkLawyer(db, f, c, addLawyer(db, QStringLiteral("Ayşe Işık"), QStringLiteral("1234567890"), 1));
    // The debtor is an institution, so its tax office and tax number are written. The "&" in its
    // address shows &amp; escaping in the fixed document.
    addDebtor(db, f, QStringLiteral("Deniz Ticaret A.Ş."),
              {{"Borclu_kurum", true},
               {"Borclu_adres", QStringLiteral("Moda Cad. 3 & 4")},
               {"Borclu_vergidairesi", QStringLiteral("Kadıköy")},
               {"Borclu_verginosu", QStringLiteral("9876543210")},
               {"Borclu_vekiliadi", QStringLiteral("Can Öz")},
               {"Borclu_vekilil", QStringLiteral("İSTANBUL")},
               {"Borclu_vekililce", QStringLiteral("KADIKÖY")},
               {"Borclu_vekiliadres", QStringLiteral("Bağdat Cad.")},
               {"Borclu_vekilvergino", QStringLiteral("5555")},
               {"Borclu_vekilkurumavukati", false}});
    // A single note claim with an amount of 1500.5, which the document writes with two decimals as
    // 1500.50, plus dated, interest, protest and commission columns.
    addClaim(db, QStringLiteral("tip04901"), f,
             {{"Tip_alacak", 1500.5},
              {"Tip_tanzim", QDate(2023, 1, 10)},
              {"Tip_fbt", QDate(2023, 6, 30)},
              {"Tip_faiztip", 6},
              {"Tip_oran", 9.0},
              {"Tip_faiz", 120.25},
              {"Tip_protesto", 0.0},
              {"Tip_komisyon", 4.5}});
    return f;
}

// A plain file with one creditor and one debtor of its own.
qint64 plainFile(db::Database& db, int foyno, const QString& type, const QString& currency = QStringLiteral("TL"))
{
    // Currency defaults to TL. The creditor and debtor get only a name, so every other column
    // keeps the fixture default, and callers add claims or rows on top.
    const qint64 f = addFile(db, 2024, foyno, type, currency);
    addCreditor(db, f, QStringLiteral("Alacaklı Bir"));
    addDebtor(db, f, QStringLiteral("Borçlu Bir"));
    return f;
}

// Pulls every token through QXmlStreamReader until the end or the first error. It returns that
// error's text, or an empty string when the whole byte array parsed.
QString wellFormedError(const QByteArray& doc)
{
    QXmlStreamReader r(doc);
    while (!r.atEnd())
        r.readNext();
    return r.hasError() ? r.errorString() : QString();
}

// Goes through ExportSelection::ticked, the same path as ticking files in a search result. The
// keys are therefore reordered and filtered by the selection before the export sees them.
ExportOutcome exportFiles(db::Database& db, const QList<qint64>& keys)
{
    return ETakipExport(db).run(ExportSelection::ticked(db, keys));
}

// The document of `keys`; fails the test when it stops or is not well-formed.
QString documentOf(db::Database& db, const QList<qint64>& keys)
{
    // A stopped export is logged and then turned into a marker string instead of failing here.
    // This lets each caller's contains/startsWith checks fail with the marker in their message.
    const ExportOutcome o = exportFiles(db, keys);
    if (!o.ok)
        qWarning("export stopped: %s", qPrintable(o.message));
    // The marker carries the parser's error text. When the export stopped, the document is empty,
    // and that text comes from parsing empty input.
    if (!o.ok || !wellFormedError(o.document).isEmpty())
        return QStringLiteral("<<not exported or not well-formed: %1>>").arg(wellFormedError(o.document));
    return QString::fromUtf8(o.document);
}

// QString::count counts overlapping occurrences too. The substrings counted in these tests start
// with "<" or "id=", so overlaps cannot occur.
int count(const QString& text, const QString& part)
{
    return int(text.count(part));
}

// The element `name` whose id is `id`, from its start to its end tag.
QString element(const QString& doc, const QString& name, const QString& id)
{
    // Walks from each "<name " start tag to the next one until the tag text contains id="id". It
    // returns the text from that start tag up to, but not including, the first "</name>" after it.
    // An unknown id gives an empty string, so a following startsWith or contains check fails.
    const qsizetype start = doc.indexOf(QStringLiteral("<%1 ").arg(name));
    qsizetype at = start;
    // The text tested is the start tag cut just before its first ">", so only this tag's
    // attributes are searched for the id, not its children.
    while (at >= 0 && !doc.mid(at, doc.indexOf(QLatin1Char('>'), at) - at).contains(QStringLiteral("id=\"%1\"").arg(id)))
        at = doc.indexOf(QStringLiteral("<%1 ").arg(name), at + 1);
    if (at < 0)
        return {};
    // The end is the first closing tag of that name after the start. The result is correct only
    // for elements that do not nest an element of the same name.
    const qsizetype end = doc.indexOf(QStringLiteral("</%1>").arg(name), at);
    return doc.mid(at, end - at);
}

}  // namespace

// Each private slot is one test. The _data slots supply rows, and QtTest runs the matching slot
// once per row.
class TestEtakip : public QObject {
    Q_OBJECT

private slots:
    void textForms();
    // test::addEngineRows supplies the rows. The test reads each row's "engine" column and hands
    // it to ICRA_NEED_DB.
    void smallFileWholeDocument_data() { test::addEngineRows(); }
    void smallFileWholeDocument();
    void edgeCases();
    void stops_data();
    void stops();
    void stopsAtTheFirstFailingFile();
    void checkListsEveryProblem();
    void selectionOrderAndEmptySelection();
    void notesAndChequesPerFileItems();
    void otherClaimsItemOrder();
    void rentContract();
    void judgment_data() { test::addEngineRows(); }
    void judgment();
    void lawyersBeyondTenPerSide();
    void writingIsAllOrNothing();
};

// Pure text helpers, checked with no database: escaping, Turkish upper case, name splitting, and
// the amount, date and stored-number formats.
void TestEtakip::textForms()
{
    // Escaping: "&" first, quotes but not apostrophes, line breaks as CR LF,
    // characters XML 1.0 forbids dropped.
    const struct {
        QString in;
        QString out;
    } escapes[] = {
        {QStringLiteral("A & B <c> \"d\" 'e'"), QStringLiteral("A &amp; B &lt;c&gt; &quot;d&quot; 'e'")},
        {QStringLiteral("&amp;"), QStringLiteral("&amp;amp;")},
        {QStringLiteral("a\nb\r\nc\rd"), QStringLiteral("a\r\nb\r\nc\r\nd")},
        {QStringLiteral("x") + QChar(0x01) + QChar(0x1F) + QStringLiteral("y\tz") + QChar(0xFFFE), QStringLiteral("xy\tz")},
        {QStringLiteral("yüz ") + QChar(0xD800) + QStringLiteral("€ 😀"), QStringLiteral("yüz € 😀")},
        {QStringLiteral("Çankaya"), QStringLiteral("Çankaya")},
    };
    // The rows show that a lone LF and a lone CR each become CR LF. Characters U+0001, U+001F and
    // U+FFFE are dropped while tab stays. A lone high surrogate U+D800 is dropped, but the emoji's
    // surrogate pair is kept, and "&amp;" is escaped again to "&amp;amp;".
    for (const auto& e : escapes)
        QCOMPARE(XmlEscape(e.in), e.out);

    QCOMPARE(TurkishUpper(QStringLiteral("ılgın işık çağrı şükrü öz")), QStringLiteral("ILGIN İŞIK ÇAĞRI ŞÜKRÜ ÖZ"));
    // Upper-casing keeps one character per input character: six characters in, six out, with no
    // two-letter expansion of ß.
    QCOMPARE(TurkishUpper(QStringLiteral("Straße")).size(), 6);  // letter by letter

    // Each row gives the full name, the expected given part and the expected surname.
    const struct {
        QString name;
        QString given;
        QString surname;
    } names[] = {
        {QStringLiteral("Ali Rıza Yılmaz"), QStringLiteral("Ali Rıza"), QStringLiteral("Yılmaz")},
        {QStringLiteral("Yılmaz Ahmet Yılmaz"), QStringLiteral("Yılmaz Ahmet"), QStringLiteral("Yılmaz")},
        {QStringLiteral("Ali Veli Veli"), QStringLiteral("Ali Veli"), QStringLiteral("Veli")},
        {QStringLiteral("Cher"), QStringLiteral("Cher"), QStringLiteral("Cher")},
    };
    // SplitName cuts at the last blank, so "Yılmaz Ahmet Yılmaz" gives "Yılmaz Ahmet" and
    // "Yılmaz". A repeated word does not move the cut, and a single word such as "Cher" fills both
    // parts.
    for (const auto& n : names) {
        const NameParts p = SplitName(n.name);
        QCOMPARE(p.given, n.given);
        QCOMPARE(p.surname, n.surname);
    }

    // Each row gives a number and its expected two-decimal text.
    const struct {
        double value;
        QString text;
    } amounts[] = {{0, "0.00"},         {1234.5, "1234.50"},    {1234567.891, "1234567.89"},
                   {12.345, "12.35"},   {-12.345, "-12.35"},    {0.004, "0.00"},
                   {1e9, "1000000000.00"}};
    // Two decimals, a dot, and no thousands separator. 12.345 is stored as a double just below
    // 12.345, yet it must round to 12.35, and -12.345 to -12.35. 0.004 gives 0.00, and 1e9 stays
    // in plain notation.
    for (const auto& a : amounts)
        QCOMPARE(FormatAmount(a.value), a.text);

    // Dates are written as dd/MM/yyyy, and an invalid date becomes an empty string rather than a
    // placeholder.
    QCOMPARE(FormatDate(QDate(2010, 3, 5)), QStringLiteral("05/03/2010"));
    QCOMPARE(FormatDate(QDate()), QString());
    // FormatStored writes the shortest form with no trailing zeros: 1500.0 becomes "1500" and
    // 1500.5 becomes "1500.5". A null QVariant becomes empty. The judgment test expects this form
    // for teminatTutar.
    QCOMPARE(FormatStored(1500.0), QStringLiteral("1500"));
    QCOMPARE(FormatStored(1500.5), QStringLiteral("1500.5"));
    QCOMPARE(FormatStored(1234567.25), QStringLiteral("1234567.25"));
    QCOMPARE(FormatStored(QVariant()), QString());
}

// The full document of smallFile is compared with the hand-written file for each database engine
// row.
void TestEtakip::smallFileWholeDocument()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    // QLocale::setDefault is process-wide and is not reset afterwards, so every later slot also
    // runs with Turkish as the default locale.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));  // as the program runs
    // The office setup runs before the file is added, as in every test here.
    test::setUpOffice(t->db());
    const qint64 f = smallFile(t->db());

    QFile expected(QStringLiteral(ICRA_ETAKIP_DATA "/small_04901.xml"));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    const QByteArray want = expected.readAll();

    // The current selection of the one file is used here, unlike the ticked selection the other
    // tests use.
    const ExportOutcome o = ETakipExport(t->db()).run(ExportSelection::current(t->db(), f));
    QVERIFY2(o.ok, qPrintable(o.message));
    // The document must not begin with a UTF-8 byte order mark. The byte comparison alone would
    // only catch this if the expected file also lacked one.
    QVERIFY(!o.document.startsWith("\xEF\xBB\xBF"));
    // On a mismatch, i counts the equal leading bytes. With i = 200, both excerpts show bytes 140
    // to 299. When one document is a prefix of the other, i is the shorter length.
    if (o.document != want) {
        qsizetype i = 0;
        while (i < o.document.size() && i < want.size() && o.document[i] == want[i])
            ++i;
        QFAIL(qPrintable(QStringLiteral("differs at byte %1:\n got: %2\nwant: %3")
                             .arg(i)
                             .arg(QString::fromUtf8(o.document.mid(qMax<qsizetype>(0, i - 60), 160)),
                                  QString::fromUtf8(want.mid(qMax<qsizetype>(0, i - 60), 160)))));
    }
    // Checked after the byte comparison, so a failure here means the hand-written file itself is
    // not well-formed.
    QCOMPARE(wellFormedError(o.document), QString());
    // The program's own display formats are untouched by the export.
    QCOMPARE(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
}

// Each case builds one file in a fresh database and exports it. It lists substrings that must
// appear and substrings that must not, with an optional extra check on the whole document.
void TestEtakip::edgeCases()
{
    // present and absent hold literal substrings of the exported text. more is called only when it
    // is set.
    struct Case {
        const char* name;
        std::function<qint64(db::Database&)> setUp;
        QStringList present;
        QStringList absent;
        std::function<void(const QString&)> more;
    };
    const Case cases[] = {
        {"institution creditor without identity number passes",
         [](db::Database& db) {
             const qint64 f = addFile(db, 2024, 1, QStringLiteral("04905"));
             addCreditor(db, f, QStringLiteral("Ege Bankası A.Ş."),
                         {{"Muvekkil_kurum", true}, {"Muvekkil_tckimlikno", QString()},
                          {"Muvekkil_verginosu", QStringLiteral("4440001")}});
             addDebtor(db, f, QStringLiteral("Borçlu Bir"));
             return f;
         },
         {QStringLiteral("<kurum ticaretSicilNoVerildigiYer=\"\" harcDurumu=\"1\" ticaretSicilNo=\"\" "
                         "kurumAdi=\"EGE BANKASI A.Ş.\" vergiDairesi=\"\" sskIsyeriSicilNo=\"\" vergiNo=\"4440001\" />")},
         {},
         {}},
        {"two debtors with the same lawyer share one VekilKisi",
         [](db::Database& db) {
             // Both debtors carry identical lawyer columns. The lawyer is written once as
             // VekilKisi_1 and referenced twice, with no VekilKisi_2.
             const qint64 f = addFile(db, 2024, 1, QStringLiteral("04905"));
             addCreditor(db, f, QStringLiteral("Alacaklı Bir"));
             // The empty district means no address is written for the lawyer, so the VekilKisi
             // element closes right after dogumYeri="".
             const test::Columns lawyer = {{"Borclu_vekiliadi", QStringLiteral("Mehmet Kılıç")},
                                           {"Borclu_vekilil", QStringLiteral("ANKARA")},
                                           {"Borclu_vekililce", QString()}};
             addDebtor(db, f, QStringLiteral("Borçlu Bir"), lawyer);
             addDebtor(db, f, QStringLiteral("Borçlu İki"), lawyer);
             return f;
         },
         {QStringLiteral("<VekilKisi id=\"VekilKisi_1\"><vekil kurumAvukatiMi=\"H\" avukatlikBuroAdi=\"\" "
                         "borcluVekiliMi=\"E\" vergiNo=\"\" id=\"vekil_1\" />"),
          // no district: no address of the lawyer
          QStringLiteral("dogumYeri=\"\" /></VekilKisi>")},
         {QStringLiteral("VekilKisi_2")},
         [](const QString& doc) {
             QCOMPARE(count(doc, QStringLiteral("<VekilKisi ")), 1);
             QCOMPARE(count(doc, QStringLiteral("<ref to=\"VekilKisi\" id=\"VekilKisi_1\"/>")), 2);
         }},
        {"lower-case name with i and ı, split at the last blank",
         [](db::Database& db) {
             // The name has no capitals and contains both i and ı. The full name, given part and
             // surname are all upper-cased after splitting at the last blank.
             const qint64 f = addFile(db, 2024, 1, QStringLiteral("04905"));
             addCreditor(db, f, QStringLiteral("ılgın işık"));
             addDebtor(db, f, QStringLiteral("Borçlu Bir"));
             return f;
         },
         {QStringLiteral("ad=\"ILGIN İŞIK\""), QStringLiteral("soyadi=\"İŞIK\""), QStringLiteral("adi=\"ILGIN\"")},
         {},
         {}},
        {"a zero-amount note gives no senet but its interest counts",
         [](db::Database& db) {
             // Two notes, where the second has amount 0. Only one senet is written, yet the
             // interest item totals both claims: 10.1 + 5.2 = 15.30.
             const qint64 f = plainFile(db, 1, QStringLiteral("04901"));
             addClaim(db, QStringLiteral("tip04901"), f,
                      {{"Tip_alacak", 1000.0}, {"Tip_fbt", QDate(2023, 1, 1)}, {"Tip_faiz", 10.1}});
             addClaim(db, QStringLiteral("tip04901"), f,
                      {{"Tip_alacak", 0.0}, {"Tip_fbt", QDate(2023, 2, 1)}, {"Tip_faiz", 5.2}});
             return f;
         },
         {QStringLiteral("alacakKalemTutar=\"15.30\" id=\"alacakKalemi_2\"")},
         {QStringLiteral("senet_2")},
         [](const QString& doc) { QCOMPARE(count(doc, QStringLiteral("<senet ")), 1); }},
        {"a currency outside the table gives empty codes",
         [](db::Database& db) {
             // CHF is absent from the currency table, so the currency code and name attributes are
             // empty strings rather than a stop.
             const qint64 f = plainFile(db, 1, QStringLiteral("04905"), QStringLiteral("CHF"));
             addClaim(db, QStringLiteral("tip04905"), f, {{"Tip_alacak", 250.0}, {"Tip_aciklama", QStringLiteral("Fatura")}});
             return f;
         },
         {QStringLiteral("<digerAlacak tutarTur=\"\" tutar=\"250.00\" alacakNo=\"\" digerAlacakAciklama=\"Fatura\" "
                         "id=\"digeralacak_1\" tutarAdi=\"\">"),
          QStringLiteral("tutarTur=\"\" alacakKalemKodAciklama=\"\"")},
         {},
         {}},
        {"amounts without thousands separators",
         [](db::Database& db) {
             // 1234567.5 is written as 1234567.50 under the Turkish default locale, which an
             // earlier slot may have set, so the amounts do not follow QLocale.
             const qint64 f = plainFile(db, 1, QStringLiteral("04905"));
             addClaim(db, QStringLiteral("tip04905"), f, {{"Tip_alacak", 1234567.5}, {"Tip_aciklama", QStringLiteral("x")}});
             return f;
         },
         {QStringLiteral("tutar=\"1234567.50\""), QStringLiteral("alacakKalemTutar=\"1234567.50\"")},
         {QStringLiteral("1.234.567")},
         {}},
        {"claimed right of a foreign file: escaped, markers removed",
         [](db::Database& db) { return plainFile(db, 1, QStringLiteral("04905"), QStringLiteral("USD")); },
         {QStringLiteral("alacaklininTalepEttigiHak=\"Döviz  alacağı &lt;kur&gt; &quot;fiili&quot; ödeme \"")},
         {QStringLiteral("@döviztutari"), QStringLiteral("@faiz2")},
         {}},
        {"user text with markup characters, control characters and line breaks",
         [](db::Database& db) {
             // The user text carries a line break, "&", "<", ">", a double quote and BEL (0x07).
             // They come out as CR LF, entities, and nothing for BEL.
             const qint64 f = addFile(db, 2024, 1, QStringLiteral("04905"));
             addCreditor(db, f, QStringLiteral("Alacaklı Bir"), {{"Muvekkil_adresi", QStringLiteral("1. Sk.\nNo: 3")}});
             addDebtor(db, f, QStringLiteral("Tom & <Jerry>"),
                       {{"Borclu_kurum", true},
                        {"Borclu_vergidairesi", QStringLiteral("A&B <Vd>") + QChar(0x07)},
                        {"Borclu_verginosu", QStringLiteral("1\"2")}});
             return f;
         },
         {QStringLiteral("adres=\"1. Sk.\r\nNo: 3\""), QStringLiteral("kurumAdi=\"TOM &amp; &lt;JERRY&gt;\""),
          QStringLiteral("vergiDairesi=\"A&amp;B &lt;Vd&gt;\""), QStringLiteral("vergiNo=\"1&quot;2\"")},
         {},
         {}},
        {"a creditor lawyer with a type needs no tax number",
         [](db::Database& db) {
             // plainFile does not return the creditor's row key, so it is read back from
             // icradavaci by the file key to link a lawyer to it.
             const qint64 f = plainFile(db, 1, QStringLiteral("04905"));
             const qint64 c = db.scalar(QStringLiteral("SELECT Icradavaci_davacisira FROM icradavaci WHERE "
                                                       "Icradavaci_kartsira = ?"),
                                        {f})
                                  .toLongLong();
             // The lawyer has a type (2) and no tax number. Unlike the stops case with no type and
             // a blank tax number, this passes and is written with kurumAvukatiMi="E".
             linkLawyer(db, f, c, addLawyer(db, QStringLiteral("Kurum Avukatı"), QString(), 2));
             return f;
         },
         {QStringLiteral("<vekil kurumAvukatiMi=\"E\" avukatlikBuroAdi=\"\" borcluVekiliMi=\"H\" vergiNo=\"\" "
                         "sigortaliMi=\"H\" />")},
         {},
         {}},
        {"an unknown proceeding type gives empty codes and no claim part",
         [](db::Database& db) { return plainFile(db, 1, QStringLiteral("04906")); },
         {QStringLiteral("takipTuru=\"1\" takipYolu=\"0\" takipSekli=\"0\""), QStringLiteral("</taraf></dosya>")},
         {},
         {}},
        {"an interest that follows an official series goes with its series code, only a fixed rate as Diğer",
         [](db::Database& db) {
             // Six claims of 100 with different interest types. As expected below, types 10 and 4
             // share FAIZT00007, type 9 gives FAIZT00001 and type 6 gives FAIZT00002. Only type 1
             // is written as FAIZT00003 "Diğer" with faizOran, and 99 with rate 0 gives no faiz,
             // so five in all.
             const qint64 f = plainFile(db, 1, QStringLiteral("04905"));
             const struct {
                 int type;
                 double rate;
             } rows[] = {{10, 39.75}, {4, 39.75}, {9, 38.75}, {6, 24}, {1, 30}, {99, 0}};
             for (const auto& r : rows)
                 addClaim(db, QStringLiteral("tip04905"), f,
                          {{"Tip_alacak", 100.0}, {"Tip_faiztip", r.type}, {"Tip_oran", r.rate}, {"Tip_faiz", 1.0},
                           {"Tip_aciklama", QStringLiteral("Fatura")}});
             return f;
         },
         {QStringLiteral("<faiz id=\"faiz_1\" faizTipKod=\"FAIZT00007\" faizTipKodAciklama=\"Reeskont Avans\" "
                         "baslangicTarihi=\"05/03/2024\" faizSureTip=\"2\" />"),
          QStringLiteral("<faiz id=\"faiz_2\" faizTipKod=\"FAIZT00007\""),
          QStringLiteral("<faiz id=\"faiz_3\" faizTipKod=\"FAIZT00001\" faizTipKodAciklama=\"Reeskont İskonto\""),
          QStringLiteral("<faiz id=\"faiz_4\" faizTipKod=\"FAIZT00002\" faizTipKodAciklama=\"Adi Kanuni Faiz\""),
          QStringLiteral("<faiz faizOran=\"30.00\" id=\"faiz_5\" faizTipKod=\"FAIZT00003\" faizTipKodAciklama=\"Diğer\"")},
         {QStringLiteral("faizOran=\"39.75\""), QStringLiteral("faiz_6")},
         // "Faizsiz" runs no interest: its row has no faiz element.
         [](const QString& doc) { QCOMPARE(count(doc, QStringLiteral("<faiz ")), 5); }},
        {"claim items of 0,00 are not written",
         [](db::Database& db) {
             // Zero-valued items are left out. The note's commission and protest are 0, and the
             // cheque's compensation is 0 with a commission of 0.004, which rounds to 0.00. The
             // icraihtiyati amounts are 0 too, so only the two principals, 200.00 and 100.00, are
             // written.
             const qint64 f = plainFile(db, 1, QStringLiteral("16301"));
             addClaim(db, QStringLiteral("tip16301"), f,
                      {{"Tip_alacak", 100.0}, {"Tip_fbt", QDate(2023, 2, 1)}, {"Tip_komisyon", 0.0}, {"Tip_protesto", 0.0}});
             addClaim(db, QStringLiteral("tip16302"), f,
                      {{"Tip_alacak", 200.0}, {"Tip_fbt", QDate(2023, 3, 4)}, {"Tip_tazminat", 0.0},
                       {"Tip_komisyon", 0.004}});
             insertRow(db, QStringLiteral("icraihtiyati"), {{"Ihtiyati_sira", f}, {"Ihtiyati_ihvu", 0.0}, {"Ihtiyati_ihm", 0.0}});
             return f;
         },
         {QStringLiteral("alacakKalemKod=\"7168\" tutarTur=\"PRBRMTL\" alacakKalemKodAciklama=\"\" aciklama=\"\" "
                         "alacakKalemTutar=\"200.00\" id=\"alacakKalemi_1\""),
          QStringLiteral("alacakKalemTutar=\"100.00\" id=\"alacakKalemi_2\"")},
         {QStringLiteral("=\"0.00\""), QStringLiteral("7176"), QStringLiteral("7174"), QStringLiteral("7173"),
          QStringLiteral("alacakKalemi_3")},
         {}},
        {"a type outside the code table gives empty proceeding codes",
         [](db::Database& db) { return plainFile(db, 1, QStringLiteral("09999")); },
         {QStringLiteral("takipTuru=\"\" takipYolu=\"\" takipSekli=\"\""), QStringLiteral("aciklama48e9=\"\"")},
         {},
         {}},
    };
    // A new database per case restarts every id counter, so expectations such as VekilKisi_1 or
    // alacakKalemi_2 hold regardless of the case order.
    for (const Case& c : cases) {
        auto t = test::TestDb::make();
        test::setUpOffice(t->db());
        const qint64 f = c.setUp(t->db());
        const QString doc = documentOf(t->db(), {f});
        for (const QString& p : c.present)
            QVERIFY2(doc.contains(p), qPrintable(QStringLiteral("%1: missing %2\n%3").arg(c.name, p, doc)));
        for (const QString& a : c.absent)
            QVERIFY2(!doc.contains(a), qPrintable(QStringLiteral("%1: unexpected %2").arg(c.name, a)));
        if (c.more)
            c.more(doc);
    }
}

void TestEtakip::stops_data()
{
    // kind picks which fault the stops test builds into file 2024/8, and message is the exact text
    // expected from the export.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    // Each stop message ends with LF CR, then the year and number of the failing file, separated
    // by two blanks.
    const QString tag = QStringLiteral("\n\rFöy Yıl: 2024  Föy No: 8");
    QTest::newRow("person creditor without identity number") << 1 << kCreditorIdMissing + tag;
    QTest::newRow("creditor province unknown") << 3 << kCreditorPlaceMissing + tag;
    QTest::newRow("debtor province empty") << 5 << kDebtorPlaceMissing + tag;
    QTest::newRow("creditor lawyer without type and tax number") << 6 << kLawyerTaxNoMissing + tag;
    QTest::newRow("judgment file without its judgment") << 7 << kClaimsFailed + tag;
}

// Builds file 2024/8 with the one fault chosen by kind, then expects the export to stop with the
// row's message and no document.
void TestEtakip::stops()
{
    QFETCH(int, kind);
    QFETCH(QString, message);
    auto t = test::TestDb::make();
    auto& db = t->db();
    test::setUpOffice(db);
    // Kind 7 uses the judgment type 05301 without adding an icrailam row, which makes the claims
    // part fail. Every other kind uses 04901.
    const qint64 f = addFile(db, 2024, 8, kind == 7 ? QStringLiteral("05301") : QStringLiteral("04901"));
    // Only kind 1 clears the identity number, and only kind 3 sets the province ANTEP; every other
    // kind keeps ANKARA.
    const qint64 c = addCreditor(db, f, QStringLiteral("Alacaklı Bir"),
                                 {{"Muvekkil_tckimlikno", kind == 1 ? QString() : QStringLiteral("22222222222")},
                                  {"Muvekkil_il", kind == 3 ? QStringLiteral("ANTEP") : QStringLiteral("ANKARA")}});
    addDebtor(db, f, QStringLiteral("Borçlu Bir"), {{"Borclu_il", kind == 5 ? QString() : QStringLiteral("İSTANBUL")}});
    // A tax number made only of blanks, with a null type, stops the export just as an empty one
    // would.
    if (kind == 6)
        linkLawyer(db, f, c, addLawyer(db, QStringLiteral("Av. Vergisiz"), QStringLiteral("   "), QVariant()));

    const ExportOutcome o = exportFiles(db, {f});
    QVERIFY(!o.ok);
    // A stopped export yields no partial document: the bytes are empty, not a prefix.
    QVERIFY(o.document.isEmpty());
    QCOMPARE(o.message, message);
}

// Three files are passed in the order bad2, good, bad1. The selection sorts them by year and
// number to good (1), bad1 (2), bad2 (3), and the export stops at bad1. Only the first failing
// file is reported, although bad2 also fails.
void TestEtakip::stopsAtTheFirstFailingFile()
{
    auto t = test::TestDb::make();
    auto& db = t->db();
    test::setUpOffice(db);
    const qint64 good = plainFile(db, 1, QStringLiteral("04905"));
    const qint64 bad1 = addFile(db, 2024, 2, QStringLiteral("04905"));
    addCreditor(db, bad1, QStringLiteral("Kişi"), {{"Muvekkil_tckimlikno", QString()}});
    const qint64 bad2 = addFile(db, 2024, 3, QStringLiteral("04905"));
    addDebtor(db, bad2, QStringLiteral("Yersiz"), {{"Borclu_il", QStringLiteral("YOK")}});

    const ExportOutcome o = exportFiles(db, {bad2, good, bad1});
    QVERIFY(!o.ok);
    QVERIFY(o.document.isEmpty());
    QCOMPARE(o.message, kCreditorIdMissing + QStringLiteral("\n\rFöy Yıl: 2024  Föy No: 2"));
}

// check does not stop at the first problem. It returns every problem of every selected file, in
// selection order, each tagged with its file.
void TestEtakip::checkListsEveryProblem()
{
    auto t = test::TestDb::make();
    auto& db = t->db();
    test::setUpOffice(db);
    const qint64 good = plainFile(db, 1, QStringLiteral("04905"));
    const qint64 bad1 = addFile(db, 2024, 2, QStringLiteral("04905"));
    // File 2 gets three faults: no identity number, an unknown province, and a lawyer with no type
    // or tax number.
    const qint64 c = addCreditor(db, bad1, QStringLiteral("Kişi"),
                                 {{"Muvekkil_tckimlikno", QString()}, {"Muvekkil_il", QStringLiteral("YOK")}});
    const qint64 lawyer = addLawyer(db, QStringLiteral("Av. Vergisiz"), QString(), QVariant());
    linkLawyer(db, bad1, c, lawyer);
    // The second creditor keeps the default columns, so it adds no problem of its own.
    const qint64 c2 = addCreditor(db, bad1, QStringLiteral("Kişi İki"));
    linkLawyer(db, bad1, c2, lawyer);  // the same lawyer is one problem
    const qint64 bad2 = addFile(db, 2024, 3, QStringLiteral("04905"));
    // Two debtors, one with an unknown province and one with an empty one. Each gives its own
    // entry, so kDebtorPlaceMissing appears twice for file 3.
    addDebtor(db, bad2, QStringLiteral("Yersiz"), {{"Borclu_il", QStringLiteral("YOK")}});
    addDebtor(db, bad2, QStringLiteral("Yersiz İki"), {{"Borclu_il", QString()}});

    const QStringList problems = ETakipExport(db).check(ExportSelection::ticked(db, {good, bad1, bad2}));
    const QString two = QStringLiteral("\n\rFöy Yıl: 2024  Föy No: 2");
    const QString three = QStringLiteral("\n\rFöy Yıl: 2024  Föy No: 3");
    // Within a file, the creditor problems come first, in the order identity, place, lawyer, and
    // the debtor problems follow.
    QCOMPARE(problems, QStringList({kCreditorIdMissing + two, kCreditorPlaceMissing + two, kLawyerTaxNoMissing + two,
                                    kDebtorPlaceMissing + three, kDebtorPlaceMissing + three}));
    QVERIFY(ETakipExport(db).check(ExportSelection::ticked(db, {good})).isEmpty());
}

// Three files are created out of year and number order to test how the selection sorts them.
void TestEtakip::selectionOrderAndEmptySelection()
{
    auto t = test::TestDb::make();
    auto& db = t->db();
    test::setUpOffice(db);
    const qint64 a = addFile(db, 2024, 5, QStringLiteral("04905"));
    const qint64 b = addFile(db, 2023, 9, QStringLiteral("04905"));
    const qint64 c = addFile(db, 2024, 2, QStringLiteral("04905"));
    QList<qint64> order;
    // ticked drops the unknown key 9999 and sorts by year, then number: 2023/9 comes before 2024/2
    // and 2024/5, whatever the order of the keys.
    for (const ExportFile& f : ExportSelection::ticked(db, {a, 9999, b, c}))
        order << f.Icra_sira;
    QCOMPARE(order, QList<qint64>({b, c, a}));
    // The search result's ticks decide.
    std::vector<files::SearchRow> rows(3);
    rows[0].Icra_sira = a;
    rows[1].Icra_sira = b;
    rows[1].c = true;
    rows[2].Icra_sira = c;
    rows[2].c = true;
    QCOMPARE(ExportSelection::tickedKeys(rows), QList<qint64>({b, c}));
    // current on an existing file gives a selection of exactly that file.
    QCOMPARE(ExportSelection::current(db, c).size(), size_t(1));

    // An empty selection stops with kNoFileSelected rather than writing an empty document.
    const ExportOutcome none = exportFiles(db, {});
    QVERIFY(!none.ok);
    QCOMPARE(none.message, kNoFileSelected);
    // Key 0 gives an empty current selection.
    QVERIFY(ExportSelection::current(db, 0).empty());
}

// Two identical files, each with a note, a cheque, precautionary costs and a penalty clause. The
// test checks the id counters and where each per-file item lands.
void TestEtakip::notesAndChequesPerFileItems()
{
    auto t = test::TestDb::make();
    auto& db = t->db();
    test::setUpOffice(db);
    QList<qint64> files;
    for (int n = 1; n <= 2; ++n) {
        const qint64 f = plainFile(db, n, QStringLiteral("16301"));
        addClaim(db, QStringLiteral("tip16301"), f,
                 {{"Tip_alacak", 100.0}, {"Tip_tanzim", QDate(2023, 1, 1)}, {"Tip_fbt", QDate(2023, 2, 1)},
                  {"Tip_faiztip", 5}, {"Tip_oran", 30.0}, {"Tip_faiz", 1.0}});
        addClaim(db, QStringLiteral("tip16302"), f,
                 {{"Tip_alacak", 200.0}, {"Tip_keside", QDate(2023, 3, 1)}, {"Tip_fbt", QDate(2023, 3, 4)},
                  {"Tip_serino", QStringLiteral("A-1")}, {"Tip_faiztip", 9}, {"Tip_faiz", 2.0},
                  {"Tip_tazminat", 20.0}});
        // The icraihtiyati amounts 30 and 20 are expected as one 7173 item of 50.00 in the cheque.
        insertRow(db, QStringLiteral("icraihtiyati"),
                  {{"Ihtiyati_sira", f}, {"Ihtiyati_ihvu", 30.0}, {"Ihtiyati_ihm", 20.0}, {"Ihtiyati_teminat", 1500.0}});
        // The 50 penalty clause is expected as a kodTuru 1, code 3 "Cezai Şart" item of 50.00 in
        // the cheque.
        insertRow(db, QStringLiteral("icrasozlesme"), {{"Sozlesme_sira", f}, {"Sozlesme_cezaisartytl", 50.0}});
        files << f;
    }
    const QString doc = documentOf(db, files);
    // Every counter starts again in the second file.
    QCOMPARE(count(doc, QStringLiteral("id=\"cek_1\"")), 2);
    QCOMPARE(count(doc, QStringLiteral("id=\"senet_1\"")), 2);
    QVERIFY(!doc.contains(QStringLiteral("cek_2")));
    QCOMPARE(count(doc, QStringLiteral("id=\"alacakKalemi_1\"")), 2);

    // The notes come first in the document, the cheques are built first.
    const QString first = doc.left(doc.indexOf(QStringLiteral("</dosya>")));
    // Only the first file's part is searched, so the note must appear before the cheque there. Yet
    // the cheque's items are numbered 1 to 5 and the note's 6 and 7, because the cheque is built
    // first.
    QVERIFY(first.indexOf(QStringLiteral("<senet ")) < first.indexOf(QStringLiteral("<cek ")));
    const QString cek = element(first, QStringLiteral("cek"), QStringLiteral("cek_1"));
    QVERIFY(cek.startsWith(QStringLiteral(
        "<cek seriNo=\"A-1\" tutarTur=\"PRBRMTL\" tutar=\"200.00\" kesideYeri=\"\" bankaAdi=\"\" islemlerBasladimi=\"H\" "
        "id=\"cek_1\" kesideTarihi=\"01/03/2023\" tutarTurAciklama=\"TL - Türk Lirası\" odemeYeri=\"\" "
        "ibrazTarihi=\"04/03/2023\">")));
    // The cheque's items in the expected order: compensation 20.00, principal 200.00, its
    // interest, then the per-file costs, the penalty clause, and the interest total 2.00.
    const QStringList cekItems = {
        QStringLiteral("alacakKalemKod=\"7176\" tutarTur=\"PRBRMTL\" alacakKalemKodAciklama=\"\" aciklama=\"\" "
                       "alacakKalemTutar=\"20.00\" id=\"alacakKalemi_1\""),
        QStringLiteral("alacakKalemKod=\"7168\"") + QStringLiteral(" tutarTur=\"PRBRMTL\" alacakKalemKodAciklama=\"\" "
                                                                   "aciklama=\"\" alacakKalemTutar=\"200.00\" id=\"alacakKalemi_2\""),
        QStringLiteral("<faiz id=\"faiz_1\" faizTipKod=\"FAIZT00001\""),
        QStringLiteral("alacakKalemKodTuru=\"0\" alacakKalemKod=\"7173\" tutarTur=\"PRBRMTL\" alacakKalemKodAciklama=\"\" "
                       "aciklama=\"\" alacakKalemTutar=\"50.00\" id=\"alacakKalemi_3\""),
        QStringLiteral("alacakKalemKodTuru=\"1\" alacakKalemKod=\"3\" tutarTur=\"PRBRMTL\" alacakKalemKodAciklama=\"Cezai "
                       "Şart\" aciklama=\"\" alacakKalemTutar=\"50.00\" id=\"alacakKalemi_4\""),
        QStringLiteral("alacakKalemKodTuru=\"2\" alacakKalemKod=\"7183\" tutarTur=\"PRBRMTL\" alacakKalemKodAciklama=\"\" "
                       "aciklama=\"İşlemiş Faizi\" alacakKalemTutar=\"2.00\" id=\"alacakKalemi_5\""),
    };
    // Each part must be found at or after the previous match. A missing part makes indexOf return
    // -1, which fails the check since at is never negative.
    qsizetype at = 0;
    for (const QString& part : cekItems) {
        const qsizetype next = cek.indexOf(part, at);
        QVERIFY2(next >= at, qPrintable(part + QStringLiteral("\n") + cek));
        at = next;
    }
    // The note carries its principal as item 6, its fixed 30 percent rate as "Diğer" and its
    // interest as item 7, but none of the per-file costs.
    const QString senet = element(first, QStringLiteral("senet"), QStringLiteral("senet_1"));
    QVERIFY2(senet.contains(QStringLiteral("alacakKalemTutar=\"100.00\" id=\"alacakKalemi_6\"")), qPrintable(senet));
    QVERIFY(senet.contains(QStringLiteral("<faiz faizOran=\"30.00\" id=\"faiz_2\" faizTipKod=\"FAIZT00003\" "
                                          "faizTipKodAciklama=\"Diğer\" baslangicTarihi=\"05/03/2024\" faizSureTip=\"2\" />")));
    QVERIFY(senet.contains(QStringLiteral("alacakKalemTutar=\"1.00\" id=\"alacakKalemi_7\"")));
    QVERIFY(!senet.contains(QStringLiteral("7173")));  // the costs went to the cheque
}

// One file of type 04903 with two claims: the first has side items, the second has interest. A
// penalty clause of 0 is stored.
void TestEtakip::otherClaimsItemOrder()
{
    auto t = test::TestDb::make();
    auto& db = t->db();
    test::setUpOffice(db);
    const qint64 f = plainFile(db, 1, QStringLiteral("04903"));
    addClaim(db, QStringLiteral("tip04903"), f,
             {{"Tip_alacak", 100.0}, {"Tip_fbt", QDate(2023, 1, 1)}, {"Tip_ihtar", 1.0}, {"Tip_oncekibsmv", 2.0},
              {"Tip_bsmv", 3.0}, {"Tip_oncekifaiz", 4.0}});
    addClaim(db, QStringLiteral("tip04903"), f,
             {{"Tip_alacak", 200.0}, {"Tip_fbt", QDate(2023, 2, 1)}, {"Tip_faiz", 7.0}, {"Tip_faiztip", 3}});
    insertRow(db, QStringLiteral("icrasozlesme"), {{"Sozlesme_sira", f}, {"Sozlesme_cezaisartytl", 0.0}});
    // The bsmv column given on the first claim is expected to produce BSMVUygulansin="E" on the
    // document.
    const QString doc = documentOf(db, {f});
    QVERIFY(doc.contains(QStringLiteral("BSMVUygulansin=\"E\"")));
    const QString first = element(doc, QStringLiteral("digerAlacak"), QStringLiteral("digeralacak_1"));
    QVERIFY(first.startsWith(QStringLiteral("<digerAlacak tutarTur=\"PRBRMTL\" tutar=\"100.00\" alacakNo=\"\" "
                                            "digerAlacakAciklama=\"Banka Alacağı\" id=\"digeralacak_1\" "
                                            "tutarAdi=\"TL - Türk Lirası\">")));
    // Inside the first digerAlacak, the side items come first, in the order notice, earlier BSMV,
    // BSMV (7177), earlier interest. The principal comes last, with references to both parties.
    const QStringList order = {QStringLiteral("aciklama=\"İhtar\" alacakKalemTutar=\"1.00\" id=\"alacakKalemi_1\""),
                               QStringLiteral("aciklama=\"Önceki BSMV\" alacakKalemTutar=\"2.00\" id=\"alacakKalemi_2\""),
                               QStringLiteral("alacakKalemKod=\"7177\""),
                               QStringLiteral("aciklama=\"Önceki Faiz\" alacakKalemTutar=\"4.00\" id=\"alacakKalemi_4\""),
                               QStringLiteral("aciklama=\"Asıl Alacak\" alacakKalemTutar=\"100.00\" id=\"alacakKalemi_5\" "
                                              "alacakKalemIlkTutar=\"100.00\" tutarAdi=\"TL - Türk Lirası\" "
                                              "alacakKalemAdi=\"Diğer Asıl Alacağı\"><ref to=\"taraf\" id=\"taraf_1\" />"
                                              "<ref to=\"taraf\" id=\"taraf_2\" /></alacakKalemi>")};
    qsizetype at = 0;
    for (const QString& part : order) {
        const qsizetype next = first.indexOf(part, at);
        QVERIFY2(next >= at, qPrintable(part + QStringLiteral("\n") + first));
        at = next;
    }
    // Per-file items in the last one only: no penalty clause of 0, the interest of the file.
    const QString last = element(doc, QStringLiteral("digerAlacak"), QStringLiteral("digeralacak_2"));
    QVERIFY(last.contains(QStringLiteral("<faiz id=\"faiz_1\" faizTipKod=\"FAIZT00005\"")));
    QVERIFY(last.contains(QStringLiteral("alacakKalemKodTuru=\"0\" alacakKalemKod=\"7171\" tutarTur=\"PRBRMTL\" "
                                         "alacakKalemKodAciklama=\"\" aciklama=\"İşlemiş Faizi\" alacakKalemTutar=\"7.00\"")));
    // A penalty clause of 0 writes no "Cezai Şart" item anywhere in the document.
    QVERIFY(!doc.contains(QStringLiteral("Cezai Şart")));
    QVERIFY(!first.contains(QStringLiteral("7171")));
}

// A rent file of type 05101 whose claims come from tip04904 and whose contract comes from an
// icrakira row.
void TestEtakip::rentContract()
{
    auto t = test::TestDb::make();
    auto& db = t->db();
    test::setUpOffice(db);
    const qint64 f = plainFile(db, 1, QStringLiteral("05101"));
    addClaim(db, QStringLiteral("tip04904"), f, {{"Tip_alacak", 900.0}, {"Tip_fbt", QDate(2023, 5, 1)}, {"Tip_faiz", 3.0},
                                                 {"Tip_faiztip", 2}, {"Tip_aciklama", QStringLiteral("Mayıs")}});
    // The province ANTEP is written with ilKodu="-1" in the contract address. The same province
    // stops the export when it belongs to a creditor.
    insertRow(db, QStringLiteral("icrakira"),
              {{"Kira_sira", f}, {"Kira_il", QStringLiteral("ANTEP")}, {"Kira_ilce", QStringLiteral("Şahinbey")},
               {"Kira_adresi", QStringLiteral("Çarşı <2>")}, {"Kira_baslangictarihi", QDate(2022, 1, 1)},
               {"Kira_meblag", 900.0}, {"Kira_uzerindekipuldegeri", 12.5}});
    const QString doc = documentOf(db, {f});
    // The contract address joins the district and province with "/". The stamp value 12.5 becomes
    // 12.50, and the contract amount 900 becomes 900.00.
    QVERIFY2(doc.contains(QStringLiteral(
                 "<kontratKefil id=\"kontratKefil_1\"><kontrat tutarTur=\"PRBRMTL\" adresAciklama=\"Şahinbey/ANTEP\" "
                 "belgeIslemleriBaslatiliyormu=\"H\" gecerlilikSonlanmaTarihi=\"\" aciklama=\"\" uzerindekiPulDegeri=\"12.50\" "
                 "hazirlanisTarihi=\"\" id=\"kontrat_1\" tutarTurAciklama=\"TL - Türk Lirası\" "
                 "gecerlilikBaslangicTarihi=\"01/01/2022\" belgeninTutari=\"900.00\" sozlesmeSozluBelgeli=\"B\" "
                 "olmasiGerekenPulDegeri=\"0.00\"><alacakKalemi alacakKalemKodTuru=\"1\" alacakKalemKod=\"2\"")),
             qPrintable(doc));
    // The claim's interest of 3.00 is written as kodTuru 2, code 9, as the second item after the
    // rent item.
    QVERIFY(doc.contains(QStringLiteral("alacakKalemKodTuru=\"2\" alacakKalemKod=\"9\" tutarTur=\"PRBRMTL\" "
                                        "alacakKalemKodAciklama=\"\" aciklama=\"İşlemiş Faizi\" alacakKalemTutar=\"3.00\" "
                                        "id=\"alacakKalemi_2\"")));
    // The contract's own address follows the kontrat as adres_3, with the "<2>" in it escaped, and
    // closes the file's part of the document.
    QVERIFY(doc.contains(QStringLiteral(
        "</kontrat><adres elektronikPostaAdresi=\"\" postaKodu=\"\" adresTuruAciklama=\"Yurt İçi İkametgah Adresi\" "
        "cepTelefon=\"\" il=\"ANTEP\" fax=\"\" id=\"adres_3\" ilKodu=\"-1\" ilce=\"Şahinbey\" adres=\"Çarşı &lt;2&gt;\" "
        "telefon=\"\" ilceKodu=\"-1\" adresTuru=\"ADRTR00001\" /></kontratKefil></dosya>")));
    QVERIFY(doc.contains(QStringLiteral("aciklama48e9=\"Haciz ve Tahliye\"")));
}

// A judgment file with two creditors and one debtor. It has three claim types, precautionary
// costs, a guarantee and a court record, checked per database engine row.
void TestEtakip::judgment()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto& db = t->db();
    test::setUpOffice(db);
    const qint64 f = addFile(db, 2024, 4, QStringLiteral("05301"));
    const qint64 c1 = addCreditor(db, f, QStringLiteral("Birinci Alacaklı"));
    addCreditor(db, f, QStringLiteral("İkinci Alacaklı"));
    addDebtor(db, f, QStringLiteral("Borçlu Bir"));
    db.exec("DELETE FROM alacaktip");  // claim type names are unique: the delivered ones make way
    // The fee type's name ends in a blank. The document still expects the item name "Avukatlık
    // Ücreti", with no trailing blank.
    const qint64 fee = insertRow(db, QStringLiteral("alacaktip"), {{"Alacaktip_adi", QStringLiteral("İlam Avukatlık Ücreti ")}},
                                 QStringLiteral("Alacaktip_no"));
    const qint64 costs = insertRow(db, QStringLiteral("alacaktip"),
                                   {{"Alacaktip_adi", QStringLiteral("Yargılama Gideri + Harç")}}, QStringLiteral("Alacaktip_no"));
    const qint64 other = insertRow(db, QStringLiteral("alacaktip"), {{"Alacaktip_adi", QStringLiteral("Kıdem Tazminatı")}},
                                   QStringLiteral("Alacaktip_no"));
    // The fee claim belongs to the first creditor and carries interest. The costs claim has no
    // creditor, and the third claim belongs to the first creditor without interest.
    addClaim(db, QStringLiteral("tip05301"), f,
             {{"Tip_alacak", 500.0}, {"Tip_alacaktip", fee}, {"Tip_alacakliadi", c1}, {"Tip_faiz", 10.0}, {"Tip_faiztip", 6}});
    addClaim(db, QStringLiteral("tip05301"), f, {{"Tip_alacak", 80.0}, {"Tip_alacaktip", costs}, {"Tip_faiz", 1.0}});
    addClaim(db, QStringLiteral("tip05301"), f, {{"Tip_alacak", 70.0}, {"Tip_alacaktip", other}, {"Tip_alacakliadi", c1}});
    insertRow(db, QStringLiteral("icrailam"),
              {{"Ilam_sira", f}, {"Ilam_mahkemeilce", QStringLiteral("Ankara")}, {"Ilam_mahkemeadi", QStringLiteral("3. İş & Mah.")},
               {"Ilam_esasyil", QStringLiteral("2022")}, {"Ilam_esasno", QStringLiteral("15")},
               {"Ilam_kararyil", QStringLiteral("2023")}, {"Ilam_kararno", QStringLiteral("7")},
               {"Ilam_karartarihi", QDate(2023, 4, 9)}});
    insertRow(db, QStringLiteral("icraihtiyati"),
              {{"Ihtiyati_sira", f}, {"Ihtiyati_ihvu", 10.0}, {"Ihtiyati_ihm", 5.0}, {"Ihtiyati_teminat", 1500.5}});

    // The parties are numbered in insertion order: taraf_1 and taraf_2 are the creditors, and
    // taraf_3 is the debtor.
    const QString doc = documentOf(db, {f});
    const QString all = QStringLiteral("<ref to=\"taraf\" id=\"taraf_1\" /><ref to=\"taraf\" id=\"taraf_2\" />"
                                       "<ref to=\"taraf\" id=\"taraf_3\" />");
    const QString ilam = element(doc, QStringLiteral("ilam"), QStringLiteral("ilam_1"));
    // The court name is the district and the court name joined by a blank, with "&" escaped. Dates
    // use dd/MM/yyyy.
    QVERIFY2(ilam.startsWith(QStringLiteral(
                 "<ilam ilamDosyaNoYil=\"2022\" ilamDosyaSira=\"15\" ilamTarihi=\"09/04/2023\" id=\"ilam_1\" "
                 "ilamKararNoYil=\"2023\" ilamKararSira=\"7\" ilamKurumAd=\"Ankara 3. İş &amp; Mah.\" ilamKurumTip=\"0\">"
                 "<alacakKalemi alacakKalemKodTuru=\"0\" alacakKalemKod=\"8714\"")),
             qPrintable(doc));
    // The item of no creditor: every party, no interest.
    QVERIFY(ilam.contains(QStringLiteral("alacakKalemAdi=\"yargı giderleri\">") + all + QStringLiteral("</alacakKalemi>")));
    // A creditor's item: that creditor without a blank, then the debtors.
    QVERIFY(ilam.contains(QStringLiteral("id=\"alacakKalemi_2\" alacakKalemIlkTutar=\"500.00\" tutarAdi=\"TL - Türk Lirası\" "
                                         "alacakKalemAdi=\"Avukatlık Ücreti\"><ref to=\"taraf\" id=\"taraf_1\"/>"
                                         "<ref to=\"taraf\" id=\"taraf_3\" /><faiz id=\"faiz_1\" faizTipKod=\"FAIZT00002\"")));
    // The claim of the self-made type "Kıdem Tazminatı" is expected as kodTuru 1, code 7937.
    QVERIFY(ilam.contains(QStringLiteral("alacakKalemKodTuru=\"1\" alacakKalemKod=\"7937\"")));
    // 15.00 is the precautionary costs of 10 plus 5, collected into one item.
    QVERIFY(ilam.contains(QStringLiteral("alacakKalemKod=\"7173\" tutarTur=\"PRBRMTL\" alacakKalemKodAciklama=\"\" "
                                         "aciklama=\"\" alacakKalemTutar=\"15.00\" id=\"alacakKalemi_4\"")));
    // 11.00 is the interest of 10 on the fee claim plus the interest of 1 on the costs claim.
    QVERIFY(ilam.contains(QStringLiteral("alacakKalemKod=\"7183\" tutarTur=\"PRBRMTL\" alacakKalemKodAciklama=\"\" "
                                         "aciklama=\"İşlemiş Faizi\" alacakKalemTutar=\"11.00\" id=\"alacakKalemi_5\"")));
    // The guarantee amount is written in the stored form, so 1500.5 stays 1500.5 rather than
    // becoming 1500.50. The teminat element closes the ilam.
    QVERIFY(ilam.endsWith(QStringLiteral("</alacakKalemi><teminat teminatiVerenKurum=\"\" id=\"teminat_1\" "
                                         "tahsilatMakbuzNo=\"\" teminatTutar=\"1500.5\" ilamAciklama=\"\" teminatNo=\"\" />")));
}

// Eleven lawyers on the creditor side and eleven on the debtor side, to show that nothing changes
// past ten lawyers per side.
void TestEtakip::lawyersBeyondTenPerSide()
{
    auto t = test::TestDb::make();
    auto& db = t->db();
    test::setUpOffice(db);
    const qint64 f = addFile(db, 2024, 1, QStringLiteral("04905"));
    const qint64 c1 = addCreditor(db, f, QStringLiteral("Alacaklı Bir"));
    const qint64 c2 = addCreditor(db, f, QStringLiteral("Alacaklı İki"));
    qint64 eleventh = 0;
    // eleventh holds each new lawyer's key in turn, so after the loop it is the eleventh lawyer.
    // That lawyer is then also linked to the second creditor.
    for (int i = 1; i <= 11; ++i) {
        eleventh = addLawyer(db, QStringLiteral("Avukat %1").arg(i), QString::number(1000 + i), 0);
        linkLawyer(db, f, c1, eleventh);
    }
    linkLawyer(db, f, c2, eleventh);
    for (int i = 1; i <= 11; ++i)
        addDebtor(db, f, QStringLiteral("Borçlu %1").arg(i), {{"Borclu_vekiliadi", QStringLiteral("Vekil %1").arg(i)}});
    const QString doc = documentOf(db, {f});
    // Every lawyer is written once; the eleventh of a side is no different.
    QCOMPARE(count(doc, QStringLiteral("<VekilKisi ")), 22);
    QCOMPARE(count(doc, QStringLiteral("<ref to=\"VekilKisi\" id=\"VekilKisi_11\"/>")), 2);
    // The creditor lawyers take numbers 1 to 11, and the debtor lawyers continue from 12, so the
    // last debtor's lawyer is VekilKisi_22.
    QVERIFY(doc.contains(QStringLiteral("<VekilKisi id=\"VekilKisi_22\"><vekil kurumAvukatiMi=\"H\" avukatlikBuroAdi=\"\" "
                                        "borcluVekiliMi=\"E\" vergiNo=\"\" id=\"vekil_22\" />")));
}

// writeDocument either replaces the whole file or leaves the disk unchanged, and it leaves no
// extra file in the directory.
void TestEtakip::writingIsAllOrNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("talep.xml"));
    QVERIFY(writeDocument(path, QByteArrayLiteral("<eski/>\r\n")));
    QString error;
    // The directory "yok" does not exist, so the write must fail, fill in the error text, and
    // create no file.
    QVERIFY(!writeDocument(dir.filePath(QStringLiteral("yok/talep.xml")), QByteArrayLiteral("<yeni/>"), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("yok/talep.xml"))));
    // Overwriting an existing file must replace its content completely, not append to it.
    QVERIFY(writeDocument(path, QByteArrayLiteral("<yeni/>\r\n")));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArrayLiteral("<yeni/>\r\n"));
    // Only talep.xml may remain, so no side file from the writes is left in the directory.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("talep.xml")}));
}

// Builds a QCoreApplication with no GUI and runs every slot. The .moc include below is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestEtakip)
#include "tst_etakip.moc"
