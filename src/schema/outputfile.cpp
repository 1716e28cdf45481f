/*
 * Writes files for the user through a temporary file beside the target and turns each failure into
 * Turkish text. OutputFile is a write-only sequential QIODevice: open() creates the temporary file
 * exclusively, writeData() passes bytes to an unbuffered QFile and counts them, and commit()
 * flushes, closes, reads the size back and renames over the target. setFailure() keeps the first
 * failure only, closes and deletes the temporary file, so every later step sees failed_ and skips
 * its work. An object that is never committed removes its temporary file in discard() or the
 * destructor.
 */
#include "schema/outputfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace icra::io {

namespace {

// Shared so commit() can tell whether a reason already names a full disk.
const QString kDiskFull = QStringLiteral("Disk dolu (diskte boş yer kalmadı)");

// Below this many free bytes a failed write is put down to a full disk.
constexpr qint64 kNearlyFull = 64 * 1024;

// The C library's error number behind a std::filesystem failure, on every
// platform (Windows gives its own codes, which compare equal to these).
int systemCodeOf(const std::error_code& ec)
{
    using std::errc;
    // Codes outside this table give 0, so failureReason() falls back to Qt's own classification.
    const struct {
        errc condition;
        int code;
    } known[] = {
        {errc::no_space_on_device, ENOSPC}, {errc::permission_denied, EACCES},
        {errc::operation_not_permitted, EPERM}, {errc::read_only_file_system, EROFS},
        {errc::no_such_file_or_directory, ENOENT}, {errc::is_a_directory, EISDIR},
        {errc::filename_too_long, ENAMETOOLONG}, {errc::io_error, EIO},
        {errc::device_or_resource_busy, EBUSY}, {errc::cross_device_link, EXDEV},
    };
    for (const auto& k : known)
        if (ec == k.condition)
            return k.code;
    return 0;
}

bool diskNearlyFull(const QString& folder)
{
    QStorageInfo storage(folder);
    // Refreshed so the free space is read now, not when the object was made; an invalid volume or
    // unknown (negative) space counts as not full.
    storage.refresh();
    return storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < kNearlyFull;
}

}  // namespace

QString failureReason(QFileDevice::FileError error, int systemCode)
{
    // A known system code wins over Qt's classification; 0 or an unlisted code falls through to
    // the second switch.
    switch (systemCode) {
    case 0: break;
    case ENOSPC: return kDiskFull;
#ifdef EDQUOT
    case EDQUOT: return QStringLiteral("Disk kotası dolu (kullanıcıya ayrılan yer kalmadı)");
#endif
    case EACCES:
    case EPERM: return QStringLiteral("Bu dosyaya veya klasöre yazma izni yok");
    case EROFS: return QStringLiteral("Disk salt okunur, üzerine yazılamıyor");
    case ENOENT: return QStringLiteral("Klasör bulunamadı");
    case EISDIR: return QStringLiteral("Bu adla bir klasör var");
    case ENAMETOOLONG: return QStringLiteral("Dosya adı çok uzun");
    case EIO: return QStringLiteral("Disk okuma/yazma hatası");
    case EFBIG: return QStringLiteral("Dosya, diskin izin verdiği boyutu aşıyor");
    case EMFILE:
    case ENFILE: return QStringLiteral("Aynı anda açık dosya sınırına ulaşıldı");
    case EBUSY: return QStringLiteral("Dosya başka bir program tarafından kullanılıyor");
    default: break;
    }
    QString text;
    switch (error) {
    // Qt's resource error is taken as a full disk and gets no code suffix.
    case QFileDevice::ResourceError: return kDiskFull;
    case QFileDevice::PermissionsError: return QStringLiteral("Bu dosyaya veya klasöre yazma izni yok");
    case QFileDevice::OpenError: text = QStringLiteral("Dosya açılamadı"); break;
    case QFileDevice::WriteError: text = QStringLiteral("Dosyaya yazılamadı"); break;
    case QFileDevice::RenameError: text = QStringLiteral("Yeni dosya eskisinin yerine konamadı"); break;
    default: text = QStringLiteral("Dosya yazılamadı"); break;
    }
    // A write error with an unlisted code n reads "Dosyaya yazılamadı (sistem hata kodu n)".
    if (systemCode != 0)
        text += QStringLiteral(" (sistem hata kodu %1)").arg(systemCode);
    return text;
}

OutputFile::OutputFile(const QString& target) : target_(target) {}

OutputFile::~OutputFile()
{
    if (!committed_)
        discard();
}

bool OutputFile::open(OpenMode mode)
{
    // Only the exact WriteOnly mode is accepted, once per object; a committed object cannot be
    // reopened.
    if (isOpen() || committed_ || mode != QIODevice::WriteOnly)
        return false;
    // Resets the state of an earlier failed open so the object can try again.
    failed_ = false;
    reason_.clear();
    written_ = 0;
    const QFileInfo info(target_);
    const QDir folder = info.absoluteDir();
    // A path ending in a separator has no file name; both it and a missing folder are reported as
    // ENOENT.
    if (info.fileName().isEmpty() || !folder.exists()) {
        setFailure(QFileDevice::OpenError, ENOENT);
        return false;
    }
    if (info.isDir()) {
        setFailure(QFileDevice::OpenError, EISDIR);
        return false;
    }
    // Up to 8 random names: NewOnly refuses an existing file, which sets EEXIST and tries another
    // name; any other error stops at once.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // For "rapor.pdf" this gives a hidden ".rapor.pdf.<8 hex digits>.tmp" in the same folder,
        // so the final rename stays within one file system.
        temporary_ = folder.filePath(QStringLiteral(".%1.%2.tmp")
                                         .arg(info.fileName())
                                         .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        file_.setFileName(temporary_);
        errno = 0;
        // Unbuffered so each write reaches the operating system and its error surfaces in
        // writeData(), not later at close.
        if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            // Marks this device open so callers' write() is accepted; the real handle is file_.
            QIODevice::open(QIODevice::WriteOnly);
            return true;
        }
        const int code = errno;
        if (code != EEXIST) {
            temporary_.clear();
            setFailure(file_.error(), code);
            return false;
        }
    }
    temporary_.clear();
    setFailure(QFileDevice::OpenError, EEXIST);
    return false;
}

qint64 OutputFile::writeData(const char* data, qint64 length)
{
    // After a failure every further write is refused.
    if (failed_ || !file_.isOpen())
        return -1;
    qint64 done = 0;
    // Loops over partial writes; a write returning zero or less ends as a failure.
    while (done < length) {
        errno = 0;
        const qint64 n = file_.write(data + done, length - done);
        if (n <= 0) {
            setFailure(file_.error(), errno);
            return -1;
        }
        done += n;
        written_ += n;
    }
    return done;
}

void OutputFile::setFailure(QFileDevice::FileError error, int systemCode)
{
    if (failed_)
        return;
    failed_ = true;
    reason_ = failureReason(error, systemCode);
    // Without a system code, a nearly full volume explains a failure better than Qt's generic
    // text.
    if (systemCode == 0 && error != QFileDevice::ResourceError && diskNearlyFull(QFileInfo(target_).absolutePath()))
        reason_ = kDiskFull;
    // the space of a half-written file is given back at once
    if (file_.isOpen())
        file_.close();
    if (!temporary_.isEmpty())
        QFile::remove(temporary_);
}

QString OutputFile::temporaryPath()
{
    // The handle is closed so a library can write the path; commit() then skips flush and close,
    // and since written_ stays 0 the size check only requires a non-empty file.
    if (file_.isOpen())
        file_.close();
    return temporary_;
}

QString OutputFile::guessReason() const
{
    return diskNearlyFull(QFileInfo(target_).absolutePath()) ? kDiskFull : QString();
}

void OutputFile::fail(const QString& reason)
{
    if (failed_)
        return;
    // Measured before setFailure() deletes the temporary file and frees its space, which could
    // hide a full disk.
    const QString guessed = guessReason();
    setFailure(QFileDevice::WriteError, 0);
    reason_ = guessed.isEmpty() ? reason : guessed;
}

bool OutputFile::commit()
{
    if (committed_)
        return true;
    // Nothing was opened and nothing failed: there is nothing to commit. A failed output goes on
    // to discard() and returns false.
    if (!isOpen() && !failed_)
        return false;
    if (!failed_ && file_.isOpen()) {
        errno = 0;
        if (!file_.flush())
            setFailure(file_.error(), errno);
    }
    if (!failed_ && file_.isOpen()) {
        errno = 0;
        file_.close();
        if (file_.error() != QFileDevice::NoError)
            setFailure(file_.error(), errno);
    }
    if (!failed_) {
        // read the size back: what is on the disk, not what was handed over
        const qint64 size = QFileInfo(temporary_).size();
        // An empty file always fails; a size that differs from the bytes handed over fails too, so
        // 1000 written but 900 read back gives "Dosya eksik yazıldı (900 bayt)".
        if (size <= 0 || (written_ > 0 && size != written_)) {
            const QString guessed = guessReason();
            setFailure(QFileDevice::WriteError, 0);
            // A full-disk reason set by setFailure() is kept.
            if (reason_ != kDiskFull)
                reason_ = guessed.isEmpty() ? QStringLiteral("Dosya eksik yazıldı (%1 bayt)").arg(size) : guessed;
        }
    }
    if (!failed_) {
        // The replacement takes over the permissions of the file it replaces.
        if (QFileInfo::exists(target_))
            QFile::setPermissions(temporary_, QFile::permissions(target_));
        std::error_code ec;
        // std::filesystem::rename replaces an existing target; UTF-16 keeps non-ASCII paths
        // intact.
        std::filesystem::rename(std::filesystem::path(temporary_.toStdU16String()),
                                std::filesystem::path(target_.toStdU16String()), ec);
        if (ec)
            setFailure(QFileDevice::RenameError, systemCodeOf(ec));
    }
    if (failed_) {
        discard();
        return false;
    }
    committed_ = true;
    // Cleared so discard() and the destructor cannot delete the renamed file.
    temporary_.clear();
    QIODevice::close();
    return true;
}

void OutputFile::discard()
{
    if (file_.isOpen())
        file_.close();
    if (!temporary_.isEmpty() && !committed_) {
        QFile::remove(temporary_);
        temporary_.clear();
    }
    if (isOpen())
        QIODevice::close();
}

QString OutputFile::message() const
{
    QString text = QStringLiteral("\"%1\" dosyası yazılamadı: %2.")
                       .arg(QDir::toNativeSeparators(target_), reason_.isEmpty() ? QStringLiteral("Dosya yazılamadı") : reason_);
    if (QFileInfo::exists(target_))
        text += QStringLiteral(" Önceki dosya değiştirilmedi.");
    return text;
}

bool writeFile(const QString& path, const QByteArray& bytes, QString* message)
{
    OutputFile out(path);
    // The write must take every byte; a short count skips commit(), and the destructor removes the
    // temporary file.
    if (out.open() && out.write(bytes) == bytes.size() && out.commit())
        return true;
    if (message)
        *message = out.message();
    return false;
}

}  // namespace icra::io
