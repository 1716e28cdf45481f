/*
 * Handles the life of an enforcement file's header row in icra: opening a blank numbered row,
 * snapshotting figures when editing begins, checking and saving the header, discarding an unsaved
 * new file, deleting a file, and applying a typed filing date. beginEdit records the debtor count,
 * the bill sum of a 16301 file and the filing total. saveFile compares the same figures after
 * writing the header and runs only the cost updates whose inputs changed, so its snapshot must
 * come from beginEdit for the same edit. Header saves and deletes use versioned writes, so a row
 * changed on another workstation raises db::RowChangedElsewhere.
 */
#include "files/filerecord.h"

#include "calc/interest.h"
#include "calc/valuenotices.h"
#include "calc/tfrmhesapla.h"
#include "files/filecodes.h"
#include "files/ibanicra.h"
#include "files/officecounter.h"
#include "files/unsavedfiles.h"
#include "schema/rowconflict.h"
#include "shell/activitylog.h"
#include "shell/datelimits.h"
#include "shell/messages.h"
#include "shell/rowconflictprompt.h"
#include "shell/session.h"
#include "shell/settings.h"
#include "shell/valuewindows.h"

#include <QRegularExpression>

namespace icra::files {

namespace {

// A missing or null value becomes a null of the given type, so the bound parameter keeps a column
// type instead of being an untyped null.
QVariant nullable(const QVariant& v, QMetaType type)
{
    return v.isValid() && !v.isNull() ? v : QVariant(type);
}

QVariant dateOrNull(const QDate& d)
{
    // An invalid date likewise binds as a typed null date.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

// Keeps the calculation module's dates usable when the program did not set them.
void ensureDates(shell::Session& s)
{
    // AccountDate defaults to today and CalculationDate to AccountDate, each only when unset;
    // dates the session already holds are kept.
    if (!s.AccountDate.isValid())
        s.AccountDate = QDate::currentDate();
    if (!s.CalculationDate.isValid())
        s.CalculationDate = s.AccountDate;
}

QString rateColumn(const QString& currency)
{
    const QString c = currency.trimmed();
    if (c == QLatin1String("USD")) return QStringLiteral("Kur_usd");
    if (c == QLatin1String("EUR")) return QStringLiteral("Kur_euro");
    if (c == QLatin1String("DM")) return QStringLiteral("Kur_dm");
    return {};
}

void removePartyLinks(db::Database& db, qint64 key)
{
    // Lawyer links go first, then creditor links, then debtor links; only link rows are removed,
    // and the parties stay.
    db.exec(QStringLiteral("DELETE FROM icradavacivekil WHERE Icradavacivekil_kartsira = ?"), {key});
    db.exec(QStringLiteral("DELETE FROM icradavaci WHERE Icradavaci_kartsira = ?"), {key});
    db.exec(QStringLiteral("DELETE FROM icradavali WHERE Icradavali_kartsira = ?"), {key});
}

// The header as the editor read it: written only while the file row still
// has the version it was read with.
void writeHeader(db::Database& db, const shell::FileHeader& f)
{
    // A blank file number binds as a null bigint; otherwise the trimmed text is bound as a number,
    // so " 123 " becomes 123. An unset Icra_mudurlugu binds as a null int.
    const QString dosyano = f.Icra_dosyano.toString().trimmed();
    // The whole header is rewritten, guarded by f.Satir_surum, the version the editor read.
    db::updateVersioned(db, QStringLiteral("icra"),
                        QStringLiteral("Icra_foyyil = ?, Icra_foyno = ?, Icra_mudurluguadi = ?, "
                                       "Icra_mudurlugu = ?, Icra_klasor = ?, Icra_dosyayil = ?, Icra_dosyano = ?, "
                                       "Icra_takiptip = ?, Icra_takiptarihi = ?, Icra_bk84 = ?, Icra_parabirimi = ?, "
                                       "Icra_dovizkuru = ?, Icra_durum = ?, Icra_kapanistarihi = ?"),
                        QStringLiteral("Icra_sira = ?"),
            {f.Icra_foyyil, f.Icra_foyno, f.Icra_mudurluguadi.trimmed(),
             nullable(f.Icra_mudurlugu, QMetaType::fromType<int>()), f.Icra_klasor.trimmed(),
             f.Icra_dosyayil.trimmed(),
             dosyano.isEmpty() ? QVariant(QMetaType::fromType<qint64>()) : QVariant(dosyano.toLongLong()),
             f.Icra_takiptip.trimmed(), dateOrNull(f.Icra_takiptarihi), f.Icra_bk84,
             f.Icra_parabirimi.trimmed(), f.Icra_dovizkuru, f.Icra_durum.trimmed(),
             dateOrNull(f.Icra_kapanistarihi), f.Icra_sira},
                        f.Satir_surum);
}

// Stages "0", "1" and "2" pick the first, second and third collection-fee parameter. Any other
// stage sets *known to false, and the caller then leaves the stored rate alone.
calc::Money collectionFeeRate(const calc::Parameters& p, const QString& stage, bool* known)
{
    *known = true;
    const QString s = stage.trimmed();
    if (s == QLatin1String("0")) return p.Parametre_tahsilharci1;
    if (s == QLatin1String("1")) return p.Parametre_tahsilharci2;
    if (s == QLatin1String("2")) return p.Parametre_tahsilharci3;
    *known = false;
    return {};
}

}  // namespace

// ---- The header rules -------------------------------------------------------

DateCheck checkFilingDate(const QDate& date, const QDate& today)
{
    // The checks run in this order: unreadable, incomplete, out of range. A failure returns no
    // date with its message; success returns the date with no message.
    if (!date.isValid())
        return {{}, fileText::DateUnreadable};
    if (date == QDate(1900, 1, 1))
        return {{}, fileText::DateIncomplete};
    if (date < shell::earliestDate() || date > shell::latestDate(today))
        return {{}, fileText::DateOutOfRange};
    return {date, {}};
}

DateCheck checkFilingDateText(const QString& text, const QDate& today)
{
    // Separators are stripped, so any punctuation between the parts is accepted. Text with no
    // digits at all gives an empty DateCheck, meaning no date and no message.
    static const QRegularExpression nonDigit(QStringLiteral("[^0-9]"));
    QString digits = text;
    digits.remove(nonDigit);
    if (digits.isEmpty())
        return {};
    // Fewer than eight digits means a part is short, such as a day or month typed with one digit.
    if (digits.size() < 8)
        return {{}, fileText::DateIncomplete};
    // The digits read as ddMMyyyy: two for the day, two for the month, four for the year, and any
    // digits after the eighth are ignored. An impossible combination such as day 31 of a 30-day
    // month makes an invalid QDate, which checkFilingDate reports as unreadable.
    const QDate d(digits.mid(4, 4).toInt(), digits.mid(2, 2).toInt(), digits.left(2).toInt());
    return checkFilingDate(d, today);
}

std::optional<double> exchangeRateOn(db::Database& db, const QString& currency, const QDate& date)
{
    const QString column = rateColumn(currency);
    // With no column or no valid date there is no rate, and no query runs.
    if (column.isEmpty() || !date.isValid())
        return std::nullopt;
    const db::Row r = db.first(QStringLiteral("SELECT %1 FROM kurtablosu WHERE Kur_tarih = ?").arg(column), {date});
    // When there is no row for that date the column is absent from `r`, so there is no rate. A
    // stored 0 is returned as it is and refused later by saveFile.
    if (!r.has(column))
        return std::nullopt;
    return r.real(column);
}

BasisRecord requiredBasisRecord(const QString& proceedingType)
{
    // Codes are compared as numbers, so leading zeros drop and "04904" matches 4904. Rent types
    // and judgment types need a record in icrakira or icrailam.
    switch (proceedingType.trimmed().toInt()) {
    case 4904: case 5101: case 5102: case 5199: case 5601: case 5602: return BasisRecord::Rent;
    case 5301: case 5401: case 5501: case 15101: return BasisRecord::Judgment;
    default: return BasisRecord::None;
    }
}

bool hasBasisRecord(db::Database& db, qint64 icraSira, BasisRecord record)
{
    switch (record) {
    case BasisRecord::None: return true;
    case BasisRecord::Rent:
        // The basis tables are keyed by the file's own key.
        return db.scalar(QStringLiteral("SELECT count(*) FROM icrakira WHERE Kira_sira = ?"), {icraSira}).toInt() > 0;
    case BasisRecord::Judgment:
        return db.scalar(QStringLiteral("SELECT count(*) FROM icrailam WHERE Ilam_sira = ?"), {icraSira}).toInt() > 0;
    }
    // Reached only for a value outside the enum, which is treated like None.
    return true;
}

// ---- New, edit, save, cancel, delete ----------------------------------------

qint64 openNewFile(shell::Session& session)
{
    db::Database& db = session.db();
    // The office file number and the new row are committed together.
    db::Transaction tx(db);
    const OfficeFileNumber n = takeOfficeFileNumber(db);
    // The type kUnsavedType marks the row as unsaved until "Tamam". The other values are the fixed
    // starting values of a new file.
    const qint64 key = db.insertReturningId(
        QStringLiteral("INSERT INTO icra (Icra_foyyil, Icra_foyno, Icra_takiptip, Icra_parabirimi, Icra_gun365, "
                       "Icra_bk84, Icra_tahsilharci, Icra_tahsilharciharicen, Icra_durum) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        QStringLiteral("Icra_sira"),
        {n.year, n.number, kUnsavedType, QStringLiteral("TL"), QStringLiteral("360"), true, QStringLiteral("0"), false,
         QStringLiteral("0")});
    // Records the workstation and the time, which removeAbandonedNewFiles later uses to drop new
    // rows left unsaved.
    markNewFile(db, key, workstationName(), QDateTime::currentDateTime());
    tx.commit();
    return key;
}

EditSnapshot beginEdit(shell::Session& session, qint64 icraSira)
{
    EditSnapshot s;
    db::Database& db = session.db();
    // The debtor count that saveFile compares to decide whether postal and document costs are
    // recomputed.
    s.debtors = db.scalar(QStringLiteral("SELECT count(*) FROM icradavali WHERE Icradavali_kartsira = ?"), {icraSira})
                    .toInt();
    const auto file = shell::loadFileHeader(db, icraSira);
    // Only 16301 files hold bill lines in tip16301; other files keep the snapshot's initial
    // billsSum.
    if (file && file->Icra_takiptip.trimmed() == QLatin1String("16301")) {
        try {
            s.billsSum = calc::Money::fromDouble(
                db.scalar(QStringLiteral("SELECT sum(Tip_alacak) FROM tip16301 WHERE Tip_sira = ?"), {icraSira})
                    .toDouble());
        } catch (const calc::MoneyOverflow&) {
            // Reported when the file is saved.
        }
    }
    ensureDates(session);
    calc::TFrmHesapla module(session);
    module.setCurrentFile(icraSira);
    try {
        // An error here is swallowed and leaves filingTotalTl as it was. The same computation on
        // "Tamam" reports the error.
        module.ComputeFilingTotals();
        module.LoadFilingParameters();
        s.filingTotalTl = module.figures.FilingTotalTl;
    } catch (const calc::RateTableError&) {
        // The totals are computed again on "Tamam", which reports the table.
    } catch (const calc::MoneyOverflow&) {
        // Likewise for amounts beyond the range of the calculation.
    }
    return s;
}

// Runs the checks before any write, in the order the numbered comments give. The first check that
// needs a window or an answer returns its outcome, and nothing is written. Only when every check
// passes are the header, the costs, the stage rate and the log written in one transaction.
SaveOutcome saveFile(shell::Session& session, const shell::FileHeader& edited, bool isNew, const EditSnapshot& snapshot,
                     const std::function<bool(BasisRecord)>& basisWindowExists)
{
    db::Database& db = session.db();
    shell::Messages& msg = shell::messages();
    // Works on a copy, so the currency and rate adjustments reach the database without changing
    // the caller's header.
    shell::FileHeader file = edited;
    const qint64 key = file.Icra_sira;

    // 1. The enforcement office's bank account.
    if (!file.Icra_mudurluguadi.trimmed().isEmpty()) {
        try {
            std::optional<int> number;
            if (file.Icra_mudurlugu.isValid() && !file.Icra_mudurlugu.isNull())
                number = file.Icra_mudurlugu.toInt();
            // When no office account matches, the caller is asked to open the account window. A
            // database error here only warns, and the save goes on.
            if (!findOfficeAccount(db, file.Icra_mudurluguadi, number))
                return SaveOutcome::OpenOfficeAccount;
        } catch (const db::DbError&) {
            msg.warn(fileText::OfficeReminder);
        }
    }

    // 2. The claim basis record of the type.
    const BasisRecord basis = requiredBasisRecord(file.Icra_takiptip);
    // With no callback, or when the basis window exists, the file is held to its basis record.
    // When the callback says the window does not exist, the check is skipped.
    const bool windowExists = basis == BasisRecord::None || !basisWindowExists || basisWindowExists(basis);
    if (windowExists && !hasBasisRecord(db, key, basis))
        return basis == BasisRecord::Rent ? SaveOutcome::OpenRentWindow : SaveOutcome::OpenJudgmentWindow;

    // 3. and 4. Type, filing date, closing date.
    const QString type = file.Icra_takiptip.trimmed();
    // The unsaved mark counts as having no type, so a new file cannot be saved until a type is
    // chosen.
    if (type.isEmpty() || type == kUnsavedType || !file.Icra_takiptarihi.isValid()) {
        msg.warn(fileText::TypeAndDateMissing);
        return SaveOutcome::Refused;
    }
    if (file.isClosed() && !file.Icra_kapanistarihi.isValid()) {
        msg.warn(fileText::ClosingDateMissing);
        return SaveOutcome::Refused;
    }

    // 7. A lira file filed from 2005 to 2008 is in new lira.
    if (file.Icra_parabirimi.trimmed() == QLatin1String("TL"))
        file.Icra_parabirimi = currencyForDate(file.Icra_parabirimi, file.Icra_takiptarihi);

    // A foreign-currency file needs its rate: typed, else the table's of the
    // filing date; without one the lira figures would all be 0.
    if (!isLiraCurrency(file.Icra_parabirimi) && !(file.Icra_dovizkuru > 0)) {
        std::optional<double> rate;
        try {
            rate = exchangeRateOn(db, file.Icra_parabirimi, file.Icra_takiptarihi);
        } catch (const db::DbError& e) {
            msg.error(e.text());
            return SaveOutcome::Failed;
        }
        if (!rate || !(*rate > 0)) {
            QString text = fileText::RateMissing.arg(file.Icra_parabirimi.trimmed(),
                                                     file.Icra_takiptarihi.toString(QStringLiteral("dd.MM.yyyy")));
            // The fetch hint is added only when the MerkezBankasiKurAdresi setting is not blank.
            if (!session.settings.value(shell::Settings::MerkezBankasiKurAdresi).trimmed().isEmpty())
                text += fileText::RateFetchHint;
            shell::ValuePlace place{QStringLiteral("Kur Tablosu"), file.Icra_takiptarihi, 0, file.Icra_parabirimi.trimmed()};
            if (rateColumn(file.Icra_parabirimi).isEmpty())
                place.window.clear();  // a currency the table has no column for: only typed
            shell::offerValueWindow(text, place);
            return SaveOutcome::Refused;
        }
        // The table rate goes into the copy of the header and is saved with the file.
        file.Icra_dovizkuru = *rate;
    }

    // 8. A file with a creditor but no lawyer earns no lawyer's fee: asked
    // when the office has lawyers (the creditor was typed in while no lawyer
    // is ticked as the default one).
    try {
        const bool creditor =
            db.scalar(QStringLiteral("SELECT count(*) FROM icradavaci WHERE Icradavaci_kartsira = ?"), {key}).toInt() > 0;
        const bool lawyer =
            db.scalar(QStringLiteral("SELECT count(*) FROM icradavacivekil WHERE Icradavacivekil_kartsira = ?"), {key})
                .toInt()
            > 0;
        // The question is asked only for a file that has a creditor, no lawyer link, and at least
        // one lawyer in the office. Because && short-circuits, the lawyer count runs only when the
        // first two hold.
        if (creditor && !lawyer && db.scalar(QStringLiteral("SELECT count(*) FROM avukat")).toInt() > 0
            && !msg.ask(fileText::AskNoLawyer))
            return SaveOutcome::Refused;
    } catch (const db::DbError& e) {
        msg.error(e.text());
        return SaveOutcome::Failed;
    }

    ensureDates(session);
    std::vector<calc::MissingValue> missing;
    try {
        db::Transaction tx(db);
        // The header is written first so that the module computes costs from the row as saved,
        // inside the same transaction.
        writeHeader(db, file);

        // 5. Costs, computed from the row as just written.
        calc::TFrmHesapla module(session);
        module.setCurrentFile(key);
        if (isNew) {
            // A new file gets its initial costs outright. An edited file gets only the updates
            // whose inputs differ from the beginEdit snapshot: the advance fee when the filing
            // total changed, postal and document costs when the debtor count changed, and stamp
            // duty when the 16301 bill sum changed.
            module.WriteInitialCosts();
        } else {
            module.ComputeFilingTotals();
            if (module.figures.FilingTotalTl != snapshot.filingTotalTl)
                module.ComputeAdvanceFee();
            const int debtors = db.scalar(QStringLiteral("SELECT count(*) FROM icradavali WHERE Icradavali_kartsira = ?"),
                                          {key})
                                    .toInt();
            if (debtors != snapshot.debtors)
                module.UpdatePostalAndDocumentCosts();
            if (type == QLatin1String("16301")) {
                const calc::Money bills = calc::Money::fromDouble(
                    db.scalar(QStringLiteral("SELECT sum(Tip_alacak) FROM tip16301 WHERE Tip_sira = ?"), {key})
                        .toDouble());
                if (bills != snapshot.billsSum)
                    module.UpdateStampDuty();
            }
        }

        // 6. The collection-fee rate of the file's stage.
        module.LoadFilingParameters();
        bool known = false;
        // The stage is the one the module loaded from the row, not a value of the edited header.
        const calc::Money rate = collectionFeeRate(module.parameters, module.inputs.file.Icra_tahsilharci, &known);
        if (known)
            db.exec(QStringLiteral("UPDATE icra SET Icra_tahsilharcioran = ? WHERE Icra_sira = ?"),
                    {rate.toDouble(), key});

        // 9. The activity log, in the same transaction.
        shell::writeActivityLog(db, session.AktifKullanici,
                                shell::fileLogMessage(key, file.Icra_foyyil, file.Icra_foyno, shell::logAction::FileSaved));
        tx.commit();
        // Missing values are taken only after the commit, so a failed save offers none.
        missing = module.figures.missing;
    } catch (const calc::RateTableError& e) {
        // On a rate table stop the commit is never reached; the stop is reported and the save
        // fails.
        calc::ReportRateTableStop(e);
        return SaveOutcome::Failed;
    } catch (const calc::MoneyOverflow&) {
        msg.error(calc::MoneyOverflow::text(), calc::MoneyOverflow::title());
        return SaveOutcome::Failed;
    } catch (const db::RowChangedElsewhere& e) {
        // Offers a reload for a row changed elsewhere; accepting returns ReloadWanted so the
        // caller reads the row again.
        return shell::offerReload(e) ? SaveOutcome::ReloadWanted : SaveOutcome::Failed;
    } catch (const db::DbError& e) {
        msg.error(e.text());
        return SaveOutcome::Failed;
    }

    // 11. Fees and rates the file needs and the database does not hold.
    calc::OfferMissingValues(fileText::MissingValuesHeading, missing);

    // 10. The request documents are not composed again by themselves.
    if (!isNew)
        msg.inform(fileText::EditedFileNotice);
    return SaveOutcome::Saved;
}

// Removes the file's links and its unsaved row, together with this workstation's abandoned new
// files. Any database error is swallowed.
qint64 discardNewFile(shell::Session& session, qint64 icraSira)
{
    db::Database& db = session.db();
    try {
        db::Transaction tx(db);
        removePartyLinks(db, icraSira);
        db.exec(QStringLiteral("DELETE FROM icra WHERE Icra_sira = ?"), {icraSira});
        removeAbandonedNewFiles(db, workstationName(), QDateTime::currentDateTime());
        tx.commit();
    } catch (const db::DbError&) {
        // A failed removal is ignored: the file keeps its unsaved mark and
        // goes with the next clean-up.
    }
    // Read even when the removal failed, so the caller can always move to the highest key left.
    return lastFileKey(db);
}

bool deleteFile(shell::Session& session, qint64 icraSira, int version)
{
    db::Database& db = session.db();
    try {
        // The header is read before the transaction only for the log line; when the row is
        // missing, no log is written.
        const auto file = shell::loadFileHeader(db, icraSira);
        db::Transaction tx(db);
        removePartyLinks(db, icraSira);
        if (file)
            shell::writeActivityLog(db, session.AktifKullanici,
                                    shell::fileLogMessage(icraSira, file->Icra_foyyil, file->Icra_foyno,
                                                          shell::logAction::FileDeleted));
        // The versioned delete comes last. If the version differs, RowChangedElsewhere is shown as
        // a warning and the commit is never reached.
        db::deleteVersioned(db, QStringLiteral("icra"), QStringLiteral("Icra_sira = ?"), {icraSira}, version);
        tx.commit();
        return true;
    } catch (const db::RowChangedElsewhere& e) {
        shell::messages().warn(e.text());
        return false;
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return false;
    }
}

qint64 lastFileKey(db::Database& db)
{
    // max over an empty table is NULL, which toLongLong turns into 0.
    return db.scalar(QStringLiteral("SELECT max(Icra_sira) FROM icra")).toLongLong();
}

bool applyFilingDate(shell::Session& session, qint64 icraSira, const QString& proceedingType, const QDate& date,
                     int version)
{
    db::Database& db = session.db();
    const QString type = proceedingType.trimmed();
    ensureDates(session);
    try {
        db::Transaction tx(db);
        // The stored type is read before anything changes, so it can be put back after the
        // recomputation.
        const QString stored = db.scalar(QStringLiteral("SELECT Icra_takiptip FROM icra WHERE Icra_sira = ?"), {icraSira})
                                   .toString()
                                   .trimmed();
        // Only the filing date is written, guarded by the version in the WHERE clause. A row
        // changed elsewhere matches nothing, and requireRow raises.
        db::requireRow(db.exec(QStringLiteral("UPDATE icra SET Icra_takiptarihi = ? WHERE Icra_sira = ? AND Satir_surum = ?"),
                               {dateOrNull(date), icraSira, version}),
                       db::recordName(QStringLiteral("icra")));
        // An empty type or the unsaved mark leaves the claim lines alone; only the date is
        // written.
        if (!type.isEmpty() && type != kUnsavedType) {
            // The items are read by the chosen type; the row keeps its stored
            // type (a new file stays unsaved until "Tamam").
            db.exec(QStringLiteral("UPDATE icra SET Icra_takiptip = ? WHERE Icra_sira = ?"), {type, icraSira});
            calc::TFrmHesapla module(session);
            module.setCurrentFile(icraSira);
            module.RecomputeClaimLines(true);
            module.LoadFilingParameters();
            // Puts the stored type back, so the row's type changes only on "Tamam".
            db.exec(QStringLiteral("UPDATE icra SET Icra_takiptip = ? WHERE Icra_sira = ?"), {stored, icraSira});
        }
        tx.commit();
        return true;
    } catch (const calc::RateTableError& e) {
        calc::ReportRateTableStop(e);
    } catch (const calc::MoneyOverflow&) {
        shell::messages().error(calc::MoneyOverflow::text(), calc::MoneyOverflow::title());
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    // Every caught error has been reported, and false tells the caller that the date was not
    // applied.
    return false;
}

}  // namespace icra::files
