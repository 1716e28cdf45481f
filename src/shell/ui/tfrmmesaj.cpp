/*
 * Shows an office message read-only in a small dialog titled with kOfficeMessageCaption, every
 * paragraph centred, with one default "Tamam" button that accepts it.
 */
#include "shell/ui/tfrmmesaj.h"

#include "shell/notices.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace icra::shell {

TFrmMesaj::TFrmMesaj(const QString& text, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(kOfficeMessageCaption);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(460, 260);
    auto* body = new QTextEdit(this);
    body->setReadOnly(true);
    body->setPlainText(text);
    // Selecting the whole document after setPlainText lets one mergeBlockFormat centre every
    // paragraph of the text while keeping the rest of each block's format.
    QTextCursor c(body->document());
    c.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignCenter);
    c.mergeBlockFormat(centred);
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(body);
    layout->addLayout(buttons);
}

}  // namespace icra::shell
