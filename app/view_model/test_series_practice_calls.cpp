/*
 * Carries the practice history, quiz calendar and saved-question calls to the repository. Practice
 * rows come out in steps: getMyPractice fetches a page with its first rows, readMorePractice takes
 * further rows from the same page object, and both run their rows through seedPdfStates, so the
 * shared attempt-PDF states are filled before the caller gets the rows.
 */
#include "view_model/test_series_view_model.h"

#include "view_model/attempt_pdf_view_model.h"

QCoro::Task<std::optional<DailyQuizCalendar>>
TestSeriesViewModel::getDailyQuizCalendar(std::optional<CancelToken> cancelToken, QDateTime from, QDateTime to)
{
    // The caller's own calendar days, as given: no conversion of zone.
    const QString format = QStringLiteral("yyyy-MM-dd");
    return m_repository.getDailyQuizCalendar(cancelToken, from.toString(format), to.toString(format));
}

QCoro::Task<MyPracticePage> TestSeriesViewModel::getMyPractice(std::optional<CancelToken> cancelToken,
                                                               MyPracticeFilter filter, QString searchText, int start)
{
    MyPracticePage page = co_await m_repository.getMyPractice(cancelToken, filter, searchText, start);
    seedPdfStates(page.tests);
    co_return page;
}

void TestSeriesViewModel::readMorePractice(MyPracticePage &page)
{
    page.tests.clear();
    // The old position goes in and the new one replaces it, so pass the same page object each time
    // to go on where the last call stopped.
    page.unreadFrom =
        MyPracticePage::readTests(page.unread, page.unreadFrom, TestSeriesRepository::myPracticePageSize, page.tests);
    seedPdfStates(page.tests);
}

void TestSeriesViewModel::seedPdfStates(const QList<MyPracticeRow> &rows)
{
    for (const MyPracticeRow &row : rows)
        if (row.hasUserPdfResult) AttemptPdfViewModel::getInstance().seed(row.seriesId, row.userPdfResult, false);
}

QCoro::Task<GeneratedAiTestData> TestSeriesViewModel::practiceSavedQuestions(int count,
                                                                           std::optional<QStringList> subjectIds)
{
    return m_repository.practiceSavedQuestions(count, std::move(subjectIds));
}
