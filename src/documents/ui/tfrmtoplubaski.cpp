/*
 * Runs a bulk print for the files of a selection. The options choose the documents: the request
 * with its copy count, the order with its spare count, the envelope and the cover. The output goes
 * either to the default printer or to one PDF file. print sets up the sink and calls printTo,
 * which runs BulkPrint. A search selection prints each ticked file with all of its debtors;
 * otherwise the current file prints with the debtors ticked in the list. finishRun then writes the
 * status text and turns "Yazdır" back on after a successful run. With no file to print, "Yazdır"
 * stays disabled.
 */
#include "documents/ui/tfrmtoplubaski.h"

#include "documents/documentoutput.h"
#include "documents/envelope.h"
#include "documents/ui/mergedwindow.h"
#include "schema/outputfile.h"
#include "shell/messages.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace icra::documents {

QString TFrmTopluBaski::readyText()
{
    return QStringLiteral("Seçili takiplere toplu döküm hazırlamak için \n\r'Yazdır' düğmesine basınız.");
}

QString TFrmTopluBaski::noFileText()
{
    return QStringLiteral("\n\r\n\rLütfen dökümlerini oluşturmak istediğiniz\n\rtakipleri seçiniz.");
}

QString TFrmTopluBaski::runningText()
{
    return QStringLiteral("Hazırlanıyor");
}

QString TFrmTopluBaski::doneText()
{
    return QStringLiteral("İşlem Başarıyla Tamamlandı.");
}

TFrmTopluBaski::TFrmTopluBaski(shell::Session& session, BulkSelection selection, QWidget* parent)
    : QDialog(parent), session_(session), selection_(std::move(selection))
{
    setWindowTitle(QStringLiteral("İcra kartı toplu baskı"));
    auto* layout = new QVBoxLayout(this);

    auto* options = new QGridLayout;
    request_ = new QCheckBox(QStringLiteral("Takip Talebi"), this);
    order_ = new QCheckBox(QStringLiteral("Ödeme/İcra Emri"), this);
    envelope_ = new QCheckBox(QStringLiteral("Tebliğ Zarfı"), this);
    cover_ = new QCheckBox(QStringLiteral("Kapak Sayfası"), this);
    // Request, order and envelope start ticked; the cover page starts unticked.
    request_->setChecked(true);
    order_->setChecked(true);
    envelope_->setChecked(true);
    requestCopies_ = new QSpinBox(this);
    orderSpares_ = new QSpinBox(this);
    for (QSpinBox* s : {requestCopies_, orderSpares_})
        s->setRange(0, 10);
    requestCopies_->setValue(2);
    orderSpares_->setValue(1);
    spareLabel_ = new QLabel(QStringLiteral("+ Borçlu sayısı"), this);
    options->addWidget(request_, 0, 0);
    options->addWidget(requestCopies_, 0, 1);
    options->addWidget(order_, 1, 0);
    options->addWidget(orderSpares_, 1, 1);
    options->addWidget(spareLabel_, 1, 2);
    options->addWidget(envelope_, 2, 0);
    options->addWidget(cover_, 3, 0);
    options->setRowStretch(4, 1);
    options->setColumnStretch(3, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(options);
    debtors_ = new QListWidget(this);
    debtors_->setMinimumWidth(220);
    // a click on the entry changes its tick
    connect(debtors_, &QListWidget::itemClicked, this, [](QListWidgetItem* item) {
        // fillDebtors makes items not user-checkable, so this click handler is how the user
        // changes a tick.
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    auto* debtorColumn = new QVBoxLayout;
    debtorColumn->addWidget(new QLabel(QStringLiteral("Borçlular"), this));
    debtorColumn->addWidget(debtors_, 1);
    top->addLayout(debtorColumn, 1);
    layout->addLayout(top);

    // Where the papers go: the default printer or one PDF file.
    auto* target = new QHBoxLayout;
    toPrinter_ = new QRadioButton(QStringLiteral("Varsayılan yazıcı"), this);
    toPdf_ = new QRadioButton(QStringLiteral("PDF dosyası"), this);
    toPrinter_->setChecked(true);
    pdfPath_ = new QLineEdit(this);
    pdfPath_->setEnabled(false);
    browse_ = new QPushButton(QStringLiteral("..."), this);
    browse_->setEnabled(false);
    browse_->setAutoDefault(false);
    connect(toPdf_, &QRadioButton::toggled, this, [this](bool on) {
        // toggled fires for both on and off, so picking the printer again disables the path box
        // and the browse button.
        pdfPath_->setEnabled(on);
        browse_->setEnabled(on);
    });
    connect(browse_, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("PDF dosyası"), pdfPath_->text(),
                                                          QStringLiteral("PDF dosyaları (*.pdf)"));
        if (!path.isEmpty())
            pdfPath_->setText(path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".pdf"));
    });
    target->addWidget(toPrinter_);
    target->addWidget(toPdf_);
    target->addWidget(pdfPath_, 1);
    target->addWidget(browse_);
    layout->addLayout(target);

    status_ = new QLabel(this);
    status_->setAlignment(Qt::AlignCenter);
    status_->setWordWrap(true);
    status_->setMinimumHeight(60);
    layout->addWidget(status_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    print_ = new QPushButton(QStringLiteral("Yazdır"), this);
    exit_ = new QPushButton(QStringLiteral("Çıkış"), this);
    print_->setAutoDefault(false);
    exit_->setAutoDefault(false);
    buttons->addWidget(print_);
    buttons->addWidget(exit_);
    layout->addLayout(buttons);
    connect(print_, &QPushButton::clicked, this, &TFrmTopluBaski::print);
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);

    if (selection_.fromSearch) {
        // From a search, the files are the ticked results. The debtor list then shows the first
        // file's debtors only as a preview, because printTo refills it for each file. With no
        // ticked file, the options are hidden and printing is disabled.
        files_ = selection_.ticked;
        if (files_.isEmpty()) {
            status_->setText(noFileText());
            for (QWidget* w : std::initializer_list<QWidget*>{request_, order_, envelope_, cover_, requestCopies_,
                                                              orderSpares_, spareLabel_})
                w->hide();
            print_->setEnabled(false);
        } else {
            fillDebtors(files_.first());
            status_->setText(readyText());
        }
    } else {
        // Only a file number above zero counts as a file; otherwise files_ stays empty and
        // printing is disabled, though the list is still filled for that number.
        if (selection_.currentFile > 0)
            files_ << selection_.currentFile;
        fillDebtors(selection_.currentFile);
        print_->setEnabled(selection_.currentFile > 0);
    }
    resize(620, 420);
}

void TFrmTopluBaski::fillDebtors(qint64 file)
{
    debtors_->clear();
    for (const QString& n : DebtorNames(session_.db(), file)) {
        auto* item = new QListWidgetItem(n, debtors_);
        // The check state is set even though the user-checkable flag is removed, so every debtor
        // shows as ticked.
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

BulkPrintOptions TFrmTopluBaski::options() const
{
    BulkPrintOptions o;
    o.request = request_->isChecked();
    o.requestCopies = requestCopies_->value();
    o.order = order_->isChecked();
    o.orderSpares = orderSpares_->value();
    o.envelope = envelope_->isChecked();
    o.cover = cover_->isChecked();
    return o;
}

void TFrmTopluBaski::setPdfTarget(const QString& path)
{
    toPdf_->setChecked(true);
    pdfPath_->setText(path);
}

bool TFrmTopluBaski::printTo(DocumentSink& sink)
{
    // "Yazdır" is disabled for the run; finishRun enables it again only when the run succeeds.
    print_->setEnabled(false);
    BulkPrint run(session_, options(), session_.CalculationDate.isValid() ? session_.CalculationDate : QDate::currentDate());
    QString message;
    bool ok = true;
    if (selection_.fromSearch) {
        status_->setText(runningText());
        // repaint draws the running text at once, because the loop below runs without returning to
        // the event loop.
        status_->repaint();
        for (qint64 file : std::as_const(files_)) {
            // every debtor of each file, whatever was ticked before
            fillDebtors(file);
            const QStringList names = tickedNames(debtors_);
            // The same names go in as both the listed and the ticked debtors. The first failing
            // file ends the loop, and files already sent stay in the sink.
            ok = run.printFile(file, names, names, sink, nullptr, &message);
            if (!ok)
                break;
        }
    } else {
        QStringList listed;
        for (int i = 0; i < debtors_->count(); ++i)
            listed << debtors_->item(i)->text();
        // For the current file, all listed names and the ticked ones go separately: three debtors
        // with one unticked give three listed names and two ticked names.
        ok = run.printFile(selection_.currentFile, listed, tickedNames(debtors_), sink, nullptr, &message);
    }
    QStringList notes;
    // Each note joins the status only when it is not empty; the problem note is also shown as a
    // warning titled "Kapak Sayfası".
    for (const QString& n : {run.missingNote(), run.problemNote()})
        if (!n.isEmpty())
            notes << n;
    if (!run.problemNote().isEmpty())
        shell::messages().warn(run.problemNote(), QStringLiteral("Kapak Sayfası"));
    finishRun(ok, message, notes.join(QStringLiteral("\n\r")));
    return ok;
}

void TFrmTopluBaski::finishRun(bool ok, const QString& message, const QString& note)
{
    if (!ok) {
        // the run stopped: what was printed stays printed
        status_->setText(note);
        shell::messages().error(message);
        return;
    }
    QStringList lines;
    // The done line is added only for search runs, so a single-file run shows just its notes,
    // which may be empty.
    if (selection_.fromSearch)
        lines << doneText();
    if (!note.isEmpty())
        lines << note;
    status_->setText(lines.join(QStringLiteral("\n\r")));
    print_->setEnabled(true);
}

void TFrmTopluBaski::print()
{
    if (toPdf_->isChecked()) {
        const QString path = pdfPath_->text().trimmed();
        // An empty or blank PDF name is refused before any file is opened.
        if (path.isEmpty()) {
            shell::messages().warn(QStringLiteral("Lütfen PDF dosyasının adını seçiniz."));
            return;
        }
        io::OutputFile file(path);
        if (!file.open()) {
            shell::messages().error(file.message());
            return;
        }
        QPdfWriter pdf(&file);
        pdf.setResolution(300);
        pdf.setCreator(QStringLiteral("Tavrolin İcra Takip"));
        PagedOutput out(pdf);
        PagedSink sink(out);
        if (!printTo(sink))
            return;  // the temporary file goes with `file`
        if (!out.finish())
            file.fail(QStringLiteral("PDF tamamlanamadı"));
        if (out.pages() > 0 && !file.commit()) {
            status_->setText(file.message());
            shell::messages().error(file.message());
        }
        return;
    }
    // With no installed printer, the run is refused with a hint to use the PDF option, before any
    // QPrinter is created.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        shell::messages().warn(
            QStringLiteral("Tanımlı yazıcı bulunamadı. Dökümü \"PDF dosyası\" seçeneğiyle bir dosyaya alabilirsiniz."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    PagedOutput out(printer);
    PagedSink sink(out);
    // The result is not checked here because printTo has already reported any failure through
    // finishRun.
    printTo(sink);
}

void TFrmTopluBaski::keyPressEvent(QKeyEvent* e)
{
    // Escape closes the dialog through reject, as "Çıkış" does; every other key goes to QDialog.
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace icra::documents
