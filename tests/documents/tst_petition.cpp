// Petitions merged with a file: the field table and its row sources (ticked
// debtors, the creditor source's position, no current file), the debt in
// YTL or TL by filing date, the library list with its search, and every
// delivered template readable and free of unknown fields.

#include "petitionfixtures.h"

#include "calc/money.h"
#include "documents/envelope.h"
#include "documents/petition.h"
#include "documents/petitionlibrary.h"
#include "documents/petitiontemplate.h"
#include "documents/rtfreader.h"
#include "schema/reference/csv.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace icra;
using namespace icra::documents;

namespace {

// The reference data directory is fixed at build time through ICRA_REFERENCE_DATA_DIR.
const QString kDataDir = QStringLiteral(ICRA_REFERENCE_DATA_DIR);

// The names the petition window fills (compared upper-cased a to z).
const QStringList kKnownFields = {
    "ALACAKLI_AD",  "ALACAKLI_VEKIL_AD", "ALACAKLI_VEKIL_AD_ADRES", "BORCLU_AD",  "BORCLU_AD_ADRES",
    "BORCLU_VEKIL_AD_ADRES", "ICRA_MUDURLUGU_ADI", "ICRA_MUDURLUGU_NO", "ICRA_DAIRESI", "ICRA_DOSYANO",
    "TARIH", "BORC_MIKTARI", "TAKIP_TOPLAM", "PAR_BANKAADI", "PAR_IBANNO"};

// Resolves one field for the file on 1 June 2025; an empty ticked means every debtor, an empty
// list means none.
QString resolveOne(shell::Session& s, qint64 file, const QString& field, std::optional<QStringList> ticked)
{
    const DocumentContext ctx{s, file, QDate(2025, 6, 1), {}};  // the document keeps a reference
    PetitionDocument doc(ctx, nullptr, std::move(ticked));
    // prepare runs on an empty template before any field is resolved.
    doc.prepare(QTextDocument());
    return doc.resolve(field);
}

}  // namespace

class TestPetition : public QObject {
    Q_OBJECT
private slots:
    void fieldTable_data();
    void fieldTable();
    void creditorSourcePosition();
    void noCurrentFile();
    void debtAmountWord_data();
    void debtAmountWord();
    void debtAmountOfFile();
    void repeatedFieldAndMissingRow();
    // The rows add the engine column that librarySearch fetches.
    void librarySearch_data() { test::addEngineRows(); }
    void librarySearch();
    void deliveredLibrary();
};

void TestPetition::fieldTable_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("ticked");  // null: every debtor
    QTest::addColumn<QString>("expected");
    // A null QVariant stands for every debtor; an empty list stands for no ticked debtor.
    const QVariant all;
    const QVariant none = QStringList();
    QTest::newRow("creditors") << "ALACAKLI_AD" << all << "Ege Gıda A.Ş., Marmara Yapı Ltd.";
    QTest::newRow("lawyer first") << "ALACAKLI_VEKIL_AD" << all << "Av. Selin Kaya";
    // Names match whatever their ASCII case; the name and office lines are joined by "\n\r".
    QTest::newRow("lawyer and office") << "alacakli_vekil_ad_adres" << all
                                       << "Av. Selin Kaya\n\rBağdat Cd. 10 Kadıköy";
    QTest::newRow("debtors") << "BORCLU_AD" << all << "Ali Veli\n\rAyşe D'Angelo\n\rCan Öztürk";
    // Address parts are joined by two spaces; Ayşe D'Angelo appears without an address line.
    QTest::newRow("debtor addresses") << "Borclu_Ad_Adres" << all
                                      << "Ali Veli\n\rKızılay Sk. 1  Çankaya  Ankara\n\rAyşe D'Angelo\n\r"
                                         "Can Öztürk\n\rAtatürk Bulv. 9  Çankaya  Ankara";
    QTest::newRow("debtor lawyers") << "BORCLU_VEKIL_AD_ADRES" << all
                                    << "\n\rAv. Deniz Işık\n\rAdliye Cd. 1\n\rAv. Cem Su";
    QTest::newRow("none ticked: names") << "BORCLU_AD" << none << "";
    QTest::newRow("none ticked: addresses") << "BORCLU_AD_ADRES" << none << "";
    QTest::newRow("none ticked: lawyers") << "BORCLU_VEKIL_AD_ADRES" << none << "";
    // A ticked name with an apostrophe is still matched.
    QTest::newRow("apostrophe ticked") << "BORCLU_AD" << QVariant(QStringList{"Ayşe D'Angelo"}) << "Ayşe D'Angelo";
    // The ticked order does not set the output order: Can then Ali gives Ali then Can.
    QTest::newRow("two ticked") << "BORCLU_AD" << QVariant(QStringList{"Can Öztürk", "Ali Veli"})
                                << "Ali Veli\n\rCan Öztürk";
    QTest::newRow("office") << "ICRA_DAIRESI" << all << "İSTANBUL 5. İCRA MÜDÜRLÜĞÜ";
    QTest::newRow("office name") << "ICRA_MUDURLUGU_ADI" << all << "İSTANBUL";
    QTest::newRow("office number") << "icra_mudurlugu_no" << all << "5. İCRA MÜDÜRLÜĞÜ";
    QTest::newRow("file number") << "ICRA_DOSYANO" << all << "2025 / 1234";
    QTest::newRow("date") << "TARIH" << all << "01.06.2025";
    QTest::newRow("filing total") << "TAKIP_TOPLAM" << all << "0,00 TL";
    // The editor's variables that the petition window does not fill.
    QTest::newRow("iban block") << "ibanicradaire" << all << "";
    QTest::newRow("office name (editor)") << "ICRAMUDURLUGUADI" << all << "";
    QTest::newRow("office number (editor)") << "ICRAMUDURLUGUNO" << all << "";
    QTest::newRow("summary heading") << "PAR_HesapOzetiBaslik" << all << "";
    QTest::newRow("summary") << "PAR_HesapOzeti" << all << "";
    QTest::newRow("Turkish capital is not folded") << "TARİH" << all << "";
}

void TestPetition::fieldTable()
{
    QFETCH(QString, field);
    QFETCH(QVariant, ticked);
    QFETCH(QString, expected);
    ICRA_NEED_DB(t, "sqlite");
    const qint64 file = test::makePetitionFile(t->db());
    auto s = test::petitionSession(*t);
    std::optional<QStringList> list;
    // Only a null cell leaves the optional empty; an empty list stays an empty list.
    if (!ticked.isNull())
        list = ticked.toStringList();
    QCOMPARE(resolveOne(*s, file, field, list), expected);
}

void TestPetition::creditorSourcePosition()
{
    ICRA_NEED_DB(t, "sqlite");
    const qint64 file = test::makePetitionFile(t->db());
    auto s = test::petitionSession(*t);
    PetitionSources window;
    const DocumentContext ctx{*s, file, QDate(2025, 6, 1), {}};
    {
        PetitionDocument doc(ctx, &window);
        doc.prepare(QTextDocument());
        QCOMPARE(doc.resolve("ALACAKLI_VEKIL_AD"), QString("Av. Selin Kaya"));
        // Resolving ALACAKLI_AD moves the window's creditor source on, so the next lawyer read is
        // Av. Okan Demir.
        doc.resolve("ALACAKLI_AD");
        QCOMPARE(doc.resolve("ALACAKLI_VEKIL_AD"), QString("Av. Okan Demir"));
    }
    // A later merge in the same window still reads the last creditor.
    PetitionDocument later(ctx, &window);
    later.prepare(QTextDocument());
    QCOMPARE(later.resolve("ALACAKLI_VEKIL_AD_ADRES"), QString("Av. Okan Demir\n\rBağdat Cd. 10 Kadıköy"));
    // A new window starts on the first one.
    PetitionDocument fresh(ctx);
    fresh.prepare(QTextDocument());
    QCOMPARE(fresh.resolve("ALACAKLI_VEKIL_AD"), QString("Av. Selin Kaya"));
}

void TestPetition::noCurrentFile()
{
    ICRA_NEED_DB(t, "sqlite");
    test::makePetitionFile(t->db());
    auto s = test::petitionSession(*t);
    // File -1 has no debtors.
    QVERIFY(DebtorNames(s->db(), -1).isEmpty());
    // TARIH comes from the context date, not the file, so it is the one field that is filled.
    for (const QString& f : kKnownFields) {
        const QString text = resolveOne(*s, -1, f, std::nullopt);
        if (f == "TARIH")
            QCOMPARE(text, QString("01.06.2025"));
        else
            QVERIFY2(text.isEmpty(), qPrintable(f + ": " + text));
    }
}

void TestPetition::debtAmountWord_data()
{
    QTest::addColumn<QDate>("filed");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("expected");
    // A TL file filed from 2005-01-01 to 2008-12-31 prints YTL and one filed outside that span
    // prints TL; an empty currency in the span prints YTL, and a foreign code is printed as given.
    QTest::newRow("last YTL day") << QDate(2008, 12, 31) << "TL" << "1.234,50 YTL";
    QTest::newRow("first TL day") << QDate(2009, 1, 1) << "TL" << "1.234,50 TL";
    QTest::newRow("first YTL day") << QDate(2005, 1, 1) << "YTL" << "1.234,50 YTL";
    QTest::newRow("before YTL") << QDate(2004, 12, 31) << "TL" << "1.234,50 TL";
    QTest::newRow("no currency") << QDate(2007, 5, 5) << "" << "1.234,50 YTL";
    QTest::newRow("foreign file") << QDate(2007, 5, 5) << "USD" << "1.234,50 USD";
}

void TestPetition::debtAmountWord()
{
    QFETCH(QDate, filed);
    QFETCH(QString, currency);
    QFETCH(QString, expected);
    // The raw value 12345000 prints as 1.234,50 in every row.
    QCOMPARE(DebtAmountText(calc::Money::fromRaw(12345000), filed, currency), expected);
}

void TestPetition::debtAmountOfFile()
{
    ICRA_NEED_DB(t, "sqlite");
    // Two files on either side of the switch day; both show a zero debt.
    const qint64 ytl = test::makePetitionFile(t->db(), QDate(2008, 12, 31));
    const qint64 tl = test::makePetitionFile(t->db(), QDate(2009, 1, 1));
    auto s = test::petitionSession(*t);
    QCOMPARE(resolveOne(*s, ytl, "BORC_MIKTARI", std::nullopt), QString("0,00 YTL"));
    QCOMPARE(resolveOne(*s, tl, "borc_miktari", std::nullopt), QString("0,00 TL"));
}

void TestPetition::repeatedFieldAndMissingRow()
{
    ICRA_NEED_DB(t, "sqlite");
    const qint64 file = test::makePetitionFile(t->db());
    // Library row 9001 of type 11 uses BORCLU_AD twice.
    test::addLibraryRow(t->db(), 9001, 11, "İki kez borçlu", test::fieldTemplate({"BORCLU_AD", "BORCLU_AD"}));
    auto s = test::petitionSession(*t);
    const DocumentContext ctx{*s, file, QDate(2025, 6, 1), QStringLiteral("9001")};
    PetitionDocument doc(ctx, nullptr, QStringList{"Ali Veli", "Can Öztürk"});
    QString message;
    QMap<QString, QStringList> fields;
    // fields receives each field name with the value of each occurrence.
    auto merged = produceDocument(doc, &message, &fields);
    QVERIFY2(merged, qPrintable(message));
    QCOMPARE(fields.value("BORCLU_AD"), QStringList({"Ali Veli\n\rCan Öztürk", "Ali Veli\n\rCan Öztürk"}));
    // The line breaks became paragraphs.
    QCOMPARE(merged->toPlainText(), QString("Ali Veli\nCan Öztürk\nAli Veli\nCan Öztürk"));

    const DocumentContext other{*s, file, QDate(2025, 6, 1), QStringLiteral("9002")};
    PetitionDocument missing(other);
    // A number with no library row fails, and the message names the number.
    QVERIFY(!produceDocument(missing, &message));
    QCOMPARE(message, QString("9002 numaralı dilekçe kütüphanede yok."));
}

void TestPetition::librarySearch()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    db::Database& db = t->db();
    // The table is emptied so that only the rows below are listed.
    db.exec("DELETE FROM dilekceler");
    const QByteArray rtf = test::fieldTemplate({"TARIH"});
    test::addLibraryRow(db, 1, 11, "Haciz Talebi", rtf);
    test::addLibraryRow(db, 2, 11, "Borçlu'nun Maaşının Haczi", rtf);
    test::addLibraryRow(db, 3, 11, "Çek İadesi", rtf);
    test::addLibraryRow(db, 4, 11, "Cari Hesap", rtf);
    test::addLibraryRow(db, 5, 1, "İstinabe Talimatı", rtf);
    test::addLibraryRow(db, 6, 0, "Tapu Müzekkeresi", rtf);
    const auto names = [&db](int tur, const QString& search) {
        QStringList out;
        for (const LibraryEntry& e : LibraryList(db, tur, search))
            out << e.name;
        return out;
    };
    // Type 11 with no search gives its four rows sorted by name, Çek İadesi between Cari Hesap and
    // Haciz Talebi.
    QCOMPARE(names(11, ""), QStringList({"Borçlu'nun Maaşının Haczi", "Cari Hesap", "Çek İadesi", "Haciz Talebi"}));
    QCOMPARE(names(11, "u'nun"), QStringList({"Borçlu'nun Maaşının Haczi"}));
    // The apostrophe is matched as a plain character.
    QCOMPARE(names(11, "'"), QStringList({"Borçlu'nun Maaşının Haczi"}));
    // The search ignores case, so HACZ finds Haczi but not Haciz.
    QCOMPARE(names(11, "HACZ"), QStringList({"Borçlu'nun Maaşının Haczi"}));
    QCOMPARE(names(11, "haciz"), QStringList({"Haciz Talebi"}));
    // % is matched as text, not as a wildcard.
    QCOMPARE(names(11, "%"), QStringList());
    // Quotes, parentheses and dashes in the search are matched as text, so nothing is found.
    QCOMPARE(names(11, "')) OR 1=1 --"), QStringList());
    QCOMPARE(names(1, "istinabe"), QStringList({"İstinabe Talimatı"}));
    QCOMPARE(names(12, ""), QStringList());
    // Searching leaves all six rows in place.
    QCOMPARE(db.scalar("SELECT count(*) FROM dilekceler").toInt(), 6);
    QCOMPARE(LibraryTemplate(db, 2).value_or(QByteArray()), rtf);
    // A number with no row gives an empty optional.
    QVERIFY(!LibraryTemplate(db, 77));

    // A delivered file's Windows-1254 bytes come back byte for byte; letters
    // typed into a row go out as the same bytes, anything beyond the code
    // page as an RTF escape. Every reader of stored templates agrees.
    const QByteArray bytes = "{\\rtf1\\ansi\\ansicpg1254 \xfe\xf0\xfd\xdd\xe7 \\par}";
    test::addLibraryRow(db, 7, 11, "Kod sayfası", bytes);
    db.exec("INSERT INTO dilekceler (Numara, Ismi, Kendisi, Tur) VALUES (?, ?, ?, ?)",
            {8, "Elle yazılmış", QString::fromUtf8("{\\rtf1\\ansi\\ansicpg1254 şğıİç \\par}"), 11});
    db.exec("INSERT INTO dilekceler (Numara, Ismi, Kendisi, Tur) VALUES (?, ?, ?, ?)",
            {9, "Euro", QString::fromUtf8("{\\rtf1 100 € \\u8364? ₺\\par}"), 11});
    QCOMPARE(LibraryTemplate(db, 7).value_or(QByteArray()), bytes);
    QCOMPARE(LibraryTemplate(db, 8).value_or(QByteArray()), bytes);
    // PetitionTemplate hands out the same bytes as LibraryTemplate.
    QCOMPARE(PetitionTemplate(db, 8, nullptr), bytes);
    QCOMPARE(LibraryTemplate(db, 9).value_or(QByteArray()), QByteArray("{\\rtf1 100 \x80 \\u8364? \\u8378?\\par}"));
    QTextDocument typed;
    QVERIFY(readRtf(PetitionTemplate(db, 9, nullptr), typed));
    // The byte form and the escaped form read back as the same character.
    QCOMPARE(typed.toPlainText().trimmed(), QString::fromUtf8("100 € € ₺"));
}

void TestPetition::deliveredLibrary()
{
    // Every delivered template reads through our reader and uses only the
    // petition fields; merged with a file it leaves no field behind.
    ICRA_NEED_DB(t, "sqlite");
    const qint64 file = test::makePetitionFile(t->db());
    auto s = test::petitionSession(*t);
    const reference::CsvTable csv = reference::readCsvFile(QDir(kDataDir).filePath("petitions.csv"),
                                                           {"number", "category", "name", "file"});
    QMap<int, int> perCategory;
    for (const reference::CsvRecord& r : csv.records) {
        const int number = r.integer("number");
        // Only numbers 2001 to 2399 are checked.
        if (number < 2001 || number > 2399)
            continue;
        ++perCategory[r.integer("category")];
        const QString where = r.text("file");
        // Template files live under dilekce/ in the data directory.
        QFile f(QDir(kDataDir).filePath("dilekce/" + r.text("file")));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(where));
        QTextDocument doc;
        QString error;
        QVERIFY2(readRtf(f.readAll(), doc, &error), qPrintable(where + ": " + error));
        const QStringList used = mergeFieldNames(doc);
        QVERIFY2(!used.isEmpty(), qPrintable(where));
        for (const QString& name : used)
            QVERIFY2(kKnownFields.contains(UpperAscii(name)), qPrintable(where + ": " + name));

        // The fourth context member picks the library row by its number.
        const DocumentContext ctx{*s, file, QDate(2025, 6, 1), QString::number(number)};
        PetitionDocument petition(ctx);
        QString message;
        auto merged = produceDocument(petition, &message);
        QVERIFY2(merged, qPrintable(where + ": " + message));
        const QString text = merged->toPlainText();
        // The result must hold no character 0xAB and no MERGEFIELD text.
        QVERIFY2(!text.contains(QChar(0xAB)) && !text.contains("MERGEFIELD"), qPrintable(where));
        if (used.contains("ICRA_DAIRESI"))
            QVERIFY2(text.contains("İSTANBUL 5. İCRA MÜDÜRLÜĞÜ"), qPrintable(where));
    }
    // Each category must deliver at least this many templates.
    QVERIFY(perCategory.value(11) >= 25);
    QVERIFY(perCategory.value(1) >= 8);
    QVERIFY(perCategory.value(0) >= 8);
    QVERIFY(perCategory.value(12) >= 2);
}

QTEST_MAIN(TestPetition)
#include "tst_petition.moc"
