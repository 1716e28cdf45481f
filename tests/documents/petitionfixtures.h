/*
 * Builds the petition tests' data: one icra row, two creditors linked through icradavaci, three
 * debtors linked through icradavali, and a single buro row. fieldTemplate produces RTF with one
 * merge field per paragraph, and addLibraryRow stores such RTF under a number in dilekceler.
 * petitionSession opens a shell session on its own connection to the same test database, with
 * fixed account and calculation dates.
 */
#pragma once
// A small file for the petition tests: office İSTANBUL 5, two creditors with
// their lawyers, three debtors (one with an apostrophe in the name, one
// with a lawyer, one without an address), the law office's address, and
// library rows written from field lists.

#include "schema/database.h"
#include "shell/session.h"
#include "testdb.h"

#include "documents/rtfwriter.h"
#include "documents/templatemerge.h"

#include <QTextCursor>
#include <QTextDocument>

namespace icra::test {

inline qint64 makePetitionFile(db::Database& db, QDate filed = QDate(2025, 3, 1))
{
    const qint64 file = db.insertReturningId(
        "INSERT INTO icra (Icra_foyyil, Icra_foyno, Icra_takiptip, Icra_takiptarihi, Icra_parabirimi, "
        "Icra_mudurluguadi, Icra_mudurlugu, Icra_dosyayil, Icra_dosyano, Icra_durum) "
        "VALUES (2025, 7, '05201', ?, 'TL', 'İSTANBUL', 5, '2025', 1234, '0')",
        "Icra_sira", {filed});
    // Creditors are inserted in this order, each with its lawyer's name.
    for (const auto& [name, lawyer] : {std::pair<QString, QString>{"Ege Gıda A.Ş.", "Av. Selin Kaya"},
                                       {"Marmara Yapı Ltd.", "Av. Okan Demir"}}) {
        const qint64 c = db.insertReturningId("INSERT INTO muvekkil (Muvekkil_adi, Muvekkil_vekili) VALUES (?, ?)",
                                              "Muvekkil_sira", {name, lawyer});
        db.exec("INSERT INTO icradavaci (Icradavaci_kartsira, Icradavaci_davacisira) VALUES (?, ?)", {file, c});
    }
    struct Debtor {
        QString name, address, lawyer, lawyerAddress;
    };
    // The debtors are one with only an address; one with an apostrophe, no address and a lawyer
    // with an address; and one with an address and a lawyer without one.
    for (const Debtor& d : {Debtor{"Ali Veli", "Kızılay Sk. 1", "", ""},
                            Debtor{"Ayşe D'Angelo", "", "Av. Deniz Işık", "Adliye Cd. 1"},
                            Debtor{"Can Öztürk", "Atatürk Bulv. 9", "Av. Cem Su", ""}}) {
        const qint64 id = db.insertReturningId(
            "INSERT INTO borclu (Borclu_adi, Borclu_adres, Borclu_ilce, Borclu_il, Borclu_vekiliadi, "
            "Borclu_vekiliadres) VALUES (?, ?, 'Çankaya', 'Ankara', ?, ?)",
            "Borclu_sira", {d.name, d.address, d.lawyer, d.lawyerAddress});
        db.exec("INSERT INTO icradavali (Icradavali_kartsira, Icradavali_davalisira) VALUES (?, ?)", {file, id});
    }
    // Emptying buro first leaves exactly one office address, whatever the database held before.
    db.exec("DELETE FROM buro");
    db.exec("INSERT INTO buro (Buro_adres) VALUES ('Bağdat Cd. 10 Kadıköy')");
    return file;
}

// An RTF template holding one paragraph per field of `fields`.
inline QByteArray fieldTemplate(const QStringList& fields)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    for (int i = 0; i < fields.size(); ++i) {
        // The first field goes into the document's existing first block, and each later field
        // starts a new block.
        if (i > 0)
            c.insertBlock();
        documents::insertMergeField(c, fields[i]);
    }
    return documents::writeRtf(doc);
}

inline void addLibraryRow(db::Database& db, qint64 number, int tur, const QString& name, const QByteArray& rtf)
{
    // Nothing is deleted first, so the number must not be in dilekceler yet.
    db.exec("INSERT INTO dilekceler (Numara, Ismi, Kendisi, Tur) VALUES (?, ?, ?, ?)",
            {number, name, QString::fromLatin1(rtf), tur});
}

inline std::unique_ptr<shell::Session> petitionSession(const TestDb& t)
{
    auto s = std::make_unique<shell::Session>();
    // The session works through a separate connection from connectAgain, not through the test's
    // own handle.
    s->setConnection(t.connectAgain());
    // Both dates are 01.06.2025, so computed dates and amounts do not depend on the day the test
    // runs.
    s->AccountDate = s->CalculationDate = QDate(2025, 6, 1);
    return s;
}

}  // namespace icra::test
