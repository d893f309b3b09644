/*
 * Loads the student's progress report and turns it into one map of finished texts, colour names
 * and fill levels. fetch stores a good reply in m_data, and rebuild passes that through describe
 * into m_report and announces it. The same rebuild runs when the signed-in user's data changes, so
 * the header is refreshed without another request. Loading and error changes are announced by
 * changed, the report itself by reportChanged. describe gets its data and the time as arguments,
 * but the header also reads the signed-in user.
 */
#include "screens/profile/progress_report/progress_report_screen_state.h"

#include "core/async/owned_task.h"
#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "screens/profile/progress_report/progress_report_figures.h"
#include "utils/format/formatting.h"
#include "utils/logging/logging_manager.h"

#include <QVariantList>
#include <algorithm>
#include <limits>

namespace {

// Gives either a text to show or a plain true for a failure without one. An invalid QVariant
// stands for "no error", so this must not return one.
QVariant loadErrorOf(std::exception_ptr failure)
{
    try {
        // An exception_ptr cannot be inspected directly; throwing it again lets the catch clauses
        // sort it by type. A TextFailure with an empty text falls through to the plain true.
        std::rethrow_exception(failure);
    } catch (const TextFailure &text) {
        if (!text.text().isEmpty()) return text.text();
    } catch (...) {
    }
    return true;
}

// A count as the student reads it: a count below 0 is the service's slip and
// reads 0; one beyond the largest int is held there, so that sums of counts
// stay exact and shares stay within 0..100.
qint64 tally(std::optional<qint64> value)
{
    return std::clamp<qint64>(value.value_or(0), 0, std::numeric_limits<int>::max());
}
QString count(std::optional<qint64> value) { return QString::number(tally(value)); }

// The index is the position within the list being built and sets both key and colour. The same
// course can therefore carry another key and colour under "recent" than under "enrolled".
QVariantMap course(const ProgressCourseItem &c, int index, const QDateTime &now)
{
    static const char *const palette[] = {"accentViolet", "accentBlue", "accentAmber", "accentRed", "accentGreen"};
    const QString banner = c.banner.value_or(QString()).trimmed();
    return {{"key", QString::number(index)},
            {"title", c.title.value_or(QStringLiteral("Untitled course"))},
            {"subtitle", courseSubtitle(c, now)},
            {"banner", banner},
            {"color", QLatin1String(palette[index % 5])},
            {"live", c.isLive.value_or(false)},
            {"free", c.isFree.value_or(false)},
            {"recorded", c.isRecorded.value_or(false) && !c.isLive.value_or(false)}};
}

QVariantList courses(const QList<ProgressCourseItem> &items, const QDateTime &now)
{
    QVariantList out;
    for (qsizetype i = 0; i < items.size(); ++i) out.append(course(items.at(i), int(i), now));
    return out;
}

QVariantMap header(const ProgressOverview &overview, std::optional<double> accuracy, const QDateTime &now)
{
    const std::optional<UserDetailsData> &session = UserDataHelper::getInstance().user();
    const std::optional<ProgressUser> &user = overview.user;
    // Either record is enough for a header; it is hidden only when the report has no user and
    // nobody is signed in.
    if (!user && !session) return {{"shown", false}};
    // The name in the report comes first, then the signed-in user's first and last name, then
    // "Student". The trim matters when one of the two is empty, as the joining blank would remain.
    QString name = user ? user->displayName() : QString();
    if (name.isEmpty() && session) name = (session->firstName + QLatin1Char(' ') + session->lastName).trimmed();
    if (name.isEmpty()) name = QStringLiteral("Student");

    QString contact;
    // Printed through fixed with no decimals, so a long number keeps all its digits instead of
    // turning to exponent form.
    if (user && user->mobile) contact = ProgressText::fixed(*user->mobile, 0);
    else if (session && session->mobile > 0) contact = QString::number(session->mobile);
    // The email is used only when neither record has a phone number, again the report's before the
    // session's.
    if (contact.isEmpty()) {
        contact = user ? user->email.value_or(QString()) : QString();
        if (contact.isEmpty() && session) contact = session->email;
    }
    const bool online = user && user->latestSession && user->latestSession->loginStatus.value_or(false);
    const QString phrase = ProgressHeader::lastLoginPhrase(user ? user->lastLoggedIn : std::nullopt, now);
    const QString grade = ProgressHeader::grade(accuracy);
    // The dash that stands for "no accuracy" is not in this table and gets textSecondary from the
    // lookup below.
    static const QHash<QString, QString> gradeColours{{"A", "accentGreen"}, {"B", "accentBlue"}, {"C", "accentAmber"},
                                                      {"D", "accentAmber"}, {"E", "accentRed"}};
    // Being online outranks the last login. Offline, a phrase gives a line such as "Active Today
    // at 09:07"; without one the line is just "Student". The badge shows a whole accuracy as "82%
    // Acc", while the tip always has one decimal, "82.0%".
    return {{"shown", true},
            {"name", name},
            {"initials", ProgressHeader::initials(name)},
            {"picture", session ? session->profilePic.trimmed() : QString()},
            {"contact", contact},
            {"online", online},
            {"activity", online ? QStringLiteral("Active now")
                                : phrase.isEmpty() ? QStringLiteral("Student") : QStringLiteral("Active ") + phrase},
            {"grade", grade},
            {"gradeColor", gradeColours.value(grade, QStringLiteral("textSecondary"))},
            {"gradeLine", accuracy ? ProgressText::accuracy(*accuracy) + QStringLiteral(" Acc") : QStringLiteral("No tests yet")},
            {"gradeTip", accuracy ? QStringLiteral("Overall Grade ") + grade + QStringLiteral(" based on ")
                                        + ProgressText::fixed(*accuracy, 1) + QStringLiteral("% test accuracy")
                                  : QStringLiteral("Overall Grade based on test performance")}};
}

} // namespace

ProgressReportScreenState::ProgressReportScreenState(QObject *parent)
    : ProgressReportScreenState(ApiManager::getInstance(), parent)
{
}

// Only the address of the ApiManager is kept, so it must outlive this object.
ProgressReportScreenState::ProgressReportScreenState(ApiManager &api, QObject *parent) : QObject(parent), m_api(&api)
{
    // The header follows the signed-in user: a new picture or name, or sign-out.
    connect(&UserDataHelper::getInstance(), &UserDataHelper::revisionChanged, this, &ProgressReportScreenState::rebuild);
}

QString ProgressReportScreenState::reportPath(const QString &userId)
{
    return QStringLiteral("users/") + ApiMethods::segment(userId) + QStringLiteral("/progress-report");
}

// Announces loading, waits for the reply, then stores either data or an error and rebuilds.
// Nothing clears m_data on the way, so an earlier report stays up during a reload and after a
// failed one.
QCoro::Task<> ProgressReportScreenState::fetch()
{
    m_loading = true;
    m_error = QVariant();
    emit changed();
    const QString path = reportPath(MyDevice::userId().value_or(QString()));
    // The lambda captures nothing and gets all it needs as parameters. Those are copied into the
    // coroutine's frame, whereas captures live in the lambda object and could be gone when the
    // coroutine resumes.
    auto outcome = co_await settle(this, [](ApiManager *api, QString path) -> QCoro::Task<std::optional<ProgressReportData>> {
        const QJsonObject reply = co_await api->makeGetCall(path);
        // An empty reply, like a state other than 200 below, counts as "no report" and not as a
        // failure: m_error stays unset and m_data keeps what it had.
        if (reply.isEmpty()) co_return std::nullopt;
        ProgressReportResponse response = ProgressReportResponse::fromJson(reply);
        if (response.state != 200) co_return std::nullopt;
        co_return std::move(response.data);
    }(m_api, path));
    // This must stay the first step after the wait: the object may have been destroyed meanwhile,
    // and every line below touches its members.
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("ProgressReportScreen._fetchReport failed"), outcome.failure);
        m_error = loadErrorOf(outcome.failure);
    } else if (*outcome.value) {
        // The first star opens the result of settle, the second the optional returned by the
        // lambda, which the condition has just found filled.
        m_data = std::move(**outcome.value);
    }
    // Cleared before rebuild, so whoever reacts to reportChanged already sees loading as finished.
    m_loading = false;
    rebuild();
    emit changed();
}

void ProgressReportScreenState::setPageIndex(int index)
{
    // Clamped before the comparison, so asking for page 7 while on page 2 changes nothing and
    // sends no signal.
    index = std::clamp(index, 0, 2);
    if (index == m_pageIndex) return;
    m_pageIndex = index;
    emit pageIndexChanged();
}

void ProgressReportScreenState::rebuild()
{
    // The clock is read here, so phrases such as "Today at" or "3 days ago" are as old as the last
    // rebuild. Without data the report is an empty map.
    m_report = m_data ? describe(*m_data, QDateTime::currentDateTime()) : QVariantMap();
    emit reportChanged();
}

// These four only forward, which keeps the breakpoints in ProgressLayout alone.
bool ProgressReportScreenState::isWide(double windowWidth) { return ProgressLayout::isWide(windowWidth); }
double ProgressReportScreenState::sideInset(double windowWidth) { return ProgressLayout::sideInset(windowWidth); }
double ProgressReportScreenState::contentWidth(double windowWidth) { return ProgressLayout::contentWidth(windowWidth); }
int ProgressReportScreenState::courseColumns(double windowWidth) { return ProgressLayout::courseColumns(windowWidth); }

// Builds the whole report map in one pass. Optional figures are replaced by defaults first, so the
// entries below need no checks for missing records.
QVariantMap ProgressReportScreenState::describe(const ProgressReportData &data, const QDateTime &now)
{
    // A missing record reads as an empty one: every figure 0.
    const ProgressOverview ov = data.overview.value_or(ProgressOverview{});
    const ProgressTests tests = data.tests.value_or(ProgressTests{});
    const ProgressScoreOverview so = tests.scoreOverview.value_or(ProgressScoreOverview{});
    const ProgressQuestionTracker qt = tests.questionTracker.value_or(ProgressQuestionTracker{});
    const ProgressCourses pc = data.courses.value_or(ProgressCourses{});
    const QList<ProgressCourseItem> enrolled = pc.enrolled.value_or(QList<ProgressCourseItem>{});

    // Uses the tallied count, so the ring's share and the printed "out of" figure rest on the same
    // number.
    const double views = double(tally(ov.videoWatched));
    const double watched = ov.watchDurationSeconds.value_or(0);
    const double average = ov.averageWatchSeconds.value_or(0);
    const QVariantList stats{
        QVariantMap{{"label", "Watch Duration"}, {"value", FormattingUtils::formatHoursMinutes(watched)},
                    {"hint", "Total watched time"}, {"icon", "schedule"}, {"color", "accentBlue"}},
        QVariantMap{{"label", "Quizzes Done"}, {"value", count(ov.quizAttempted)}, {"hint", "Total quizzes"},
                    {"icon", "help"}, {"color", "accentAmber"}},
        QVariantMap{{"label", "Videos Watched"}, {"value", count(ov.videoWatched)}, {"hint", "Total activity"},
                    {"icon", "play"}, {"color", "accentViolet"}},
        QVariantMap{{"label", "Tests Attempted"}, {"value", count(ov.testAttempted)}, {"hint", "Total attempts"},
                    {"icon", "assignment"}, {"color", "accentRed"}}};
    // Fill levels of rings run from 0 to 100. 30 unique videos in 40 views fill 75, and more
    // videos than views stop at 100. The average and the total have no maximum to be measured
    // against, so their rings are either full or empty.
    const QVariantList watchRings{
        QVariantMap{{"label", "Unique Videos"}, {"color", "accentViolet"}, {"value", count(ov.uniqueVideosWatched)},
                    {"fill", views > 0 ? std::min(100.0, std::round(double(tally(ov.uniqueVideosWatched)) / views * 100)) : 0.0},
                    {"caption", QStringLiteral("(out of ") + count(ov.videoWatched) + QLatin1Char(')')}},
        QVariantMap{{"label", "Avg / Video"}, {"color", "accentBlue"},
                    {"value", FormattingUtils::formatCompactDuration(average)}, {"fill", average > 0 ? 100 : 0},
                    {"caption", "per view"}},
        QVariantMap{{"label", "Total Time"}, {"color", "accentGreen"},
                    {"value", FormattingUtils::formatHoursMinutes(watched)}, {"fill", watched > 0 ? 100 : 0},
                    {"caption", "hh:mm"}}};

    // Each count is limited to the int range first, so the sum of the three fits easily into
    // qint64.
    const qint64 correct = tally(so.correct), incorrect = tally(so.incorrect), unattempted = tally(so.unattempted);
    const qint64 questions = correct + incorrect + unattempted;
    // Measured against all questions, unattempted ones included: 30 correct, 10 incorrect and 20
    // unattempted give 50%. The Accuracy ring shows the service's own average instead, so the two
    // may differ.
    const double correctShare = questions > 0 ? double(correct) / double(questions) * 100 : 0;
    const double marks = so.totalMarks.value_or(0), score = so.totalScore.value_or(0);
    const double accuracy = so.averageAccuracy.value_or(0), best = so.bestScore.value_or(0);
    // Only the fills are clamped; the texts show the figures as they are. A score of 45 out of 60
    // fills 75, a negative score fills 0 but still prints its minus. With 0 marks the division is
    // skipped.
    const QVariantList scoreRings{
        QVariantMap{{"label", "Accuracy"}, {"color", "accentGreen"},
                    {"value", ProgressText::fixed(accuracy, 1) + QLatin1Char('%')},
                    {"fill", std::clamp(accuracy, 0.0, 100.0)}, {"caption", "of attempted"}},
        QVariantMap{{"label", "Score"}, {"color", "accentBlue"}, {"value", ProgressText::fixed(score, 2)},
                    {"fill", marks != 0 ? std::clamp(score / marks * 100, 0.0, 100.0) : 0.0},
                    {"caption", QStringLiteral("of ") + ProgressText::fixed(marks, 0)}},
        QVariantMap{{"label", "Best Score"}, {"color", "accentAmber"}, {"value", ProgressText::fixed(best, 2)},
                    {"fill", best > 0 ? 100 : 0}, {"caption", "single test"}}};
    QVariantList slices;
    // Counts of 0 add no slice. PerformanceDonut sets its gap by the number of slices, so a list
    // with a single remaining entry gives a closed ring.
    const auto slice = [&](const char *label, qint64 n, const char *colour) {
        if (n > 0)
            slices.append(QVariantMap{{"label", QLatin1String(label)}, {"count", n}, {"color", QLatin1String(colour)},
                                      {"legend", QLatin1String(label) + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')')}});
    };
    slice("Correct", correct, "accentGreen");
    slice("Incorrect", incorrect, "accentRed");
    slice("Unattempted", unattempted, "unattempted");

    // Here "value" is the plain score for the chart, which limits it by itself when drawing.
    // "detail" holds three lines, for instance "Score 45.00 / 100", "Accuracy 75.00%" and "3
    // attempts"; the marks keep the decimals they were sent with.
    QVariantList byType;
    for (const ProgressTypeStat &s : tests.byType.value_or(QList<ProgressTypeStat>{}))
        byType.append(QVariantMap{
            {"label", TypeScoreChart::prettyType(s.type)},
            {"value", s.totalScore.value_or(0)},
            {"tip", TypeScoreChart::prettyType(s.type)},
            {"detail", QStringLiteral("Score ") + ProgressText::fixed(s.totalScore.value_or(0), 2) + QStringLiteral(" / ")
                           + ProgressText::asSent(s.totalMarks.value_or(0)) + QStringLiteral("\nAccuracy ")
                           + ProgressText::fixed(s.averageAccuracy.value_or(0), 2) + QStringLiteral("%\n")
                           + count(s.attempts) + QStringLiteral(" attempts")}});

    static const char *const timePalette[] = {"accentBlue", "accentViolet", "accentAmber", "accentGreen", "accentRed"};
    const QList<ProgressTrackerStat> trackers = tests.attemptsByTracker.value_or(QList<ProgressTrackerStat>{});
    double longest = 0;
    // The longest time has to be known before the first bar is built, hence a pass of its own.
    // Starting from 0 keeps negative times from becoming the measure.
    for (const ProgressTrackerStat &t : trackers) longest = std::max(longest, t.timeSpentSeconds.value_or(0));
    QVariantList timeBars;
    for (qsizetype i = 0; i < trackers.size(); ++i) {
        const ProgressTrackerStat &t = trackers.at(i);
        const double spent = t.timeSpentSeconds.value_or(0);
        // These fills run from 0 to 1, unlike the 0 to 100 of the rings. With a longest time of
        // 3600 seconds, 1800 fills 0.5.
        timeBars.append(QVariantMap{
            {"label", TypeScoreChart::prettyType(t.type)},
            {"time", FormattingUtils::formatCompactDuration(spent)},
            {"fill", longest > 0 ? std::clamp(spent / longest, 0.0, 1.0) : 0.0},
            {"color", QLatin1String(timePalette[i % 5])},
            {"caption", count(t.attempts) + QStringLiteral(" attempts · ") + count(t.questionsAttempted) + QLatin1Char('/')
                            + count(t.totalQuestions) + QStringLiteral(" questions")}});
    }
    // Taken from the question tracker, not from the score overview, so "Correct" and "Incorrect"
    // here need not match the slices.
    const QVariantList metrics{
        QVariantMap{{"label", "Answered"}, {"value", count(qt.totalAnswered)}, {"color", "accentBlue"}},
        QVariantMap{{"label", "Correct"}, {"value", count(qt.correct)}, {"color", "accentGreen"}},
        QVariantMap{{"label", "Incorrect"}, {"value", count(qt.incorrect)}, {"color", "accentRed"}},
        QVariantMap{{"label", "Time"}, {"value", FormattingUtils::formatCompactDuration(qt.totalQuestionTimeSeconds.value_or(0))},
                    {"color", "accentAmber"}}};

    const QList<ProgressCourseItem> recent = recentCourses(enrolled);
    // The accuracy reaches the header as an optional, so a missing one reads "No tests yet" there,
    // while the ring above shows it as 0.0%. The enrolled count falls back to the length of the
    // list when the service sends none; "Show all" always uses the length, as that is what can be
    // listed.
    return {{"header", header(ov, tests.scoreOverview ? so.averageAccuracy : std::nullopt, now)},
            {"stats", stats},
            {"watchRings", watchRings},
            {"recent", courses(recent, now)},
            {"scoreAttempts", count(so.attempts) + QStringLiteral(" attempts")},
            {"scoreRings", scoreRings},
            {"questions", QString::number(questions) + QStringLiteral(" questions")},
            {"slices", slices},
            {"correctShare", ProgressText::share(correctShare)},
            {"byType", byType},
            {"timeSpent", FormattingUtils::formatCompactDuration(so.timeSpentSeconds.value_or(0))},
            {"timeBars", timeBars},
            {"metrics", metrics},
            {"enrolledText", count(pc.enrolledCount.value_or(enrolled.size())) + QStringLiteral(" enrolled")},
            {"inProgress", courses(coursesInProgress(enrolled), now)},
            {"enrolled", courses(enrolled, now)},
            {"showAllText", QStringLiteral("Show all ") + QString::number(enrolled.size()) + QStringLiteral(" courses")}};
}

#include "moc_progress_report_screen_state.cpp"
