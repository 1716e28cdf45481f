/*
 * Lays out the backup or restore window and carries out the choice. run() first shows the restore
 * warning and, without a server connection, an error; the window opens after both either way.
 * "Tamam" calls confirm(), which passes the trimmed folder to runBackup or runRestore and closes
 * the window only on success. Otherwise the window stays open for another try. restored_ turns
 * true only after a restore reports Restored, and run() returns it.
 */
#include "activity/ui/tfrmyedekle.h"

#include "shell/messages.h"
#include "shell/session.h"

#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <algorithm>

namespace icra::activity::ui {

TFrmYedekle::TFrmYedekle(shell::Session& session, Mode mode, QWidget* parent)
    : QDialog(parent), session_(session), mode_(mode)
{
    setWindowTitle(QString());
    setFixedSize(470, 290);
    group_ = new QGroupBox(mode == Mode::Backup ? QStringLiteral("Yedekleme İşlemi") : QStringLiteral("Yedeğe Dönme İşlemi"),
                           this);
    auto* label = new QLabel(QStringLiteral("&Dizin Seçiniz"), group_);
    folder_ = new QLineEdit(group_);
    label->setBuddy(folder_);
    choose_ = new QPushButton(QStringLiteral("..."), group_);
    // Auto-default is off on "..." and "İptal", so Enter goes to "Tamam", the only default button.
    choose_->setAutoDefault(false);
    // Narrow, but wide enough for its three dots in every style.
    QStyleOptionButton option;
    option.initFrom(choose_);
    option.text = choose_->text();
    const QSize text = choose_->fontMetrics().size(Qt::TextShowMnemonic, choose_->text());
    // The style's push-button size for the three dots, but never narrower than 32 pixels.
    choose_->setFixedWidth(std::max(32, choose_->style()->sizeFromContents(QStyle::CT_PushButton, &option, text, choose_).width()));
    ok_ = new QPushButton(QStringLiteral("&Tamam"), group_);
    cancel_ = new QPushButton(QStringLiteral("İ&ptal"), group_);
    ok_->setDefault(true);
    cancel_->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(folder_, 1);
    row->addWidget(choose_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* inner = new QVBoxLayout(group_);
    inner->addStretch(1);
    inner->addWidget(label);
    inner->addLayout(row);
    inner->addStretch(1);
    inner->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(group_);

    connect(choose_, &QPushButton::clicked, this, &TFrmYedekle::chooseFolder);
    connect(ok_, &QPushButton::clicked, this, &TFrmYedekle::confirm);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    folder_->setFocus();
}

bool TFrmYedekle::run()
{
    if (mode_ == Mode::Restore)
        shell::messages().warn(kRestoreWarning);
    if (!session_.connected())
        shell::messages().error(kNoServer);
    exec();
    // Cancelling or closing the window leaves restored_ false, as does a backup.
    return restored_;
}

void TFrmYedekle::chooseFolder()
{
    // The chooser starts in the typed folder, or on the desktop when the field is blank.
    const QString start = folder_->text().trimmed().isEmpty()
                              ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                              : folder_->text().trimmed();
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Dizin Seçiniz"), start,
                                                             QFileDialog::ShowDirsOnly
                                                                 | QFileDialog::DontUseNativeDialog);
    if (!chosen.isEmpty())
        folder_->setText(QDir::toNativeSeparators(chosen));
}

void TFrmYedekle::confirm()
{
    const QString folder = QDir::fromNativeSeparators(folder_->text().trimmed());
    if (mode_ == Mode::Backup) {
        if (runBackup(session_, folder))
            accept();
        // A failed backup keeps the window open with the folder as typed.
        return;
    }
    // Any outcome other than Restored leaves restored_ false and the window open.
    if (runRestore(session_, folder) == RestoreOutcome::Restored) {
        restored_ = true;
        accept();
    }
}

}  // namespace icra::activity::ui
