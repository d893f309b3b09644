/*
 * Turns past attempts into list rows and opens the solutions or the analysis of a chosen row. Once
 * QML has set the kind and package, componentComplete hands them to the list model and loads it.
 * The model calls rowView back through the function given to it in the constructor each time a row
 * is read, so whether an analysis is still pending is judged at that moment against a replaceable
 * clock.
 */
#include "screens/practice_hub/analyse_list_state.h"

#include "core/router/app_router.h"

#include <QLocale>

namespace analyse_list {
std::function<QDateTime()> &clock()
{
    static std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    return now;
}
} // namespace analyse_list

void AnalyseListState::setClockForTest(std::function<QDateTime()> clock)
{
    // An empty function puts the real time back, so a test can undo its own clock by passing
    // nothing.
    analyse_list::clock() = clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); };
}

AnalyseListState::AnalyseListState(QObject *parent)
    : QObject(parent), m_attempts(new AttemptedTestsModel(
                           QStringLiteral("AnalyseScreen"),
                           [](const AttemptedTestData &attempt, int row) {
                               return AnalyseListState::rowView(attempt, row, analyse_list::clock()());
                           },
                           this))
{
}

void AnalyseListState::componentComplete()
{
    // The kind goes in before the reload because the fetch reads it. Neither can happen in the
    // constructor, where QML has not assigned the two properties yet.
    m_attempts->setKind(m_testType, m_packageId);
    m_attempts->reload();
}

bool AnalyseListState::open(const QString &testType, const QString &packageId)
{
    return appRouter().pushPlainPage(QStringLiteral("AnalyseScreen"), {{QStringLiteral("testType"), testType},
                                                                       {QStringLiteral("packageId"), packageId}});
}

QVariantMap AnalyseListState::rowView(const AttemptedTestData &attempt, int row, const QDateTime &now)
{
    const QLocale english = QLocale::c();
    QString title = attempt.seriesName.value_or(QString());
    // Only a missing name brings the fallback; a present but empty one stays empty. An id ending
    // in 12cd gives "Test #12cd", and with no id at all row 4 gives "Test #5".
    if (!attempt.seriesName) {
        const QString id = attempt.id.value_or(QString());
        title = QStringLiteral("Test #") + (attempt.id ? id.right(4) : QString::number(row + 1));
    }
    QStringList parts;
    if (attempt.attemptedAt) parts << english.toString(attempt.attemptedAt->toLocalTime(), QStringLiteral("d MMM yyyy"));
    if (attempt.questionCount.value_or(0) > 0) parts << QString::number(*attempt.questionCount) + QStringLiteral(" questions");
    if (attempt.seriesTime.value_or(0) > 0) parts << QString::number(*attempt.seriesTime) + QStringLiteral(" min");
    QString info = parts.join(QStringLiteral(" · "));
    bool pending = false;
    if (attempt.analysis && !attempt.analysis->isEmpty()) {
        // Text that parses in neither form leaves the row as it is, not pending.
        QDateTime release = QDateTime::fromString(*attempt.analysis, Qt::ISODateWithMs);
        if (!release.isValid()) release = QDateTime::fromString(*attempt.analysis, Qt::ISODate);
        if (release.isValid() && release.toLocalTime() > now) {
            pending = true;
            // The release time takes the place of the date, questions and minutes instead of
            // joining them.
            info = QStringLiteral("Will be live on ")
                   + english.toString(release.toLocalTime(), QStringLiteral("dd MMM, hh:mm AP"));
        }
    }
    // Padding keeps one and two digit numbers equally wide: row 0 gives " 1", row 9 gives "10".
    return {{QStringLiteral("number"), QString::number(row + 1).rightJustified(2, QLatin1Char(' '))},
            {QStringLiteral("title"), title},
            {QStringLiteral("info"), info},
            {QStringLiteral("pending"), pending}};
}

void AnalyseListState::openSolution(int row)
{
    // attemptAt gives null for a row outside the list, and the call then does nothing.
    if (const AttemptedTestData *attempt = m_attempts->attemptAt(row))
        attempt_links::openSolution(this, *attempt, m_packageId, isTestGenerator());
}

void AnalyseListState::openAnalysis(int row)
{
    if (const AttemptedTestData *attempt = m_attempts->attemptAt(row))
        attempt_links::openAnalysis(attempt->seriesId.value_or(QString()), m_packageId, isTestGenerator(), attempt->pattern);
}

#include "moc_analyse_list_state.cpp"
