/*
 * Fills the province combo from the database and refills the district combo whenever the province
 * text changes. loading_ decides whether the district text survives that refill.
 */
#include "files/ui/placechooser.h"

#include "files/provinces.h"
#include "files/ui/entryaids.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

namespace icra::files::ui {

void makePlaceCombo(QComboBox* combo)
{
    combo->setEditable(true);
    // NoInsert keeps typed text out of the item list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(20);
    upperCaseTyping(combo);
    QCompleter* completer = combo->completer();
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setFilterMode(Qt::MatchStartsWith);
    // Matching is case sensitive; upperCaseTyping already turns typed letters into capitals.
    completer->setCaseSensitivity(Qt::CaseSensitive);
}

PlaceChooser::PlaceChooser(db::Database& db, QComboBox* province, QComboBox* district, QObject* parent)
    : QObject(parent), db_(db), province_(province), district_(district)
{
    makePlaceCombo(province_);
    makePlaceCombo(district_);
    province_->addItems(provinceNames(db_));
    // addItems makes the first item current in an editable combo, so the text is cleared to start
    // with no province.
    province_->setEditText(QString());
    connect(province_, &QComboBox::currentTextChanged, this, &PlaceChooser::provinceChanged);
}

void PlaceChooser::provinceChanged()
{
    // The district text is read before clear() empties it, and is kept only while loading.
    const QString keep = loading_ ? district_->currentText() : QString();
    district_->clear();
    district_->addItems(districtNames(db_, province_->currentText()));
    district_->setEditText(keep);
}

}  // namespace icra::files::ui
