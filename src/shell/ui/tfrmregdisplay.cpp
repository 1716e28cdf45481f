#include "shell/ui/tfrmregdisplay.h"

#include "shell/machinekind.h"
#include "shell/settings.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace icra::shell {

TFrmRegDisplay::TFrmRegDisplay(const Settings& settings, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Kayıt Defteri"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumWidth(460);

    const QString serverName = settings.value(Settings::ServerName);
    auto value = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    kind_ = value(machineKind(serverName, computerName()));
    server_ = value(serverName);
    path_ = value(settings.value(Settings::Path));
    data_ = value(settings.value(Settings::Data));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral(" Server / Client"), kind_);
    form->addRow(QStringLiteral(" Server name"), server_);
    form->addRow(QStringLiteral(" Path"), path_);
    form->addRow(QStringLiteral("Data"), data_);

    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->addLayout(form);
    layout->addSpacing(10);
    layout->addLayout(buttons);
}

QString TFrmRegDisplay::machineKindText() const { return kind_->text(); }
QString TFrmRegDisplay::serverNameText() const { return server_->text(); }

}  // namespace icra::shell
