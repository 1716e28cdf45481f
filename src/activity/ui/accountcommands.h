#pragma once
// "Müvekkil Cari", "Ödeme Planı", "Veritabanı Yedekle" and "Yedeğe Dön" of
// the main window. After the payment plan the account date goes back to
// today; after a return to the backup the program ends, to be started again.

namespace icra::shell {
class Tfrmicra;
}

namespace icra::activity::ui {

void installAccountCommands(shell::Tfrmicra& window);

}  // namespace icra::activity::ui
