/*
 * Turns the report held by the view model into the maps and lists the page binds to, building them
 * anew on every read and keeping no copy. Finishing the component starts the request, and the view
 * model's change signal is passed on as changed(), which makes the bindings read again. Choosing a
 * range sets m_range and emits the same signal, with no request. period() and sliceDetails() both
 * read through m_range, so a slice index refers to the pie of the chosen range.
 */
#include "screens/math_games_workout_ui/dashboard/performance_state.h"

#include "screens/math_games_workout_ui/dashboard/performance_charts.h"
#include "utils/custom_widgets/zolvani/zv_kit.h"
#include "view_model/math_workout_view_model.h"

#include <cmath>

using namespace math_performance;
namespace charts = performance_charts;

namespace {

// The default case answers for oneWeek too. The result refers into ranges, so it is valid only as
// long as that object lives.
const RangeModel &rangeOf(const Ranges &ranges, int index)
{
    switch (index) {
    case PerformanceState::oneMonth: return ranges.oneMonth;
    case PerformanceState::sixMonths: return ranges.sixMonths;
    case PerformanceState::oneYear: return ranges.oneYear;
    default: return ranges.oneWeek;
    }
}

// With 10 attempted, 80 accuracy and 6.5 seconds the row reads "10", "80%", "6.5s"; with 0
// attempted it reads "0" and two dashes.
QVariantMap periodRow(const QString &label, const Today &figures)
{
    // Nothing attempted has no accuracy nor pace to speak of.
    const bool none = figures.attemptedQuestions <= 0;
    const QString dash = QStringLiteral("\u2013");
    return {{"label", label},
            {"attempted", QString::number(figures.attemptedQuestions)},
            {"accuracy", none ? dash : charts::trim(figures.accuracyPercentage) + QLatin1Char('%')},
            {"perQuestion", none ? dash : charts::trim(figures.avgTimeSeconds) + QLatin1Char('s')}};
}

QString modeFigures(qint64 attempts, qint64 percentage)
{
    // The no-break spaces tie each figure to its word, so a narrow card can break the line only
    // around the dot: 12 and 75 give "12 played · 75% won".
    return QStringLiteral("%1\u00A0played \u00B7 %2%\u00A0won").arg(attempts).arg(percentage);
}

QVariantMap stat(const QString &caption, const QString &value, const QString &tone)
{
    return {{"caption", caption}, {"value", value}, {"tone", tone}};
}

QVariantMap chartEntry(const charts::Chart &chart)
{
    // Chart is a plain struct whose fields QML cannot read, so the title and the empty state
    // travel beside it, and the whole value goes along for the chart item.
    return {{"title", chart.title}, {"empty", chart.empty()}, {"emptyText", chart.emptyText},
            {"chart", QVariant::fromValue(chart)}};
}

} // namespace

PerformanceState::PerformanceState(QObject *parent)
    : QObject(parent), m_viewModel(new MathWorkoutViewModel(this))
{
    connect(m_viewModel, &MathWorkoutViewModel::changed, this, &PerformanceState::changed);
}

PerformanceState::~PerformanceState() = default;

void PerformanceState::componentComplete() { m_viewModel->fetchPerformance(); }

void PerformanceState::retry()
{
    // A request under way is left to answer, so repeated presses do not stack requests.
    if (m_viewModel->state() != MathWorkoutViewModel::State::loading) m_viewModel->fetchPerformance();
}

QString PerformanceState::phase() const
{
    const bool held = m_viewModel->performance().has_value();
    // The order matters: an error counts only while no report is held, so a failed reload falls
    // through to the old report. A running load shows the loader even over a held one.
    if (m_viewModel->state() == MathWorkoutViewModel::State::error && !held) return QStringLiteral("error");
    if (m_viewModel->state() == MathWorkoutViewModel::State::loading || !held) return QStringLiteral("loading");
    return QStringLiteral("report");
}

QString PerformanceState::errorText() const
{
    return m_viewModel->lastError() ? ZvLoadError::messageFor(m_viewModel->lastError()) : QString();
}

QStringList PerformanceState::rangeLabels()
{
    // Same order as RangeType, because rangeIndex counts by these positions.
    return {QStringLiteral("1 Week"), QStringLiteral("1 Month"), QStringLiteral("6 Months"), QStringLiteral("1 Year")};
}

void PerformanceState::setRangeIndex(int index)
{
    // An index outside the enum is dropped here; in rangeOf it would quietly show the week.
    // Choosing the current range emits nothing, which spares rebuilding every map.
    if (index < oneWeek || index > oneYear || index == m_range) return;
    m_range = index;
    emit changed();
}

QVariantMap PerformanceState::overview() const
{
    if (!m_viewModel->performance()) return {};
    const PerformanceDataModel &data = m_viewModel->performance()->data;
    const ModePerformance &modes = data.modePerformance;
    return {{"rows", QVariantList{periodRow(QStringLiteral("Today"), data.performance.today),
                                  periodRow(QStringLiteral("This week"), data.performance.weekly)}},
            {"quizzes", modeFigures(modes.quizAttempts, modes.quizPercentage)},
            {"battles", modeFigures(modes.oneVOneBattleAttempts, modes.oneVOneBattlePercentage)}};
}

QVariantMap PerformanceState::period() const
{
    if (!m_viewModel->performance()) return {};
    const RangeModel &range = rangeOf(m_viewModel->performance()->data.ranges, m_range);
    const Summary &s = range.summary;
    QVariantMap period{
        {"dateRange", charts::formatDate(range.fromDate) + QStringLiteral(" \u2013 ") + charts::formatDate(range.toDate)},
        {"empty", s.totalQuestions == 0 || s.attemptedQuestions == 0 || range.performanceOverTime.daily.isEmpty()}};
    // An empty period carries just dateRange and empty, so the page must test empty before it
    // reads stats, slices or charts. Questions that were set but not attempted count as empty too.
    if (period.value("empty").toBool()) return period;

    // Whole seconds round halves up; rounding to even would show 6.5 s as 6s.
    period.insert("stats", QVariantList{
        stat(QStringLiteral("Questions"), QString::number(s.totalQuestions), "primary"),
        stat(QStringLiteral("Correct"), QString::number(s.correctAnswers), "green"),
        stat(QStringLiteral("Wrong"), QString::number(s.wrongAnswers), "red"),
        stat(QStringLiteral("Accuracy"), QString::number(s.accuracyPercentage, 'f', 1) + QLatin1Char('%'), "primary"),
        stat(QStringLiteral("Avg time"), QString::number(qint64(std::round(s.avgTimeSeconds))) + QLatin1Char('s'), "primary"),
        stat(QStringLiteral("Skipped"), QString::number(s.skippedAnswers), "secondary")});

    QVariantList slices;
    for (const charts::PieSlice &slice : charts::pieSlices(range.moduleWiseStats.topicWisePercentage))
        slices.append(QVariantMap{{"value", slice.value}, {"color", slice.color}, {"title", slice.title},
                                  {"label", slice.label}});
    period.insert("slices", slices);

    const PerformanceOverTime &series = range.performanceOverTime;
    // The page receives the charts in this order. The average time is plotted per module, the
    // other three per day.
    period.insert("charts", QVariantList{chartEntry(charts::accuracyChart(series.accuracyOverTime)),
                                         chartEntry(charts::avgTimeChart(series.avgTimeTakenPerQuestionInModule)),
                                         chartEntry(charts::attemptedChart(series.questionsAttemptedPerDay)),
                                         chartEntry(charts::durationChart(series.totalDurationPracticedPerDay))});
    return period;
}

QVariantMap PerformanceState::sliceDetails(int index) const
{
    if (!m_viewModel->performance()) return {};
    const ModuleWiseStats &stats = rangeOf(m_viewModel->performance()->data.ranges, m_range).moduleWiseStats;
    // The index is checked against the shares of the range chosen now, so one left over from a
    // range with more slices gives an empty map.
    if (index < 0 || index >= stats.topicWisePercentage.size()) return {};
    const Topic topic = charts::topicOfSlice(stats, index);
    QVariantList rows;
    for (const charts::DetailRow &row : charts::topicDetails(topic))
        rows.append(QVariantMap{{"caption", row.caption}, {"value", row.value}});
    return {{"title", topic.label}, {"rows", rows}};
}

#include "moc_performance_state.cpp"
