/*
 * Serves the official and the user-defined rate windows with one code path: the RateTables kind
 * picks the table pair and the date limits, and each store method puts the chosen table name into
 * its SQL. Type names and rates are written through versioned updates and deletes against the
 * Satir_surum read, so a row changed elsewhere raises RowChangedElsewhere instead of being
 * overwritten. saveRate checks the date with rateDateProblem itself, besides any check the window
 * makes while typing.
 */
#include "claims/ratetables.h"

#include "schema/rowconflict.h"
#include "shell/datelimits.h"

namespace icra::claims {

namespace {

// Appended to descriptions; the leading space keeps them apart from the sentence before.
const QString kCentralBank = QStringLiteral(" (http://www.tcmb.gov.tr)");
const QString kStatistics = QStringLiteral(" (http://evds.tcmb.gov.tr)");

QDate firstAccepted(RateTables kind)
{
    return kind == RateTables::Official ? QDate(1926, 10, 29) : QDate(1990, 1, 2);
}

QDate emptyDate(RateTables kind)
{
    // Lies below firstAccepted, so rateDateProblem has to test it before the range check to give
    // its own message.
    return kind == RateTables::Official ? QDate(1926, 10, 28) : QDate(1900, 1, 1);
}

// Last placeholder day of the old tables: rows up to it are not listed.
QDate lastHidden(RateTables kind)
{
    // Only rows strictly after this day are listed: official rows dated 29 or 30 October 1926 stay
    // hidden, one dated 31 October is shown.
    return kind == RateTables::Official ? QDate(1926, 10, 30) : QDate(1990, 1, 3);
}

InterestTypeName typeFrom(const db::Row& r)
{
    InterestTypeName t;
    t.type = int(r.integer(QStringLiteral("Faizadi_tip")));
    t.name = r.text(QStringLiteral("Faizadi_adi"));
    t.pos = int(r.integer(QStringLiteral("Faizadi_pos")));
    t.offered = r.flag(QStringLiteral("Faizadi_durum"));
    t.version = int(r.integer(db::kRowVersion));
    return t;
}

}  // namespace

QString rateRetryMessage() { return QStringLiteral("Lütfen tekrar deneyin..."); }

QString rateDateProblem(RateTables kind, const QDate& date, const QDate& today)
{
    if (!date.isValid())
        return shell::wrongDateMessage();
    // Tested before the range, since the empty date would otherwise get the general wrong-date
    // message.
    if (date == emptyDate(kind))
        return shell::incompleteDateMessage();
    // The upper limit depends on today, passed in so a caller can fix it.
    if (date < firstAccepted(kind) || date > shell::latestDate(today))
        return shell::wrongDateMessage();
    return {};
}

QString rateDateProblem(RateTables kind, const QString& text, const QDate& today)
{
    const QString t = text.trimmed();
    // The strict form "dd.MM.yyyy" is tried first. Text with two dots, under ten characters and
    // not ending in a dot is retried as "d.M.yyyy": "1.2.2020" becomes 1 February 2020. Anything
    // else goes on with the invalid date and gets the wrong-date message.
    const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid() && t.count(QLatin1Char('.')) == 2 && t.size() < 10 && !t.endsWith(QLatin1Char('.')))
        return rateDateProblem(kind, QDate::fromString(t, QStringLiteral("d.M.yyyy")), today);
    return rateDateProblem(kind, d, today);
}

QString interestTypeDescription(int type)
{
    // Shared by types 21 and 23; type 23 adds its note after it.
    const QString tl21 = QStringLiteral("Bir Yıla Kadar Vadeli (TL).  Tüm Bankalarca Mevduatlara Fiilen Uygulanan Azami "
                                        "Faiz Oranları.") + kStatistics;
    switch (type) {
    case 0:
        return QStringLiteral("01.01.2004 Tarihinden önceki oranlar adi kanuni faiz, bu tarihten sonra ise bütçe kanunları ile "
                              "genel ve katma bütçeli idarelerin ilama bağlı borçları için öngörülen faiz oranlarıdır");
    case 2:
        return QStringLiteral("Türk Lirası Üzerinden Açılan Mevduata Uygulanacağı Bildirilen Azami Faiz Oranları. İstediğiniz "
                              "gibi değiştirmek ve düzenlemek yetkiniz dahilindedir.") + kCentralBank;
    case 3: return QStringLiteral("Ankara icra hakimliklerine bildirilen bilgilerden derlememizdir.");
    case 4:
        return QStringLiteral("3095 sayılı kanun uyarınca 2000 yılı ve sonrası için TCMB kısa vadeli avanslar için faiz "
                              "oranlarıdır.");
    case 5:
        return QStringLiteral("İşçi ücret alacağı faizi; 4857 sayılı iş kanunu yürürlük tarihi olan 10.06.2003 tarihinden önce "
                              "Adi Kanuni Faiz, bu tarihten sonra En Yüksek Banka Mevduat Faizi oranlarıdır.");
    case 6: return QStringLiteral("3095 sayılı kanun 1. maddesi uyarınca belirlenen faiz oranlarıdır.");
    case 8:
        return QStringLiteral("2709 sayılı Türkiye Cumhuriyeti Anayasası (1982) 46. maddesi uyarınca kamu alacakları için "
                              "öngörülen en yüksek faizdir. (aylık oranlar yıla dönüştürülerek tabloya işlenmiştir)");
    case 9:
        return QStringLiteral("3095 sayılı kanunun 2000 yılındaki değişiklikten önceki 2. maddesinde düzenlenen \"Merkez "
                              "Bankasının kısa vadeli krediler için öngördüğü reeskont faizi.\"");
    case 10:
        return QStringLiteral("3095 sayılı kanunun 2. maddesi 2. fıkrası uyarınca ticari işlerde istenebilen (2000 yılı "
                              "öncesi için avans, 2000 yılı sonrası için kısa vadeli avans) faiz oranları.");
    case 11:
        return QStringLiteral("Kamu Bankalarınca Amerikan Doları Üzerinden Açılan 1 Yıla Kadar Vadeli Döviz Tevdiat "
                              "Hesaplarına Uygulanacağı Bildirilen Azami Faiz Oranları.") + kCentralBank;
    case 12:
        return QStringLiteral("Kamu Bankalarınca Euro Üzerinden Açılan 1 Yıla Kadar Vadeli Döviz Tevdiat Hesaplarına "
                              "Uygulanacağı Bildirilen Azami Faiz Oranları.") + kCentralBank;
    case 14:
        return QStringLiteral("Bir Yıla Kadar Vadeli (USD). Kamu Bankalarınca Mevduatlara Fiilen Uygulanan Azami Faiz "
                              "Oranları.") + kStatistics;
    case 15:
        return QStringLiteral("Bir Yıla Kadar Vadeli (EUR). Kamu Bankalarınca Mevduatlara Fiilen Uygulanan Azami Faiz "
                              "Oranları.") + kStatistics;
    case 21: return tl21;
    case 22:
        return QStringLiteral("Bir Yıla Kadar Vadeli (TL).  Kamu Bankalarınca Mevduatlara Fiilen Uygulanan Azami Faiz "
                              "Oranları.") + kStatistics;
    case 23:
        return tl21 + QStringLiteral("\n\n[2010 ve öncesi tarihli rakamlar, bir icra mahkemesinin sorusu üzerine bir bankanın "
                                     "bildirdiği en yüksek mevduat faizi oranlarıdır.\nBilgi amaçlı yazılmış olup "
                                     "kullanıcılarımız değiştirerek istedikleri verileri kayıt edebilirler. ]");
    // Types without a case, including any new one, have no description.
    default: return {};
    }
}

QString RateTableStore::typesTable() const
{
    return kind_ == RateTables::Official ? QStringLiteral("faizadi") : QStringLiteral("faizadix");
}

QString RateTableStore::ratesTable() const
{
    return kind_ == RateTables::Official ? QStringLiteral("faiz") : QStringLiteral("faizx");
}

std::vector<InterestTypeName> RateTableStore::rateWindowTypes()
{
    // Only the official window filters on Faizadi_durum; %2 ends in a space so "order by" still
    // parses, and types 1 and 99 are left out in both kinds.
    const QString offered = kind_ == RateTables::Official ? QStringLiteral("and Faizadi_durum = 1 ") : QString();
    std::vector<InterestTypeName> out;
    for (const db::Row& r : db_.rows(QStringLiteral("select * from %1 where Faizadi_tip <> 1 and Faizadi_tip <> 99 %2"
                                                    "order by Faizadi_pos")
                                         .arg(typesTable(), offered)))
        out.push_back(typeFrom(r));
    return out;
}

// Unlike rateWindowTypes it does not filter on Faizadi_durum, so a type that is not offered is
// still listed and can be offered again.
std::vector<InterestTypeName> RateTableStore::nameWindowTypes()
{
    std::vector<InterestTypeName> out;
    for (const db::Row& r : db_.rows(QStringLiteral("select * from %1 where Faizadi_tip <> 1 and Faizadi_tip <> 99 "
                                                    "order by Faizadi_pos")
                                         .arg(typesTable())))
        out.push_back(typeFrom(r));
    return out;
}

int RateTableStore::saveTypeName(const InterestTypeName& t)
{
    // The name is trimmed and cut to 30 characters, and offered is stored as 1 or 0; the returned
    // version comes from updateVersioned.
    return db::updateVersioned(db_, typesTable(), QStringLiteral("Faizadi_adi = ?, Faizadi_durum = ?"),
                               QStringLiteral("Faizadi_tip = ?"), {t.name.trimmed().left(30), t.offered ? 1 : 0, t.type},
                               t.version);
}

std::vector<RateRow> RateTableStore::rates(int type)
{
    std::vector<RateRow> out;
    for (const db::Row& r : db_.rows(QStringLiteral("select Faiz_tarih, Faiz_oran, Satir_surum from %1 where Faiz_tip = ? and Faiz_tarih > ? "
                                                    "order by Faiz_tarih desc")
                                         .arg(ratesTable()),
                                     {type, lastHidden(kind_)}))
        out.push_back({r.date(QStringLiteral("Faiz_tarih")), r.real(QStringLiteral("Faiz_oran")), int(r.integer(db::kRowVersion))});
    return out;
}

int RateTableStore::saveRate(int type, const RateRow& row, const QDate& old)
{
    // Checked before the transaction opens, so a refused date writes nothing and keeps its own
    // message.
    const QString problem = rateDateProblem(kind_, row.date);
    if (!problem.isEmpty())
        throw db::DbError(problem);
    try {
        db::Transaction tx(db_);
        int version = 1;
        // The update finds the row by its read date and can move it to row.date; a new row is
        // inserted and reported as version 1.
        if (old.isValid())
            version = db::updateVersioned(db_, ratesTable(), QStringLiteral("Faiz_tarih = ?, Faiz_oran = ?"),
                                          QStringLiteral("Faiz_tip = ? and Faiz_tarih = ?"), {row.date, row.rate, type, old},
                                          row.version);
        else
            db_.exec(QStringLiteral("insert into %1 (Faiz_tip, Faiz_tarih, Faiz_oran) values (?, ?, ?)").arg(ratesTable()),
                     {type, row.date, row.rate});
        tx.commit();
        return version;
    } catch (const db::RowChangedElsewhere&) {
        throw;
    } catch (const db::DbError&) {
        throw db::DbError(rateRetryMessage());
    }
}

void RateTableStore::deleteRate(int type, const RateRow& row)
{
    // The row is found by type and read date, and the delete is checked against row.version.
    db::deleteVersioned(db_, ratesTable(), QStringLiteral("Faiz_tip = ? and Faiz_tarih = ?"), {type, row.date}, row.version);
}

}  // namespace icra::claims
