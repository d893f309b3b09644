/*
 * Reads the practice history page leniently, dropping a test only when it is no object or has no
 * series id. MyPracticePage::fromJson is the entry point: it turns up to a given number of tests
 * into rows and keeps the raw array with the position reached, so that readTests can go on from
 * there later. The filter table ties each filter to the text used for it in JSON, and both the
 * rows and the page's counts go through it.
 */
#include "response/practice/practice_history_records.h"

#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>


namespace MyPracticeFilters {

namespace {
struct FilterTexts {
    const char *query;
    const char *label;
};
// Indexed by the enum's integer value, so the rows must stand in the order of MyPracticeFilter. A
// filter added to the enum needs its row at the same position, or query and label read the wrong
// row or run past the end.
constexpr FilterTexts filterTexts[] = {
    {"all", "All"},           {"series", "Test series"}, {"live", "Live"},
    {"quiz", "Quiz"},         {"ai", "AI tests"},        {"chapter", "Chapter"},
    {"sectional", "Sectional"}, {"course", "Course"},    {"pyq", "PYQ"},
};
} // namespace

QString query(MyPracticeFilter filter) { return QString::fromLatin1(filterTexts[int(filter)].query); }
QString label(MyPracticeFilter filter) { return QString::fromLatin1(filterTexts[int(filter)].label); }

// Searches the table backwards, from text to filter. The match is exact: "pyq" is found, while the
// label "PYQ", an unknown text or a value that is no string gives none.
std::optional<MyPracticeFilter> fromQuery(const QJsonValue &value)
{
    if (!value.isString()) return std::nullopt;
    for (const MyPracticeFilter filter : all)
        if (query(filter) == value.toString()) return filter;
    return std::nullopt;
}

} // namespace MyPracticeFilters

MyPracticeContext MyPracticeContext::fromJson(const QJsonObject &json)
{
    using json::lenientText;
    MyPracticeContext c;
    c.series = lenientText(json.value(QStringLiteral("series")));
    c.pyqPackage = lenientText(json.value(QStringLiteral("pyqPackage")));
    c.course = lenientText(json.value(QStringLiteral("course")));
    c.topic = lenientText(json.value(QStringLiteral("topic")));
    c.category = lenientText(json.value(QStringLiteral("category")));
    c.exam = lenientText(json.value(QStringLiteral("exam")));
    c.subject = lenientText(json.value(QStringLiteral("subject")));
    c.aiTestType = lenientText(json.value(QStringLiteral("aiTestType")));
    return c;
}

// Collects the values that are present in this fixed order, each text once. Series "Algebra",
// topic "Algebra" and exam "SSC" give two tags, "Algebra" and "SSC".
QStringList MyPracticeContext::tags() const
{
    QStringList tags;
    for (const auto *value : {&series, &pyqPackage, &course, &topic, &category, &exam, &subject, &aiTestType})
        if (*value && !tags.contains(**value)) tags << **value;
    return tags;
}

MyPracticeTotals MyPracticeTotals::fromJson(const QJsonObject &json)
{
    // A count below zero is no count: it would push the accuracy past 100 %.
    const auto count = [&json](const char *key) {
        return json::lenientCount(json.value(QLatin1String(key))).value_or(0);
    };
    MyPracticeTotals t;
    t.correct = count("correct");
    t.incorrect = count("incorrect");
    t.skipped = count("skipped");
    t.seconds = count("seconds");
    return t;
}

// The share of correct answers among those answered; skipped questions do not count. 30 correct
// and 10 incorrect give 0.75. With nothing answered there is no accuracy, which also avoids
// dividing by zero.
std::optional<double> MyPracticeTotals::accuracy() const
{
    // Added as doubles: two counts near the largest integer would overflow.
    const double answered = double(correct) + double(incorrect);
    if (answered <= 0) return std::nullopt;
    // The fields are public and may be set without fromJson, so the clamp holds the range even for
    // a negative count: 5 and -2 would give 5 / 3.
    return std::clamp(double(correct) / answered, 0.0, 1.0);
}

std::optional<MyPracticeRow> MyPracticeRow::fromJson(const QJsonObject &json)
{
    using namespace json;
    const std::optional<QString> seriesId = lenientText(json.value(QStringLiteral("seriesId")));
    // Without a series id there is no row; the other fields are optional or have a fallback, so
    // nothing else drops the test.
    if (!seriesId) return std::nullopt;
    MyPracticeRow row;
    row.seriesId = *seriesId;
    row.name = lenientText(json.value(QStringLiteral("name"))).value_or(QStringLiteral("Test"));
    row.testType = lenientText(json.value(QStringLiteral("testType")));
    row.filter = MyPracticeFilters::fromQuery(json.value(QStringLiteral("filter")));
    row.attemptedAt = lenientDate(json.value(QStringLiteral("attemptedAt")));
    row.questions = lenientCount(json.value(QStringLiteral("questions")));
    row.marks = lenientNumber(json.value(QStringLiteral("marks")));
    row.score = lenientNumber(json.value(QStringLiteral("score")));
    row.correct = lenientCount(json.value(QStringLiteral("correct")));
    row.incorrect = lenientCount(json.value(QStringLiteral("incorrect")));
    row.skipped = lenientCount(json.value(QStringLiteral("skipped")));
    row.rank = lenientCount(json.value(QStringLiteral("rank")));
    row.takers = lenientCount(json.value(QStringLiteral("takers")));
    row.resultAt = lenientDate(json.value(QStringLiteral("resultAt")));
    const QJsonValue pattern = json.value(QStringLiteral("pattern"));
    if (pattern == QJsonValue(QStringLiteral("old"))) row.pattern = TestPattern::old;
    else if (pattern == QJsonValue(QStringLiteral("new"))) row.pattern = TestPattern::newPattern;
    row.openId = lenientText(json.value(QStringLiteral("openId")));
    row.attempts = lenientCount(json.value(QStringLiteral("attempts"))).value_or(0);
    row.maxAttempts = lenientCount(json.value(QStringLiteral("maxAttempts"))).value_or(0);
    const QJsonValue context = json.value(QStringLiteral("context"));
    if (context.isObject()) row.context = MyPracticeContext::fromJson(context.toObject());
    // Records that the key is there, even with null or unreadable content, so it can be true while
    // userPdfResult was never filled.
    row.hasUserPdfResult = json.contains(QStringLiteral("userPdfResult"));
    if (row.hasUserPdfResult) {
        try {
            row.userPdfResult = UserPdfResult::fromJson(json.value(QStringLiteral("userPdfResult")));
        } catch (const std::exception &) {
            // An unreadable PDF state is no PDF state; the row stays.
        }
    }
    return row;
}

// A result is pending only before its time: at that very moment, or with no time known, it is not.
bool MyPracticeRow::resultPending(const QDateTime &now) const { return resultAt && *resultAt > now; }

// Appends up to `count` rows to `into` and returns the index after the last element looked at,
// which is where the next call starts. Skipped elements do not use up the count: with ten tests,
// count 3 and element 1 unreadable, it takes 0, 2 and 3 and returns 4.
qsizetype MyPracticePage::readTests(const QJsonArray &tests, qsizetype from, qsizetype count, QList<MyPracticeRow> &into)
{
    // The target includes the rows already in `into`, because the loop compares it with the full
    // size of the list.
    const qsizetype wanted = into.size() + std::min(count, tests.size() - from);
    into.reserve(wanted);
    qsizetype at = std::max<qsizetype>(0, from);
    for (; at < tests.size() && into.size() < wanted; ++at) {
        const QJsonValue item = tests.at(at);
        if (!item.isObject()) continue;
        if (std::optional<MyPracticeRow> row = MyPracticeRow::fromJson(item.toObject())) into << std::move(*row);
    }
    return at;
}

MyPracticePage MyPracticePage::fromJson(const QJsonObject &json, qsizetype readAtMost)
{
    MyPracticePage page;
    const QJsonValue tests = json.value(QStringLiteral("tests"));
    if (tests.isArray()) {
        QJsonArray rows = tests.toArray();
        page.unreadFrom = readTests(rows, 0, readAtMost, page.tests);
        // The whole array is kept, not just its tail, so unreadFrom stays a valid index into it.
        // When all was read, unread stays empty.
        if (page.unreadFrom < rows.size()) page.unread = std::move(rows);
    }
    page.hasMore = json.value(QStringLiteral("hasMore")) == QJsonValue(true);
    const QJsonValue counts = json.value(QStringLiteral("counts"));
    if (counts.isObject()) {
        const QJsonObject object = counts.toObject();
        // Once a counts object is there, each filter in `all` gets an entry, 0 if its count is
        // missing. Without the object the map stays empty, so "no counts sent" differs from "all
        // zero".
        for (const MyPracticeFilter filter : MyPracticeFilters::all)
            page.counts.insert(filter, json::lenientCount(object.value(MyPracticeFilters::query(filter)))
                                           .value_or(0));
    }
    const QJsonValue totals = json.value(QStringLiteral("totals"));
    if (totals.isObject()) page.totals = MyPracticeTotals::fromJson(totals.toObject());
    return page;
}

