/*
 * A modal dialog that runs one export when it is first shown. It takes the files from a
 * SelectionSource, builds the document with ETakipExport, asks for a file name and writes the
 * document. Each outcome goes into its label, and some also go through the shell's messages.
 * installEtakipCommand builds the SelectionSource from the main window's view and current file
 * each time the command runs, then opens a new dialog.
 */
#include "etakip/ui/tfrmetakip.h"

#include "etakip/etakipexport.h"
#include "etakip/selection.h"
#include "etakip/xmlfile.h"
#include "files/ui/searchresultmodel.h"
#include "files/ui/tframearabul_.h"
#include "shell/messages.h"
#include "shell/session.h"
#include "shell/ui/tfrmicra.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace icra::etakip::ui {

namespace {
const QString kDone = QStringLiteral("E-takip için xml dökümanı başarıyla oluşturuldu.");
const QString kCancelled = QStringLiteral("İşlem kullanıcı tarafından iptal edildi.");
}  // namespace

TFrmEtakip::TFrmEtakip(db::Database& db, SelectionSource source, QWidget* parent)
    : QDialog(parent), db_(db), source_(std::move(source))
{
    setObjectName(QStringLiteral("TFrmEtakip"));
    setWindowTitle(QStringLiteral("E_Takip"));
    setModal(true);

    label_ = new QLabel(QStringLiteral("Hazırlanıyor"), this);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignCenter);
    label_->setMinimumSize(360, 80);
    tamam_ = new QPushButton(QStringLiteral("Tamam"), this);
    connect(tamam_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(tamam_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_, 1);
    layout->addLayout(buttons);
}

void TFrmEtakip::showEvent(QShowEvent* e)
{
    // run is queued on a zero timer instead of being called here, so the window can appear before
    // the work starts. done_ stops a later show from queueing it again.
    QDialog::showEvent(e);
    if (!done_)
        QTimer::singleShot(0, this, &TFrmEtakip::run);
}

QString TFrmEtakip::askFileName()
{
    // A chooser set through setFileChooser replaces the save dialog entirely.
    if (chooser_)
        return chooser_();
    QFileDialog dialog(this);
    configureSaveDialog(dialog);
    // Both a cancel and an accept with no selected file return "", which run treats as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void TFrmEtakip::run()
{
    if (done_)
        return;
    // done_ is set before any work, so a failed export still counts as the one run.
    done_ = true;
    label_->setText(QStringLiteral("Hazırlanıyor"));

    ExportOutcome outcome;
    try {
        const auto files = source_.fromSearch ? ExportSelection::ticked(db_, source_.ticked)
                                              : ExportSelection::current(db_, source_.currentFile);
        outcome = ETakipExport(db_).run(files);
    } catch (const db::DbError&) {
        outcome.message = kHeaderFailed;
    }
    // After a failed export the dialog stays open with the message in its label; only Tamam closes
    // it.
    if (!outcome.ok) {
        label_->setText(outcome.message);
        return;
    }

    const QString path = askFileName();
    if (path.isEmpty()) {
        label_->setText(kCancelled);
        shell::messages().inform(kCancelled, windowTitle());
        return;
    }
    QString error;
    if (!writeDocument(path, outcome.document, &error)) {
        label_->setText(error);
        shell::messages().error(error, windowTitle());
        return;
    }
    label_->setText(kDone);
    shell::messages().inform(kDone, windowTitle());
    // Only a written document closes the dialog by itself.
    accept();
}

void configureSaveDialog(QFileDialog& dialog)
{
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    dialog.setNameFilter(QStringLiteral("Extensible Markup Language (*.xml)"));
}

void installEtakipCommand(shell::Tfrmicra& window, shell::Session& session, std::function<QString()> chooser)
{
    // window and session are captured by reference, so both must outlive the command. chooser is
    // copied into the lambda. The selection is read when the command runs, not when it is
    // installed.
    window.setCommand(shell::Cmd::ETakip, [&window, &session, chooser] {
        SelectionSource source;
        source.currentFile = window.currentFile();
        if (window.view() == shell::View::Search) {
            source.fromSearch = true;
            // If the search view widget is not a TFrameArabul_, fromSearch stays true with no
            // keys, so ticked finds no files.
            if (auto* search = qobject_cast<files::ui::TFrameArabul_*>(window.viewWidget(shell::View::Search)))
                source.ticked = ExportSelection::tickedKeys(search->model()->rows());
        }
        // The dialog lives on the stack, so exec blocks until it closes, and each command gets a
        // new dialog with done_ false.
        TFrmEtakip w(session.db(), source, &window);
        if (chooser)
            w.setFileChooser(chooser);
        w.exec();
    });
}

}  // namespace icra::etakip::ui
