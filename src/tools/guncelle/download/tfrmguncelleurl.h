#pragma once
// TFrmGuncelleURL: the main program's download window, "URL": the label
// "güncelle dosyası indiriliyor...", a progress bar and the bytes received
// " / " the total. It downloads once, when first shown. A genuine package
// starts the update program and ends the main program; a failed download
// closes the window with its message and the main program goes on.

#include "tools/guncelle/download/updatedownload.h"

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;

namespace icra::shell {
class Settings;
}

namespace icra::guncelle::ui {

class TFrmGuncelleURL : public QDialog {
    Q_OBJECT
public:
    TFrmGuncelleURL(QNetworkAccessManager* network, QString site, QString folder, QString publicKeyFile,
                    QWidget* parent = nullptr);

    // What happens with a genuine package (start the update program with it
    // and end the main program); tests replace it.
    void setPackageHandler(std::function<void(const QString& packageFile)> handler) { handler_ = std::move(handler); }

    QProgressBar* bar() const { return bar_; }
    QLabel* bytes() const { return bytes_; }
    UpdateDownload::Outcome outcome() const { return outcome_; }

    // "1.234 / 5.678": both numbers grouped, an unknown or zero one empty.
    static QString bytesText(qint64 received, qint64 total);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void finished(UpdateDownload::Outcome outcome);
    UpdateDownload* download_;
    QString site_;
    std::function<void(const QString&)> handler_;
    UpdateDownload::Outcome outcome_ = UpdateDownload::Outcome::Failed;
    bool started_ = false;
    QLabel* bytes_;
    QProgressBar* bar_;
};

// The update program beside the running program, started with `packageFile`.
bool startUpdateProgram(const QString& packageFile);

}  // namespace icra::guncelle::ui
