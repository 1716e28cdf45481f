#pragma once
// The windows where a value the calculation lacks is entered ("Ön Değerler",
// "Faiz Tablosu", "Kur Tablosu", "Avukat Ücret Tarifesi"), opened from the
// message that names the missing value. The windows install an opener per
// window name; without one (the command line) the message is only shown.

#include <QDate>
#include <QString>

#include <functional>

namespace icra::shell {

// Where a value is missing: the window's name as the messages give it, the
// date the value is sought for, and the interest type or currency it belongs to.
struct ValuePlace {
    QString window;
    QDate date;
    int interestType = 0;
    QString currency;
};

using ValueWindowOpener = std::function<void(const ValuePlace&)>;

// Installs (or, with an empty function, removes) the opener of `window`.
void setValueWindowOpener(const QString& window, ValueWindowOpener opener);
bool canOpenValueWindow(const QString& window);

// Shows `message` as a warning; when the place's window can be opened, asks
// "<window> penceresi açılsın mı?" under the message instead and opens it on
// "yes". Returns true when the window was opened (and closed again).
bool offerValueWindow(const QString& message, const ValuePlace& place, const QString& title = {});

}  // namespace icra::shell
