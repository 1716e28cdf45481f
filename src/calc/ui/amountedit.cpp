#include "calc/ui/amountedit.h"

#include <QRegularExpressionValidator>

namespace icra::calc::ui {

AmountEdit::AmountEdit(int decimals, QWidget* parent) : QLineEdit(parent), decimals_(decimals)
{
    const QString pattern = decimals > 0 ? QStringLiteral("[0-9.]*(,[0-9]{0,%1})?").arg(decimals)
                                         : QStringLiteral("[0-9.]*");
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::editingFinished, this, &AmountEdit::reformat);
}

std::optional<Money> AmountEdit::parse(const QString& text)
{
    QString plain = text.trimmed();
    if (plain.isEmpty())
        return std::nullopt;
    plain.remove(QLatin1Char('.'));
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    if (plain.startsWith(QLatin1Char('.')))
        plain.prepend(QLatin1Char('0'));
    if (plain.endsWith(QLatin1Char('.')))
        plain.chop(1);
    return Money::parse(plain);
}

std::optional<Money> AmountEdit::value() const
{
    return parse(text());
}

void AmountEdit::setValue(const std::optional<Money>& value)
{
    setText(value ? value->toDisplay(decimals_) : QString());
}

void AmountEdit::reformat()
{
    if (const auto v = value())
        setText(v->toDisplay(decimals_));
}

}  // namespace icra::calc::ui
