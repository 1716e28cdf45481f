/*
 * Reads a picture's size from its header through QImageReader and refuses it before decoding if it
 * exceeds the per-picture bound or the document's remaining budget. Each ImageBudget deducts the
 * pixels of every picture it decodes successfully. Every reader first passes through prepared(),
 * which caps Qt's process-wide allocation limit on its first use.
 */
#include "documents/imagelimits.h"

#include <QBuffer>
#include <QImageReader>

namespace icra::documents {

namespace {

// Qt's own bound on one decoded picture, in megabytes: above a picture of
// MaxImagePixels in 32 bits.
constexpr int AllocationLimitMb = 128;

QImageReader& prepared(QImageReader& reader)
{
    // Runs once per process. The limit is lowered to 128 MB when it is unlimited (0) or higher,
    // and a lower limit is left as it is.
    static const bool once = [] {
        if (QImageReader::allocationLimit() == 0 || QImageReader::allocationLimit() > AllocationLimitMb)
            QImageReader::setAllocationLimit(AllocationLimitMb);
        return true;
    }();
    (void)once;
    return reader;
}

}  // namespace

QSize imagePixelSize(const QByteArray& data, const QByteArray& format)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return prepared(reader).size();
}

QImage ImageBudget::decode(const QByteArray& data, const QByteArray& format, QString* why)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = prepared(reader).size();
    const auto refuse = [why](const QString& reason) {
        if (why)
            *why = reason;
        return QImage();
    };
    // A header that cannot be read gives an invalid or empty size, which is reported as an
    // unreadable picture.
    if (!size.isValid() || size.isEmpty())
        return refuse(QStringLiteral("resim okunamadı"));
    // The product is taken in 64 bits because 50000 × 50000 = 2.5 billion, which would overflow an
    // int.
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > MaxImagePixels)
        return refuse(QStringLiteral("resim çok büyük (%1 × %2 piksel; bir resim en çok %3 milyon piksel olabilir)")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(MaxImagePixels / 1'000'000));
    // For example, after four pictures of 25 million pixels each, left_ is 0 and any further
    // picture is refused.
    if (pixels > left_)
        return refuse(QStringLiteral("belgedeki resimler toplamda çok büyük (%1 × %2 piksellik resim sığmadı; "
                                     "bir belgede en çok %3 milyon piksel)")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(MaxDocumentImagePixels / 1'000'000));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return refuse(QStringLiteral("resim okunamadı"));
    // Pixels are deducted only after a successful decode, so a refused picture uses none of the
    // budget.
    left_ -= pixels;
    return image;
}

}  // namespace icra::documents
