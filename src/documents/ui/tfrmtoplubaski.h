#pragma once
// TFrmTopluBaski ("İcra kartı toplu baskı"): the bulk print of the current
// file (from the overview) or of every ticked file of the search list. It
// shows no document: the papers go to the default printer or, when chosen,
// into one PDF file.

#include "documents/bulkprint.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace icra::shell {
class Session;
}

namespace icra::documents {

// The files the window prints, fixed when it opens.
struct BulkSelection {
    bool fromSearch = false;
    qint64 currentFile = 0;  // the overview's file
    QList<qint64> ticked;    // the ticked rows of the search list, in list order
};

class TFrmTopluBaski : public QDialog {
    Q_OBJECT
public:
    TFrmTopluBaski(shell::Session& session, BulkSelection selection, QWidget* parent = nullptr);

    static QString readyText();     // search view, files ticked
    static QString noFileText();    // search view, nothing ticked
    static QString runningText();   // "Hazırlanıyor"
    static QString doneText();      // "İşlem Başarıyla Tamamlandı."

    BulkPrintOptions options() const;
    // "Yazdır": to the printer, or to the PDF file when that is chosen.
    void print();
    // The run into any sink (tests, the PDF target).
    bool printTo(DocumentSink& sink);
    // Chooses the PDF target with this file.
    void setPdfTarget(const QString& path);

    QLabel* statusLabel() const { return status_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* exitButton() const { return exit_; }
    QListWidget* debtorList() const { return debtors_; }
    QCheckBox* requestBox() const { return request_; }
    QCheckBox* orderBox() const { return order_; }
    QCheckBox* envelopeBox() const { return envelope_; }
    QCheckBox* coverBox() const { return cover_; }
    QSpinBox* requestSpin() const { return requestCopies_; }
    QSpinBox* orderSpin() const { return orderSpares_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void fillDebtors(qint64 file);
    void finishRun(bool ok, const QString& message, const QString& note);

    shell::Session& session_;
    BulkSelection selection_;
    QList<qint64> files_;
    QCheckBox* request_;
    QCheckBox* order_;
    QCheckBox* envelope_;
    QCheckBox* cover_;
    QSpinBox* requestCopies_;
    QSpinBox* orderSpares_;
    QLabel* spareLabel_;
    QListWidget* debtors_;
    QLabel* status_;
    QRadioButton* toPrinter_;
    QRadioButton* toPdf_;
    QLineEdit* pdfPath_;
    QPushButton* browse_;
    QPushButton* print_;
    QPushButton* exit_;
};

}  // namespace icra::documents
