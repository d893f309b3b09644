#pragma once

#include "response/test_series/test_question_models.h"
#include "utils/json/ordered_json.h"
#include "utils/provider/test_resume_memo.h"

#include <QString>
#include <optional>

// The running attempt as it stands, kept on the device while it is taken: if
// the program is killed or the machine loses power, the next start resumes
// it with every answer, its time and its position. It is filed under the
// resume memo's user, test and package, and goes when the service holds the
// attempt: after a pause it saved, or after the submission it recorded.
//
// It is kept as a journal of changes beside the preference file (see
// TestAttemptJournal): each change carries only the questions that changed.
// A copy kept by earlier versions, whole in the preference file, is still
// read; the first change of the attempt's next run replaces it.
class TestAttemptSnapshot {
public:
    // The memo's key with its own prefix.
    static QString keyFor(const QString &memoKey);
    // What every copy kept in the preference file starts with; each key
    // names its user.
    static QString keyPrefix();
    // The journal's file: in the preference file's folder, so a user's
    // kept attempts live and go where her preferences do.
    static QString journalPath(const QString &memoKey);

    // One change of the running attempt.
    struct Change {
        // Starts the copy over; it must then hold every question.
        bool whole = false;
        QString attemptToken; // with a whole change; never sent
        QString totalTime;    // remaining seconds, decimal
        std::optional<QStringList> sectionNames;
        // Per section, whether it was entered (its rows go with the attempt).
        std::optional<QList<bool>> attempted;
        struct Row {
            int section = 0;
            int question = 0;
            bool answered = false;
            OrderedJsonObject row; // as a pause record holds it
        };
        QList<Row> rows;
        std::optional<TestResumeMemo> memo;
    };
    // Keeps a change. A whole change starts a new copy and answers its number;
    // any other goes on the copy of that number and answers it again, or 0
    // when that copy is gone (cleared since): it must then start over whole.
    // Failures are logged and answer 0; the attempt on screen goes on.
    static quint64 keep(const QString &memoKey, const Change &change, quint64 copy);

    struct Kept {
        TestPauseResume record;
        QString attemptToken;
        std::optional<TestResumeMemo> memo;
        // What could not be read (already logged); the rest was kept.
        QStringList damage;
    };
    // None when nothing is kept or nothing of it can be read.
    static std::optional<Kept> readKept(const QString &memoKey);
    static std::optional<TestPauseResume> read(const QString &memoKey);
    // The identity kept with the attempt; empty when none.
    static QString attemptToken(const QString &memoKey);
    static void clear(const QString &memoKey);
};
