#pragma once
// An amount field in the office's number format ("1.234,50"): a fixed number
// of decimals, "." between thousands accepted while typing, the value as
// four-decimal money.

#include "calc/money.h"

#include <QLineEdit>

#include <optional>

namespace icra::calc::ui {

class AmountEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountEdit(int decimals, QWidget* parent = nullptr);

    int decimals() const { return decimals_; }
    // nullopt when the field is empty.
    std::optional<Money> value() const;
    void setValue(const std::optional<Money>& value);

    // The amount of a text typed in the office's format; nullopt for an empty
    // or unreadable text.
    static std::optional<Money> parse(const QString& text);

private:
    void reformat();

    int decimals_;
};

}  // namespace icra::calc::ui
