#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct TestRequestModel;
struct QuestionAnswersModel;

// The rules of setting up a round, apart from any screen (what the start,
// settings and custom workout screens decide from the values typed and
// chosen), and the one way their rounds begin.
namespace workout_setup {

struct NumberRange {
    qint64 from = 0;
    qint64 to = 0;
    bool operator==(const NumberRange &) const = default;
};

// A whole number typed into a field, or none ("", "abc", "1.5").
std::optional<qint64> integerOf(const QString &text);

// The range brought inside the level's bounds [lo, hi]: a text that is not a
// whole number stands for lo (from) or hi (to); a pair that is not strictly
// rising or leaves the bounds gives way to the bounds themselves, so equal
// ends never survive.
NumberRange clampRange(const QString &from, const QString &to, qint64 lo, qint64 hi);

// Which of the four stepper buttons can act on the range [from, to] within
// [lo, hi]; each end stops one short of the other.
struct StepperActions {
    bool fromMinus = false;
    bool fromPlus = false;
    bool toMinus = false;
    bool toPlus = false;
};
StepperActions stepperActions(const QString &from, const QString &to, qint64 lo, qint64 hi);

// Seconds a question of the level is worth, for the suggested time; a level
// outside the seven counts as the first.
int secondsPerQuestion(const QString &level);
// The suggested minutes of a timed round: count × seconds per question,
// rounded up, within 1..999; a count that is not a number counts as 10.
int defaultMinutes(const QString &questionCount, const QString &level);
// The minutes typed, when they are a whole number of at least 1.
std::optional<int> timeLimit(const QString &minutes);
// What the minutes field keeps of an edit: digits only, three at most.
QString minutesFieldText(const QString &typed);

// The operation as shown: the service's "Substraction" reads "Subtraction".
QString displayName(const QString &operation);
// The symbol of an operation, or "" for one that shows an icon instead.
QString glyphOf(const QString &operation);
// The Material icon of an operation without a symbol.
QString iconOf(const QString &operation);

// The operation as the service names its questions: " & " becomes "_".
QString serviceOperation(const QString &operation);

// Opens the countdown of a round over the page that set it up; false when
// the page could not be opened.
bool openCountdown(const TestRequestModel &request, const QuestionAnswersModel &questions);

inline const QString arithmeticMemory = QStringLiteral("Arithmetic Memory");

} // namespace workout_setup
