#include "shell/firststeps.h"

namespace icra::shell {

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

bool officeHasFiles(db::Database& db)
{
    try {
        return db.scalar(QStringLiteral("SELECT count(*) FROM icra WHERE Icra_takiptip IS NULL OR Icra_takiptip <> ?"),
                         {QStringLiteral("00001")})
                   .toInt()
               > 0;
    } catch (const db::DbError&) {
        return true;
    }
}

}  // namespace icra::shell
