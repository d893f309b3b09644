/*
 * Turns the text typed and chosen on the setup screens into round settings, and opens the
 * countdown with the result. Apart from openCountdown, the functions hold no changing state and
 * depend only on their arguments and fixed tables. Number fields go through integerOf, which
 * yields nothing for unusable text, so each caller picks its own fallback. Operation names stay in
 * the service's spelling for lookups and requests, and displayName alters them only for showing.
 */
#include "screens/math_games_workout_ui/start/workout_setup.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "model/math_workout/request/math_workout_requests.h"
#include "model/math_workout/response/math_settings_records.h"
#include "model/math_workout/response/math_workout_records.h"

#include <QHash>
#include <algorithm>

namespace workout_setup {

std::optional<qint64> integerOf(const QString &text)
{
    bool ok = false;
    // The flag also turns false for empty text, "1.5" and numbers too large for 64 bits, while
    // "-5" is accepted.
    const qint64 value = text.toLongLong(&ok);
    // Qt would take surrounding blanks; a field holding them is not a number.
    if (!ok || text.trimmed() != text) return std::nullopt;
    return value;
}

// With bounds 1 and 100, "abc" and "50" give {1, 50}, while "20" and "10" are not rising, so both
// are dropped for {1, 100}.
NumberRange clampRange(const QString &from, const QString &to, qint64 lo, qint64 hi)
{
    const qint64 start = integerOf(from).value_or(lo);
    const qint64 end = integerOf(to).value_or(hi);
    const auto inside = [&](qint64 v) { return lo <= v && v <= hi; };
    if (start < end && inside(start) && inside(end)) return {start, end};
    return {lo, hi};
}

// An unreadable end counts as 0 for its own buttons but as the bound for the other end's. With
// from "", to "5" and bounds 1 to 10, fromMinus is off (1 < 0 fails) and the other three are on.
StepperActions stepperActions(const QString &from, const QString &to, qint64 lo, qint64 hi)
{
    const qint64 start = integerOf(from).value_or(0);
    const qint64 end = integerOf(to).value_or(0);
    return {
        .fromMinus = lo < start,
        .fromPlus = start < integerOf(to).value_or(hi),
        .toMinus = integerOf(from).value_or(lo) < end,
        .toPlus = end < hi,
    };
}

int secondsPerQuestion(const QString &level)
{
    // Runs parallel to math_levels::labels(): a label's position picks its seconds, so the two
    // must keep the same order and length.
    static const int seconds[] = {4, 6, 8, 10, 14, 18, 25};
    const qsizetype at = math_levels::labels().indexOf(level);
    return seconds[at < 0 ? 0 : at];
}

// For "25" questions at 14 seconds each, 350 seconds become (350 + 59) / 60 = 6 minutes.
int defaultMinutes(const QString &questionCount, const QString &level)
{
    const qint64 count = integerOf(questionCount).value_or(10);
    const qint64 seconds = count * secondsPerQuestion(level);
    // Ceiling of a division that may meet a negative count.
    const qint64 minutes = seconds > 0 ? (seconds + 59) / 60 : seconds / 60;
    // A count of zero or below still suggests 1 minute, and the upper bound keeps the cast to int
    // within range.
    return int(std::clamp<qint64>(minutes, 1, 999));
}

// Out-of-range input is refused here, not pulled into range as in defaultMinutes: "0" and "1000"
// both give none.
std::optional<int> timeLimit(const QString &minutes)
{
    const std::optional<qint64> value = integerOf(minutes);
    if (!value || *value < 1 || *value > 999) return std::nullopt;
    return int(*value);
}

QString minutesFieldText(const QString &typed)
{
    // Filtering comes before the cut, so "1a2345" keeps "123". The result may be empty, which
    // timeLimit then reads as no limit.
    QString digits;
    for (const QChar c : typed)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    return digits.left(3);
}

QString displayName(const QString &operation)
{
    // replace() edits in place, so it works on a copy. It also matches inside longer names such as
    // "Addition & Substraction".
    QString shown = operation;
    return shown.replace(QStringLiteral("Substraction"), QStringLiteral("Subtraction"));
}

QString glyphOf(const QString &operation)
{
    // Keys match exactly, including case and the service's spelling, so look up the raw operation
    // and not the result of displayName.
    static const QHash<QString, QString> glyphs{
        {"Addition", "+"},
        {"Substraction", QStringLiteral("\u2212")},
        {"Multiplication", QStringLiteral("\u00d7")},
        {"Tables", QStringLiteral("\u00d7")},
        {"Multiplication Tables", QStringLiteral("\u00d7")},
        {"Division", QStringLiteral("\u00f7")},
        {"Percentage", "%"},
        {"Addition & Substraction", QStringLiteral("\u00b1")},
        {"Multiplication & Division", QStringLiteral("\u00d7\u00f7")},
        {"Square", QStringLiteral("x\u00b2")},
        {"Cubes", QStringLiteral("x\u00b3")},
        {"Square Root", QStringLiteral("\u221a")},
        {"Cube root", QStringLiteral("\u221b")},
        {"Cube Root", QStringLiteral("\u221b")},
        {"Exponents", QStringLiteral("x\u207f")},
    };
    return glyphs.value(operation);
}

QString iconOf(const QString &operation)
{
    if (operation == QLatin1String("Mixed")) return QStringLiteral("shuffle");
    if (operation == arithmeticMemory) return QStringLiteral("psychology");
    if (operation == QLatin1String("Error Practice")) return QStringLiteral("replay");
    return QStringLiteral("calculate");
}

QString serviceOperation(const QString &operation)
{
    // "Addition & Substraction" is sent as "Addition_Substraction"; a name without " & " passes
    // unchanged.
    QString sent = operation;
    return sent.replace(QStringLiteral(" & "), QStringLiteral("_"));
}

bool openCountdown(const TestRequestModel &request, const QuestionAnswersModel &questions)
{
    // The round's request and questions travel by reference and are never changed.
    return appRouter().push(CountdownRoute({.request = std::make_shared<const TestRequestModel>(request),
                                            .questions = std::make_shared<const QuestionAnswersModel>(questions)}));
}

} // namespace workout_setup
