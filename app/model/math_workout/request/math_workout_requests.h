#pragma once

#include "utils/json/ordered_json.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

// The request of one speed-maths round, built by the start screens and handed
// unchanged to the countdown, play and result screens. There is no reader:
// the client only ever sends it.
struct TestRequestModel {
    std::optional<QString> userId;
    QStringList operation;       // the service's own names ("Substraction" included)
    QString noOfQuestions;       // decimal digits
    std::optional<QString> gameMode;
    QString difficulty;          // a level label
    std::optional<QString> time; // minutes of a timed round; absent: untimed
    std::optional<QStringList> numberRange; // lower and upper end
    bool includeAnswers = true;

    // userId (when present), operation, no_of_questions, difficulty, time
    // (when present), no_range (when present), include_answers: the order the
    // service reads them in.
    OrderedJsonObject toJson() const;
    // "TestRequestModel{userId: …, operation: …, …}", for diagnostics.
    QString toString() const;

    bool operator==(const TestRequestModel &) const = default;
};
Q_DECLARE_METATYPE(TestRequestModel)

// One answer row of a finished round.
struct SubmitAnswerRequestModel {
    QString questionId;
    std::optional<QString> questionText; // never filled by the game screens
    QString selectedAnswer;              // as typed or chosen, untrimmed; "" when skipped
    QString correctAnswer;
    std::optional<QString> timeTaken;    // whole seconds; none in arithmetic memory

    OrderedJsonObject toJson() const;
    bool operator==(const SubmitAnswerRequestModel &) const = default;
};
