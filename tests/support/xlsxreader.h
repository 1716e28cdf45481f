#pragma once
// Reads a workbook the program wrote back, enough to check it: any member
// of the zip file, and the cells of the first sheet with their type (number,
// shared text, boolean), their value and number format, and each row's
// outline level. Tests that include it link zlib.

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <zlib.h>

namespace icra::test {

struct XlsxCell {
    QChar type;  // 'n' number, 's' text, 'b' boolean
    QString value;
    QString format;  // the number format's code ("General" when none)
};

struct XlsxSheet {
    // Cells by reference ("B3").
    QHash<QString, XlsxCell> cells;
    // Outline level by row number (1-based); rows without one are absent.
    QMap<int, int> levels;
    XlsxCell at(const QString& ref) const { return cells.value(ref); }
};

// One member of a zip file (stored or deflated); empty when missing.
inline QByteArray zipMember(const QByteArray& zip, const QByteArray& name)
{
    auto u16 = [&](qsizetype i) { return quint16(uchar(zip[i]) | uchar(zip[i + 1]) << 8); };
    auto u32 = [&](qsizetype i) { return quint32(u16(i) | quint32(u16(i + 2)) << 16); };
    // The central directory gives sizes even when the local header defers them.
    for (qsizetype i = 0; i + 46 <= zip.size(); ++i) {
        if (u32(i) != 0x02014b50)
            continue;
        const quint16 method = u16(i + 10);
        const quint32 packed = u32(i + 20), size = u32(i + 24);
        const quint16 nameLen = u16(i + 28), extraLen = u16(i + 30), commentLen = u16(i + 32);
        const quint32 local = u32(i + 42);
        if (zip.mid(i + 46, nameLen) == name) {
            const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
            const QByteArray raw = zip.mid(data, packed);
            if (method == 0)
                return raw;
            QByteArray out(int(size), '\0');
            z_stream z{};
            inflateInit2(&z, -MAX_WBITS);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
            z.avail_in = uInt(raw.size());
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = uInt(out.size());
            inflate(&z, Z_FINISH);
            inflateEnd(&z);
            return out;
        }
        i += 45 + nameLen + extraLen + commentLen;
    }
    return {};
}

inline XlsxSheet readXlsx(const QByteArray& zip)
{
    XlsxSheet sheet;
    QStringList shared;
    {
        QXmlStreamReader x(zipMember(zip, "xl/sharedStrings.xml"));
        QString current;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                inSi = true;
                current.clear();
            } else if (x.isStartElement() && x.name() == QLatin1String("t") && inSi) {
                current += x.readElementText();
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                inSi = false;
                shared << current;
            }
        }
    }
    // Number formats of the cell styles.
    QHash<int, QString> codes{{0, "General"}, {3, "#,##0"}, {14, "m/d/yyyy"}};
    QStringList styleFormats;
    {
        QXmlStreamReader x(zipMember(zip, "xl/styles.xml"));
        bool inXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
                codes.insert(x.attributes().value("numFmtId").toInt(), x.attributes().value("formatCode").toString());
            else if (x.isStartElement() && x.name() == QLatin1String("cellXfs"))
                inXfs = true;
            else if (x.isEndElement() && x.name() == QLatin1String("cellXfs"))
                inXfs = false;
            else if (inXfs && x.isStartElement() && x.name() == QLatin1String("xf"))
                styleFormats << codes.value(x.attributes().value("numFmtId").toInt(), "General");
        }
    }
    QXmlStreamReader x(zipMember(zip, "xl/worksheets/sheet1.xml"));
    XlsxCell cell;
    QString ref;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("row")) {
            const int level = x.attributes().value("outlineLevel").toInt();
            if (level > 0)
                sheet.levels.insert(x.attributes().value("r").toInt(), level);
        } else if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value("r").toString();
            const QString t = x.attributes().value("t").toString();
            cell = XlsxCell{t.isEmpty() ? QChar('n') : t[0], QString(),
                            styleFormats.value(x.attributes().value("s").toInt(), "General")};
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            cell.value = cell.type == QLatin1Char('s') ? shared.value(v.toInt()) : v;
        } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
            sheet.cells.insert(ref, cell);
        }
    }
    return sheet;
}

}  // namespace icra::test
