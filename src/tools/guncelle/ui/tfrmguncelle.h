#pragma once
// The one window of OmbrelaIcraGuncelle, "Quilbex Yazılım": the release
// date right-aligned on top, the log, and the buttons "İcra Otomasyonunu
// çalıştır" and "Çıkış". The update runs once, when the window first
// becomes active.

#include "tools/guncelle/updater.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace icra::guncelle::ui {

class TFrmGuncelle : public QWidget {
    Q_OBJECT
public:
    // `packageFile`: the downloaded package, checked before anything is
    // done; empty: the build's own release.
    TFrmGuncelle(shell::Settings& settings, QString packageFile, QString publicKeyFile, QWidget* parent = nullptr);

    void setOptions(UpdateOptions options) { options_ = std::move(options); }
    // Starting the main program; tests replace it.
    void setStarter(std::function<bool()> starter) { starter_ = std::move(starter); }

    QLabel* releaseDate() const { return date_; }
    QPlainTextEdit* log() const { return log_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* exitButton() const { return exit_; }

    // The update itself (once); true when it succeeded.
    bool runOnce();
    bool ran() const { return ran_; }

protected:
    bool event(QEvent* e) override;

private:
    shell::Settings& settings_;
    QString packageFile_;
    QString publicKeyFile_;
    UpdateOptions options_;
    std::function<bool()> starter_;
    bool ran_ = false;
    bool result_ = false;
    QLabel* date_;
    QPlainTextEdit* log_;
    QPushButton* start_;
    QPushButton* exit_;
};

}  // namespace icra::guncelle::ui
