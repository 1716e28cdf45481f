#pragma once
// The few calls to the operating system that Qt does not offer. Every
// platform-specific call of the suite lives in platform.cpp.

#include <QString>

namespace icra::platform {

// True while the process `pid` runs on this machine (false for pid <= 0).
bool processAlive(qint64 pid);

// True when another process holds the file `path` locked (the lock a
// QLockFile keeps on its file while its owner runs; on a network share it
// also reaches other machines where the file system passes locks on).
bool lockHeldElsewhere(const QString& path);

// Processor time (user and system) this process has used so far, in seconds.
double processCpuSeconds();

}  // namespace icra::platform
