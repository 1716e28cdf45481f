/*
 * Gathers the file screen's work on its side tables. It covers the field lists of the seizure,
 * notification and attachment cards, the debtor names, the collection fee stage, the notes and the
 * filing totals. The functions that compute figures first fill in the session's account and
 * calculation dates, then run a calculation module on the file. Notes have two save forms: one
 * writes whatever is there, the other is guarded by the version read with notesVersion.
 */
#include "activity/fileactivity.h"

#include "calc/tfrmhesapla.h"
#include "schema/rowconflict.h"
#include "shell/activitylog.h"
#include "shell/session.h"

namespace icra::activity {

namespace {

// Only text fields carry a width; the other kinds pass 0.
CardField text(const char* column, int width) { return {QString::fromLatin1(column), FieldKind::Text, width}; }
CardField date(const char* column) { return {QString::fromLatin1(column), FieldKind::Date, 0}; }
CardField flag(const char* column) { return {QString::fromLatin1(column), FieldKind::Flag, 0}; }
CardField amount(const char* column) { return {QString::fromLatin1(column), FieldKind::Amount, 0}; }

void ensureDates(shell::Session& s)
{
    // An unset account date becomes today, and an unset calculation date becomes the account date.
    // Dates already set are kept, and the module always runs with both.
    if (!s.AccountDate.isValid())
        s.AccountDate = QDate::currentDate();
    if (!s.CalculationDate.isValid())
        s.CalculationDate = s.AccountDate;
}

}  // namespace

CardTableDef seizureTable()
{
    // Each card table is given as table, file key column, field list and the record name used for
    // it.
    return {QStringLiteral("icrahaciz"), QStringLiteral("Haciz_sira"),
            {text("Haciz_borcluadi", 80), text("Haciz_talimaticradairesi", 60), text("Haciz_talimaticrano", 2),
             date("Haciz_tarihi"), flag("Haciz_muhafaza"), date("Haciz_satistarihi"), text("Haciz_durum", 1)},
            QStringLiteral("haciz kaydı")};
}

CardTableDef notificationTable()
{
    return {QStringLiteral("icrateblig"), QStringLiteral("Teblig_sira"),
            {text("Teblig_borcluadi", 80), date("Teblig_tarihi"), text("Teblig_kime", 20), flag("Teblig_bila"),
             date("Teblig_itiraztarihi"), date("Teblig_malbeyanitarihi"), text("Teblig_sonislem", 20),
             text("Teblig_durum", 1), text("Teblig_turu", 10), flag("Teblig_etebligat")},
            QStringLiteral("tebliğ kaydı")};
}

CardTableDef attachmentTable()
{
    return {QStringLiteral("icraihtiyati"), QStringLiteral("Ihtiyati_sira"),
            {text("Ihtiyati_mahkemeilce", 20), text("Ihtiyati_mahkemeno", 2), text("Ihtiyati_mahkemeadi", 60),
             text("Ihtiyati_davakonusu", 40), text("Ihtiyati_esasno", 10), text("Ihtiyati_kararno", 10),
             date("Ihtiyati_davatarihi"), date("Ihtiyati_karartarihi"), amount("Ihtiyati_ihvu"), amount("Ihtiyati_ihm"),
             amount("Ihtiyati_teminat"), flag("Ihtiyati_teminatalindi")},
            QStringLiteral("ihtiyati haciz kaydı")};
}

// The debtors linked to the file through icradavali, in order of their key; only the names are
// returned.
QStringList debtorNames(db::Database& db, qint64 icraSira)
{
    QStringList out;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Borclu_adi, Borclu_sira FROM borclu, icradavali "
                                                   "WHERE Icradavali_kartsira = ? AND Borclu_sira = Icradavali_davalisira "
                                                   "ORDER BY Borclu_sira"),
                                    {icraSira}))
        out << r.text(QStringLiteral("Borclu_adi"));
    return out;
}

void logSeizureSave(shell::Session& session, qint64 icraSira)
{
    int year = 0;
    int number = 0;
    try {
        const db::Row r = session.db().first(QStringLiteral("SELECT Icra_foyyil, Icra_foyno FROM icra WHERE Icra_sira = ?"),
                                             {icraSira});
        year = int(r.integer(QStringLiteral("Icra_foyyil")));
        number = int(r.integer(QStringLiteral("Icra_foyno")));
    } catch (const db::DbError&) {
        // The line is still written, with the numbers left at 0.
    }
    shell::WriteActivityLog(session, shell::fileLogMessage(icraSira, year, number, shell::logAction::SeizureSaved));
}

QStringList collectionFeeStageChoices()
{
    return {QStringLiteral("Hacizden Önce"), QStringLiteral("Hacizden Sonra"), QStringLiteral("Satıştan Sonra")};
}

QString collectionFeeStage(db::Database& db, qint64 icraSira)
{
    return db.scalar(QStringLiteral("SELECT Icra_tahsilharci FROM icra WHERE Icra_sira = ?"), {icraSira}).toString().trimmed();
}

calc::Money setCollectionFeeStage(shell::Session& session, qint64 icraSira, const QString& stage)
{
    // The file's filing parameters are loaded so the rate comes from its three collection fee
    // rates.
    ensureDates(session);
    calc::TFrmHesapla module(session);
    module.setCurrentFile(icraSira);
    module.LoadFilingParameters();
    calc::Money rate;
    const QString s = stage.trimmed();
    // Stages "0", "1" and "2" pick the first, second and third rate. Any other text throws before
    // anything is written.
    if (s == QLatin1String("0"))
        rate = module.parameters.Parametre_tahsilharci1;
    else if (s == QLatin1String("1"))
        rate = module.parameters.Parametre_tahsilharci2;
    else if (s == QLatin1String("2"))
        rate = module.parameters.Parametre_tahsilharci3;
    else
        throw db::DbError(QStringLiteral("Bilinmeyen tahsil harcı aşaması: %1").arg(s));
    // The stage text and its rate are written together in one update, the rate as a double.
    db::requireRow(session.db().exec(QStringLiteral("UPDATE icra SET Icra_tahsilharci = ?, Icra_tahsilharcioran = ? "
                                                    "WHERE Icra_sira = ?"),
                                     {s, rate.toDouble(), icraSira}),
                   QStringLiteral("icra dosyası"));
    return rate;
}

void saveNotification(CardTable& table, const Card& card)
{
    try {
        // A version conflict passes through unchanged; every other database error on save is
        // reported as DuplicateNotification.
        table.save(card);
    } catch (const db::RowChangedElsewhere&) {
        throw;
    } catch (const db::DbError&) {
        throw DuplicateNotification();
    }
}

QString openNotes(db::Database& db, qint64 icraSira)
{
    // A file without a notes row gets an empty one inserted, and an empty text is returned.
    const db::Row r = db.first(QStringLiteral("SELECT Notlar_metin FROM icranotlar WHERE Notlar_sira = ?"), {icraSira});
    if (r.has(QStringLiteral("Notlar_metin")))
        return r.value(QStringLiteral("Notlar_metin")).toString();
    db.exec(QStringLiteral("INSERT INTO icranotlar (Notlar_sira, Notlar_metin) VALUES (?, ?)"), {icraSira, QString()});
    return {};
}

void saveNotes(db::Database& db, qint64 icraSira, const QString& document)
{
    db::Transaction tx(db);
    // When the update touches no row, a row is inserted; both run in one transaction.
    if (db.exec(QStringLiteral("UPDATE icranotlar SET Notlar_metin = ? WHERE Notlar_sira = ?"), {document, icraSira}) == 0)
        db.exec(QStringLiteral("INSERT INTO icranotlar (Notlar_sira, Notlar_metin) VALUES (?, ?)"), {icraSira, document});
    tx.commit();
}

int notesVersion(db::Database& db, qint64 icraSira)
{
    // The version read here is what the versioned saveNotes must be given as versionRead.
    return db.scalar(QStringLiteral("SELECT %1 FROM icranotlar WHERE Notlar_sira = ?").arg(db::kRowVersion), {icraSira})
        .toInt();
}

int saveNotes(db::Database& db, qint64 icraSira, const QString& document, int versionRead)
{
    // The text is written only while the row still has versionRead; the new version is returned.
    return db::updateVersioned(db, QStringLiteral("icranotlar"), QStringLiteral("Notlar_metin = ?"),
                               QStringLiteral("Notlar_sira = ?"), {document, icraSira}, versionRead);
}

calc::Money filingTotal(shell::Session& session, qint64 icraSira)
{
    ensureDates(session);
    calc::TFrmHesapla module(session);
    module.setCurrentFile(icraSira);
    module.ComputeFilingTotals();
    return module.figures.FilingTotalTl;
}

bool refreshFilingTotals(shell::Session& session, qint64 icraSira, calc::Money before)
{
    ensureDates(session);
    calc::TFrmHesapla module(session);
    module.setCurrentFile(icraSira);
    module.ComputeFilingTotals();
    // An unchanged filing total skips the advance fee and returns false; otherwise the advance fee
    // is computed again and true returned.
    if (module.figures.FilingTotalTl == before)
        return false;
    module.ComputeAdvanceFee();
    return true;
}

}  // namespace icra::activity
