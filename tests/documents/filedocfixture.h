/*
 * Helpers that fill a test database with one enforcement file and its parts, and that write RTF
 * templates and library rows from plain text. addFile returns the new icra row id, which addCost
 * and storeRequest take to attach initial costs and stored request documents to that file.
 * writeTemplate writes an RTF file into a temporary folder with one merge field per paragraph and
 * returns its path, and insertLibraryRow loads such a file into dilekceler.
 */
#pragma once
// A small office for the file-document tests: files with debtors,
// creditors, initial costs, notifications and stored request documents,
// and templates written on the spot.

#include "schema/database.h"

#include <QDate>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace icra::test {

// The defaults describe one 2025 file with three debtors; a test overrides only what it checks.
struct FileSpec {
    QString takipTip = QStringLiteral("04901");
    QDate filed = QDate(2025, 3, 1);
    int foyNo = 7;
    int dosyaNo = 1234;
    QStringList debtors = {QStringLiteral("Ali Veli"), QStringLiteral("Ayşe Şahin"), QStringLiteral("Can Öztürk")};
};

inline qint64 addFile(db::Database& db, const FileSpec& s)
{
    const qint64 file = db.insertReturningId(
        "INSERT INTO icra (Icra_foyyil, Icra_foyno, Icra_takiptip, Icra_takiptarihi, Icra_parabirimi, "
        "Icra_mudurluguadi, Icra_mudurlugu, Icra_dosyayil, Icra_dosyano, Icra_durum) "
        "VALUES (2025, ?, ?, ?, 'TL', 'İSTANBUL', 5, '2025', ?, '0')",
        "Icra_sira", {s.foyNo, s.takipTip, s.filed, s.dosyaNo});
    // Each debtor gets its own borclu row, with a street numbered from 1 in list order, and an
    // icradavali link to the file.
    for (int i = 0; i < s.debtors.size(); ++i) {
        const qint64 d = db.insertReturningId(
            "INSERT INTO borclu (Borclu_adi, Borclu_tckimlikno, Borclu_adres, Borclu_ilce, Borclu_il) "
            "VALUES (?, '12345678950', ?, 'Çankaya', 'Ankara')",
            "Borclu_sira", {s.debtors[i], QStringLiteral("Kızılay Sk. %1").arg(i + 1)});
        db.exec("INSERT INTO icradavali (Icradavali_kartsira, Icradavali_davalisira) VALUES (?, ?)", {file, d});
    }
    return file;
}

inline void addCost(db::Database& db, qint64 file, const QString& caption, double amount)
{
    db.exec("INSERT INTO icrailkmasraf (Ilkmasraf_sira, Ilkmasraf_tutar, Ilkmasraf_aciklama) VALUES (?, ?, ?)",
            {file, amount, caption});
}

// A one-paragraph RTF of `text` (plain ASCII).
inline QString plainRtf(const QString& text)
{
    // %1 goes in without escaping, so braces, backslashes or non-ASCII letters in text would
    // change the RTF; plain ASCII keeps it as written.
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1254\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\plain\\f0\\fs22 %1\\par}").arg(text);
}

inline void storeRequest(db::Database& db, qint64 file, const QString& request, const QString& order)
{
    // Both columns hold RTF text, one per stored document, each wrapped by plainRtf.
    db.exec("INSERT INTO icratalep (Talep_sira, Talep_takip48, Talep_takipxx) VALUES (?, ?, ?)",
            {file, plainRtf(request), plainRtf(order)});
}

// A template whose paragraphs hold the given fields, one each, in order.
// Field names may hold Turkish letters.
inline QString writeTemplate(const QTemporaryDir& dir, const QString& name, const QStringList& fields)
{
    QString body;
    for (const QString& f : fields) {
        QString escaped;
        for (QChar c : f)
            escaped += c.unicode() < 128 ? QString(c) : QStringLiteral("\\u%1?").arg(c.unicode());
        // The escaped name is both the visible label and the MERGEFIELD name; the field shows x
        // until it is merged.
        body += QStringLiteral("\\pard\\plain %1: {\\field{\\*\\fldinst { MERGEFIELD %1 }}{\\fldrslt {x}}}\\par\n").arg(escaped);
    }
    const QString path = dir.filePath(name);
    QFile file(path);
    // If the open fails, nothing is written but the path is still returned, so the failure only
    // shows when a caller loads it.
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n%1}").arg(body).toLatin1());
    return path;
}

// Inserts a delivered library row straight from its RTF file.
inline void insertLibraryRow(db::Database& db, int number, int category, const QString& name, const QString& rtfPath)
{
    QFile f(rtfPath);
    // An unreadable file leaves the table untouched.
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Deleting by number first lets a test replace a delivered row without leaving two rows under
    // one number.
    db.exec("DELETE FROM dilekceler WHERE Numara = ?", {number});
    // Read as Latin-1, so each byte of the file becomes one character of Kendisi.
    db.exec("INSERT INTO dilekceler (Numara, Ismi, Kendisi, Tur) VALUES (?, ?, ?, ?)",
            {number, name, QString::fromLatin1(f.readAll()), category});
}

}  // namespace icra::test
