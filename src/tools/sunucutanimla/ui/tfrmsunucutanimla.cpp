/*
 * Builds the one window of the setup tool: the server name row, the engine and role groups, the
 * İcra box with its data folder, the PostgreSQL account, the log and the buttons. Signals link the
 * controls to roleChanged, updateVisibility and runSetup. runSetup copies the widgets' state into
 * a SetupChoice and passes it to sunucutanimla::runSetup, with callbacks that fill the log and the
 * status line. The folder chooser, the computer name and the database name are members, so they
 * can be replaced before use.
 */
#include "tools/sunucutanimla/ui/tfrmsunucutanimla.h"

#include "shell/machinekind.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "tools/sunucutanimla/serversetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace icra::sunucutanimla::ui {

// The computer name is read once here; setComputerName can replace it before roleChanged uses it.
TFrmSunucuTanimla::TFrmSunucuTanimla(shell::Settings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings), computerName_(shell::computerName())
{
    setWindowTitle(QStringLiteral("Sunucu tanımla"));
    // The click handlers call chooseFolder_ at click time, so a chooser set later through
    // setFolderChooser takes effect.
    chooseFolder_ = [](QWidget* p, const QString& start) {
        return QFileDialog::getExistingDirectory(p, QStringLiteral("Klasör seç"), start);
    };

    network_ = new QPushButton(QStringLiteral("Ağ bağlantılarım"), this);
    serverName_ = new QLineEdit(this);

    auto* engineBox = new QGroupBox(QStringLiteral("Veri tabanı"), this);
    embedded_ = new QRadioButton(QStringLiteral("Gömülü veri tabanı (SQLite)"), engineBox);
    postgres_ = new QRadioButton(QStringLiteral("PostgreSQL sunucusu"), engineBox);
    // The initial engine, role, İcra state and port match the defaults of SetupChoice.
    embedded_->setChecked(true);
    auto* engineLayout = new QVBoxLayout(engineBox);
    engineLayout->addWidget(embedded_);
    engineLayout->addWidget(postgres_);

    auto* roleBox = new QGroupBox(QStringLiteral("Sunucu / İstemci"), this);
    server_ = new QRadioButton(QStringLiteral("Sunucu bilgisayar"), roleBox);
    client_ = new QRadioButton(QStringLiteral("İstemci bilgisayar"), roleBox);
    client_->setChecked(true);
    auto* roleLayout = new QVBoxLayout(roleBox);
    roleLayout->addWidget(server_);
    roleLayout->addWidget(client_);

    auto* appBox = new QGroupBox(QStringLiteral("Otomasyonlar"), this);
    icra_ = new QCheckBox(QStringLiteral("İcra"), appBox);
    icra_->setChecked(true);
    dataFolder_ = new QLineEdit(appBox);
    dataButton_ = new QToolButton(appBox);
    dataButton_->setText(QStringLiteral("..."));
    auto* appLayout = new QHBoxLayout(appBox);
    appLayout->addWidget(icra_);
    appLayout->addWidget(dataFolder_, 1);
    appLayout->addWidget(dataButton_);

    // The PostgreSQL account: asked for, never built in.
    account_ = new QGroupBox(QStringLiteral("PostgreSQL hesabı"), this);
    user_ = new QLineEdit(account_);
    password_ = new QLineEdit(account_);
    password_->setEchoMode(QLineEdit::Password);
    port_ = new QSpinBox(account_);
    // The range covers every TCP port, and without a group separator 5432 is never shown with a
    // thousands mark.
    port_->setRange(1, 65535);
    port_->setGroupSeparatorShown(false);
    port_->setValue(5432);
    auto* accountLayout = new QFormLayout(account_);
    accountLayout->addRow(QStringLiteral("Kullanıcı"), user_);
    accountLayout->addRow(QStringLiteral("Şifre"), password_);
    accountLayout->addRow(QStringLiteral("Port"), port_);

    log_ = new QPlainTextEdit(this);
    log_->setReadOnly(true);
    status_ = new QLabel(this);
    test_ = new QPushButton(QStringLiteral("Bağlantıyı sına"), this);
    exit_ = new QPushButton(QStringLiteral("Çıkış"), this);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Sunucu bilgisayar adı"), this));
    nameRow->addWidget(serverName_, 1);
    nameRow->addWidget(network_);
    auto* groups = new QHBoxLayout;
    groups->addWidget(engineBox);
    groups->addWidget(roleBox);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(test_);
    buttons->addWidget(exit_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addLayout(groups);
    layout->addWidget(appBox);
    layout->addWidget(account_);
    layout->addWidget(log_, 1);
    layout->addLayout(buttons);
    resize(560, 520);

    // The chosen folder goes into the server name field. For an embedded client, sharedFile maps
    // that folder to the database file it holds.
    connect(network_, &QPushButton::clicked, this, [this] {
        const QString chosen = chooseFolder_(this, serverName_->text());
        if (!chosen.isEmpty())
            serverName_->setText(QDir::toNativeSeparators(chosen));
    });
    connect(dataButton_, &QToolButton::clicked, this, [this] {
        const QString chosen = chooseFolder_(this, dataFolder_->text());
        if (!chosen.isEmpty())
            dataFolder_->setText(QDir::toNativeSeparators(chosen));
    });
    // Only server_ is connected. The two role buttons are exclusive, so choosing the client also
    // toggles server_ off, and this one connection fires for both changes.
    connect(server_, &QRadioButton::toggled, this, [this](bool) { roleChanged(); });
    connect(icra_, &QCheckBox::toggled, this, [this] { updateVisibility(); });
    connect(postgres_, &QRadioButton::toggled, this, [this] { updateVisibility(); });
    connect(test_, &QPushButton::clicked, this, [this] { runSetup(); });
    connect(exit_, &QPushButton::clicked, this, &QWidget::close);
    // Applies the initial visibility: a client on the embedded engine shows neither the data
    // folder nor the account.
    updateVisibility();
}

bool TFrmSunucuTanimla::event(QEvent* e)
{
    // The field is reloaded from the settings on every show and every activation. A folder typed
    // but not yet written is therefore replaced when the window is activated again.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        dataFolder_->setText(initialDataFolder(settings_));
    return QWidget::event(e);
}

void TFrmSunucuTanimla::roleChanged()
{
    // The server role fills in this computer's name. Going back to client clears the field only
    // while it still holds that name, so a typed name survives.
    if (server_->isChecked())
        serverName_->setText(computerName_);
    else if (serverName_->text() == computerName_)
        serverName_->clear();
    updateVisibility();
}

void TFrmSunucuTanimla::updateVisibility()
{
    // Matches runSetup, which reads the data folder only on the server machine and only after the
    // İcra check.
    const bool folder = server_->isChecked() && icra_->isChecked();
    dataFolder_->setVisible(folder);
    dataButton_->setVisible(folder);
    account_->setVisible(postgres_->isChecked());
}

bool TFrmSunucuTanimla::runSetup()
{
    // Both are cleared so each run's output stands alone.
    log_->clear();
    status_->clear();
    SetupChoice c;
    c.engine = postgres_->isChecked() ? Engine::Postgres : Engine::Embedded;
    c.serverMachine = server_->isChecked();
    c.icra = icra_->isChecked();
    c.serverName = serverName_->text();
    c.dataFolder = dataFolder_->text();
    c.user = user_->text();
    c.password = password_->text();
    c.port = port_->value();
    c.database = databaseName_;
    SetupReport report;
    // processEvents repaints the log during the blocking set-up. It leaves user input unprocessed,
    // so no click is handled while the run is going.
    report.log = [this](const QString& line) {
        log_->appendPlainText(line);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    report.status = [this](const QString& s) {
        status_->setText(s);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // The message goes to the registered Messages sink, which is a message box in this tool.
    report.message = [](const QString& m) { shell::messages().warn(m); };
    // The wait cursor covers the whole run and is restored once runSetup returns its result.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = sunucutanimla::runSetup(c, settings_, report);
    QApplication::restoreOverrideCursor();
    return written;
}

}  // namespace icra::sunucutanimla::ui
