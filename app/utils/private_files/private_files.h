#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the program writes under its own folders is the user's alone: other
// users of the computer read no store, cache, kept PDF or device key.
namespace private_files {

// Every file and folder the process creates from here on is the user's
// alone (a creation mode of 0666 becomes 0600, 0777 becomes 0700). The host
// calls it first thing, before any thread or file exists.
void restrictNewFiles();

// While one lives, the process has the user's own creation mask back, for
// a program started for the student (a browser, a mail program, the
// desktop's settings): it keeps the mask it is started with for its whole
// session, and the files it saves are not the program's.
class UserMaskForStartedPrograms {
public:
    UserMaskForStartedPrograms();
    ~UserMaskForStartedPrograms();
    UserMaskForStartedPrograms(const UserMaskForStartedPrograms &) = delete;
    UserMaskForStartedPrograms &operator=(const UserMaskForStartedPrograms &) = delete;

private:
    unsigned m_restricted;
};

// The program's own folders: its data, local data, cache and settings.
QStringList ownFolders();

// A file of the program's own, named by an absolute path or a file://
// address: its canonical path when it exists inside the data, local data or
// cache folder, none otherwise. What the program reads from a path that came
// from outside (a message, a link) is read only through this.
std::optional<QString> ownFilePath(const QString &pathOrFileUrl);

// Takes every right of the group and of others from `root` and from
// everything under it: folders become 0700, files keep only their owner's
// rights (0644 becomes 0600). A symbolic link is never followed, neither
// into another folder nor at `root` itself, a file with a second name (a
// hard link) is left, since it lives elsewhere too, and nothing on another
// file system is visited. What the owner shut for themself (a folder of
// 0355) is reached as well. Returns how many entries were changed.
int mendTree(const QString &root);

// mendTree over ownFolders(); the host runs it beside its start, for what
// earlier versions left readable. Safe on any thread.
int mendOwnFolders();

// Copies `from` to `to` in one step: a file of that name (a save dialog
// asked before replacing it) stays as it was unless the whole copy was written.
bool writeCopy(const QString &from, const QString &to);

} // namespace private_files
