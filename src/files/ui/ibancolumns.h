#pragma once
// The columns both office account windows show, in their order.

#include <QStringList>

namespace icra::files::ui {

enum IbanColumn { IbanName = 0, IbanNumber, IbanAccount, IbanBranch, IbanColumnCount };

inline QStringList ibanColumnTitles()
{
    return {QStringLiteral("Icra müdürlüğü adı"), QStringLiteral("No"), QStringLiteral("IBAN Hesap numarası"),
            QStringLiteral("Banka şube adı")};
}

inline const QString kWindowTitle = QStringLiteral("İcra Müdürlükleri IBAN tablosu");
inline const QString kAskDeleteAccount = QStringLiteral("Bunu silmek istediğinizden emin misiniz?");

}  // namespace icra::files::ui
