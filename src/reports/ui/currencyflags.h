#pragma once
// Small flag pictures beside the currency codes: "USD" and "EUR".

#include <QPixmap>
#include <QString>

namespace icra::reports::ui {

// A null pixmap for a currency without a flag.
QPixmap currencyFlag(const QString& code);

}  // namespace icra::reports::ui
