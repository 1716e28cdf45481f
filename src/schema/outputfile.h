#pragma once
// The one way the programs write a file for the user (documents, PDF,
// spreadsheets, the E-Takip file, downloads). The bytes go into a new
// temporary file beside the target; every write, the final flush and the
// close are checked, the size is read back, and only then is the temporary
// file renamed over the target. On any failure the temporary file is
// removed, the previous file stays as it was, and the caller gets a Turkish
// message that names the cause ("Disk dolu", "Yazma izni yok", ...).
//
// Writers that produce bytes use it as a QIODevice (write(), then commit()).
// A library that writes a path by itself gets temporaryPath() after open(),
// writes there, and the caller calls commit() (or fail() with the library's
// error) afterwards.

#include <QFile>
#include <QIODevice>
#include <QString>

namespace icra::io {

// The Turkish text for a failed file operation: `systemCode` is the C
// library's error number of the failing call (ENOSPC, EDQUOT, EACCES,
// EROFS, ...; 0 when unknown), `error` Qt's classification of it.
QString failureReason(QFileDevice::FileError error, int systemCode);

class OutputFile : public QIODevice {
public:
    explicit OutputFile(const QString& target);
    ~OutputFile() override;  // an uncommitted temporary file is removed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the temporary file; the mode must be WriteOnly.
    bool open(OpenMode mode = QIODevice::WriteOnly) override;
    bool isSequential() const override { return true; }

    // For a library that writes the path itself: the temporary file created
    // by open(), whose handle is closed here so the library can overwrite it.
    QString temporaryPath();
    QString target() const { return target_; }

    // Marks the output as failed (a library reported an error): commit()
    // refuses and the reason is this text, or the file system's state when
    // that explains the failure better (a full disk).
    void fail(const QString& reason);
    // Flushes, closes and checks the temporary file, then puts it in the
    // place of the target. False when anything failed; the target is then
    // untouched and no temporary file remains.
    bool commit();
    // Gives the output up: the temporary file is removed.
    void discard();

    bool failed() const { return failed_; }
    // Why the output failed ("Disk dolu (diskte boş yer kalmadı)").
    QString reason() const { return reason_; }
    // The whole message for the user: the file, the reason, and that the
    // previous file was not changed.
    QString message() const;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override;

private:
    void setFailure(QFileDevice::FileError error, int systemCode);
    QString guessReason() const;

    QString target_;
    QString temporary_;
    QFile file_;
    qint64 written_ = 0;
    bool failed_ = false;
    bool committed_ = false;
    QString reason_;
};

// Writes `bytes` to `path` through an OutputFile; false with `message` set
// (the file, the cause) when it could not be written.
bool writeFile(const QString& path, const QByteArray& bytes, QString* message = nullptr);

}  // namespace icra::io
