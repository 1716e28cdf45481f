/*
 * Builds an iCalendar text from the counted periods. calendarFile writes the calendar header, then
 * one all-day event for each period that has a valid last day, then the footer. Every line passes
 * through addLine, which encodes it as UTF-8, folds it and ends it with CRLF. escaped protects the
 * characters that iCalendar uses as separators in SUMMARY and DESCRIPTION text. The DTSTAMP is
 * formatted once from the given stamp and shared by all events.
 */
#include "deadlines/icsexport.h"

namespace icra::deadlines {

namespace {

QString escaped(QString text)
{
    // Backslashes are escaped first, so the backslashes added below for ';', ',' and newlines are
    // not doubled.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char(';'), QStringLiteral("\\;"));
    text.replace(QLatin1Char(','), QStringLiteral("\\,"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return text;
}

// A content line folded at 75 octets, never inside a UTF-8 sequence.
void addLine(QByteArray& out, const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    qsizetype start = 0;
    qsizetype limit = 75;
    while (bytes.size() - start > limit) {
        qsizetype cut = start + limit;
        // Steps back while cut points at a UTF-8 continuation byte (10xxxxxx), so the fold falls
        // before a multi-byte character. Example: if "ü" sits at bytes 74 and 75, cut 75 is a
        // continuation byte, cut becomes 74, and the first line holds 74 bytes.
        while ((uchar(bytes[cut]) & 0xC0) == 0x80)
            --cut;
        out += bytes.mid(start, cut - start) + "\r\n ";
        start = cut;
        // Continuation lines begin with a space, so only 74 content bytes fit in the 75 octets.
        limit = 74;  // the leading space counts
    }
    out += bytes.mid(start) + "\r\n";
}

}  // namespace

QByteArray calendarFile(const std::vector<FilePeriod>& periods, const QDateTime& stamp)
{
    QByteArray out;
    addLine(out, QStringLiteral("BEGIN:VCALENDAR"));
    addLine(out, QStringLiteral("VERSION:2.0"));
    addLine(out, QStringLiteral("PRODID:-//Ombrela//Tavrolin Icra Takip//TR"));
    addLine(out, QStringLiteral("CALSCALE:GREGORIAN"));
    const QString dtstamp = stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    for (const FilePeriod& p : periods) {
        // Periods without a valid end, such as those countPeriod could not count, are left out
        // rather than written as undated events.
        if (!p.end.end.isValid())
            continue;
        addLine(out, QStringLiteral("BEGIN:VEVENT"));
        // The UID is built only from the period's own data: file, source, event day, the hex of
        // the article and the first 16 hex digits of the debtor name. The same period therefore
        // gets the same UID on every export.
        addLine(out, QStringLiteral("UID:%1-%2-%3-%4-%5@tavrolin")
                         .arg(p.file)
                         .arg(p.source, p.eventDate.toString(QStringLiteral("yyyyMMdd")),
                              p.rule.article.toUtf8().toHex(), p.debtor.toUtf8().toHex().left(16)));
        addLine(out, QStringLiteral("DTSTAMP:") + dtstamp);
        addLine(out, QStringLiteral("DTSTART;VALUE=DATE:") + p.end.end.toString(QStringLiteral("yyyyMMdd")));
        // A DATE-valued DTEND is exclusive, so the day after the last day makes a one-day event.
        addLine(out, QStringLiteral("DTEND;VALUE=DATE:") + p.end.end.addDays(1).toString(QStringLiteral("yyyyMMdd")));
        QString summary = QStringLiteral("%1 – %2 (%3)").arg(p.fileLabel, p.rule.what, p.rule.article);
        if (p.end.endsAt13)
            summary += QStringLiteral(" – 13.00'te biter");
        if (p.end.unverified)
            summary += QStringLiteral(" – DOĞRULANMADI");
        addLine(out, QStringLiteral("SUMMARY:") + escaped(summary));
        const QString description = QStringLiteral("%1, %2: %3.\nKaçırılırsa: %4.\n%5")
                                        .arg(p.event, dayText(p.eventDate), p.debtor, p.rule.missed,
                                             p.end.explanationText());
        addLine(out, QStringLiteral("DESCRIPTION:") + escaped(description));
        addLine(out, QStringLiteral("END:VEVENT"));
    }
    addLine(out, QStringLiteral("END:VCALENDAR"));
    return out;
}

}  // namespace icra::deadlines
