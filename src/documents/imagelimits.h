#pragma once
// Bounds on the pictures of a document once decoded. A picture's size is
// read from its header before anything is decoded: one picture may have up
// to MaxImagePixels, all the pictures of one document together up to
// MaxDocumentImagePixels; a larger picture is not decoded.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace icra::documents {

inline constexpr qint64 MaxImagePixels = 25'000'000;
inline constexpr qint64 MaxDocumentImagePixels = 100'000'000;

// The pixel size a picture's header gives, without decoding it; invalid
// when the data is not a picture Qt reads.
QSize imagePixelSize(const QByteArray& data, const QByteArray& format = {});

// The pictures of one document share one budget.
class ImageBudget {
public:
    // The decoded picture, or a null image when it is broken or over the
    // bounds; `why` (Turkish) then says which.
    QImage decode(const QByteArray& data, const QByteArray& format, QString* why);

private:
    qint64 left_ = MaxDocumentImagePixels;
};

}  // namespace icra::documents
