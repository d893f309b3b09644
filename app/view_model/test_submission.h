#pragma once

#include "response/test_series/test_question_models.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

// What the review-and-submit dialog of a running test hands to the
// submission: the attempt itself (the same shared sections the screen
// answers into) and the ids it is filed under.
struct TestSubmitRequest {
    bool isTimeUp = false;
    GetTestSeriesQuestionListMongoResponse model;
    QString testId;
    std::optional<QString> batchId;
    std::optional<QString> courseId;
    std::optional<QString> categoryId;
    std::optional<QString> packageId;
    int remainingSeconds = 0;
    std::optional<QDateTime> analysisDate;
    QString testType;
    bool isTestGenerator = false;
    TestPattern pattern = TestPattern::old;
    std::optional<QString> scopeId;
    // Names one sitting of the test on this device (never sent): a kept body
    // of the same sitting is this attempt, one of another sitting is not.
    QString attemptToken;
};

// The one submission of an attempt. It resolves to the dialog's result:
// "back_to_list", "on_tap_analysis", the seconds left as decimal text when
// the student goes back to the test, or "" when nothing was decided.
// Until the submission itself is installed, the exam screen keeps the
// attempt as a paused one instead, so no answer is ever lost.
class TestSubmission {
public:
    using Submit = std::function<QCoro::Task<QString>(TestSubmitRequest request)>;
    static Submit &submit();
};
