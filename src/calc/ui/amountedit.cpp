/*
 * Wraps a line edit for amounts with a fixed number of decimals. Typing is limited by a pattern;
 * reading and refusing are left to ReadAmountEntry. When editing finishes, readable text is
 * rewritten in display form.
 */
#include "calc/ui/amountedit.h"

#include <QRegularExpressionValidator>

namespace icra::calc::ui {

AmountEdit::AmountEdit(int decimals, QWidget* parent) : QLineEdit(parent), decimals_(decimals)
{
    // With 2 decimals the pattern is "[0-9.]*(,[0-9]{0,2})?", so a third decimal digit or a second
    // comma cannot be typed.
    const QString pattern = decimals > 0 ? QStringLiteral("[0-9.]*(,[0-9]{0,%1})?").arg(decimals)
                                         : QStringLiteral("[0-9.]*");
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::editingFinished, this, &AmountEdit::reformat);
}

std::optional<Money> AmountEdit::parse(const QString& text, int decimals)
{
    const AmountEntry e = ReadAmountEntry(text, decimals);
    if (e.state != AmountEntry::State::Valid)
        return std::nullopt;
    return e.value;
}

std::optional<Money> AmountEdit::value() const
{
    return parse(text(), decimals_);
}

QString AmountEdit::refusal() const
{
    return AmountRefusal(ReadAmountEntry(text(), decimals_), decimals_);
}

void AmountEdit::setValue(const std::optional<Money>& value)
{
    setText(value ? value->toDisplay(decimals_) : QString());
}

void AmountEdit::reformat()
{
    // Text that cannot be read is left as typed, so refusal can still explain it.
    if (const auto v = value())
        setText(v->toDisplay(decimals_));
}

}  // namespace icra::calc::ui
