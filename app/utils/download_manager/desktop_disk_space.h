#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

struct DiskSpace {
    double freeMb = 0;
    double totalMb = 0;
    bool operator==(const DiskSpace &) const = default;
};

// Free and total space of the volume that holds a path: the figures
// "df -k -P" prints, asked of the file system directly.
class DesktopDiskSpace {
public:
    // None when the path is not there or the volume does not answer; never fails.
    static QCoro::Task<std::optional<DiskSpace>> of(QString path);
};
