/*
 * Sets up CardScreen for the precautionary attachment table, with twelve card lines. Each line
 * gives a label, a column name, a kind and a number, which is 0 for the date, amount and check
 * lines. On top of the base screen, the class tracks whether anything was written, so that saved()
 * can report it when the screen ends.
 */
#include "activity/ui/tfrmihtiyati.h"

#include "activity/fileactivity.h"
#include "shell/messages.h"
#include "shell/session.h"

namespace icra::activity::ui {

Tfrmihtiyati::Tfrmihtiyati(shell::Session& session, qint64 icraSira, QWidget* parent)
    : CardScreen(session, icraSira, attachmentTable(),
                 {{QStringLiteral("Mahkeme İlçe-İl"), QStringLiteral("Ihtiyati_mahkemeilce"), CardLine::Text, 20},
                  {QStringLiteral("Mahkeme No"), QStringLiteral("Ihtiyati_mahkemeno"), CardLine::TwoDigits, 2},
                  {QStringLiteral("Mahkeme Adı"), QStringLiteral("Ihtiyati_mahkemeadi"), CardLine::Text, 60},
                  {QStringLiteral("Dava Konusu"), QStringLiteral("Ihtiyati_davakonusu"), CardLine::Text, 40},
                  {QStringLiteral("Esas No"), QStringLiteral("Ihtiyati_esasno"), CardLine::Text, 10},
                  {QStringLiteral("Karar No"), QStringLiteral("Ihtiyati_kararno"), CardLine::Text, 10},
                  {QStringLiteral("Dava Tarihi"), QStringLiteral("Ihtiyati_davatarihi"), CardLine::Date, 0},
                  {QStringLiteral("Karar Tarihi"), QStringLiteral("Ihtiyati_karartarihi"), CardLine::Date, 0},
                  {QStringLiteral("İ. H. Vekalet Ücreti"), QStringLiteral("Ihtiyati_ihvu"), CardLine::Amount, 0},
                  {QStringLiteral("İ. H. Masrafı"), QStringLiteral("Ihtiyati_ihm"), CardLine::Amount, 0},
                  {QStringLiteral("Teminat Tutarı"), QStringLiteral("Ihtiyati_teminat"), CardLine::Amount, 0},
                  {QStringLiteral("Teminat Alındı"), QStringLiteral("Ihtiyati_teminatalindi"), CardLine::Check, 0}},
                 QStringLiteral("İhtiyati haciz bilgileri"), parent)
{
    // Fills the cards once the base class is fully built.
    reload();
}

// "Kaydet" that wrote a change ends the screen with the result "saved".
void Tfrmihtiyati::saveButton()
{
    // With nothing changed, the button does nothing and the screen stays open.
    if (!currentChanged())
        return;
    if (saveCurrent()) {
        saved_ = true;
        accept();
    }
}

// Asks about saving only when the current card has a change. If the user says no, the change is
// dropped. If the save fails, false keeps the screen open. saved_ also becomes true when an
// earlier card was written, so the caller reruns the totals even when the last change is
// discarded.
bool Tfrmihtiyati::closeSteps()
{
    if (currentChanged() && shell::messages().ask(kAskSaveLastChange)) {
        if (!saveCurrent())
            return false;
    }
    saved_ = saved_ || wroteSomething();
    return true;
}

}  // namespace icra::activity::ui
