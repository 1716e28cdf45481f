/*
 * Inline helpers that insert one row each for the party tests: lawyers, files, clients and debtors
 * come back with the key the database gives in the named key column, narrowed to int. The link
 * helpers then join those keys in the icradavaci, icradavali and icradavacivekil tables; they
 * insert exactly the keys given and check nothing.
 */
#pragma once
// Small rows for the party tests: lawyers, files, clients, debtors and links.

#include "schema/database.h"

#include <QString>

namespace icra::test {

// byDefault goes into Avukat_durum; the client tests read it as the lawyer's tick for a new
// client.
inline int addLawyer(db::Database& db, const QString& name, bool byDefault)
{
    return int(db.insertReturningId(QStringLiteral("INSERT INTO avukat (Avukat_adi, Avukat_durum) VALUES (?, ?)"),
                                    QStringLiteral("Avukat_sira"), {name, byDefault}));
}

// Every file gets the same follow-up type and status, enough for the link tables to point at.
inline int addFile(db::Database& db)
{
    return int(db.insertReturningId(QStringLiteral("INSERT INTO icra (Icra_takiptip, Icra_durum) VALUES ('04901', '0')"),
                                    QStringLiteral("Icra_sira")));
}

inline int addClient(db::Database& db, const QString& name)
{
    return int(db.insertReturningId(QStringLiteral("INSERT INTO muvekkil (Muvekkil_adi) VALUES (?)"),
                                    QStringLiteral("Muvekkil_sira"), {name}));
}

inline int addDebtor(db::Database& db, const QString& name)
{
    return int(db.insertReturningId(QStringLiteral("INSERT INTO borclu (Borclu_adi) VALUES (?)"),
                                    QStringLiteral("Borclu_sira"), {name}));
}

// Writes a file, client and lawyer triple; no icradavaci row is needed, so a client can have a
// lawyer in a file without being attached to it.
inline void linkLawyer(db::Database& db, int file, int client, int lawyer)
{
    db.exec(QStringLiteral("INSERT INTO icradavacivekil (Icradavacivekil_kartsira, Icradavacivekil_davacisira, "
                           "Icradavacivekil_avukatsira) VALUES (?, ?, ?)"),
            {file, client, lawyer});
}

inline void attachClient(db::Database& db, int file, int client)
{
    db.exec(QStringLiteral("INSERT INTO icradavaci (Icradavaci_kartsira, Icradavaci_davacisira) VALUES (?, ?)"),
            {file, client});
}

inline void attachDebtor(db::Database& db, int file, int debtor)
{
    db.exec(QStringLiteral("INSERT INTO icradavali (Icradavali_kartsira, Icradavali_davalisira) VALUES (?, ?)"),
            {file, debtor});
}

}  // namespace icra::test
