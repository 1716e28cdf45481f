/*
 * Shows, read-only, the configuration this workstation works with, as startup derives it from the
 * settings, the computer name and the application directory. The values are computed once in the
 * constructor and put into four bold labels above a single OK button, so the dialog does not
 * follow later changes to the settings while it is open. The four text accessors return exactly
 * what those labels show.
 */
#include "shell/ui/tfrmregdisplay.h"

#include "shell/configurationview.h"
#include "shell/machinekind.h"
#include "shell/settings.h"

#include <QCoreApplication>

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

    // The values the program works with, as startup derives them.
    const ConfigurationView shown = configurationView(settings, computerName(), QCoreApplication::applicationDirPath());
    // Builds each value label, owned by the dialog, selectable with the mouse so a value such as a
    // path can be copied, and bold to set it apart from its row caption.
    auto value = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    kind_ = value(shown.kind);
    server_ = value(shown.serverName);
    path_ = value(shown.path);
    data_ = value(shown.data);
    // The server name, path and data values wrap, so a long value grows the dialog downwards
    // instead of widening it; the kind stays on one line.
    for (QLabel* l : {server_, path_, data_})
        l->setWordWrap(true);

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
QString TFrmRegDisplay::pathText() const { return path_->text(); }
QString TFrmRegDisplay::dataText() const { return data_->text(); }

}  // namespace icra::shell
