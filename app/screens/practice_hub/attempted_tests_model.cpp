/*
 * Feeds a screen its list of attempts page by page and holds the shared ways to open an attempt's
 * analysis or solutions. setKind decides what is asked for and has to come before the first load;
 * fetchPage then gets a page, gives each row a key and judges whether more may follow. What a row
 * looks like is left to the function the owner passed in, which data calls on every read. Requests
 * dropped because the page was left are kept out of the log and shown as no error.
 */
#include "screens/practice_hub/attempted_tests_model.h"

#include "core/router/app_router.h"
#include "network/api_manager.h"
#include "utils/navigation/test_layout_launch.h"
#include "repository/test_series_repository.h"
#include "utils/custom_widgets/zolvani/zv_kit.h"
#include "utils/logging/logging_manager.h"
#include "view_model/test_series_view_model.h"

AttemptedTestsModel::AttemptedTestsModel(QString screenName, Present present, QObject *parent)
    : PagedListModel<AttemptRow>(parent), m_present(std::move(present)), m_canceler(std::move(screenName))
{
}

void AttemptedTestsModel::setKind(const QString &testType, const QString &packageId)
{
    m_testType = testType;
    m_packageId = packageId;
}

QCoro::Task<AttemptedTestsModel::Page> AttemptedTestsModel::fetchPage(int pageNumber)
{
    // Page 1 starts from 0 even while older rows are still held, so a refresh reads from the top;
    // later pages go on after what was already served.
    const int start = pageNumber == 1 ? 0 : servedCount();
    auto pending = TestSeriesViewModel::getInstance().getAttemptedTestsPage(m_testType, m_packageId, start,
                                                                            m_canceler.cancelToken());
    QList<AttemptedTestData> attempts;
    try {
        attempts = co_await pending;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // Leaving the page is not worth a log entry, but the failure is still thrown on so that
        // the caller learns no page came.
        if (!ApiManager::isPageLeft(failure)) LoggingManager::logError(QStringLiteral("Error in getAttemptedTests"), failure);
        throw;
    }
    Page page;
    for (int i = 0; i < attempts.size(); ++i) {
        const AttemptedTestData &attempt = attempts.at(i);
        // An attempt with a missing or empty id is keyed by its place in the whole list, not in
        // the page: start 100 and i 3 give "#103", which cannot clash with "#3" from the first
        // page.
        const QString key = attempt.id && !attempt.id->isEmpty() ? *attempt.id
                                                                  : QStringLiteral("#%1").arg(start + i);
        page.rows.append({attempt, key});
    }
    // A full page says there may be more; the service never says so itself.
    page.hasMore = attempts.size() >= TestSeriesRepository::attemptedPageSize;
    co_return page;
}

QVariant AttemptedTestsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    if (role != AttemptRole || !m_present) return {};
    // The row number goes along because an owner may show it, as the analyse list does in its
    // numbers and fallback titles.
    return m_present(rows().at(index.row()).attempt, index.row());
}

QVariant AttemptedTestsModel::dataOf(const AttemptRow &row, int role) const
{
    // data answers the model's one role itself, so there is nothing to give here.
    Q_UNUSED(row)
    Q_UNUSED(role)
    return {};
}

const AttemptedTestData *AttemptedTestsModel::attemptAt(int row) const
{
    // The pointer leads into the model's own rows: use it at once and do not keep it across a
    // reload.
    return row >= 0 && row < rows().size() ? &rows().at(row).attempt : nullptr;
}

bool AttemptedTestsModel::keepRowsAfterFailedRefresh(std::exception_ptr failure)
{
    // The rows stay in either case; only the message is held back when the page was left.
    if (!ApiManager::isPageLeft(failure)) emit refreshFailed(ZvLoadError::messageFor(failure));
    return true;
}

QString AttemptedTestsModel::failureText(std::exception_ptr failure) const
{
    if (ApiManager::isPageLeft(failure)) return {};
    return ZvLoadError::messageFor(failure);
}

// The enums travel as plain ints in the page's arguments, and an empty QVariant stands for an
// argument that has no value here.
void attempt_links::openAnalysis(const QString &seriesId, const QVariant &packageId, bool isTestGenerator,
                                 TestPattern pattern, const QVariant &title)
{
    appRouter().pushPlainPage(QStringLiteral("TestAnalysisScreen"),
                              {
                                  {QStringLiteral("seriesId"), seriesId},
                                  {QStringLiteral("packageId"), packageId},
                                  {QStringLiteral("categoryId"), QVariant()},
                                  {QStringLiteral("isTestGenerator"), isTestGenerator},
                                  {QStringLiteral("pattern"), int(pattern)},
                                  {QStringLiteral("testTitle"), title},
                                  {QStringLiteral("initialSection"), int(AnalysisSection::overview)},
                                  {QStringLiteral("feedbackParent"), QVariant()},
                              });
}

void attempt_links::openSolution(QObject *context, const AttemptedTestData &attempt,
                                 const std::optional<QString> &packageId, bool isTestGenerator)
{
    SolutionLaunch launch;
    launch.context = context;
    launch.pattern = attempt.pattern;
    // The test is found by the series id, not by the id of the attempt; a missing one becomes an
    // empty string.
    launch.testId = attempt.seriesId.value_or(QString());
    launch.categoryId = QStringLiteral("0");
    launch.packageId = packageId;
    launch.isTestGenerator = isTestGenerator;
    TestLayoutLaunch::showSolutionInterfaceSelectionDialog(launch);
}

#include "moc_attempted_tests_model.cpp"
