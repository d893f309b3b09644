#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The file that keeps a running attempt on the device: one line of JSON per
// change, appended as the student answers, so that a change costs what
// changed and not the whole attempt.
//
// The line reaches the kernel before append() returns (one write on a file
// opened for appending), so a killed program never loses it; a worker thread
// then syncs it to the disk against a power cut, and now and then folds the
// file into one line (written aside and renamed over it), so it never grows
// without end. Appends never wait for either.
//
// A line that cannot be read (a power cut halfway through it, a damaged
// disk) is skipped and reported; every line before and after it still counts.
class TestAttemptJournal {
public:
    // The lines as they were read, in order, with what could not be read.
    struct Lines {
        QList<QByteArray> lines;
        // "line 3: ..." for each line skipped.
        QStringList damage;
    };
    // Folds lines into the one line that stands for all of them (empty when
    // it cannot); it runs on the worker thread.
    using Fold = QByteArray (*)(const QList<QByteArray> &lines);

    // Writes `firstLine` as the whole journal at `path` (aside first, then
    // renamed over it: a kill leaves the earlier journal whole) and keeps the
    // file open for appends. Answers the number of this start, or 0 (logged)
    // when it could not be written.
    static quint64 start(const QString &path, const QByteArray &firstLine, Fold fold);
    // Appends one line to the journal of that start; false when it is not
    // open any more (removed or started again since) or the line could not
    // be written (logged).
    static bool append(const QString &path, const QByteArray &line, quint64 started);
    // Closes and deletes the journal; a fold in progress is dropped.
    static void remove(const QString &path);
    // None when there is no file.
    static std::optional<Lines> read(const QString &path);
    // Waits until every line appended so far is synced to the disk and no
    // fold is running.
    static void flush();
    // Folds every open journal now, on the worker, and waits for it.
    static void foldNow();
};
