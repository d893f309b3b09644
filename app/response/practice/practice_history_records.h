#pragma once

#include "response/practice/daily_quiz_records.h"

#include "response/test_result/test_result_records.h"
#include "core/router/route_arg_types.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <limits>
#include <optional>

// MyPracticeFilter (the kinds of the practice history, in the order of its
// filter chips) travels in route arguments, so it is declared with them.
namespace MyPracticeFilters {
inline constexpr std::array<MyPracticeFilter, 9> all{
    MyPracticeFilter::all,     MyPracticeFilter::series,  MyPracticeFilter::live,
    MyPracticeFilter::quiz,    MyPracticeFilter::ai,      MyPracticeFilter::chapter,
    MyPracticeFilter::sectional, MyPracticeFilter::course, MyPracticeFilter::pyq};
// The key of the `filter` query parameter and of a page's `counts`.
QString query(MyPracticeFilter filter);
QString label(MyPracticeFilter filter);
// Compared exactly; none for anything else, or for a value that is no text.
std::optional<MyPracticeFilter> fromQuery(const QJsonValue &value);
} // namespace MyPracticeFilters

// Where a practised test belongs, by name.
struct MyPracticeContext {
    std::optional<QString> series, pyqPackage, course, topic, category, exam, subject, aiTestType;

    static MyPracticeContext fromJson(const QJsonObject &json);
    // The names present, in field order, each once.
    QStringList tags() const;
};

struct MyPracticeTotals {
    qint64 correct = 0;
    qint64 incorrect = 0;
    qint64 skipped = 0;
    qint64 seconds = 0;

    static MyPracticeTotals fromJson(const QJsonObject &json);
    // Skipped questions do not count; none without answered questions.
    std::optional<double> accuracy() const;
};

// One attempted test of the history. The readers are lenient: a value of
// the wrong kind becomes none or the default, never a failed page.
struct MyPracticeRow {
    QString seriesId;
    QString name = QStringLiteral("Test");
    std::optional<QString> testType;
    std::optional<MyPracticeFilter> filter;
    std::optional<QDateTime> attemptedAt;
    std::optional<qint64> questions;
    std::optional<double> marks;
    std::optional<double> score;
    std::optional<qint64> correct, incorrect, skipped;
    std::optional<qint64> rank, takers;
    std::optional<QDateTime> resultAt;
    TestPattern pattern = TestPattern::both;
    std::optional<QString> openId;
    qint64 attempts = 0;
    qint64 maxAttempts = 0;
    MyPracticeContext context;
    std::optional<UserPdfResult> userPdfResult;
    bool hasUserPdfResult = false;

    // None for a row without a series id.
    static std::optional<MyPracticeRow> fromJson(const QJsonObject &json);
    bool resultPending(const QDateTime &now = QDateTime::currentDateTimeUtc()) const;
};

struct MyPracticePage {
    QList<MyPracticeRow> tests;
    // The answer's rows past those read into `tests`, from `unreadFrom` on:
    // a service may send thousands where a page was asked for, and the
    // history shows the first before it reads the rest.
    QJsonArray unread;
    qsizetype unreadFrom = 0;
    bool hasMore = false;
    // Empty, or holding all nine filters.
    QMap<MyPracticeFilter, qint64> counts;
    MyPracticeTotals totals;

    bool hasUnread() const { return unreadFrom < unread.size(); }
    // Reads up to `readAtMost` rows; the others stay unread.
    static MyPracticePage fromJson(const QJsonObject &json,
                                   qsizetype readAtMost = std::numeric_limits<qsizetype>::max());
    // Reads rows of `tests` from `from` on into `into` until `count` rows are
    // read or none is left (rows without a series id are passed over);
    // returns where it stopped.
    static qsizetype readTests(const QJsonArray &tests, qsizetype from, qsizetype count, QList<MyPracticeRow> &into);
};

