#pragma once
// A province field and a district field chosen from `iller`. Choosing or
// typing another province lists its districts and empties the district; a
// province filled in by the window (on opening) keeps its district.

#include <QObject>

class QComboBox;

namespace icra::db {
class Database;
}

namespace icra::files::ui {

class PlaceChooser : public QObject {
    Q_OBJECT
public:
    // Makes both combo boxes editable upper-case fields with completion.
    PlaceChooser(db::Database& db, QComboBox* province, QComboBox* district, QObject* parent);

    // While loading, a new province keeps the district the window fills in.
    void setLoading(bool loading) { loading_ = loading; }

private:
    void provinceChanged();

    db::Database& db_;
    QComboBox* province_;
    QComboBox* district_;
    bool loading_ = false;
};

// Makes `combo` an editable field whose typed letters become Turkish
// capitals, completing from its list by prefix.
void makePlaceCombo(QComboBox* combo);

}  // namespace icra::files::ui
