/*
 * Works out an attempt's counts, marks, cut-offs, gauge and chart values from the result records
 * and turns them into short texts. The functions that take a result pointer accept null, so
 * callers need not check first. correct(), wrong() and skipped() prefer the result's own total and
 * fall back to the section rows when it is not above zero, while attempted() and questionsTotal()
 * sum the rows.
 */
#include "view_model/test_analysis_figures.h"

#include "utils/custom_widgets/zolvani/zv_rows.h"
#include "utils/json/json_reader.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace analysis_figures {

QString scoreText(double value) { return zvScore(value); }
QString groupText(double value) { return zvGroup(value); }

double score(const GetTestUserResultListResponse *result) { return result ? result->score() : 0; }
double maxScore(const GetTestUserResultListResponse *result) { return result ? result->maxScore() : 0; }

qint64 questionsTotal(const GetTestUserResultListResponse *result)
{
    qint64 sum = 0;
    if (result)
        for (const UserDataResult &row : result->data) sum += row.all_questions;
    return sum;
}

qint64 attempted(const GetTestUserResultListResponse *result)
{
    qint64 sum = 0;
    if (result)
        for (const UserDataResult &row : result->data) sum += row.attempted;
    return sum;
}

qint64 correct(const GetTestUserResultListResponse *result)
{
    if (!result) return 0;
    // A total of 0 is read as not given: with 0 here and rows of 3 and 4 the answer is 7.
    if (result->correct > 0) return result->correct;
    qint64 sum = 0;
    for (const UserDataResult &row : result->data) sum += row.correct_answers;
    return sum;
}

qint64 wrong(const GetTestUserResultListResponse *result)
{
    if (!result) return 0;
    if (result->wrong > 0) return result->wrong;
    qint64 sum = 0;
    for (const UserDataResult &row : result->data) sum += row.wrong_answers;
    return sum;
}

qint64 skipped(const GetTestUserResultListResponse *result)
{
    if (result && result->skipped > 0) return result->skipped;
    // With 100 questions and 80 attempted this gives 20; more attempts than questions give 0, not
    // a negative count.
    return std::max<qint64>(0, questionsTotal(result) - attempted(result));
}

double accuracy(const GetTestUserResultListResponse *result)
{
    const qint64 tried = attempted(result);
    // The two counts can come from different places, the result's total and the rows, so the
    // quotient may pass 1. Code that draws it as a share clamps it.
    return tried == 0 ? 0 : double(correct(result)) / double(tried);
}

std::optional<double> cutoff(const GetTestUserResultListResponse *result, const std::optional<RankingZone> &zone)
{
    // A zone's value is passed on as it is, without the above-zero test that the result's own
    // cut-off goes through below.
    if (zone) return zone->cutoff;
    if (!result || result->data.isEmpty()) return std::nullopt;
    std::optional<double> value = result->overall_cutoff;
    if (!value) {
        bool ok = false;
        const double parsed = result->data.first().overall_cutoff.trimmed().toDouble(&ok);
        if (ok && std::isfinite(parsed)) value = parsed;
    }
    if (value && *value > 0) return value;
    return std::nullopt;
}

std::optional<std::pair<double, double>> marksSplit(const GetTestUserResultListResponse *result)
{
    // The result's totals win without a check against the rows. The lost part is made positive,
    // whichever sign it arrived with.
    if (result && result->total_positive_marks && result->total_negative_marks)
        return std::make_pair(*result->total_positive_marks, std::fabs(*result->total_negative_marks));
    if (!result || result->data.isEmpty()) return std::nullopt;
    double gained = 0, lost = 0;
    for (const UserDataResult &row : result->data) {
        const double positive = row.total_positive_marks;
        const double negative = std::fabs(row.total_negative_marks);
        // A row of 40 gained, 10 lost and 30 obtained passes. With 28 obtained it is 2 off, and
        // that one row voids the split for the whole test.
        if (std::fabs(positive - negative - row.marks_obtained) > 0.05) return std::nullopt;
        gained += positive;
        lost += negative;
    }
    return std::make_pair(gained, lost);
}

QString marksText(double value, const QString &sign)
{
    if (value == 0) return QStringLiteral("0 marks");
    const double magnitude = std::fabs(value);
    // The caller's sign replaces the value's own, so a negative value does not end up with two.
    return sign + zvScore(magnitude) + (magnitude == 1 ? QStringLiteral(" mark") : QStringLiteral(" marks"));
}

QString clock(qint64 seconds)
{
    seconds = std::max<qint64>(0, seconds);
    // 125 seconds give "2:05" and 3725 give "1:02:05"; minutes are padded only when hours stand
    // before them.
    const qint64 h = seconds / 3600, m = (seconds % 3600) / 60, s = seconds % 60;
    if (h == 0) return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}

qint64 percent(double fraction) { return result_json::roundHalfAway(fraction * 100); }

QStringList reservationCategories(const GetTestUserResultListResponse *result)
{
    QStringList seen;
    if (!result) return seen;
    for (const UserDataResult &row : result->data)
        if (row.cutoffsByReservation)
            for (const auto &entry : *row.cutoffsByReservation)
                if (!seen.contains(entry.first)) seen << entry.first;
    QStringList ordered;
    for (const char *first : {"general", "obc", "sc", "st", "ews"})
        if (seen.contains(QLatin1String(first))) ordered << QString::fromLatin1(first);
    // Other names follow in the order they were first met: rows offering pwd, sc and general give
    // general, sc, pwd.
    for (const QString &name : seen)
        if (!ordered.contains(name)) ordered << name;
    return ordered;
}

QString reservationLabel(const QString &name)
{
    return name == QLatin1String("general") ? QStringLiteral("General") : name.toUpper();
}

std::optional<double> sectionCutoff(const UserDataResult &row, const std::optional<QString> &category,
                                    const QStringList &offered)
{
    if (category && offered.contains(*category)) {
        // Once the category is offered by some row, a row without it shows no cut-off; falling
        // back to the default here would mix two kinds in one list.
        if (!row.cutoffsByReservation) return std::nullopt;
        return reservationCutoff(*row.cutoffsByReservation, *category);
    }
    bool ok = false;
    const double parsed = row.cutt_off.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(parsed)) return std::nullopt;
    return parsed;
}

double gaugeFraction(qint64 rank, qint64 totalUsers)
{
    const qint64 total = std::max<qint64>(totalUsers, 1);
    // A total of at least 1 keeps the clamp's bounds in order and the division below defined. Rank
    // 25 of 100 gives 0.75, and the last rank gives 0.
    const qint64 r = std::clamp<qint64>(rank, 1, total);
    // The formula alone would give the first of 100 only 0.99, and a sole test taker 0.
    if (r == 1) return 1.0;
    return double(total - r) / double(total);
}

int litTicks(double fraction)
{
    int n = int(result_json::roundHalfAway(fraction * 24));
    // Any share above zero lights at least one tick: 0.01 * 24 rounds to 0 and is raised to 1.
    if (fraction > 0 && n == 0) n = 1;
    return std::clamp(n, 0, 24);
}

qint64 axisStep(qint64 peak)
{
    // Picks the smallest of 1, 2, 5 or 10 times a power of ten that covers the peak in three
    // steps. A peak of 50 gives s = 16.7 and m = 10, so the step is 20.
    const double s = double(std::max<qint64>(peak, 1)) / 3.0;
    const double m = std::pow(10.0, std::floor(std::log(s) / std::log(10.0)));
    double step = 10 * m;
    for (double candidate : {m, 2 * m, 5 * m, 10 * m})
        if (candidate >= s) {
            step = candidate;
            break;
        }
    // The small subtraction keeps a floating-point excess from lifting 20 to 21. Small peaks still
    // get a whole step: a peak of 1 finds 0.5 and returns 1.
    return std::max<qint64>(1, qint64(std::ceil(step - 1e-9)));
}

QString axisValueLabel(double value)
{
    if (value < 1000) return zvScore(value);
    // Rounds to one decimal of a thousand: 1250 becomes 13 hundreds, then 1.3k.
    return zvScore(std::round(value / 100.0) / 10.0) + QLatin1Char('k');
}

QString marksAxisLabel(double maximum, int k)
{
    const double v = maximum * k / 4.0;
    if (maximum >= 8) return zvScore(double(result_json::roundHalfAway(v)));
    // Quarter marks of a small maximum need a decimal: a maximum of 6 gives 1.5 for k = 1, where
    // whole numbers would show 2.
    return zvScore(double(result_json::roundHalfAway(v * 10)) / 10.0);
}

int rankersPlaceholderHeight(std::optional<qint64> totalUsers)
{
    const qint64 n = totalUsers.value_or(10);
    // Three users give 3 * 57 + 8 = 179, an unknown total counts as ten and gives 578, and more
    // than ten give 619.
    return int(std::clamp<qint64>(n, 1, 10) * 57 + 8 + (n > 10 ? 41 : 0));
}

QString chapterTitle(const QString &topicName)
{
    static const QRegularExpression enumeration(QStringLiteral("^\\s*\\d+\\s*[.)]\\s*"));
    QString stripped = topicName;
    stripped.replace(enumeration, QString());
    // A name that is nothing but its number, such as "4.", is kept whole rather than shown blank.
    return stripped.isEmpty() ? topicName : stripped;
}

QString zoneCutoffText(double cutoff)
{
    if (const std::optional<qint64> whole = json::exactInteger(cutoff)) return QStringLiteral("Cut-off ") + QString::number(*whole);
    return QStringLiteral("Cut-off ") + QString::number(cutoff, 'f', 2);
}

} // namespace analysis_figures
