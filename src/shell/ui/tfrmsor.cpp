#include "shell/ui/tfrmsor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace icra::shell {

Tfrmsor::Tfrmsor(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Quilbex"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("Tfrmsor"));
    setStyleSheet(QStringLiteral("#Tfrmsor { background: white; } #Tfrmsor QLabel { color: #1a1a1a; }"));
    setMinimumWidth(380);

    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("question"));
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);

    yes_ = new QPushButton(QStringLiteral("&Evet"), this);
    no_ = new QPushButton(QStringLiteral("&Hayır"), this);
    yes_->setDefault(true);
    yes_->setMinimumWidth(96);
    no_->setMinimumWidth(96);
    connect(yes_, &QPushButton::clicked, this, [this] { done(Yes); });
    connect(no_, &QPushButton::clicked, this, [this] { done(No); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes_);
    buttons->addSpacing(12);
    buttons->addWidget(no_);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->addWidget(label_);
    layout->addSpacing(18);
    layout->addLayout(buttons);
}

QString Tfrmsor::unbrokenSpacedWords(const QString& text)
{
    // A question spelt out letter by letter ("D E Ğ İ Ş İ K L İ K L E R  K A Y D E D İ L S İ N") has
    // one blank between the letters of a word and more between words: the
    // single blanks next to a lone letter do not break, so the line wraps
    // only between words.
    QString out = text;
    const auto blank = [&text](qsizetype i) { return i < 0 || i >= text.size() || text[i].isSpace(); };
    for (qsizetype i = 1; i + 1 < text.size(); ++i)
        if (text[i] == QLatin1Char(' ') && !blank(i - 1) && !blank(i + 1) && (blank(i - 2) || blank(i + 2)))
            out[i] = QChar(0x00A0);
    return out;
}

void Tfrmsor::setQuestion(const QString& text)
{
    question_ = text;
    label_->setText(unbrokenSpacedWords(text));
}
QString Tfrmsor::question() const { return question_; }

bool Tfrmsor::ask(const QString& text, DefaultButton defaultButton)
{
    setQuestion(text);
    adjustSize();
    QPushButton* preferred = defaultButton == DefaultNo ? no_ : yes_;
    QPushButton* other = preferred == yes_ ? no_ : yes_;
    other->setDefault(false);
    preferred->setDefault(true);
    preferred->setFocus();
    return exec() == Yes;
}

}  // namespace icra::shell
