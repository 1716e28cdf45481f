/*
 * Builds a small office for the printed-report tests and compares what the reports print. Office
 * writes files, parties and dated rows straight into the database, a loader puts the delivered
 * petition templates into dilekceler, and a temporary program folder holds copies of the report
 * templates. A helper flattens a merged document into trimmed lines. A test adds rows, calls
 * choose to fill the criteria work table the reports read, builds a report and checks its lines.
 */
#pragma once
// A small office for the report tests: files with parties, collections,
// expenses, seizures, notifications, judgments and initial costs; the chosen
// files in "#tempfiltre"; the delivered templates in place (the report files
// in a program folder of the test's own, the list letters in `dilekceler`).

#include "documents/filedocument.h"
#include "schema/database.h"
#include "schema/worktables.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <initializer_list>

namespace icra::reports::test {

inline QDate D(int y, int m, int d) { return QDate(y, m, d); }

class Office {
public:
    explicit Office(db::Database& db) : db_(db) {}

    // Every file has type "04901" and state "0". A TL file gets rate 0 and any other currency 30,
    // and the defaults give office ANKARA 3, file 2023/100, filed on 2 May 2023.
    qint64 file(int foyYil, int foyNo, const QString& currency = QStringLiteral("TL"),
                const QString& office = QStringLiteral("ANKARA"), int officeNo = 3, const QString& fileYear = QStringLiteral("2023"),
                int fileNo = 100, QDate filed = D(2023, 5, 2))
    {
        return db_.insertReturningId(
            "INSERT INTO icra (Icra_foyyil, Icra_foyno, Icra_takiptip, Icra_mudurluguadi, Icra_mudurlugu, Icra_dosyayil, "
            "Icra_dosyano, Icra_takiptarihi, Icra_parabirimi, Icra_dovizkuru, Icra_durum, Icra_gun365) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            "Icra_sira",
            {foyYil, foyNo, QStringLiteral("04901"), office, officeNo, fileYear, fileNo, filed, currency,
             currency == QLatin1String("TL") ? 0.0 : 30.0, QStringLiteral("0"), QStringLiteral("365")});
    }
    // All debtors share one address, district, province and phone numbers. A file id of 0 leaves
    // the debtor unlinked, which the debtors report relies on.
    qint64 debtor(const QString& name, qint64 file = 0)
    {
        const qint64 b = db_.insertReturningId(
            "INSERT INTO borclu (Borclu_adi, Borclu_adres, Borclu_ilce, Borclu_il, Borclu_istel, Borclu_ceptel) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            "Borclu_sira",
            {name, QStringLiteral("ATATÜRK CAD. 5 "), QStringLiteral("ÇANKAYA"), QStringLiteral("ANKARA"),
             QStringLiteral("3121112233"), QStringLiteral("5321112233")});
        if (file)
            db_.exec("INSERT INTO icradavali (Icradavali_kartsira, Icradavali_davalisira) VALUES (?, ?)", {file, b});
        return b;
    }
    // Unlike debtor in the other fixture, a new client row is made on each call, even for a name
    // already used.
    void creditor(const QString& name, qint64 file)
    {
        const qint64 m = db_.insertReturningId("INSERT INTO muvekkil (Muvekkil_adi) VALUES (?)", "Muvekkil_sira", {name});
        db_.exec("INSERT INTO icradavaci (Icradavaci_kartsira, Icradavaci_davacisira) VALUES (?, ?)", {file, m});
    }
    // Amount and date are QVariants, so a test can pass a null amount or a date with a time of
    // day.
    void collection(const QString& table, qint64 file, QVariant amount, QVariant when, const QString& note = {})
    {
        db_.exec(QStringLiteral("INSERT INTO %1 (Tahsil_sira, Tahsil_tutar, Tahsil_tarih, Tahsil_aciklama) VALUES (?, ?, ?, ?)")
                     .arg(table),
                 {file, amount, when, note});
    }
    void expense(const QString& table, qint64 file, QVariant amount, QDate when, const QString& note = {})
    {
        db_.exec(QStringLiteral("INSERT INTO %1 (Masraf_sira, Masraf_tutar, Masraf_tarih, Masraf_aciklama) VALUES (?, ?, ?, ?)")
                     .arg(table),
                 {file, amount, when, note});
    }
    // An invalid date is stored as null, and the instruction office and number are always İZMİR
    // and 4.
    void seizure(qint64 file, const QString& debtor, QDate when, bool kept = false)
    {
        db_.exec("INSERT INTO icrahaciz (Haciz_sira, Haciz_borcluadi, Haciz_talimaticradairesi, Haciz_talimaticrano, "
                 "Haciz_tarihi, Haciz_muhafaza) VALUES (?, ?, ?, ?, ?, ?)",
                 {file, debtor, QStringLiteral("İZMİR"), QStringLiteral("4"), when.isValid() ? QVariant(when) : QVariant(),
                  kept});
    }
    // An invalid served date is stored as null; unserved fills Teblig_bila, and the recipient is
    // always KENDİSİ.
    void notice(qint64 file, const QString& debtor, QDate served, bool unserved)
    {
        db_.exec("INSERT INTO icrateblig (Teblig_sira, Teblig_borcluadi, Teblig_tarihi, Teblig_kime, Teblig_bila) "
                 "VALUES (?, ?, ?, ?, ?)",
                 {file, debtor, served.isValid() ? QVariant(served) : QVariant(), QStringLiteral("KENDİSİ"), unserved});
    }
    void judgment(qint64 file, const QString& subject, QDate filed)
    {
        db_.exec("INSERT INTO icrailam (Ilam_sira, Ilam_davakonusu, Ilam_mahkemeadi, Ilam_esasno, Ilam_kararno, "
                 "Ilam_davatarihi, Ilam_karartarihi) VALUES (?, ?, ?, ?, ?, ?, ?)",
                 {file, subject, QStringLiteral("ASLİYE TİCARET"), QStringLiteral("2021/10"), QStringLiteral("2022/5"),
                  filed.isValid() ? QVariant(filed) : QVariant(), D(2022, 6, 1)});
    }
    void initialCost(qint64 file, double amount)
    {
        db_.exec("INSERT INTO icrailkmasraf (Ilkmasraf_sira, Ilkmasraf_tutar) VALUES (?, ?)", {file, amount});
    }
    // The chosen files, as the criteria screen leaves them.
    void choose(std::initializer_list<qint64> files)
    {
        // Rebuilding the table first drops the previous choice, so a second call replaces the
        // chosen files rather than adding to them. Rows go into the engine's own name for the
        // temporary table.
        schema::recreateWorkTable(db_, QStringLiteral("tempfiltre"));
        for (qint64 f : files)
            db_.exec(QStringLiteral("INSERT INTO %1 (Filtre_sira) VALUES (?)").arg(db_.tempName(QStringLiteral("#tempfiltre"))),
                     {f});
    }

private:
    db::Database& db_;
};

// The delivered library rows, inserted straight from their RTF files.
inline void insertLibraryRows(db::Database& db)
{
    QFile csv(QStringLiteral(ICRA_REFERANS) + QStringLiteral("/petitions.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // Skips the header line, then splits each line on every comma: column 0 is the number, 1 the
    // type, 2 the name and 3 the RTF file under dilekce.
    csv.readLine();
    while (!csv.atEnd()) {
        const QStringList cols = QString::fromUtf8(csv.readLine()).trimmed().split(QLatin1Char(','));
        if (cols.size() < 4)
            continue;
        QFile rtf(QStringLiteral(ICRA_REFERANS) + QStringLiteral("/dilekce/") + cols[3]);
        // Only numbers from 505 up are loaded, and a row whose RTF file cannot be opened is
        // skipped without a message.
        if (cols[0].toInt() < 505 || !rtf.open(QIODevice::ReadOnly))
            continue;
        // Deleting the number first makes the row replace any existing one, so loading twice adds
        // no duplicates.
        db.exec("DELETE FROM dilekceler WHERE Numara = ?", {cols[0].toInt()});
        db.exec("INSERT INTO dilekceler (Numara, Ismi, Kendisi, Tur) VALUES (?, ?, ?, ?)",
                {cols[0].toInt(), cols[2], QString::fromLatin1(rtf.readAll()), cols[1].toInt()});
    }
}

// A program folder with the delivered report files in "Raporlar".
class ProgramFolderWithReports {
public:
    // The templates are copied into a QTemporaryDir, so the folder and its files are removed when
    // this object is destroyed.
    ProgramFolderWithReports()
    {
        QDir(dir_.path()).mkpath(QStringLiteral("Raporlar"));
        const QDir src(QStringLiteral(ICRA_RAPORLAR));
        for (const QString& f : src.entryList({QStringLiteral("*.rtf")}))
            QFile::copy(src.filePath(f), dir_.filePath(QStringLiteral("Raporlar/") + f));
        documents::setProgramFolder(dir_.path());
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// The lines of a merged document, table cells included, without empty ones.
inline QStringList lines(const QTextDocument& doc)
{
    QStringList out;
    // Splits on newlines and on the Unicode paragraph and line separators, so each table cell,
    // being its own block, lands on its own line. Lines that are blank after trimming are dropped.
    for (const QString& l : doc.toPlainText().split(QRegularExpression(QStringLiteral("[\\n\\x{2029}\\x{2028}]"))))
        if (!l.trimmed().isEmpty())
            out << l.trimmed();
    return out;
}

}  // namespace icra::reports::test
