#pragma once

// What another user of the computer could reach of a folder of the program.
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <sys/stat.h>

namespace file_modes {

// `root` and every entry under it that another user could read, enter or
// change, each as "path mode" (octal); links are not followed.
inline QStringList openToOthers(const QString &root)
{
    QStringList found;
    const auto check = [&](const QString &path) {
        struct stat info {};
        if (::lstat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISLNK(info.st_mode) && (info.st_mode & 077))
            found << QStringLiteral("%1 %2").arg(path).arg(info.st_mode & 07777, 0, 8);
    };
    check(root);
    for (QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        check(it.next());
    return found;
}

} // namespace file_modes
