/*
 * Builds the welcome hint of an empty file list and decides whether it is shown.
 * missingValuesOfYear reads the parameter row in force on a day and lists the fee and rate columns
 * it leaves null. firstStepsText splices those lines as an extra step into the fixed welcome text,
 * and officeHasFiles counts the saved files. Database errors in both queries are caught, so the
 * hint never stops its caller.
 */
#include "shell/firststeps.h"

#include <utility>

namespace icra::shell {

// The text holds exactly one "</ol>", which firstStepsText uses to place its extra step.
const QString kFirstStepsText = QStringLiteral(
    "<h3>Hoş geldiniz: ilk adımlar</h3>"
    "<ol>"
    "<li><b>Büro bilgileri:</b> <i>Destek &gt; Parametreler &gt; Avukat Büro Bilgileri</i> ile büronun "
    "adresini, il ve ilçesini ve avukatlarını girin.</li>"
    "<li><b>Föy numarası:</b> <i>Destek &gt; Parametreler &gt; Avukat Büro Sayaç Bilgileri</i> ile çalışma "
    "yılını ve son verilen föy numarasını kontrol edin.</li>"
    "<li><b>İlk dosya:</b> sağdaki <i>Dosya</i> grubunda <i>Yeni</i> ile ilk icra dosyanızı açın; "
    "alacaklı, borçlu ve alacak bilgilerini girip <i>Tamam</i> ile kaydedin.</li>"
    "</ol>"
    "<p>Kullanıcılar ve şifreler: <i>Araçlar &gt; Yönetici paneli</i> (kullanıcı adı \"sa\"). "
    "Yardım: <i>Yardım &gt; Quilbex yardım</i>.</p>");

QStringList missingValuesOfYear(db::Database& db, QDate day)
{
    // The values every new file needs, in the order of "Ön Değerler".
    static const std::pair<const char*, const char*> kNeeded[] = {
        {"Parametre_basvuruharci", "başvurma harcı"},
        {"Parametre_vekaletharci", "vekalet suret harcı"},
        {"Parametre_baropulu", "baro pulu"},
        {"Parametre_postagideri", "posta gideri"},
        {"Parametre_pesinharc", "peşin harç oranı"},
        {"Parametre_tahsilharci1", "tahsil harcı oranı (hacizden önce)"},
        {"Parametre_tahsilharci2", "tahsil harcı oranı (hacizden sonra)"},
        {"Parametre_tahsilharci3", "tahsil harcı oranı (satıştan sonra)"},
    };
    QStringList out;
    try {
        QStringList columns;
        for (const auto& [column, name] : kNeeded)
            columns << QLatin1String(column);
        // The SELECT list is built from kNeeded, so the query and the null check below name the
        // same columns; only the newest row dated on or before `day` is checked.
        const auto rows = db.rows(QStringLiteral("SELECT %1 FROM parametre WHERE Parametre_tarih <= ? "
                                                 "ORDER BY Parametre_tarih DESC")
                                      .arg(columns.join(QStringLiteral(", "))),
                                  {day});
        for (const auto& [column, name] : kNeeded) {
            // With no row in force every value is listed: a day in 2026 before any parameter row
            // gives eight lines.
            if (rows.empty() || rows.front().isNull(QLatin1String(column)))
                out << QStringLiteral("%1 yılı %2 girilmemiş — Ön Değerler").arg(day.year()).arg(QString::fromUtf8(name));
        }
    } catch (const db::DbError&) {
        // A failed read gives an empty list, so no missing-values step is shown.
        return {};
    }
    return out;
}

QString firstStepsText(const QStringList& missing)
{
    if (missing.isEmpty())
        return kFirstStepsText;
    QString step = QStringLiteral("<li><b>Harç ve oranlar:</b> <i>Destek &gt; Parametreler &gt; Ön Değerler</i> "
                                  "ile eksik değerleri girin; girilmeyen değer hesapta 0 sayılmaz, uyarı verilir:<ul>");
    for (const QString& m : missing)
        step += QStringLiteral("<li>") + m.toHtmlEscaped() + QStringLiteral("</li>");
    step += QStringLiteral("</ul></li>");
    QString text = kFirstStepsText;
    // Inserting before "</ol>" makes the values step the last numbered step.
    return text.replace(QStringLiteral("</ol>"), step + QStringLiteral("</ol>"));
}

bool officeHasFiles(db::Database& db)
{
    try {
        // A null type is tested explicitly because "<> ?" does not match NULL, and such a file
        // counts as saved.
        return db.scalar(QStringLiteral("SELECT count(*) FROM icra WHERE Icra_takiptip IS NULL OR Icra_takiptip <> ?"),
                         {QStringLiteral("00001")})
                   .toInt()
               > 0;
    } catch (const db::DbError&) {
        // Counting as "has files" leaves the hint out when the table cannot be read.
        return true;
    }
}

}  // namespace icra::shell
