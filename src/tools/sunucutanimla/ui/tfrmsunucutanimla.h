#pragma once
// TFrmSunucuTanimla: the one window of the setup tool, "Sunucu tanımla".
// The server name with "Ağ bağlantılarım", the engine ("Veri tabanı"), the
// role ("Sunucu / İstemci"), "İcra" with its data folder, the PostgreSQL
// account, the progress log, the status line, "Bağlantıyı sına" and "Çıkış".

#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace icra::shell {
class Settings;
}

namespace icra::sunucutanimla::ui {

class TFrmSunucuTanimla : public QWidget {
    Q_OBJECT
public:
    explicit TFrmSunucuTanimla(shell::Settings& settings, QWidget* parent = nullptr);

    // The folder chooser ("Klasör seç"); tests replace it.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& start)>;
    void setFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }
    // The name of this computer; tests replace it.
    void setComputerName(const QString& name) { computerName_ = name; }
    // The database name (always "tavrolin" in the program; tests use their own).
    void setDatabaseName(const QString& name) { databaseName_ = name; }

    QLineEdit* serverName() const { return serverName_; }
    QPushButton* networkButton() const { return network_; }
    QRadioButton* embedded() const { return embedded_; }
    QRadioButton* postgres() const { return postgres_; }
    QRadioButton* serverRole() const { return server_; }
    QRadioButton* clientRole() const { return client_; }
    QCheckBox* icra() const { return icra_; }
    QLineEdit* dataFolder() const { return dataFolder_; }
    QToolButton* dataButton() const { return dataButton_; }
    QLineEdit* user() const { return user_; }
    QLineEdit* password() const { return password_; }
    QSpinBox* port() const { return port_; }
    QPlainTextEdit* log() const { return log_; }
    QLabel* status() const { return status_; }
    QPushButton* testButton() const { return test_; }
    QPushButton* exitButton() const { return exit_; }

    // "Bağlantıyı sına"; true when the configuration was written.
    bool runSetup();

protected:
    bool event(QEvent* e) override;

private:
    void roleChanged();
    void updateVisibility();
    shell::Settings& settings_;
    FolderChooser chooseFolder_;
    QString computerName_;
    QString databaseName_ = QStringLiteral("tavrolin");
    QLineEdit* serverName_;
    QPushButton* network_;
    QRadioButton* embedded_;
    QRadioButton* postgres_;
    QRadioButton* server_;
    QRadioButton* client_;
    QCheckBox* icra_;
    QLineEdit* dataFolder_;
    QToolButton* dataButton_;
    QWidget* account_;
    QLineEdit* user_;
    QLineEdit* password_;
    QSpinBox* port_;
    QPlainTextEdit* log_;
    QLabel* status_;
    QPushButton* test_;
    QPushButton* exit_;
};

}  // namespace icra::sunucutanimla::ui
