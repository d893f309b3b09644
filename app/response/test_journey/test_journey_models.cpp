/*
 * Turns the JSON of the test journeys into value records and works out repeats, totals and rank
 * bands from them. The series readers at the top, which fall back to 0, feed SeriesJourney and its
 * parts; the list readers, which can report absence, feed JourneyCard and TestJourneys. Data flows
 * from the outer object inwards through nested fromJson calls, with no shared state. One order
 * matters: SeriesJourney::fromJson parses the attempts first, keptPerPaper then marks repeats by
 * position, and only after that are the kept ones ordered and copied.
 */
#include "response/test_journey/test_journey_models.h"

#include "utils/json/json_reader.h"

#include <QHash>
#include <QJsonArray>
#include <algorithm>
#include <numeric>

namespace {

// Clamps to the range of int, so a total that grows too large sticks at 2147483647 instead of
// wrapping to a negative count.
int saturated(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Series records: a count cut toward zero, or a text holding one; 0 for a
// count that cannot be (below zero, past the largest int).
int readInt(const QJsonValue &value) { return int(json::lenientCount(value).value_or(0)); }
// Whatever lenientNumber gives no value for becomes 0, so a missing score and a real zero look
// alike afterwards.
double readReal(const QJsonValue &value) { return json::lenientNumber(value).value_or(0); }
// A time in seconds has no negative.
double readSeconds(const QJsonValue &value) { return std::max(0.0, readReal(value)); }

// List records: a count, rank or streak rounded half away from zero, or a
// text holding one; absent otherwise, and when it cannot be a count.
std::optional<qint64> readWhole(const QJsonValue &value)
{
    std::optional<qint64> read;
    if (value.isDouble()) {
        read = json::roundedInteger(value);
    } else if (value.isString()) {
        bool ok = false;
        // Base 10 over the whole trimmed text: " 12 " gives 12, while "12.5" and "0x10" fail and
        // stay absent. The number 12.5, by contrast, is rounded above.
        const qint64 parsed = value.toString().trimmed().toLongLong(&ok, 10);
        if (ok) read = parsed;
    }
    // The result is 64 bits wide but held to the int range. A value past it is dropped as absent,
    // not clamped as in saturated().
    if (!read || *read < 0 || *read > std::numeric_limits<int>::max()) return std::nullopt;
    return read;
}
// Only a number or a text goes on to lenientNumber; a bool, null, list or object is absent
// whatever that helper would make of it.
std::optional<double> readNum(const QJsonValue &value)
{
    if (!value.isDouble() && !value.isString()) return std::nullopt;
    return json::lenientNumber(value);
}

// toArray() gives an empty list for a missing or other kind of value, so no check is needed first.
// Elements that are not objects are skipped, so positions in the result can differ from those in
// the JSON.
QList<QJsonObject> objectsOf(const QJsonValue &value)
{
    QList<QJsonObject> objects;
    for (const QJsonValue &element : value.toArray())
        if (element.isObject()) objects << element.toObject();
    return objects;
}

// A value that is not text is turned into one by json::textForm instead of being refused; an
// absent one gives the empty text.
QString textOf(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    return json::isAbsent(value) ? QString() : json::textForm(value);
}
QString trimmedTextOf(const QJsonObject &json, const QString &key) { return textOf(json, key).trimmed(); }

// Gives an empty object when the member is missing or of another kind, so callers can look up
// members in it straight away and end at their own defaults.
QJsonObject objectAt(const QJsonObject &json, const QString &key) { return json.value(key).toObject(); }

// Stricter than readReal: a text holding a number is not taken, and absence stays visible instead
// of turning into 0.
std::optional<double> numberOnly(const QJsonValue &value)
{
    return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

} // namespace

namespace journey_types {

// The chapter case leaves the switch and shares the last return with values outside the
// enumerators. Without a default label, compilers can warn when a new type is added and not
// handled.
QString label(JourneyTestType type)
{
    switch (type) {
    case JourneyTestType::mock: return QStringLiteral("Full mock");
    case JourneyTestType::pyq: return QStringLiteral("PYQ");
    case JourneyTestType::sectional: return QStringLiteral("Sectional");
    case JourneyTestType::chapter: break;
    }
    return QStringLiteral("Chapter test");
}

// Keys are compared exactly, with no trimming or change of case. A known type key settles it:
// "pyq" with format "full" is pyq, while an unknown type with format "sec" is sectional.
JourneyTestType fromKeys(const QString &typeKey, const std::optional<QString> &formatKey)
{
    if (typeKey == QLatin1String("mocks") || typeKey == QLatin1String("mock")) return JourneyTestType::mock;
    if (typeKey == QLatin1String("pyq")) return JourneyTestType::pyq;
    if (typeKey == QLatin1String("sectional")) return JourneyTestType::sectional;
    if (typeKey == QLatin1String("chapter")) return JourneyTestType::chapter;
    // An optional without a value never equals a text, so a missing format passes both checks and
    // ends at chapter.
    if (formatKey == QLatin1String("full")) return JourneyTestType::mock;
    if (formatKey == QLatin1String("sec")) return JourneyTestType::sectional;
    return JourneyTestType::chapter;
}

} // namespace journey_types

namespace journey_kinds {

namespace {
// The pointers refer to string literals, which live as long as the program, so the struct can be
// returned by value freely.
struct KindTexts {
    const char *screen;
    const char *title;
    const char *startLabel;
};
// The single table behind screen(), title() and startLabel(), which keeps the three texts of a
// kind together. A new kind without a case here would get the practice texts.
KindTexts textsOf(JourneyScreenKind kind)
{
    switch (kind) {
    case JourneyScreenKind::testSeries: return {"test-series", "Test Series", "Start Test 1"};
    case JourneyScreenKind::pyp: return {"pyp", "PYP", "Start Paper 1"};
    case JourneyScreenKind::chapter: return {"chapter", "Chapter Test", "Start a chapter test"};
    case JourneyScreenKind::sectional: return {"sectional", "Sectional Test", "Start a sectional"};
    case JourneyScreenKind::quiz: return {"quiz", "Daily Quiz", "Start a quiz"};
    case JourneyScreenKind::ai: return {"ai", "AI Test", "Start an AI test"};
    case JourneyScreenKind::live: return {"live-test", "Live Test", "Start a live test"};
    case JourneyScreenKind::practice: break;
    }
    return {"practice", "Practice", "Start a test"};
}
} // namespace

QString screen(JourneyScreenKind kind) { return QString::fromLatin1(textsOf(kind).screen); }
QString title(JourneyScreenKind kind) { return QString::fromLatin1(textsOf(kind).title); }
QString startLabel(JourneyScreenKind kind) { return QString::fromLatin1(textsOf(kind).startLabel); }

} // namespace journey_kinds

// An object with none of these members still gives a benchmark, with score and accuracy 0 and no
// secPerQ; only a value that is not an object gives none.
std::optional<JourneyBenchmark> JourneyBenchmark::maybe(const QJsonValue &value)
{
    if (!value.isObject()) return std::nullopt;
    const QJsonObject json = value.toObject();
    return JourneyBenchmark{readReal(json.value(QStringLiteral("score"))),
                            readReal(json.value(QStringLiteral("accuracy"))),
                            numberOnly(json.value(QStringLiteral("secPerQ")))};
}

JourneySectionScore JourneySectionScore::fromJson(const QJsonObject &json)
{
    // The values are matched to the fields by position, so this order must follow the declaration.
    // Swapping score and max, both doubles, would still compile.
    return {textOf(json, QStringLiteral("name")), readReal(json.value(QStringLiteral("score"))),
            readReal(json.value(QStringLiteral("max"))), readInt(json.value(QStringLiteral("correct"))),
            readInt(json.value(QStringLiteral("wrong")))};
}

SeriesJourneyTest SeriesJourneyTest::fromJson(const QJsonObject &json)
{
    SeriesJourneyTest test;
    test.id = textOf(json, QStringLiteral("id"));
    test.testId = textOf(json, QStringLiteral("testId"));
    test.name = textOf(json, QStringLiteral("name"));
    const QJsonValue format = json.value(QStringLiteral("format"));
    // The format goes in as none when absent, and in its text form otherwise, so it only decides
    // when the type key is not a known one.
    test.type = journey_types::fromKeys(
        textOf(json, QStringLiteral("type")),
        json::isAbsent(format) ? std::nullopt : std::optional<QString>(json::textForm(format)));
    test.examId = textOf(json, QStringLiteral("examId"));
    // An empty pool id must stay none: keptPerPaper groups by every pool id present, and an empty
    // one would match attempts on their test id alone.
    if (const QString pool = textOf(json, QStringLiteral("poolId")); !pool.isEmpty()) test.poolId = pool;
    test.packageName = trimmedTextOf(json, QStringLiteral("packageName"));
    if (const QString subject = trimmedTextOf(json, QStringLiteral("subject")); !subject.isEmpty())
        test.subject = subject;
    const QJsonValue takenAt = json.value(QStringLiteral("takenAt"));
    // Only a text is tried as a date; a number leaves the attempt undated. toLocalTime() changes
    // how the moment is shown, not the moment, so later comparisons are not affected.
    if (takenAt.isString())
        if (const std::optional<QDateTime> when = json::lenientDate(takenAt)) test.takenAt = when->toLocalTime();
    test.score = readReal(json.value(QStringLiteral("score")));
    test.max = readReal(json.value(QStringLiteral("max")));
    test.correct = readInt(json.value(QStringLiteral("correct")));
    test.wrong = readInt(json.value(QStringLiteral("wrong")));
    test.skipped = readInt(json.value(QStringLiteral("skipped")));
    test.timeCorrectSec = readSeconds(json.value(QStringLiteral("timeCorrectSec")));
    test.timeWrongSec = readSeconds(json.value(QStringLiteral("timeWrongSec")));
    test.timeSkippedSec = readSeconds(json.value(QStringLiteral("timeSkippedSec")));
    for (const QJsonObject &section : objectsOf(json.value(QStringLiteral("sections"))))
        test.sections << JourneySectionScore::fromJson(section);
    test.topper = JourneyBenchmark::maybe(json.value(QStringLiteral("topper")));
    test.average = JourneyBenchmark::maybe(json.value(QStringLiteral("average")));
    // Kept as sent, even outside 0 to 100; topPercentOf does the range check when it takes the
    // mean.
    test.percentile = numberOnly(json.value(QStringLiteral("percentile")));
    return test;
}

JourneyTopicScore JourneyTopicScore::fromJson(const QJsonObject &json)
{
    // Filled by position in the order of declaration, as in JourneySectionScore. The exam id is
    // left untrimmed, while subject and topic are trimmed.
    return {textOf(json, QStringLiteral("examId")),
            trimmedTextOf(json, QStringLiteral("subject")),
            trimmedTextOf(json, QStringLiteral("topic")),
            readReal(json.value(QStringLiteral("score"))),
            readReal(json.value(QStringLiteral("max"))),
            readInt(json.value(QStringLiteral("correct"))),
            readInt(json.value(QStringLiteral("wrong")))};
}

JourneyExam JourneyExam::fromJson(const QJsonObject &json)
{
    return {textOf(json, QStringLiteral("id")), trimmedTextOf(json, QStringLiteral("name")),
            trimmedTextOf(json, QStringLiteral("board"))};
}

namespace {

// A paper sold in several packages carries one pool id; a student who took it
// in two packages counts once, with the later attempt. Whether each attempt
// stays, by position.
QList<bool> keptPerPaper(const QList<SeriesJourneyTest> &attempts)
{
    // Maps a paper to the position of the attempt kept for it so far; positions stay valid because
    // the list is not changed here.
    QHash<QString, qsizetype> keptByPaper;
    for (qsizetype i = 0; i < attempts.size(); ++i) {
        const SeriesJourneyTest &attempt = attempts[i];
        // An attempt without a pool id is never treated as a repeat, even when its test id matches
        // another's.
        if (!attempt.poolId) continue;
        // The test id is part of the key, so tests "t1" and "t2" of pool "p1" stay two papers.
        const QString key = *attempt.poolId + QLatin1Char('|') + attempt.testId;
        const auto kept = keptByPaper.find(key);
        if (kept == keptByPaper.end()) {
            keptByPaper.insert(key, i);
            continue;
        }
        // Only a strictly later dated attempt replaces the one kept.
        const std::optional<QDateTime> &keptAt = attempts[*kept].takenAt;
        // On equal dates, or when the newcomer has none, the earlier position stays. With undated,
        // day 5 and day 3 at positions 0, 1 and 2, the kept position goes from 0 to 1 and stays
        // there.
        if (attempt.takenAt && (!keptAt || *attempt.takenAt > *keptAt)) *kept = i;
    }
    QList<bool> keep(attempts.size(), true);
    if (keptByPaper.isEmpty()) return keep;
    // First clears the attempts that have a pool id, then the next loop sets back the one kept for
    // each paper.
    for (qsizetype i = 0; i < attempts.size(); ++i) keep[i] = !attempts[i].poolId;
    for (const qsizetype index : std::as_const(keptByPaper)) keep[index] = true;
    return keep;
}

} // namespace

SeriesJourney SeriesJourney::fromJson(const QJsonObject &json)
{
    SeriesJourney journey;
    QList<SeriesJourneyTest> all;
    for (const QJsonObject &attempt : objectsOf(json.value(QStringLiteral("attempts"))))
        all << SeriesJourneyTest::fromJson(attempt);

    // The flags go by position in `all`, so that list must keep its order until the dropped
    // attempts are collected below.
    const QList<bool> kept = keptPerPaper(all);
    QList<qsizetype> order;
    for (qsizetype i = 0; i < all.size(); ++i)
        if (kept[i]) order << i;
    // By date; an undated attempt keeps its place relative to the others.
    std::stable_sort(order.begin(), order.end(), [&all](qsizetype a, qsizetype b) {
        const std::optional<QDateTime> &at = all[a].takenAt;
        const std::optional<QDateTime> &bt = all[b].takenAt;
        if (at && bt && *at != *bt) return *at < *bt;
        return a < b;
    });
    for (const qsizetype index : order) journey.tests << all[index];
    // Adds one entry per dropped attempt, in the order received, so the same exam id can appear
    // more than once.
    for (qsizetype i = 0; i < all.size(); ++i)
        if (!kept[i]) journey.doubledExamIds << all[i].examId;

    const QJsonObject package = objectAt(json, QStringLiteral("package"));
    journey.exam = trimmedTextOf(package, QStringLiteral("exam"));
    journey.name = trimmedTextOf(package, QStringLiteral("name"));
    const QJsonObject totals = objectAt(package, QStringLiteral("totals"));
    for (auto it = totals.begin(); it != totals.end(); ++it) {
        // Several keys can lead to one type, so counts are added, not assigned: "mocks" 4 and
        // "mock" 2 give 6, and unknown keys add to chapter. A type seen for the first time starts
        // at 0.
        int &total = journey.totals[journey_types::fromKeys(it.key())];
        // The sum is made in 64 bits before it is cut back; adding two ints could overflow first.
        total = saturated(qint64(total) + readInt(it.value()));
    }
    for (const QJsonObject &topic : objectsOf(json.value(QStringLiteral("topics"))))
        journey.topics << JourneyTopicScore::fromJson(topic);
    for (const QJsonObject &exam : objectsOf(json.value(QStringLiteral("exams"))))
        journey.exams << JourneyExam::fromJson(exam);
    // Only the JSON value true counts; 1 or the text "true" leaves it false.
    journey.truncated = json.value(QStringLiteral("truncated")) == QJsonValue(true);
    return journey;
}

// The 64-bit start value sets the type accumulate adds in; a plain 0 would add in int and could
// overflow before saturated() is reached.
int SeriesJourney::totalTests() const { return saturated(std::accumulate(totals.begin(), totals.end(), qint64(0))); }

// Percentiles 96 and 90 have the mean 93, which is 7 from the top, so the band is 10. Tests
// without a usable percentile count neither in the sum nor in the divisor.
std::optional<int> SeriesJourney::topPercentOf(const QList<SeriesJourneyTest> &tests)
{
    double sum = 0;
    int count = 0;
    for (const SeriesJourneyTest &test : tests) {
        // A percentile outside 0..100 is a damaged value, not a rank: it
        // would claim the top band for a student below it.
        if (!test.percentile || !(*test.percentile >= 0 && *test.percentile <= 100)) continue;
        sum += *test.percentile;
        ++count;
    }
    if (count == 0) return std::nullopt;
    const double distance = 100 - sum / count;
    // The bands must rise, since the first that fits is returned. A distance of exactly 5 still
    // gives 5; one of 50.5 fits none.
    for (const int band : {1, 5, 10, 25, 50})
        if (band >= distance) return band;
    return std::nullopt;
}

JourneyPackage JourneyPackage::fromJson(const QJsonObject &json)
{
    JourneyPackage package;
    package.id = textOf(json, QStringLiteral("id"));
    package.name = textOf(json, QStringLiteral("name"));
    // Reads one member of a nested object as text. It gives none both when the holder is not an
    // object and when the member is absent, so a board sent as plain text leaves its id and name
    // unset.
    const auto member = [](const QJsonValue &holder, const QString &key) -> std::optional<QString> {
        if (!holder.isObject()) return std::nullopt;
        const QJsonValue value = holder.toObject().value(key);
        if (json::isAbsent(value)) return std::nullopt;
        return json::textForm(value);
    };
    const QJsonValue board = json.value(QStringLiteral("board"));
    package.boardId = member(board, QStringLiteral("id"));
    package.boardName = member(board, QStringLiteral("name"));
    const QJsonValue exam = json.value(QStringLiteral("exam"));
    package.examId = member(exam, QStringLiteral("id"));
    package.examName = member(exam, QStringLiteral("name"));
    return package;
}

JourneyCard JourneyCard::fromJson(const QJsonObject &json)
{
    JourneyCard card;
    card.package = JourneyPackage::fromJson(objectAt(json, QStringLiteral("package")));
    const QJsonValue status = json.value(QStringLiteral("status"));
    // The match is exact; a missing or unknown status keeps the default, active.
    if (status == QJsonValue(QStringLiteral("completed"))) card.status = JourneyStatus::completed;
    else if (status == QJsonValue(QStringLiteral("justStarted"))) card.status = JourneyStatus::justStarted;
    // Unreadable scores are left out rather than set to 0, so the list can be shorter than the one
    // sent.
    for (const QJsonValue &score : json.value(QStringLiteral("scores")).toArray())
        if (const std::optional<double> value = readNum(score)) card.scores << *value;
    card.maxScore = readNum(json.value(QStringLiteral("maxScore"))).value_or(0);
    card.cutoff = readNum(json.value(QStringLiteral("cutoff")));
    // These counts turn absence into 0, while bestRank, cleared and streak below keep it, so that
    // no rank is not shown as rank 0.
    card.testsDone = readWhole(json.value(QStringLiteral("testsDone"))).value_or(0);
    card.testsTotal = readWhole(json.value(QStringLiteral("testsTotal"))).value_or(0);
    card.attempts = readWhole(json.value(QStringLiteral("attempts"))).value_or(0);
    const QJsonValue best = json.value(QStringLiteral("best"));
    if (best.isObject()) {
        card.bestScore = readNum(best.toObject().value(QStringLiteral("score"))).value_or(0);
        card.bestRank = readWhole(best.toObject().value(QStringLiteral("rank")));
    }
    card.cleared = readWhole(json.value(QStringLiteral("cleared")));
    card.streak = readWhole(json.value(QStringLiteral("streak")));
    return card;
}

TestJourneys TestJourneys::fromJson(const QJsonObject &json)
{
    TestJourneys journeys;
    const QJsonObject summary = objectAt(json, QStringLiteral("summary"));
    journeys.packages = readWhole(summary.value(QStringLiteral("packages"))).value_or(0);
    journeys.exams = readWhole(summary.value(QStringLiteral("exams"))).value_or(0);
    journeys.testsTaken = readWhole(summary.value(QStringLiteral("testsTaken"))).value_or(0);
    journeys.attempts = readWhole(summary.value(QStringLiteral("attempts"))).value_or(0);
    journeys.cleared = readWhole(summary.value(QStringLiteral("cleared"))).value_or(0);
    const QJsonValue since = summary.value(QStringLiteral("since"));
    // Kept as lenientDate returns it; unlike takenAt, it is not converted to local time here.
    if (since.isString()) journeys.since = json::lenientDate(since);
    for (const QJsonObject &card : objectsOf(json.value(QStringLiteral("packages"))))
        journeys.cards << JourneyCard::fromJson(card);
    return journeys;
}
