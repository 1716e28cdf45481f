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

void Tfrmsor::setQuestion(const QString& text) { label_->setText(text); }
QString Tfrmsor::question() const { return label_->text(); }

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
