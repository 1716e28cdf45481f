#pragma once
// A small file system of its own (tmpfs), mounted for one test and filled
// to the last byte, for the outputs on a full disk. Mounting needs root: the
// tests skip without it, except under CI (which runs as root), where a
// failed mount fails the test.

#include "programrun.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#if defined(Q_OS_LINUX)
#include <unistd.h>
#endif

namespace icra::test {

class FullDisk {
public:
    // Mounts a tmpfs of `bytes` on a fresh folder.
    explicit FullDisk(qint64 bytes = 1024 * 1024)
    {
#if defined(Q_OS_LINUX)
        if (!dir_.isValid()) {
            problem_ = QStringLiteral("no temporary folder");
            return;
        }
        const ProgramRun r = runProgram(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                                 QStringLiteral("-o"), QStringLiteral("size=%1").arg(bytes),
                                                                 QStringLiteral("tmpfs"), dir_.path()},
                                        30000);
        mounted_ = r.code == 0;
        if (!mounted_)
            problem_ = QStringLiteral("mount failed: %1").arg(r.err.trimmed());
#else
        Q_UNUSED(bytes);
        problem_ = QStringLiteral("tmpfs needs Linux");
#endif
    }
    ~FullDisk()
    {
        if (mounted_) {
            if (runProgram(QStringLiteral("umount"), {dir_.path()}, 30000).code != 0)
                runProgram(QStringLiteral("umount"), {QStringLiteral("-l"), dir_.path()}, 30000);
        }
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString problem() const { return problem_; }
    // Whether a test may skip when the mount failed: only outside CI, as a user without root.
    static bool maySkip()
    {
#if defined(Q_OS_LINUX)
        return geteuid() != 0 && qEnvironmentVariableIsEmpty("CI");
#else
        return true;
#endif
    }

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    // Writes `bytes` as the previous output `name`, before the disk is filled.
    bool put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
    }

    // Fills what is left with zeros, until the file system refuses a byte.
    bool fill() const
    {
        QFile f(filePath(QStringLiteral("dolgu")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray zeros(4096, '\0');
        while (f.write(zeros) == zeros.size()) {
        }
        while (f.write(zeros.constData(), 1) == 1) {
        }
        f.close();
        return true;
    }

    // The names in the folder (hidden ones too), to see that no temporary file stayed.
    QStringList names() const
    {
        QStringList n = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        n.sort();
        return n;
    }

    bool remountReadOnly() const
    {
        return runProgram(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), dir_.path()}, 30000)
                   .code == 0;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString problem_;
};

}  // namespace icra::test

// Declares `var`, a mounted FullDisk, or skips/fails the test.
#define ICRA_NEED_FULL_DISK(var)                                                 \
    icra::test::FullDisk var;                                                    \
    do {                                                                         \
        if (!var.mounted()) {                                                    \
            if (icra::test::FullDisk::maySkip())                                 \
                QSKIP(qPrintable(QStringLiteral("tmpfs: ") + var.problem()));    \
            QFAIL(qPrintable(QStringLiteral("tmpfs: ") + var.problem()));        \
        }                                                                        \
    } while (false)

// After a run that wrote `name` on the full disk `disk`: the run failed
// (non-zero exit) naming the full disk, the previous bytes are unchanged and
// no temporary file stayed.
#define ICRA_VERIFY_FULL_DISK_RUN(run, disk, name, previous)                                     \
    do {                                                                                         \
        QVERIFY2((run).code != 0, qPrintable((run).out + (run).err));                            \
        QVERIFY2((run).err.contains(QStringLiteral("Disk dolu")), qPrintable((run).err));         \
        QVERIFY2(!(run).out.contains(QStringLiteral("yazıldı")), qPrintable((run).out));          \
        QVERIFY2(!(run).out.contains(QStringLiteral("başarıyla")), qPrintable((run).out));        \
        QFile previousFile((disk).filePath(name));                                               \
        QVERIFY(previousFile.open(QIODevice::ReadOnly));                                         \
        QCOMPARE(previousFile.readAll(), QByteArray(previous));                                  \
        QStringList expectedNames{QStringLiteral("dolgu"), QString(name)};                       \
        expectedNames.sort();                                                                    \
        QCOMPARE((disk).names(), expectedNames);                                                 \
    } while (false)
