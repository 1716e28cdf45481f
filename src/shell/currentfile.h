#pragma once
// The current file as the main window shows it: the header columns of its
// `icra` row, its creditors and debtors, its notes and its open tasks.

#include "schema/database.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace icra::shell {

struct FileHeader {
    qint64 Icra_sira = 0;
    int Icra_foyyil = 0;
    int Icra_foyno = 0;
    QString Icra_takiptip;
    QString Icra_klasor;
    QString Icra_mudurluguadi;
    QVariant Icra_mudurlugu;  // null for a place with a single office
    QString Icra_dosyayil;
    QVariant Icra_dosyano;
    QDate Icra_takiptarihi;
    bool Icra_bk84 = false;
    QString Icra_parabirimi;
    double Icra_dovizkuru = 0;
    QString Icra_durum;
    QDate Icra_kapanistarihi;
    bool Icra_tahsilharciharicen = false;
    int Satir_surum = 0;  // the row version as read

    bool isLira() const;    // "TL" or "YTL"
    bool isClosed() const;  // state other than "0": the closing date is shown
};

// "select * from icra where Icra_sira = key"; nullopt when the row is gone.
std::optional<FileHeader> loadFileHeader(db::Database& db, qint64 icraSira);

// Display texts of the header codes.
QString proceedingTypeName(const QString& code);  // "" for "00001" and unknown codes
QString fileStateName(const QString& state);      // "Derdest", "İnfaz", "Atıl", "İade"
QString currencyName(const QString& code);        // "Türk Lirası", ...

// The warning of the overview and the date field.
inline const QString kFilingAfterAccountDate = QStringLiteral("Bugünün Tarihi, Takip Tarihinden Küçük Olamaz !...");
bool filedAfter(const FileHeader& file, QDate accountDate);

struct PartyCard {
    qint64 sira = 0;
    QString adi;
    QString vekili;  // creditors only: the lawyers linked to the creditor in this file, " - " between
};

std::vector<PartyCard> fileCreditors(db::Database& db, qint64 icraSira);
std::vector<PartyCard> fileDebtors(db::Database& db, qint64 icraSira);

// The text of the file's note ("" when it has none).
QString fileNotes(db::Database& db, qint64 icraSira);

struct OpenTask {
    qint64 Islemler_sira = 0;
    QDate Islemler_baslangictarihi;
    int Islemler_gun = 0;
    QString Islemler_aciklama;
    QString Islemler_sonuc;
    int Satir_surum = 0;
};

// Tasks of the file not yet done, newest start date first.
std::vector<OpenTask> openTasks(db::Database& db, qint64 icraSira);
inline const QString kAskTaskDone = QStringLiteral("İş yapıldı olarak işaretlensin mi?");
// Takes the task read with `version` off the agenda (Islemler_durum = 1);
// raises db::RowChangedElsewhere when another workstation changed or
// removed it since.
void markTaskDone(db::Database& db, qint64 islemlerSira, int version);

}  // namespace icra::shell
