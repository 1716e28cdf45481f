// Fuzz target of the RTF reader (libFuzzer; built with -DICRA_FUZZ=ON and
// clang). Whatever the reader accepts must be written and read back.
//
//   fuzz_rtf -max_len=65536 CORPUS_DIR ../data/sablon

#include "documents/rtfreader.h"
#include "documents/rtfwriter.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument doc;
    if (!icra::documents::readRtf(input, doc))
        return 0;
    QTextDocument again;
    if (!icra::documents::readRtf(icra::documents::writeRtf(doc), again) || again.toPlainText() != doc.toPlainText())
        std::abort();
    return 0;
}
