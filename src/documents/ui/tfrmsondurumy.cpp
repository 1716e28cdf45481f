/*
 * Builds the statement window for one file. A required date field in the button row starts at the
 * session's calculation date, or at today when that date is not valid, and drives compute. compute
 * runs the statement through produceDocument and shows the merged result, so every date change
 * builds the statement again. The missing-values offer follows only the first successful merge in
 * this window. Rate-table, money-overflow and database errors are shown as messages instead of
 * propagating, and after each attempt focus goes back to the date field.
 */
#include "documents/ui/tfrmsondurumy.h"

#include "calc/interest.h"
#include "calc/money.h"
#include "calc/valuenotices.h"
#include "documents/statement.h"
#include "shell/datelimits.h"
#include "shell/messages.h"
#include "shell/session.h"
#include "shell/ui/datefield.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextDocument>

namespace icra::documents::ui {

TFrmsondurumy::TFrmsondurumy(shell::Session& session, qint64 icraSira, QWidget* parent)
    : DocumentWindow(QStringLiteral("Son durum ekranı"), parent), session_(session), file_(icraSira)
{
    addEditingBar();
    date_ = new shell::DateField(this);
    date_->setRequired(shell::incompleteDateMessage());
    date_->setValue(session.CalculationDate.isValid() ? session.CalculationDate : QDate::currentDate());
    buttonRow()->insertWidget(0, new QLabel(QStringLiteral("Tarih"), this));
    buttonRow()->insertWidget(1, date_);
    connect(date_, &shell::DateField::dateChanged, this, [this] { compute(); });
    compute();
}

void TFrmsondurumy::compute()
{
    // The context takes the date field's current value, so each call computes as of the date shown
    // at that moment.
    const DocumentContext ctx{session_, file_, date_->value()};
    StatementDocument doc(ctx);
    QString message;
    try {
        auto merged = produceDocument(doc, &message);
        if (merged) {
            setDocument(std::move(merged));
            // The flag is set before the offer, so later recomputes caused by date changes do not
            // list the missing values again.
            if (!missingOffered_) {
                missingOffered_ = true;
                calc::OfferMissingValues(calc::DocumentMissingHeading, calc::MissingValuesOf(session_, file_));
            }
        } else {
            shell::messages().error(message);
        }
    } catch (const calc::RateTableError& e) {
        calc::ReportRateTableStop(e);
    } catch (const calc::MoneyOverflow& e) {
        shell::messages().error(e.text(), e.title());
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    date_->setFocus();
}

}  // namespace icra::documents::ui
