#pragma once

#include "model/math_workout/response/math_workout_records.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What a scored round shows: on the result page right after a submission and
// on each card of the result history.
namespace workout_result {
// accuracyValue (0 to 100), accuracyText ("80%", "66.7%"), green (above 50),
// difficulty, dateText, score, correctText, wrongText, skippedText, timeText,
// questionCount, answers (see answerRows).
QVariantMap card(const SubmitAnswerModel &result);
// One map per answer: number, question, chosen, correct, skipped, isCorrect,
// timeText, last.
QVariantList answerRows(const QList<AnswerModel> &answers);
// The accuracy text read as a number (0 when it is none), held to 0..100.
double accuracyOf(const QString &accuracy);
QString accuracyText(double value);
} // namespace workout_result

// The result page's reading of the accepted result (none: "Result available soon").
class WorkoutResultState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant result READ resultValue WRITE setResult NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(QVariantMap card READ card NOTIFY changed)

public:
    explicit WorkoutResultState(QObject *parent = nullptr);
    QVariant resultValue() const;
    void setResult(const QVariant &result);
    bool hasResult() const { return m_result.has_value(); }
    QVariantMap card() const;

signals:
    void changed();

private:
    std::optional<SubmitAnswerModel> m_result;
};
