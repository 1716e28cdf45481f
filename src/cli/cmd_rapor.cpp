// icra-cli rapor --db PATH|URL [--tarih YYYY-MM-DD] [criteria] --cikti FILE.xlsx|FILE.csv:
// the list of enforcement files with what each is owed, for the files the
// criteria choose (every file without criteria), as the report screen lists them.
// With --sorgu FILE.sql: the office's own report in that file instead, run as
// the report screen runs it (read-only, on a connection of its own), with the
// chosen files in "tempfiltre" and their figures in "tmpT1".

#include "cli/commands.h"

#include "reports/filelist.h"
#include "reports/filtercriteria.h"
#include "reports/sheetexport.h"
#include "reports/userreport.h"
#include "schema/database.h"
#include "shell/datelimits.h"

#include <QFile>
#include <QFileInfo>

namespace icra::cli {

namespace {

const char* kUsage =
    "Kullanım: icra-cli rapor --db YOL|postgresql://... [--tarih YYYY-AA-GG] [--foy-yil YIL] "
    "[--foy-no ILK-SON] [--mudurluk-adi AD] [--mudurluk-no NO] [--dosya-yil YIL] [--dosya-no ILK-SON] "
    "[--takip-tarihi YYYY-AA-GG:YYYY-AA-GG] [--klasor AD] [--alacakli AD] [--borclu AD] [--il IL] [--ilce ILCE] "
    "[--para-birimi hepsi|tl|doviz] [--durum derdest|arsiv|hepsi] [--sorgu RAPOR.sql] --cikti DOSYA.xlsx|DOSYA.csv";

// A report file is a statement, not a data file.
constexpr qint64 kMaxReportFileBytes = 1024 * 1024;

// True only for 1 to maxDigits characters that are all digits; a sign, a space or empty text
// fails, so "2024" passes with 4 digits but "20245" does not.
bool wholeNumber(const QString& text, int maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return false;
    for (QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

// "FIRST-LAST" of numbers of up to `maxDigits` digits.
bool range(const QString& text, int maxDigits, QString& first, QString& last)
{
    // Splits on every '-', so exactly one dash is needed: "100-250" gives first "100" and last
    // "250", while "100", "100-" (empty last part) and "-5-10" (three parts) are refused and leave
    // first and last untouched.
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != 2 || !wholeNumber(parts[0], maxDigits) || !wholeNumber(parts[1], maxDigits))
        return false;
    first = parts[0];
    last = parts[1];
    return true;
}

}  // namespace

int cmdRapor(const QStringList& args)
{
    const QString usage = QString::fromUtf8(kUsage);
    QHash<QString, QString> o;
    // The second list is empty, so every option of this command takes a value and none is a
    // presence-only flag.
    if (!parseOptions(args,
                      {{"db", "tarih", "cikti", "foy-yil", "foy-no", "mudurluk-adi", "mudurluk-no", "dosya-yil", "dosya-no",
                        "takip-tarihi", "klasor", "alacakli", "borclu", "il", "ilce", "para-birimi", "durum", "sorgu"},
                       {}},
                      o)) {
        err(usage);
        return 2;
    }
    const QString target = o.value(QStringLiteral("db"));
    const QString output = o.value(QStringLiteral("cikti"));
    // The format is chosen only by the suffix, compared without case: "Rapor.XLSX" is written as
    // xlsx, and any other suffix, or none, is refused with 2 before the database is opened.
    const QString suffix = QFileInfo(output).suffix().toLower();
    if (target.isEmpty() || output.isEmpty() || (suffix != QLatin1String("xlsx") && suffix != QLatin1String("csv"))) {
        err(usage);
        return 2;
    }
    // refuse prints the particular problem and then the usage and returns 2, so each check below
    // can exit with one return.
    auto refuse = [&](const QString& what) {
        err(what);
        err(usage);
        return 2;
    };
    QDate date = QDate::currentDate();
    if (o.contains(QStringLiteral("tarih"))) {
        date = QDate::fromString(o.value(QStringLiteral("tarih")), QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            return refuse(QStringLiteral("Geçersiz tarih: %1 (YYYY-AA-GG bekleniyor)").arg(o.value(QStringLiteral("tarih"))));
    }

    reports::FilterCriteria c;
    // number succeeds and leaves `into` as it was when the option is absent; when present the
    // value must pass wholeNumber with the given width, so an empty --foy-yil or "20245" fails.
    auto number = [&](const char* name, int digits, QString& into) {
        const QString v = o.value(QString::fromLatin1(name));
        if (!o.contains(QString::fromLatin1(name)))
            return true;
        if (!wholeNumber(v, digits))
            return false;
        into = v;
        return true;
    };
    if (!number("foy-yil", 4, c.foyYil))
        return refuse(QStringLiteral("Geçersiz föy yılı: %1").arg(o.value(QStringLiteral("foy-yil"))));
    if (!number("mudurluk-no", 5, c.mudurlukNo))
        return refuse(QStringLiteral("Geçersiz icra müdürlüğü numarası: %1").arg(o.value(QStringLiteral("mudurluk-no"))));
    if (!number("dosya-yil", 4, c.dosyaYil))
        return refuse(QStringLiteral("Geçersiz icra dosya yılı: %1").arg(o.value(QStringLiteral("dosya-yil"))));
    // The year bounds are checked only after the digit test, so a four-digit year such as "0999"
    // passes the width and is then compared as 999 with the bounds from shell.
    if (!c.dosyaYil.isEmpty()
        && (c.dosyaYil.toInt() < shell::earliestYear() || c.dosyaYil.toInt() > shell::latestYear()))
        return refuse(QStringLiteral("İcra dosya yılı %1 ile %2 arasında olmalıdır.")
                          .arg(shell::earliestYear())
                          .arg(shell::latestYear()));
    if (o.contains(QStringLiteral("foy-no")) && !range(o.value(QStringLiteral("foy-no")), 4, c.foyNoFrom, c.foyNoTo))
        return refuse(QStringLiteral("Geçersiz föy no aralığı: %1 (ILK-SON bekleniyor)").arg(o.value(QStringLiteral("foy-no"))));
    if (o.contains(QStringLiteral("dosya-no")) && !range(o.value(QStringLiteral("dosya-no")), 5, c.dosyaNoFrom, c.dosyaNoTo))
        return refuse(
            QStringLiteral("Geçersiz icra dosya no aralığı: %1 (ILK-SON bekleniyor)").arg(o.value(QStringLiteral("dosya-no"))));
    // Only a value with exactly one ':' is split into dates, and both halves must then read as
    // yyyy-MM-dd; "2024-01-01" alone or "2024-01-01:" ends at the refusal below.
    if (o.contains(QStringLiteral("takip-tarihi"))) {
        const QStringList parts = o.value(QStringLiteral("takip-tarihi")).split(QLatin1Char(':'));
        if (parts.size() == 2) {
            c.takipFrom = QDate::fromString(parts[0], QStringLiteral("yyyy-MM-dd"));
            c.takipTo = QDate::fromString(parts[1], QStringLiteral("yyyy-MM-dd"));
        }
        if (!c.takipFrom.isValid() || !c.takipTo.isValid())
            return refuse(QStringLiteral("Geçersiz takip tarihi aralığı: %1 (YYYY-AA-GG:YYYY-AA-GG bekleniyor)")
                              .arg(o.value(QStringLiteral("takip-tarihi"))));
    }
    // Names and places match the Turkish way without regard to case.
    c.mudurlukAdi = o.value(QStringLiteral("mudurluk-adi"));
    c.klasor = o.value(QStringLiteral("klasor"));
    c.alacakli = o.value(QStringLiteral("alacakli"));
    c.borclu = o.value(QStringLiteral("borclu"));
    c.il = o.value(QStringLiteral("il"));
    c.ilce = o.value(QStringLiteral("ilce"));
    // An absent --para-birimi reads as "hepsi", which leaves c.currency as it is; the match is
    // exact, so "TL" is refused.
    const QString currency = o.value(QStringLiteral("para-birimi"), QStringLiteral("hepsi"));
    if (currency == QLatin1String("tl"))
        c.currency = reports::CurrencyFilter::TurkLirasi;
    else if (currency == QLatin1String("doviz"))
        c.currency = reports::CurrencyFilter::Dovizli;
    else if (currency != QLatin1String("hepsi"))
        return refuse(QStringLiteral("Geçersiz para birimi: %1 (hepsi, tl veya doviz)").arg(currency));
    // Unlike the currency, an absent --durum leaves c.state as it is rather than setting Hepsi.
    if (o.contains(QStringLiteral("durum"))) {
        const QString state = o.value(QStringLiteral("durum"));
        if (state == QLatin1String("derdest"))
            c.state = reports::StateFilter::Derdest;
        else if (state == QLatin1String("arsiv"))
            c.state = reports::StateFilter::Arsiv;
        else if (state == QLatin1String("hepsi"))
            c.state = reports::StateFilter::Hepsi;
        else
            return refuse(QStringLiteral("Geçersiz durum: %1 (derdest, arsiv veya hepsi)").arg(state));
    }

    QString reportText;
    if (o.contains(QStringLiteral("sorgu"))) {
        const QString file = o.value(QStringLiteral("sorgu"));
        const QFileInfo info(file);
        QFile f(file);
        // The size is checked on the file info before reading and read is capped at the same
        // limit; a directory, a missing file or one above 1 MB exits with 1 before the database is
        // opened.
        if (!info.isFile() || info.size() > kMaxReportFileBytes || !f.open(QIODevice::ReadOnly)) {
            err(QStringLiteral("Rapor dosyası okunamadı (en çok 1 MB'lık bir metin dosyası olmalı): %1").arg(file));
            return 1;
        }
        reportText = QString::fromUtf8(f.read(kMaxReportFileBytes));
    }

    try {
        // The files are selected once for both paths: the user report receives the keys, and the
        // file list computes lines for the same keys.
        const auto db = openExisting(target);
        const std::vector<qint64> keys = reports::selectFiles(*db, c);
        if (o.contains(QStringLiteral("sorgu"))) {
            // The figures are computed only for a report that reads them.
            std::vector<reports::FileListLine> lines;
            // The test is a case-insensitive text search, so the figures table named anywhere in
            // the text, even inside an SQL comment, makes the figures be computed.
            if (reportText.contains(reports::kFiguresTable, Qt::CaseInsensitive))
                lines = reports::fileList(*db, &keys, date);
            // chosen points at lines, which stays empty when the report text does not name the
            // figures table.
            const reports::ChosenFiles chosen{keys, &lines};
            const reports::UserReportResult r = reports::userReport(*db, reportText, {}, &chosen);
            const reports::Sheet sheet = reports::sheetOf(r.table, QStringLiteral("Kullanıcı tanımlı rapor"), false);
            QString error;
            // Only an error text is collected here; unlike the file list below, the xlsx writer is
            // given no warning string on this path.
            const bool written = suffix == QLatin1String("csv") ? reports::writeSheetCsv(output, sheet, &error)
                                                                : reports::writeSheetXlsx(output, sheet, &error);
            if (!written) {
                err(error);
                return 1;
            }
            if (!r.notice.isEmpty()) {
                // The file holds the first rows only: a script must not take it for the whole report.
                err(QStringLiteral("%1 (%2)").arg(r.notice, output));
                return 1;
            }
            // The count is of the rows the report returned, written to the file named after it.
            out(QStringLiteral("%1 satır: %2").arg(r.table.rows.size()).arg(output));
            return 0;
        }
        const std::vector<reports::FileListLine> lines = reports::fileList(*db, &keys, date);
        const reports::Sheet sheet =
            reports::sheetOf(reports::fileListExport(lines), QStringLiteral("İcra dosyaları"), false);
        QString error, warning;
        const bool written = suffix == QLatin1String("csv") ? reports::writeSheetCsv(output, sheet, &error)
                                                            : reports::writeSheetXlsx(output, sheet, &error, &warning);
        if (!written) {
            err(error);
            return 1;
        }
        // A warning does not fail the command: it is printed and the run goes on to exit with 0.
        if (!warning.isEmpty())
            err(warning);
        // Lines with a stop message are reported one by one and counted unless they are currency
        // lines; the amounts are still written and the command still exits with 0.
        int stopped = 0;
        for (const reports::FileListLine& l : lines) {
            if (!l.stopped.isEmpty() && !l.figures.currencyLine) {
                err(QStringLiteral("Dosya %1: %2").arg(l.Icra_sira).arg(l.stopped));
                ++stopped;
            }
        }
        if (stopped > 0)
            err(QStringLiteral("%1 dosyanın hesabı yarıda kaldı; tutarları durduğu yere kadardır.").arg(stopped));
        // The file count comes from keys and the row count from lines, so the two are given
        // separately.
        out(QStringLiteral("%1 dosya, %2 satır, hesap tarihi %3: %4")
                .arg(keys.size())
                .arg(lines.size())
                .arg(date.toString(QStringLiteral("dd.MM.yyyy")), output));
        return 0;
    } catch (const db::DbError& e) {
        err(QStringLiteral("Veritabanı hatası: %1").arg(e.text()));
        return 1;
    }
}

}  // namespace icra::cli
