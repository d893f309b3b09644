#pragma once

#include "response/test_series/test_question_models.h"
#include "utils/json/ordered_json.h"

#include <QString>
#include <optional>

// The running attempt as it stands, kept on the device while it is taken, in
// the form of a pause record: if the program is killed or the machine loses
// power, the next start resumes it with every answer and its time. It is
// filed beside the resume memo (under the same user, test and package) and
// goes when the service holds the attempt: after a pause it saved, or after
// the submission it recorded.
class TestAttemptSnapshot {
public:
    // The memo's key with its own prefix.
    static QString keyFor(const QString &memoKey);
    // What every kept attempt's key starts with; each key names its user.
    static QString keyPrefix();
    // Failures are logged: the attempt on screen goes on regardless. The
    // attempt's identity is kept with it (never sent).
    static void write(const QString &memoKey, const OrderedJsonObject &testData, const QString &attemptToken = {});
    // The identity kept with the attempt; empty when none.
    static QString attemptToken(const QString &memoKey);
    // None when nothing is kept or what is kept cannot be read.
    static std::optional<TestPauseResume> read(const QString &memoKey);
    static void clear(const QString &memoKey);
};
