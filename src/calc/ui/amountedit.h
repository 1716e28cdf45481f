#pragma once
// An amount field in the office's number format ("1.234,50"): a fixed number
// of decimals, read the one way of the program (calc::ReadAmountEntry), the
// value as four-decimal money. A text it cannot read, or one with more
// decimals than the field holds, stays as typed and refusal() says why.

#include "calc/amountentry.h"

#include <QLineEdit>

#include <optional>

namespace icra::calc::ui {

class AmountEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountEdit(int decimals, QWidget* parent = nullptr);

    int decimals() const { return decimals_; }
    // nullopt when the field is empty or its text is refused.
    std::optional<Money> value() const;
    // The message that refuses the text typed, or "" when it is read.
    QString refusal() const;
    void setValue(const std::optional<Money>& value);

    // The amount of a text typed in the office's format; nullopt for an empty
    // or unreadable text, or one with more than `decimals` decimals.
    static std::optional<Money> parse(const QString& text, int decimals = StoredDecimals);

private:
    void reformat();

    int decimals_;
};

}  // namespace icra::calc::ui
