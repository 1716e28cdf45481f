// The enforcement request: the texts of its fields from small files (claim
// listing, interest footnotes, creditor-detail mode, foreign currency, the
// office's texts), the pages stored per file, and `icra-cli belge`.

#include "programrun.h"
#include "testdb.h"

#include "calc/dates.h"
#include "calc/tfrmhesapla.h"
#include "documents/coverpage.h"
#include "documents/filedocument.h"
#include "documents/layoutmarkers.h"
#include "documents/requestdocument.h"
#include "documents/requeststore.h"
#include "documents/requesttexts.h"
#include "documents/rtfreader.h"
#include "documents/statement.h"
#include "schema/rowconflict.h"
#include "shell/session.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

using namespace icra;
using calc::Money;
using documents::RequestStore;

namespace {

// Parses a literal decimal written with a dot into Money and dereferences the result, so callers
// pass only strings that parse.
Money M(const char* t) { return *Money::parse(QString::fromLatin1(t)); }

// Adds a file with fixed numbers: book 2016/12, office ANKARA 3, file 2016/456. These are the
// "2016/12", "ANKARA 3." and "2016 / 456" expected by the field tests. Returns the new Icra_sira.
qint64 addFile(db::Database& db, const QString& type, QDate filed, const QString& currency = QStringLiteral("TL"),
               double rate = 0)
{
    return db.insertReturningId(
        "INSERT INTO icra (Icra_foyyil, Icra_foyno, Icra_takiptip, Icra_takiptarihi, Icra_parabirimi, Icra_dovizkuru, "
        "Icra_mudurluguadi, Icra_mudurlugu, Icra_dosyayil, Icra_dosyano, Icra_durum) "
        "VALUES (2016, 12, ?, ?, ?, ?, 'ANKARA', 3, '2016', 456, '0')",
        "Icra_sira", {type, filed, currency, rate});
}

// Adds a creditor with a fixed ID number, links it to the file through icradavaci, and returns its
// Muvekkil_sira.
qint64 addCreditor(db::Database& db, qint64 file, const QString& name)
{
    const qint64 m = db.insertReturningId("INSERT INTO muvekkil (Muvekkil_adi, Muvekkil_tckimlikno) VALUES (?, '11111111110')",
                                          "Muvekkil_sira", {name});
    db.exec("INSERT INTO icradavaci (Icradavaci_kartsira, Icradavaci_davacisira) VALUES (?, ?)", {file, m});
    return m;
}

// Replaces the rates of one interest type in both `faiz` and `faizx`, writing only to `faiz`. An
// empty list leaves the type with no rate at all, which the tests use to make a computation stop.
void addRates(db::Database& db, int type, std::initializer_list<std::pair<QDate, double>> rows)
{
    db.exec("DELETE FROM faiz WHERE Faiz_tip = ?", {type});
    db.exec("DELETE FROM faizx WHERE Faiz_tip = ?", {type});
    for (const auto& [date, rate] : rows)
        db.exec("INSERT INTO faiz (Faiz_tip, Faiz_tarih, Faiz_oran) VALUES (?, ?, ?)", {type, date, rate});
}

// Claim rows of a judgment-like file: `count` claim types for one creditor.
void addJudgmentClaims(db::Database& db, qint64 file, qint64 creditor, int count, int firstType = 1)
{
    // Each row has principal 100, interest 10 and interest type 3 from 01.01.2015. With 10 rows,
    // for example, that is 1.000 principal plus 100 interest, 1.100 in all.
    for (int i = 0; i < count; ++i) {
        const int no = firstType + i;
        // the delivered claim types are renamed for short expectations
        if (db.scalar("SELECT count(*) FROM alacaktip WHERE Alacaktip_no = ?", {no}).toInt())
            db.exec("UPDATE alacaktip SET Alacaktip_adi = ? WHERE Alacaktip_no = ?", {QStringLiteral("Kalem %1").arg(no), no});
        else
            db.exec("INSERT INTO alacaktip (Alacaktip_no, Alacaktip_adi) VALUES (?, ?)", {no, QStringLiteral("Kalem %1").arg(no)});
        // Each claim row is tied to the file and to one creditor, so repeated calls with several
        // creditors list the claims under each name.
        db.exec("INSERT INTO tip05301 (Tip_sira, Tip_alacakliadi, Tip_alacaktip, Tip_alacak, Tip_faiz, Tip_faiztip, Tip_fbt) "
                "VALUES (?, ?, ?, 100, 10, 3, ?)",
                {file, creditor, no, QDate(2015, 1, 1)});
    }
}

// Leaves a single office-text row: `lira` goes into the lira column and `foreign` into the
// foreign-currency one.
void setOfficeTexts(db::Database& db, const QString& lira, const QString& foreign)
{
    db.exec("DELETE FROM parametretalep");
    db.exec("INSERT INTO parametretalep (Parametretalep_sira, Parametretalep_aciklama, Parametretalep_aciklamaxx) VALUES (1, ?, ?)",
            {lira, foreign});
}

// Builds the texts as of 01.08.2016, with the creditor-detail mode worked out from the file's own
// type. The figures and periods default to empty.
documents::RequestTexts texts(db::Database& db, qint64 file, const calc::AccountFigures& f = {},
                              const std::vector<calc::RequestRatePeriod>& periods = {})
{
    documents::RequestBuildOptions o;
    o.today = QDate(2016, 8, 1);
    o.creditorDetailMode = documents::CreditorDetailMode(db, file, db.first("SELECT Icra_takiptip FROM icra WHERE Icra_sira = ?", {file}).text("Icra_takiptip"));
    return documents::BuildRequestTexts(db, file, f, periods, o);
}

calc::RequestRatePeriod period(int type, const char* rate, QDate first, QDate itemStart = {})
{
    calc::RequestRatePeriod p;
    p.interestType = type;
    p.rate = M(rate);
    p.periodStart = first;
    p.itemStart = itemStart;
    return p;
}

// Each test gets a fresh database, a session on a second connection dated 01.08.2016, the template
// folder, and type-3 rates of 9% from 2015 and 10.5% from 2016.
struct Fixture {
    std::unique_ptr<test::TestDb> t = test::TestDb::make();
    shell::Session session;
    Fixture()
    {
        session.setConnection(t->connectAgain());
        session.AccountDate = session.CalculationDate = QDate(2016, 8, 1);
        documents::setProgramFolder(QStringLiteral(ICRA_TEMPLATES));
        addRates(db(), 3, {{QDate(2015, 1, 1), 9}, {QDate(2016, 1, 1), 10.5}});
    }
    db::Database& db() { return session.db(); }
};

// Turns stored RTF into plain text through QTextDocument, so the assertions can look for words.
QString plainText(const QByteArray& rtf)
{
    QTextDocument doc;
    documents::readRtf(rtf, doc);
    return doc.toPlainText();
}

}  // namespace

class TstRequest : public QObject {
    Q_OBJECT
private slots:
    void templateNumbersAndCaptions_data();
    void templateNumbersAndCaptions();
    void footnoteMarkers_data();
    void footnoteMarkers();
    void twoInterestTypesFromTheEngine();
    void rateTableWithoutRate();
    void orderSummaryIsTheAccount();
    void judgmentListingSplitsAtElevenLines();
    void creditorDetailMode();
    void foreignCurrencyFile();
    void liraFileWithoutTotal();
    void blocksOfPartiesAndTexts();
    void courtNames_data();
    void courtNames();
    void postFilingInterestInTheText();
    void storeCreatesGeneratesAndSaves();
    void missingTemplateStoresNothing();
    void evictionTypesListAlike();
    void cliFields();
    void statementAllocation_data();
    void statementAllocation();
    void statementForeignAndOrder();
    void statementThroughCli();
};

void TstRequest::templateNumbersAndCaptions_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("nn");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("path");
    // As the rows show, the template number is the type without its last two digits and without a
    // leading zero: "04903" gives 49 and "16301" gives 163. An unlisted type gets the "Örnek xx"
    // caption and an empty path.
    QTest::newRow("04903") << "04903" << "49" << "ÖRNEK 7" << "Haciz";
    QTest::newRow("05301") << "05301" << "53" << "ÖRNEK 4-5" << "Haciz";
    QTest::newRow("16301") << "16301" << "163" << "ÖRNEK 10" << "Kambiyo Senetlerine Mahsus Haciz Yoluyla Takip";
    QTest::newRow("15101") << "15101" << "151" << "ÖRNEK 6" << "İpoteğin Paraya Çevrilmesi Yoluyla Takip";
    QTest::newRow("05602") << "05602" << "56" << "ÖRNEK 14" << "Tahliye ve Teslim";
    QTest::newRow("other") << "07701" << "77" << "Örnek xx" << "";
}

void TstRequest::templateNumbersAndCaptions()
{
    QFETCH(QString, type);
    QFETCH(QString, nn);
    QCOMPARE(documents::OrderTemplateNumber(type), nn);
    QFETCH(QString, caption);
    QFETCH(QString, path);
    QCOMPARE(documents::ExampleNumber(type), caption);
    QCOMPARE(documents::ProceedingPathText(type), path);
}

void TstRequest::footnoteMarkers_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<QStringList>("markers");  // of types 0, 1, 2 in use order 2, 0, 2
    QTest::newRow("four entries: stars") << 4 << QStringList{"(*) ", "(**) ", "(*) "};
    QTest::newRow("five entries: numbers") << 5 << QStringList{"(1) ", "(2) ", "(1) "};
}

void TstRequest::footnoteMarkers()
{
    QFETCH(int, entries);
    QFETCH(QStringList, markers);
    std::vector<calc::RequestRatePeriod> periods;
    // Each type gets two identical 9% periods and one 10.5% period. The duplicate is dropped and
    // the two rates of a type make a single entry, so there is one entry per type.
    for (int t = 0; t < entries; ++t) {
        periods.push_back(period(t, "9", QDate(2015, 1, 1)));
        periods.push_back(period(t, "9", QDate(2015, 1, 1)));  // a duplicate is dropped
        periods.push_back(period(t, "10.5", QDate(2016, 1, 1)));
    }
    auto notes = documents::InterestFootnotes::fromPeriods(periods);
    QCOMPARE(int(notes.entries().size()), entries);
    QCOMPARE(notes.entries()[2].text, QStringLiteral("01.01.2015 %9 - 01.01.2016 %10,5 EYBMF"));
    // Markers are numbered in the order they are asked for: type 2 first gets (*) or (1), type 0
    // gets the second one, and asking for type 2 again repeats its marker. With four entries they
    // are stars, with five they are numbers.
    QCOMPARE(notes.marker(2, std::nullopt), markers[0]);
    QCOMPARE(notes.marker(0, std::nullopt), markers[1]);
    QCOMPARE(notes.marker(2, std::nullopt), markers[2]);
    // A type that has no entry gets no marker.
    QCOMPARE(notes.marker(77, std::nullopt), QString());
    // The footnote text lists only the entries that were given a marker, in marker order: type 2,
    // then type 0.
    QCOMPARE(notes.text(), markers[0] + "01.01.2015 %9 - 01.01.2016 %10,5 EYBMF\n" + markers[1] +
                               "01.01.2015 %9 - 01.01.2016 %10,5 Bütçedeki B.F\n");
    // With a start date only the entry of that start matches.
    QCOMPARE(notes.marker(1, 5), QString());
}

void TstRequest::twoInterestTypesFromTheEngine()
{
    Fixture fx;
    db::Database& db = fx.db();
    const qint64 file = addFile(db, "04903", QDate(2016, 7, 1));
    addCreditor(db, file, "Banka A.Ş.");
    // Type 3 at 9% then 10.5%; type 10 at 12% since 2014. The 2000 claim is type 3 from 01.07.2015
    // and the 1000 claim is type 10 from 01.01.2016.
    addRates(db, 3, {{QDate(2015, 1, 1), 9}, {QDate(2016, 1, 1), 10.5}});
    addRates(db, 10, {{QDate(2014, 1, 1), 12}});
    db.exec("INSERT INTO tip04903 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip) VALUES (?, 1000, ?, 10)", {file, QDate(2016, 1, 1)});
    db.exec("INSERT INTO tip04903 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip) VALUES (?, 2000, ?, 3)", {file, QDate(2015, 7, 1)});
    fx.session.showInterestDetail = false;

    calc::TFrmHesapla hesap(fx.session);
    hesap.setCurrentFile(file);
    // The claim lines are computed and then the filing totals, with the engine recording the rate
    // periods the footnotes are built from.
    hesap.RecomputeClaimLines(true);
    hesap.ComputeFilingTotals();
    documents::RequestBuildOptions o;
    o.today = QDate(2016, 8, 1);
    const auto r = documents::BuildRequestTexts(hesap, o);
    // Type 3 before type 10; the first day of each period with its rate.
    QCOMPARE(r.footnotes.entries().size(), size_t(2));
    // The footnotes are appended at the end of the request text.
    QCOMPARE(r.requestTextWithFootnotes.right(r.footnotes.text().size()), r.footnotes.text());
    // Each footnote starts on the claim's own start date rather than the date the rate took effect
    // (01.07.2015 rather than 01.01.2015; 01.01.2016 rather than 2014), and type 3 comes before
    // type 10.
    QCOMPARE(r.footnotes.text(), QStringLiteral("(*) 01.07.2015 %9 EYİKF\n(**) 01.01.2016 %12 Ticari Faiz\n"));
    const QString interest = hesap.figures.PreFilingInterest.toDisplay(2);
    // The principal is 1000 + 2000 = 3.000,00, and the interest line carries both markers.
    QVERIFY2(r.claimLines.startsWith(QStringLiteral("\t3.000,00 TL\tAsıl Alacak\n\t") + interest +
                                     QStringLiteral(" TL\tİşlemiş Faizi(*) (**) \n")),
             qPrintable(r.claimLines));
    QVERIFY(r.claimLines.endsWith(">@combine_faiz<"));
    QCOMPARE(r.fields["asilalacak"], r.claimLines);
    QCOMPARE(r.fields["parametre"], r.requestTextWithFootnotes);
    // The recording was switched off again and nothing was left behind.
    QVERIFY(!hesap.recorder.RequestRatePeriods);
}

void TstRequest::rateTableWithoutRate()
{
    Fixture fx;
    test::RecordingMessages messages;
    db::Database& db = fx.db();
    const qint64 file = addFile(db, "04903", QDate(2016, 7, 1));
    // Type 10 has no rate, so the 25 entered on the claim is the interest that gets listed.
    addRates(db, 10, {});
    db.exec("INSERT INTO tip04903 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip, Tip_faiz) VALUES (?, 1000, ?, 10, 25)",
            {file, QDate(2016, 1, 1)});
    calc::TFrmHesapla hesap(fx.session);
    hesap.setCurrentFile(file);
    hesap.ComputeFilingTotals();
    documents::RequestBuildOptions o;
    o.today = QDate(2016, 8, 1);
    // The request is still built, without footnotes, and the user is told why.
    const auto r = documents::BuildRequestTexts(hesap, o);
    // Exactly one message explains why there are no footnotes.
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(r.footnotes.entries().empty());
    QVERIFY2(r.claimLines.startsWith("\t1.000,00 TL\tAsıl Alacak\n\t25,00 TL\tİşlemiş Faizi\n"), qPrintable(r.claimLines));
}

// The order's "what you owe today" is the account of its day: interest
// since filing and a collection of that very day count, so "Genel toplam"
// is the balance `icra-cli hesap` gives; the cover page shows the same
// lines. A computation that stops leaves the summary empty and says why.
void TstRequest::orderSummaryIsTheAccount()
{
    Fixture fx;
    test::RecordingMessages messages;
    db::Database& db = fx.db();
    // Turns on the account summary that the order's PAR_HesapOzeti field is filled from.
    fx.session.showAccountSummary = true;
    const qint64 file = addFile(db, "04901", QDate(2016, 7, 1));
    addCreditor(db, file, "Ahmet Yılmaz");
    // Principal 10 000 with 450 interest before filing, a 268 fee and a 1 234,50 collection made
    // on the account date itself.
    db.exec("INSERT INTO tip04901 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip, Tip_faiz) VALUES (?, 10000, ?, 3, 450)",
            {file, QDate(2016, 1, 1)});
    db.exec("INSERT INTO icrailkmasraf (Ilkmasraf_sira, Ilkmasraf_tutar, Ilkmasraf_aciklama) VALUES (?, 268, 'BAŞVURU HARCI')",
            {file});
    db.exec("INSERT INTO icratahsily (Tahsil_sira, Tahsil_tarih, Tahsil_tutar, Tahsil_aciklama) VALUES (?, ?, 1234.5, 'Elden')",
            {file, QDate(2016, 8, 1)});

    // Merges the document and returns the first value of PAR_HesapOzeti. A failed merge is only
    // logged with its message, so an empty summary comes back instead of the test stopping.
    const auto summaryOf = [&](documents::FileDocument& doc) {
        QString message;
        QMap<QString, QStringList> fields;
        const auto merged = documents::produceDocument(doc, &message, &fields);
        if (!merged)
            qWarning("%s", qPrintable(message));
        return fields.value(QStringLiteral("PAR_HesapOzeti")).value(0);
    };
    const documents::DocumentContext ctx{fx.session, file, QDate(2016, 8, 1)};
    documents::RequestDocument order(ctx, documents::RequestPage::Order);
    const QString summary = summaryOf(order);

    // The command-line account of the same file and day gives the balance that "Genel toplam" must
    // equal.
    const auto r = test::runProgram(QStringLiteral(ICRA_CLI_PATH), {"hesap", "--db", fx.t->spec().sqlitePath, "--dosya",
                                                                     QString::number(file), "--tarih", "2016-08-01", "--json"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QJsonObject account = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // The JSON balance is a string, parsed with the same helper as the literals.
    const Money balance = M(account.value("Balance").toString().toLatin1().constData());
    QVERIFY(balance.isPositive());
    QVERIFY2(summary.endsWith(QStringLiteral("\t") + balance.toDisplay(2) + QStringLiteral("\tGenel toplam")), qPrintable(summary));
    // Collections are listed as negative amounts.
    QVERIFY2(summary.contains(QStringLiteral("\t-1.234,50\tTahsilatlar\n")), qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("\t268,00\tHarçlar\n")), qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("Takip sonrası faiz")), qPrintable(summary));
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join('\n')));

    // The cover page of the same day lists the same fees and total.
    documents::CoverPageDocument cover(ctx);
    // The cover page built from the same context must produce exactly the same summary text.
    QCOMPARE(summaryOf(cover), summary);

    // An interest type without rates stops the account: no summary, and why.
    addRates(db, 10, {});
    // Moving the claim to type 10, which now has no rates, makes the account computation stop.
    db.exec("UPDATE tip04901 SET Tip_faiztip = 10 WHERE Tip_sira = ?", {file});
    messages.shown.clear();
    documents::RequestDocument stopped(ctx, documents::RequestPage::Order);
    QCOMPARE(summaryOf(stopped), QString());
    QVERIFY2(messages.shown.join('\n').contains(QStringLiteral("Hesap özeti yazılmadı")), qPrintable(messages.shown.join('\n')));
}

void TstRequest::judgmentListingSplitsAtElevenLines()
{
    Fixture fx;
    db::Database& db = fx.db();
    // Ten claim rows make 11 lines with the interest line, and this is where the listing gets the
    // split marker. Nine rows make 10 lines and get no split marker.
    for (int rows : {10, 9}) {
        const qint64 file = addFile(db, "05301", QDate(2016, 7, 1));
        const qint64 c = addCreditor(db, file, "Ahmet Yılmaz");
        addJudgmentClaims(db, file, c, rows);
        const auto r = texts(db, file);
        QCOMPARE(r.claimLineCount, rows + 1);
        QCOMPARE(r.claimLines.endsWith(">@split_faiz<"), rows == 10);
        QCOMPARE(r.creditorTotals.endsWith(">@split_faiz<"), rows == 10);
        QVERIFY(r.claimLines.startsWith("\t100,00 TL\tKalem 1\n\t100,00 TL\tKalem 2\n"));
        // One creditor: no name above the listing, no TOPLAM line.
        QVERIFY(!r.claimLines.contains("TOPLAM"));
        QVERIFY(r.claimLines.contains(QStringLiteral("\t%1,00 TL\tİşlemiş Faizi>@").arg(rows * 10)));
        // The total is rows×110: 10 rows give 1100, written "1.100,00"; 9 rows give "990,00". The
        // inserted dot is right only for four-digit totals.
        QCOMPARE(r.creditorTotals.left(r.creditorTotals.indexOf('>')),
                 QStringLiteral("Ahmet Yılmaz\n\t%1,00 TL\n").arg(QString::number(rows * 110).insert(rows * 110 >= 1000 ? 1 : 0, rows * 110 >= 1000 ? "." : "")));
    }
}

void TstRequest::creditorDetailMode()
{
    Fixture fx;
    db::Database& db = fx.db();
    // Four creditors keep the normal listing, five switch to detail mode. Each loop pass makes a
    // new file.
    for (int creditors : {4, 5}) {
        const qint64 file = addFile(db, "05301", QDate(2016, 7, 1));
        for (int i = 0; i < creditors; ++i)
            addJudgmentClaims(db, file, addCreditor(db, file, QStringLiteral("Alacaklı %1").arg(i + 1)), 1, 1);
        const bool mode = creditors == 5;
        QCOMPARE(documents::CreditorDetailMode(db, file, "05301"), mode);
        const auto r = texts(db, file);
        // In detail mode "asilalacak" carries the per-creditor totals and "arkayuz" is filled;
        // "asilalacak2" always holds the full listing.
        QCOMPARE(r.fields["asilalacak"], mode ? r.creditorTotals : r.claimLines);
        QCOMPARE(r.fields["asilalacak2"], r.claimLines);
        QCOMPARE(r.fields["arkayuz"].isEmpty(), !mode);
        // Several creditors: each under its name, with its total.
        QVERIFY(r.claimLines.startsWith(QStringLiteral("Alacaklı 1\n\t100,00 TL\tKalem 1\n\t10,00 TL\tİşlemiş Faizi\n"
                                                       "\t110,00 TL\tTOPLAM\nAlacaklı 2\n")));
        QVERIFY(r.creditorTotals.startsWith("Alacaklı 1\n\t110,00 TL\nAlacaklı 2\n\t110,00 TL\n"));
        QVERIFY(r.claimLines.endsWith(QStringLiteral("\t10,00 TL\tİşlemiş Faizi\n\t110,00 TL\tTOPLAM>@combine_faiz<")));
        // The window offers the detail page in this mode only.
        RequestStore store(fx.session, file, QDate(2016, 8, 1));
        QCOMPARE(store.creditorDetailMode(), mode);
    }
}

void TstRequest::foreignCurrencyFile()
{
    Fixture fx;
    db::Database& db = fx.db();
    // A dollar file filed in 2007 at a rate of 1,3523, so the lira amounts below are shown in YTL.
    const qint64 file = addFile(db, "04903", QDate(2007, 5, 2), "USD", 1.3523);
    setOfficeTexts(db, QString(), QStringLiteral("Döviz: >@döviztutari<   "));
    calc::AccountFigures f;
    f.Principal = M("1000");
    f.PreFilingInterest = M("55.55");
    f.ChequeCompensation = M("10");
    f.FilingTotal = M("1065.55");
    f.FilingTotalTl = M("1440.94");
    const auto r = texts(db, file, f);
    // Each amount is converted at the rate: 1000×1,3523 = 1.352,30, 55,55×1,3523 = 75,12 and
    // 10×1,3523 = 13,52, which add up to the 1.440,94 lira total.
    QCOMPARE(r.claimLines, QStringLiteral("\t1.352,30 YTL\tAsıl Alacak (1.000,00 Amerikan Doları karşılığı)\n"
                                          "\t75,12 YTL\tİşlemiş Faizi (55,55 Amerikan Doları karşılığı)\n"
                                          "\t13,52 YTL\tÇek Tazminatı(10,00 Amerikan Doları)\n>@combine_faiz<"));
    // The office's foreign text appears with its trailing blanks removed and is followed by the
    // rate written with four decimals.
    QCOMPARE(r.requestText, QStringLiteral("\t-------------------------- \n\t1.440,94 YTL\nDöviz: >@döviztutari<\nKur : 1,3523 YTL\n"));
}

void TstRequest::liraFileWithoutTotal()
{
    Fixture fx;
    db::Database& db = fx.db();
    setOfficeTexts(db, QStringLiteral("Faiz: >@faiz2<"), QString());
    const qint64 file = addFile(db, "04901", QDate(2020, 2, 3));
    // With no figures, "parametre" stays empty even though the office text is set, and the listing
    // holds only a zero interest line.
    const auto empty = texts(db, file);
    QCOMPARE(empty.fields["parametre"], QString());
    QCOMPARE(empty.claimLines, QStringLiteral("\t0,00 TL\tİşlemiş Faizi\n>@combine_faiz<"));
    calc::AccountFigures f;
    f.Principal = f.FilingTotal = f.FilingTotalTl = M("500");
    const auto filled = texts(db, file, f);
    // With a total, the office text follows a dashed rule and the 500,00 TL total.
    QCOMPARE(filled.fields["parametre"], QStringLiteral("\t-------------------------- \n\t500,00 TL\nFaiz: >@faiz2<\n"));
}

void TstRequest::blocksOfPartiesAndTexts()
{
    Fixture fx;
    db::Database& db = fx.db();
    db.exec("DELETE FROM buro");
    db.exec("INSERT INTO buro (Buro_adres, Buro_il, Buro_ilce, Buro_tel) VALUES ('Adliye Sk. 4', 'Ankara', 'Çankaya', '312 000')");
    const qint64 file = addFile(db, "04904", QDate(2016, 7, 1));
    const qint64 c = db.insertReturningId(
        "INSERT INTO muvekkil (Muvekkil_adi, Muvekkil_verginosu, Muvekkil_kurum, Muvekkil_IbanHesapNo, Muvekkil_IbanSubeAdi, "
        "Muvekkil_adresi, Muvekkil_ilce, Muvekkil_il) VALUES ('Kira A.Ş.', '1234567890', 1, 'TR12', 'Kızılay', 'Cad. 1', 'Çankaya', 'Ankara')",
        "Muvekkil_sira");
    db.exec("INSERT INTO icradavaci (Icradavaci_kartsira, Icradavaci_davacisira) VALUES (?, ?)", {file, c});
    const qint64 a = db.insertReturningId("INSERT INTO avukat (Avukat_adi, Avukat_tckimlikno, Avukat_IbanHesapNo) VALUES ('Deniz Işık', '22222222220', 'TR99')",
                                          "Avukat_sira");
    db.exec("INSERT INTO icradavacivekil (Icradavacivekil_kartsira, Icradavacivekil_davacisira, Icradavacivekil_avukatsira) "
            "VALUES (?, ?, ?)", {file, c, a});
    for (const char* name : {"Ali Veli", "Ayşe Kaya"}) {
        const qint64 d = db.insertReturningId(
            "INSERT INTO borclu (Borclu_adi, Borclu_tckimlikno, Borclu_adres, Borclu_ilce, Borclu_il) VALUES (?, ?, 'Sk. 5', 'Keçiören', 'Ankara')",
            "Borclu_sira", {QString::fromUtf8(name), QString::fromUtf8(name).startsWith("Ali") ? "33333333330" : ""});
        db.exec("INSERT INTO icradavali (Icradavali_kartsira, Icradavali_davalisira) VALUES (?, ?)", {file, d});
    }
    db.exec("INSERT INTO icrakira (Kira_sira, Kira_baslangictarihi, Kira_suresi, Kira_meblag) VALUES (?, ?, '1 Yıl', 1500)",
            {file, QDate(2015, 3, 1)});
    db.exec("INSERT INTO icraihtiyati (Ihtiyati_sira, Ihtiyati_mahkemeilce, Ihtiyati_mahkemeno, Ihtiyati_mahkemeadi, "
            "Ihtiyati_karartarihi, Ihtiyati_esasno, Ihtiyati_kararno) VALUES (?, 'Ankara', '2', 'Asliye Ticaret Mahkemesi', ?, '2016/5', '2016/9')",
            {file, QDate(2016, 6, 1)});

    documents::RequestBuildOptions o;
    o.today = QDate(2016, 8, 1);
    o.showCreditorAddress = true;
    // The request page with creditor addresses adds the IBAN and address lines of the creditor and
    // its lawyer.
    const auto r48 = documents::BuildRequestTexts(db, file, {}, {}, o);
    QCOMPARE(r48.creditorBlock, QStringLiteral("Kira A.Ş.   (Vergi Kimlik No: 1234567890)\nIBAN NO: TR12 Kızılay \nCad. 1 Çankaya Ankara\n"
                                               "Vekili Av. Deniz Işık (TC Kimlik No: 22222222220)\nIBAN NO: TR99  \n"
                                               "Adliye Sk. 4 Çankaya Ankara   312 000"));
    // The order page without addresses keeps only the names, ID numbers and the office line.
    o.request48 = false;
    o.showCreditorAddress = false;
    const auto order = documents::BuildRequestTexts(db, file, {}, {}, o);
    QCOMPARE(order.creditorBlock, QStringLiteral("Kira A.Ş.   (Vergi Kimlik No: 1234567890)\n"
                                                 "Vekili Av. Deniz Işık (TC Kimlik No: 22222222220)\n"
                                                 "Adliye Sk. 4 Çankaya Ankara   312 000"));
    // Debtors are numbered, and an ID number is shown only for a debtor that has one.
    QCOMPARE(order.debtorBlock, QStringLiteral("1- Ali Veli   (TC Kimlik No: 33333333330)\nSk. 5 Keçiören/Ankara\n2- Ayşe Kaya\nSk. 5 Keçiören/Ankara"));
    QCOMPARE(order.fields["borcsebebi"],
             QStringLiteral("01.03.2015 Başlangıç Tarihli ve 1 Yıl Süreli Yazılı Kira Sözleşmesi  1.500,00 TL\n"));
    // "ilam" is taken from the precautionary attachment row, with the court name in the genitive.
    QCOMPARE(order.fields["ilam"],
             QStringLiteral("Ankara 2. Asliye Ticaret Mahkemesi'nin 01.06.2016 gün, 2016/5 E. ve 2016/9 K. sayılı ihtiyati haciz kararı"));
    QCOMPARE(order.fields["icramud"], QStringLiteral("ANKARA 3."));
    QCOMPARE(order.fields["dosyano"], QStringLiteral("2016 / 456"));
    QCOMPARE(order.fields["foyyilno"], QStringLiteral("2016/12"));
    QCOMPARE(order.fields["takiptarih"], QStringLiteral("01.07.2016"));
    QCOMPARE(order.fields["bent"], QStringLiteral("4"));
    QCOMPARE(order.fields["kira"], QString());  // 04904 is not an eviction
}

void TstRequest::courtNames_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("court");
    QTest::addColumn<QString>("expected");
    // The rows show the rules: "Mahkemesi" is added only for a court and only when it is missing,
    // a place already in the name is not repeated, the place is written as given, and a separate
    // number goes before the name.
    QTest::newRow("place repeated in the name") << "Ankara" << "" << "Ankara 12. Asliye Ticaret" << true
                                                << "Ankara 12. Asliye Ticaret Mahkemesi'nin";
    QTest::newRow("place in capitals") << "ANKARA" << "" << "Ankara 12. Asliye Ticaret Mahkemesi" << true
                                       << "ANKARA 12. Asliye Ticaret Mahkemesi'nin";
    QTest::newRow("number apart") << "İzmir" << "3" << "İş Mahkemesi" << true << "İzmir 3. İş Mahkemesi'nin";
    QTest::newRow("not a court") << "Bursa" << "" << "Tüketici Hakem Heyeti" << false << "Bursa Tüketici Hakem Heyeti'nin";
    // The genitive suffix follows the last vowel and letter: "Yargıtay'ın" and "Kurulu'nun" here,
    // "'nin" after "Mahkemesi" and "Heyeti".
    QTest::newRow("back vowel, consonant") << "" << "" << "Yargıtay" << false << "Yargıtay'ın";
    QTest::newRow("rounded vowel") << "" << "" << "Uyuşmazlık Kurulu" << false << "Uyuşmazlık Kurulu'nun";
}

void TstRequest::courtNames()
{
    QFETCH(QString, place);
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(bool, court);
    QFETCH(QString, expected);
    QCOMPARE(documents::WithGenitive(documents::CourtNameText(place, number, name, court)), expected);
}

// ">@faiz2<" of the office's text names the interest after filing with its
// rate, and no double blank is left where a marker went.
void TstRequest::postFilingInterestInTheText()
{
    Fixture fx;
    db::Database& db = fx.db();
    // Type 10 at 39,75% and a type-1 claim with its own 24% rate. The ">@faiz2<" marker is
    // replaced by both descriptions, joined with " / ".
    addRates(db, 10, {{QDate(2014, 1, 1), 39.75}});
    setOfficeTexts(db, QStringLiteral("Asıl alacağa işleyecek >@faiz2< faizi ile tahsili talebidir."), QString());
    const qint64 file = addFile(db, "04903", QDate(2016, 7, 1));
    addCreditor(db, file, "Banka A.Ş.");
    db.exec("INSERT INTO tip04903 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip) VALUES (?, 1000, ?, 10)", {file, QDate(2016, 1, 1)});
    db.exec("INSERT INTO tip04903 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip, Tip_oran) VALUES (?, 500, ?, 1, 24)",
            {file, QDate(2016, 1, 1)});
    calc::TFrmHesapla hesap(fx.session);
    hesap.setCurrentFile(file);
    hesap.ComputeFilingTotals();
    documents::RequestBuildOptions o;
    o.today = QDate(2016, 8, 1);
    const auto r = documents::BuildRequestTexts(hesap, o);
    QVERIFY2(r.fields["parametre"].contains(QStringLiteral(
                 "işleyecek yıllık %39,75 ve değişen oranlarda ticari temerrüt (avans) / yıllık %24 akdi faizi ile")),
             qPrintable(r.fields["parametre"]));
    QVERIFY(!r.fields["parametre2"].contains(">@faiz2<"));

    // A text with the marker left: the blank before and after it become one.
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("işleyecek >@faiz2< faizi"));
    // A marker that is left in the text is removed here with its neighbouring blanks merged into
    // one, as the expected "işleyecek faizi" shows.
    documents::ApplyLayoutMarkers(doc, false, false, true);
    QCOMPARE(doc.toPlainText(), QStringLiteral("işleyecek faizi"));
}

void TstRequest::storeCreatesGeneratesAndSaves()
{
    Fixture fx;
    test::RecordingMessages messages;
    db::Database& db = fx.db();
    const qint64 file = addFile(db, "05401", QDate(2016, 7, 1));
    addJudgmentClaims(db, file, addCreditor(db, file, "Ahmet Yılmaz"), 2);
    RequestStore store(fx.session, file, QDate(2016, 8, 1));
    QString message;
    // The first opening creates the icratalep row from the templates.
    QVERIFY2(store.open(&message), qPrintable(message));
    // First opening: the row with the request, the order and the second order.
    const db::Row row = db.first("SELECT * FROM icratalep WHERE Talep_sira = ?", {file});
    QVERIFY(!row.text("Talep_takip48").isEmpty());
    QVERIFY(!row.text("Talep_takipxx").isEmpty());
    QVERIFY(!row.text("Talep_takip53").isEmpty());
    // The request, order and second order columns are filled, while Talep_takip99 stays NULL.
    QVERIFY(row.isNull("Talep_takip99"));
    const QString request = plainText(store.page(48));
    QVERIFY2(request.contains(QStringLiteral("Ahmet Yılmaz")), qPrintable(request));
    QVERIFY(request.contains(QStringLiteral("Haciz, Tahliye ve Teslim")));
    // No layout marker is left in the merged page.
    QVERIFY(!request.contains(QStringLiteral(">@")));
    // Page 5401 of this file is stored in Talep_takipxx, the column that `columnFor(5401)` names.
    QCOMPARE(store.page(5401), row.value("Talep_takipxx").toString().toLatin1());

    // "Hazırla" then "Kaydet" with the request shown: into Talep_takip48.
    QVERIFY(store.generate(&message));
    QTextDocument edited;
    edited.setPlainText(QStringLiteral("Düzeltilmiş talep"));
    // Saving page 48 writes the given RTF unchanged into Talep_takip48.
    store.save(48, "{\\rtf1 Duzeltilmis talep}");
    QCOMPARE(db.first("SELECT Talep_takip48 FROM icratalep WHERE Talep_sira = ?", {file}).text("Talep_takip48"),
             QStringLiteral("{\\rtf1 Duzeltilmis talep}"));
    QCOMPARE(RequestStore::columnFor(5401), QStringLiteral("Talep_takipxx"));
    // Opening again keeps what was saved.
    RequestStore again(fx.session, file, QDate(2016, 8, 1));
    // A second store on the same row reads what was saved rather than generating it again.
    QVERIFY(again.open(&message));
    QCOMPARE(again.page(48), QByteArray("{\\rtf1 Duzeltilmis talep}"));
    // The row deleted elsewhere: saving says so.
    db.exec("DELETE FROM icratalep WHERE Talep_sira = ?", {file});
    // Once the row is gone, saving throws `db::RowChangedElsewhere` instead of writing anything.
    QVERIFY_THROWS_EXCEPTION(db::RowChangedElsewhere, again.save(48, "{\\rtf1 x}"));
}

void TstRequest::missingTemplateStoresNothing()
{
    Fixture fx;
    db::Database& db = fx.db();
    const qint64 file = addFile(db, "07701", QDate(2016, 7, 1));  // no "77.rtf"
    RequestStore store(fx.session, file, QDate(2016, 8, 1));
    QString message;
    // Opening fails with a message naming the missing template, and no row is written.
    QVERIFY(!store.open(&message));
    QVERIFY2(message.contains(QStringLiteral("77.rtf")), qPrintable(message));
    QCOMPARE(db.scalar("SELECT count(*) FROM icratalep WHERE Talep_sira = ?", {file}).toInt(), 0);
}

void TstRequest::evictionTypesListAlike()
{
    Fixture fx;
    db::Database& db = fx.db();
    QStringList listings;
    // Both eviction types must give the same claim listing and the same lease fields.
    for (const char* type : {"05601", "05602"}) {
        const qint64 file = addFile(db, type, QDate(2016, 7, 1));
        addJudgmentClaims(db, file, addCreditor(db, file, "Ev Sahibi"), 3);
        db.exec("INSERT INTO icrakira (Kira_sira, Kira_baslangictarihi, Kira_tahliyesebebi, Kira_adresi, Kira_meblag) "
                "VALUES (?, ?, 'Süre bitimi', 'Ev Sk. 1', 750.5)", {file, QDate(2014, 9, 1)});
        const auto r = texts(db, file);
        listings << r.claimLines;
        // The lease amount 750.5 is written as "750,5", not "750,50", and "bent" is "7" for these
        // types.
        QCOMPARE(r.fields["kira"], QStringLiteral("01.09.2014 başlangıç tarihli kira sözleşmesi Süre bitimi 750,5 TL"));
        QCOMPARE(r.fields["kiraadresi"], QStringLiteral("Ev Sk. 1"));
        QCOMPARE(r.fields["bent"], QStringLiteral("7"));
    }
    QCOMPARE(listings[1], listings[0]);
    QVERIFY(listings[0].startsWith("\t100,00 TL\tKalem 1\n"));
}

void TstRequest::cliFields()
{
    Fixture fx;
    db::Database& db = fx.db();
    const qint64 file = addFile(db, "05301", QDate(2016, 7, 1));
    addJudgmentClaims(db, file, addCreditor(db, file, "Ahmet Yılmaz"), 2);
    // `--alanlar` prints the merged fields as a JSON object; "buguntarih" follows `--tarih`.
    const auto r = test::runProgram(QStringLiteral(ICRA_CLI_PATH),
                                    {"belge", "--db", fx.t->spec().sqlitePath, "--dosya", QString::number(file), "--belge",
                                     "talep", "--tarih", "2016-08-01", "--alanlar"});
    QCOMPARE(r.code, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    for (const char* name : {"muvekkil", "borclu", "asilalacak", "asilalacak2", "parametre", "parametre2", "takipyolu", "ilam",
                             "borcsebebi", "kira", "bent", "dosyano", "foyyilno", "icramud", "takiptarih"})
        QVERIFY2(o.contains(name), name);
    // Two claims of 100 and 10 interest each; the interest line carries the (*) marker of the
    // type-3 footnote.
    QCOMPARE(o.value("asilalacak").toString(),
             QStringLiteral("\t100,00 TL\tKalem 1\n\t100,00 TL\tKalem 2\n\t20,00 TL\tİşlemiş Faizi(*) >@combine_faiz<"));
    QVERIFY(o.value("parametre").toString().endsWith("(*) 01.01.2015 %9 - 01.01.2016 %10,5 EYİKF\n"));
    QCOMPARE(o.value("takiptarih").toString(), QStringLiteral("01.07.2016"));
    QCOMPARE(o.value("buguntarih").toString(), QStringLiteral("01.08.2016"));
    // The order and detail pages also finish with exit code 0 when no `--tarih` is given.
    for (const char* page : {"emir", "talep-detay"})
        QCOMPARE(test::runProgram(QStringLiteral(ICRA_CLI_PATH), {"belge", "--db", fx.t->spec().sqlitePath, "--dosya",
                                                                   QString::number(file), "--belge", page, "--alanlar"})
                     .code,
                 0);  // the detail page template is delivered with the database
}

void TstRequest::statementAllocation_data()
{
    // Principal 10 000, interest 500, fee 1 000 and costs 100 are in that row order; 1 200 has
    // been collected.
    QTest::addColumn<bool>("bk84");
    QTest::addColumn<QString>("remainingPrincipal");
    QTest::addColumn<QStringList>("paid");
    QTest::addColumn<QStringList>("remaining");
    // Principal 10 000, interest 500, lawyer's fee 1 000, initial costs 100; 1 200 collected.
    QTest::newRow("bk84: principal last") << true << "10000" << QStringList{"0", "100", "1000", "100"}
                                          << QStringList{"10000", "400", "0", "0"};
    // Otherwise the principal is paid Principal − RemainingPrincipal, and anything beyond that
    // goes to the next rows: 10 000 − 9 000 = 1 000, leaving 200 for interest.
    QTest::newRow("principal first") << false << "8800" << QStringList{"1200", "0", "0", "0"}
                                     << QStringList{"8800", "500", "1000", "100"};
    // The interest computation paid 1 000 of the principal and 200 of the interest.
    QTest::newRow("principal corrected") << false << "9000" << QStringList{"1000", "200", "0", "0"}
                                         << QStringList{"9000", "300", "1000", "100"};
}

void TstRequest::statementAllocation()
{
    QFETCH(bool, bk84);
    QFETCH(QString, remainingPrincipal);
    QFETCH(QStringList, paid);
    QFETCH(QStringList, remaining);
    calc::AccountFigures f;
    f.Principal = M("10000");
    f.PreFilingInterest = M("500");
    f.LawyerFee = M("1000");
    f.InitialCosts = M("100");
    f.Collections = M("1200");
    f.RemainingPrincipal = M(remainingPrincipal.toLatin1().constData());
    auto s = documents::BuildStatementRows(f, "04903", "TL", "TL");
    QCOMPARE(s.rows.size(), size_t(4));
    // Two of the four rows are counted in `foreignCount`.
    QCOMPARE(s.foreignCount, 2);
    QCOMPARE(s.rows[2].caption, QStringLiteral("Avukatlık Ücreti"));
    documents::AllocateStatement(s, f, false, bk84);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(s.rows[i].paid, M(paid[i].toLatin1().constData()));
        QCOMPARE(s.rows[i].remaining, M(remaining[i].toLatin1().constData()));
    }
}

void TstRequest::statementForeignAndOrder()
{
    calc::AccountFigures f;
    f.PreFilingInterest = M("50");
    f.NoticeCost = M("30");
    f.LawyerFee = M("400");
    f.Expenses = M("20");
    f.AttachmentCost = M("70");
    f.CollectionsForeign = M("40");
    f.Collections = M("100");
    // Principal 0: still the first row. An attachment after filing: after "Masraflar".
    auto s = documents::BuildStatementRows(f, "04907", "USD", "TL");
    QStringList captions;
    for (const auto& r : s.rows)
        captions << r.caption;
    QCOMPARE(captions, (QStringList{"Faize Esas Alacak", "Ceza", "İhtar Masrafı", "Avukatlık Ücreti", "Masraflar", "İht.Haciz Masrafı"}));
    QCOMPARE(s.rows[0].currency, QStringLiteral("USD"));
    QCOMPARE(s.rows[2].currency, QStringLiteral("TL"));
    // 40 in foreign currency: the principal of 0 takes nothing, Ceza 50 takes 40 and 10 remains.
    // 100 in lira: the notice cost takes 30 and the fee takes 70, leaving 330.
    documents::AllocateStatement(s, f, true, false);
    // The foreign collections pay the foreign rows only, the lira ones the lira rows.
    QCOMPARE(s.rows[0].paid, Money());
    QCOMPARE(s.rows[1].paid, M("40"));
    QCOMPARE(s.rows[1].remaining, M("10"));
    QCOMPARE(s.rows[2].paid, M("30"));
    QCOMPARE(s.rows[3].paid, M("70"));
    QCOMPARE(s.rows[3].remaining, M("330"));
    // With the attachment before filing it moves up between the notice cost and the fee; for 04903
    // the interest row is "Takipten Önce Faiz".
    f.AttachmentBeforeFiling = true;
    captions.clear();
    for (const auto& r : documents::BuildStatementRows(f, "04903", "TL", "TL").rows)
        captions << r.caption;
    QCOMPARE(captions, (QStringList{"Faize Esas Alacak", "Takipten Önce Faiz", "İhtar Masrafı", "İht.Haciz Masrafı",
                                    "Avukatlık Ücreti", "Masraflar"}));
    // Statements for dates before 01.01.2005 have no decimals; from that day on they have two.
    QCOMPARE(documents::StatementDecimals(QDate(2004, 12, 31)), 0);
    QCOMPARE(documents::StatementDecimals(QDate(2005, 1, 1)), 2);
}

void TstRequest::statementThroughCli()
{
    Fixture fx;
    db::Database& db = fx.db();
    const qint64 file = addFile(db, "04901", QDate(2016, 7, 1));
    // A file at the commercial rate with partial payments under BK 100.
    addRates(db, 10, {{QDate(2014, 1, 1), 39.75}});
    // The file is flagged with Icra_bk84, yet the page below must say "BK 100" and not "BK84".
    db.exec("UPDATE icra SET Icra_bk84 = ? WHERE Icra_sira = ?", {true, file});
    db.exec("INSERT INTO tip04901 (Tip_sira, Tip_alacak, Tip_faiztip, Tip_fbt) VALUES (?, 1000, 10, ?)",
            {file, QDate(2016, 6, 1)});
    db.exec("INSERT INTO icratahsily (Tahsil_sira, Tahsil_tarih, Tahsil_tutar, Tahsil_aciklama) VALUES (?, ?, 250, 'Elden')",
            {file, QDate(2016, 7, 20)});
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("sondurum.rtf"));
    // `--cikti` writes the page as RTF, while `--alanlar` prints the fields as JSON on standard
    // output.
    const auto r = test::runProgram(QStringLiteral(ICRA_CLI_PATH),
                                    {"belge", "--db", fx.t->spec().sqlitePath, "--dosya", QString::number(file), "--belge",
                                     "sondurum", "--tarih", "2016-08-01", "--alanlar", "--cikti", output});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QFile written(output);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString page = plainText(written.readAll());
    QVERIFY2(page.contains(QStringLiteral("39,75 %")), qPrintable(page));
    QVERIFY2(page.contains(QStringLiteral("BK 100")) && !page.contains(QStringLiteral("BK84")), qPrintable(page));
    for (const char* heading : {"Masraflar", "Tahsilatlar", "Takip masrafları (harçlar)"}) {
        QVERIFY2(page.contains(QString::fromUtf8(heading)), heading);
        // Headings must not come out glued to a "|".
        QVERIFY2(!page.contains(QStringLiteral("|") + QString::fromUtf8(heading)), heading);
    }
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // The claim-type column runs from "Faize Esas Alacak" to a closing "TOPLAM" row.
    const QJsonArray captions = o.value(QStringLiteral("ALACAK TİPİ")).toArray();
    QVERIFY2(captions.size() >= 2, qPrintable(r.out));
    QCOMPARE(captions.first().toString(), QStringLiteral("Faize Esas Alacak"));
    QCOMPARE(captions.last().toString(), QStringLiteral("TOPLAM"));
    QCOMPARE(o.value(QStringLiteral("TAKİP")).toArray().first().toString(), QStringLiteral("1.000,00"));
    QCOMPARE(o.value(QStringLiteral("TAHSIL_TUTAR")).toString(), QStringLiteral("250,00"));
    QCOMPARE(o.value(QStringLiteral("TAHSIL_TOPLAM")).toString(), QStringLiteral("250,00"));
    QCOMPARE(o.value(QStringLiteral("TARIH")).toString(), QStringLiteral("01.08.2016"));
}

QTEST_MAIN(TstRequest)
#include "tst_request.moc"
