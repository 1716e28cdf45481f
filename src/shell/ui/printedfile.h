#pragma once
// After a print dialog or a print preview: when the user printed into a file
// (PDF) instead of a printer, the program says where the file went.

#include <QDateTime>

class QPrinter;

namespace icra::shell {

class PrintedFileReport {
public:
    // Remembers when the dialog opened.
    PrintedFileReport() : since_(QDateTime::currentDateTime().addSecs(-1)) {}
    // Says "Kaydedildi: <file>" when `printer` wrote a file since then;
    // returns that file ("" when it printed on paper or not at all).
    QString report(const QPrinter& printer) const;

private:
    QDateTime since_;
};

}  // namespace icra::shell
