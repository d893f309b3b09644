/*
 * Turns a submitted result into a map of values ready for display. `card()` parses the accuracy
 * once, takes its number, text and colour flag from that value, and adds the answer rows. The
 * history page builds its entries with the same function, so both pages show a result alike.
 * `WorkoutResultState` holds one optional result and gives an empty map without it.
 */
#include "screens/math_games_workout_ui/result/workout_result_state.h"

#include "screens/math_games_workout_ui/workout_format.h"

#include <QLocale>
#include <cmath>

namespace workout_result {

double accuracyOf(const QString &accuracy)
{
    bool ok = false;
    const double value = accuracy.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return 0;
    return std::clamp(value, 0.0, 100.0);
}

QString accuracyText(double value)
{
    // Whole values lose their decimals: 80 reads "80%" and 66.67 reads "66.7%". Rounding comes
    // after this test, so 99.96 reads "100.0%". The cast relies on a value that fits `qint64`,
    // which `accuracyOf()` ensures.
    if (value == std::trunc(value)) return QString::number(qint64(value)) + QLatin1Char('%');
    return QString::number(value, 'f', 1) + QLatin1Char('%');
}

QVariantList answerRows(const QList<AnswerModel> &answers)
{
    QVariantList rows;
    for (qsizetype i = 0; i < answers.size(); ++i) {
        const AnswerModel &a = answers.at(i);
        // Numbers start at 1 for display, and absent texts become empty strings, so each row
        // carries the same keys.
        rows.append(QVariantMap{{"number", int(i + 1)},
                                {"question", a.questionText.value_or(QString())},
                                {"chosen", a.selectedAnswer.value_or(QString())},
                                {"correct", a.correctAnswer.value_or(QString())},
                                {"skipped", a.isSkip},
                                {"isCorrect", a.isCorrect},
                                {"timeText", workout_format::formatTime(a.timeTaken)},
                                {"last", i == answers.size() - 1}});
    }
    return rows;
}

QVariantMap card(const SubmitAnswerModel &r)
{
    const double accuracy = accuracyOf(r.accuracy);
    const QString correct = QString::number(r.correctAnswers.value_or(0));
    // Exactly 50 is not green; 50.1 is. Absent counts show as 0, so ten questions without a
    // correct count read "0/10 correct". The date is shown in local time, with the C locale
    // keeping its format the same under any system language.
    return {{"accuracyValue", accuracy},
            {"accuracyText", accuracyText(accuracy)},
            {"green", accuracy > 50},
            {"difficulty", r.difficulty},
            {"dateText", QLocale::c().toString(r.submittedAt.toLocalTime(), QStringLiteral("dd-MM-yyyy h:mm AP"))},
            {"score", r.score},
            {"questionCount", int(r.totalQuestions)},
            {"correctCount", correct},
            {"correctText", correct + QLatin1Char('/') + QString::number(r.totalQuestions) + QStringLiteral(" correct")},
            {"wrongCount", QString::number(r.wrongAnswers.value_or(0))},
            {"wrongText", QString::number(r.wrongAnswers.value_or(0)) + QStringLiteral(" wrong")},
            {"skippedCount", QString::number(r.unansweredQuestions)},
            {"skippedText", QString::number(r.unansweredQuestions) + QStringLiteral(" skipped")},
            {"timeText", workout_format::formatTime(r.totalTimeTaken)},
            {"answers", answerRows(r.answers)}};
}

} // namespace workout_result

WorkoutResultState::WorkoutResultState(QObject *parent) : QObject(parent) {}

QVariant WorkoutResultState::resultValue() const { return m_result ? QVariant::fromValue(*m_result) : QVariant(); }

void WorkoutResultState::setResult(const QVariant &result)
{
    // `canConvert` alone would also accept a type that merely converts to the model, so the exact
    // type is required too. Any other value, an empty one included, clears the held result.
    if (result.canConvert<SubmitAnswerModel>() && result.metaType() == QMetaType::fromType<SubmitAnswerModel>())
        m_result = result.value<SubmitAnswerModel>();
    else
        m_result.reset();
    emit changed();
}

QVariantMap WorkoutResultState::card() const { return m_result ? workout_result::card(*m_result) : QVariantMap(); }

#include "moc_workout_result_state.cpp"
