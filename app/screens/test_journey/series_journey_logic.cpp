/*
 * Turns a journey's attempts into the figures, rows and labels its screens show. The free
 * functions are calculations on the lists passed to them: ordering series, grouping exams, cutting
 * time into buckets, summing strengths and formatting numbers. JourneyScope ties them to one view:
 * its constructor filters the attempts by exam, and its accessors then narrow them step by step,
 * from visible tests to buckets to the tests behind the cards, and on to section strength. Those
 * steps are worked out on first use and kept, so a scope reflects the journey and view it was
 * built with.
 */
#include "screens/test_journey/series_journey_logic.h"

#include "screens/test_journey/journey_palette.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace {

// Running sums of one section or topic row.
struct Agg {
    // The user's own marks and counts are summed here and turned into percentages only when read,
    // so a longer test weighs more than a short one.
    double score = 0;
    double max = 0;
    // Wide sums: a few attempts near the top of int would wrap an int.
    qint64 correct = 0;
    qint64 wrong = 0;
    // Benchmark percentages by int(JourneyCompare), one entry for each section added from a test
    // that has that benchmark.
    QHash<int, QList<JourneyStrengthValue>> bench;

    void add(double s, double m, int c, int w)
    {
        score += s;
        max += m;
        correct += c;
        wrong += w;
    }
    // Marks as a share of the maximum and accuracy as a share of the answered questions, both in
    // percent. 30 of 50 marks with 20 correct and 5 wrong gives 60 and 80; an empty sum gives 0
    // instead of dividing by zero.
    JourneyStrengthValue you() const
    {
        return {max == 0 ? 0 : score / max * 100,
                correct + wrong == 0 ? 0 : double(correct) / double(correct + wrong) * 100};
    }
    // Unlike the user's own figures, benchmarks are averaged with equal weight per entry, since
    // they arrive as percentages. No entries gives nullopt, so a missing benchmark is not taken
    // for a score of 0.
    std::optional<JourneyStrengthValue> of(JourneyCompare compare) const
    {
        const QList<JourneyStrengthValue> values = bench.value(int(compare));
        if (values.isEmpty()) return std::nullopt;
        QList<double> marks, accuracy;
        for (const JourneyStrengthValue &value : values) {
            marks << value.marks;
            accuracy << value.accuracy;
        }
        return JourneyStrengthValue{journeyMean(marks), journeyMean(accuracy)};
    }
};

// Returns a reference into `test`, so the test must outlive its use. Anything other than topper
// reads the average.
const std::optional<JourneyBenchmark> &benchmarkOf(const SeriesJourneyTest &test, JourneyCompare compare)
{
    return compare == JourneyCompare::topper ? test.topper : test.average;
}

// Fixed English short names, indexed by month - 1, whatever the system locale.
const QStringList monthNames{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                             QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                             QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                             QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};

} // namespace

// Skipped questions do not count: 30 correct and 10 wrong give 75 however long the test was. A
// test with nothing answered gives 0.
double journeyAccuracy(const SeriesJourneyTest &test)
{
    // Summed wide: counts near the top of int must not wrap to a negative total.
    const qint64 answered = qint64(test.correct) + test.wrong;
    return answered == 0 ? 0 : double(test.correct) / double(answered) * 100;
}

double journeyValueOf(const SeriesJourneyTest &test, JourneyMetric metric)
{
    return metric == JourneyMetric::score ? test.score : journeyAccuracy(test);
}

// The score comes back in raw marks, not percent; journeyPct does that conversion. Without this
// benchmark on the test the result is nullopt.
std::optional<double> journeyValueFor(const SeriesJourneyTest &test, JourneyMetric metric, JourneyCompare compare)
{
    const std::optional<JourneyBenchmark> &bench = benchmarkOf(test, compare);
    if (!bench) return std::nullopt;
    return metric == JourneyMetric::score ? bench->score : bench->accuracy;
}

// The key under which spellings of a name meet: outer spaces go, inner runs become one space and
// case is dropped, so " Data  Tables " and "data tables" are the same.
QString journeyNameKey(const QString &name) { return name.simplified().toLower(); }

// Drops repeated keys, then puts mocks first, previous-year papers second, sectional lines next
// and the remaining lines last, each of these two by subject.
QStringList journeyOrderSeries(const QStringList &keys)
{
    QStringList distinct;
    for (const QString &key : keys)
        if (!distinct.contains(key)) distinct << key;
    const auto rank = [](const QString &key) {
        if (key == QLatin1String("mocks")) return 0;
        if (key == QLatin1String("pyq")) return 1;
        const int subject = journeySubjectIndex(journeySeriesLabel(key));
        // Subject indices run from 0 to 5, so sectional ranks end at 15 and cannot reach the 20
        // where the next block begins. Keys of equal rank keep the order they were first seen in,
        // thanks to the stable sort.
        return (journeyGroupOf(key) == JourneyGroup::sectional ? 10 : 20) + subject;
    };
    std::stable_sort(distinct.begin(), distinct.end(),
                     [&rank](const QString &a, const QString &b) { return rank(a) < rank(b); });
    return distinct;
}

// Counts attempts per exam id first, then files each attempted exam under its board with that
// count. Exams nobody attempted are left out, and with them boards that would have no exams.
QList<JourneyExamGroup> journeyExamGroups(const QList<JourneyExam> &exams, const QList<SeriesJourneyTest> &tests)
{
    QHash<QString, int> attempts;
    for (const SeriesJourneyTest &test : tests) ++attempts[test.examId];
    QList<JourneyExamGroup> groups;
    for (const JourneyExam &exam : exams) {
        const int count = attempts.value(exam.id);
        if (count == 0) continue;
        const QString name = exam.board.isEmpty() ? QStringLiteral("Other exams") : exam.board;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&name](const JourneyExamGroup &each) { return each.name == name; });
        if (group == groups.end()) {
            groups.append({name, {}});
            // Appending may move the list's storage, so the iterator is taken anew before it is
            // used.
            group = groups.end() - 1;
        }
        group->exams.append({exam, count});
    }
    static const QStringList ranked{QStringLiteral("SSC"), QStringLiteral("Railways"),
                                    QStringLiteral("State Level Exams")};
    // The three ranked boards come first in this order, matched without regard to case; the rest
    // share rank 3 and are sorted by name.
    const auto rank = [](const QString &name) {
        for (qsizetype i = 0; i < ranked.size(); ++i)
            if (name.compare(ranked[i], Qt::CaseInsensitive) == 0) return int(i);
        return 3;
    };
    std::stable_sort(groups.begin(), groups.end(), [&rank](const JourneyExamGroup &a, const JourneyExamGroup &b) {
        const int ra = rank(a.name), rb = rank(b.name);
        if (ra != rb) return ra < rb;
        return a.name < b.name;
    });
    return groups;
}

// Names the current pick in the shortest way that is still exact: all exams, one exam, a whole
// board, or the first exam and a count. Three chosen exams that do not make up one board read as
// the first name followed by " +2 more".
QString journeyExamLabel(const std::optional<QSet<QString>> &picked, const QList<JourneyExamGroup> &groups)
{
    QList<JourneyExam> all;
    for (const JourneyExamGroup &group : groups)
        for (const auto &exam : group.exams) all << exam.first;
    QList<JourneyExam> chosen;
    for (const JourneyExam &exam : all)
        if (!picked || picked->contains(exam.id)) chosen << exam;
    // An absent `picked` chooses every exam and so returns here, which is why the loop below may
    // dereference it. Picked ids that are in no group are ignored, and a pick made up only of
    // those also reads as all exams.
    if (chosen.isEmpty() || chosen.size() == all.size()) return QStringLiteral("All exams");
    if (chosen.size() == 1) return chosen.first().name;
    // An equal count and every exam of the group picked together mean the choice is exactly this
    // group.
    for (const JourneyExamGroup &group : groups) {
        if (group.exams.size() != chosen.size()) continue;
        const bool whole = std::all_of(group.exams.begin(), group.exams.end(),
                                       [&picked](const auto &exam) { return picked->contains(exam.first.id); });
        if (whole) return QStringLiteral("All ") + group.name;
    }
    return chosen.first().name + QStringLiteral(" +") + QString::number(chosen.size() - 1) + QStringLiteral(" more");
}

// Groups attempts into weeks, or into calendar months once they span more than 112 days. Weeks
// count in blocks of seven days from the first attempt, not from a weekday. Periods without
// attempts give no bucket, so neighbours in the list may lie further apart in time.
QList<JourneyBucket> journeyBuckets(const QList<SeriesJourneyTest> &tests, const QDateTime &now)
{
    if (tests.isEmpty()) return {};
    std::optional<QDateTime> first, last;
    for (const SeriesJourneyTest &test : tests) {
        if (!test.takenAt) continue;
        if (!first || *test.takenAt < *first) first = test.takenAt;
        if (!last || *test.takenAt > *last) last = test.takenAt;
    }
    // With no dated attempt at all, the present serves as the start and everything falls into the
    // first bucket.
    if (!first) first = last = now.toLocalTime();
    // Whole hours are compared, so exactly 112 days (2688 hours) still gives weeks and 2689 hours
    // gives months.
    const qint64 hours = first->secsTo(*last) / 3600;
    const bool months = double(hours) / 24 > 112;

    // An ordered map, so the buckets come out in time order even if the attempts do not go in that
    // way.
    std::map<qint64, JourneyBucket> byKey;
    for (const SeriesJourneyTest &test : tests) {
        // An undated attempt is placed at the first date, hence in the earliest bucket.
        const QDateTime at = test.takenAt.value_or(*first).toLocalTime();
        qint64 key = 0;
        QString label;
        if (months) {
            const QDate day = at.date();
            // Counting months from year 0 keeps the same month of two years apart, though their
            // labels match, and makes December and January neighbours: 2024 * 12 + 11 = 24299,
            // 2025 * 12 + 0 = 24300.
            key = qint64(day.year()) * 12 + day.month() - 1;
            label = monthNames[day.month() - 1];
        } else {
            // 604800 seconds are one week. An attempt ten days after the first has 864000 / 604800
            // = 1 and is labelled "Wk 2".
            key = first->secsTo(at) / 604800;
            label = QStringLiteral("Wk ") + QString::number(key + 1);
        }
        JourneyBucket &bucket = byKey[key];
        bucket.label = label;
        bucket.tests << test;
    }
    QList<JourneyBucket> buckets;
    for (auto &entry : byKey) buckets << std::move(entry.second);
    return buckets;
}

QList<JourneyStrength> journeySectionStrength(const QList<SeriesJourneyTest> &tests)
{
    // `names` and `rows` run in parallel, and `rowOf` maps a name key to the index in both. A
    // section spelled differently later on joins the same row and keeps the first spelling.
    QStringList names; // display names, by first sighting
    QHash<QString, qsizetype> rowOf;
    QList<Agg> rows;
    for (const SeriesJourneyTest &test : tests) {
        QList<JourneySectionScore> sections = test.sections;
        if (sections.isEmpty()) {
            if (!test.subject) continue;
            // The subject stands in for a test without sections.
            sections << JourneySectionScore{*test.subject, test.score, test.max, test.correct, test.wrong};
        }
        for (const JourneySectionScore &section : sections) {
            const QString key = journeyNameKey(section.name);
            auto found = rowOf.constFind(key);
            if (found == rowOf.cend()) {
                found = rowOf.insert(key, rows.size());
                names << section.name;
                rows.append(Agg{});
            }
            // Taken after any append, because growing the list could move the rows.
            Agg &row = rows[*found];
            row.add(section.score, section.max, section.correct, section.wrong);
            // A benchmark covers the whole test, so each of its sections gets the same figures: a
            // topper with 150 of 200 adds 75 to every section row of that test.
            for (const JourneyCompare compare : {JourneyCompare::topper, JourneyCompare::average}) {
                const std::optional<JourneyBenchmark> &bench = benchmarkOf(test, compare);
                // Measured against the whole test's maximum.
                if (bench && test.max > 0)
                    row.bench[int(compare)].append({bench->score / test.max * 100, bench->accuracy});
            }
        }
    }
    // Sorts indices instead of the rows, so names and sums stay matched. Subjects of equal index
    // stay in order of first sighting.
    QList<qsizetype> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&names](qsizetype a, qsizetype b) {
        return journeySubjectIndex(names[a]) < journeySubjectIndex(names[b]);
    });
    QList<JourneyStrength> result;
    for (const qsizetype i : order)
        result.append({names[i], rows[i].you(), rows[i].of(JourneyCompare::topper), rows[i].of(JourneyCompare::average)});
    return result;
}

// Sums topic scores per subject and topic, uniting spellings that differ in case or spacing.
// Scores without a topic are skipped and those without a subject go under "Other".
JourneyTopicMap journeyTopicStrength(const QList<JourneyTopicScore> &topics)
{
    // One table of forms serves subjects and topics alike.
    QHash<QString, QString> formOf;
    // Returns the first spelling seen for a name's key. Once every name has passed through here,
    // plain comparison is enough to match subjects and topics below.
    const auto form = [&formOf](const QString &name) {
        const QString key = journeyNameKey(name);
        const auto found = formOf.constFind(key);
        if (found != formOf.cend()) return *found;
        formOf.insert(key, name);
        return name;
    };
    struct Subject {
        QString name;
        QStringList topics;
        QHash<QString, Agg> sums;
    };
    QList<Subject> subjects;
    for (const JourneyTopicScore &score : topics) {
        if (score.topic.isEmpty()) continue;
        const QString subjectName = form(score.subject.isEmpty() ? QStringLiteral("Other") : score.subject);
        const QString topicName = form(score.topic);
        auto subject = std::find_if(subjects.begin(), subjects.end(),
                                    [&subjectName](const Subject &each) { return each.name == subjectName; });
        if (subject == subjects.end()) {
            subjects.append({subjectName, {}, {}});
            subject = subjects.end() - 1;
        }
        // The hash has no order of its own, so the list records the topics as they first appear.
        // This check has to come before the sum is added, which creates the entry.
        if (!subject->sums.contains(topicName)) subject->topics << topicName;
        subject->sums[topicName].add(score.score, score.max, score.correct, score.wrong);
    }
    static const QStringList ranked{QStringLiteral("maths"), QStringLiteral("reasoning"), QStringLiteral("english"),
                                    QStringLiteral("gk/gs")};
    const auto rank = [](const QString &name) {
        const qsizetype at = ranked.indexOf(journeyNameKey(name));
        return at < 0 ? 4 : int(at);
    };
    // Subjects with more topics come first; equal counts fall back to the ranked names, then to
    // the alphabet.
    std::stable_sort(subjects.begin(), subjects.end(), [&rank](const Subject &a, const Subject &b) {
        if (a.topics.size() != b.topics.size()) return a.topics.size() > b.topics.size();
        if (rank(a.name) != rank(b.name)) return rank(a.name) < rank(b.name);
        return a.name < b.name;
    });
    JourneyTopicMap result;
    for (const Subject &subject : subjects) {
        QList<JourneyStrength> rows;
        for (const QString &topic : subject.topics)
            rows.append({topic, subject.sums.value(topic).you(), std::nullopt, std::nullopt});
        result.append({subject.name, rows});
    }
    return result;
}

// An empty list gives 0, so a caller that must tell "no values" from a mean of 0 checks for
// emptiness first, as journeyBenchMean does.
double journeyMean(const QList<double> &values)
{
    if (values.isEmpty()) return 0;
    return std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

// Puts the user's value, or a benchmark when `compare` is set, on a percent scale so tests of
// different maxima can be compared. A missing benchmark stays nullopt.
std::optional<double> journeyPct(const SeriesJourneyTest &test, JourneyMetric metric,
                                 std::optional<JourneyCompare> compare)
{
    const std::optional<double> value =
        compare ? journeyValueFor(test, metric, *compare) : std::optional<double>(journeyValueOf(test, metric));
    // Accuracy is a percentage already; only marks still need the division, as in 85 of 200 giving
    // 42.5.
    if (!value || metric == JourneyMetric::accuracy) return value;
    return test.max == 0 ? 0 : *value / test.max * 100;
}

// Averages what `pick` takes from each benchmark. `pick` may return nullopt to leave a test out,
// and with nothing kept the result is nullopt, not 0.
std::optional<double> journeyBenchMean(const QList<SeriesJourneyTest> &tests, JourneyCompare compare,
                                       const std::function<std::optional<double>(const JourneyBenchmark &)> &pick)
{
    QList<double> kept;
    for (const SeriesJourneyTest &test : tests)
        if (const std::optional<JourneyBenchmark> &bench = benchmarkOf(test, compare))
            if (const std::optional<double> value = pick(*bench)) kept << *value;
    if (kept.isEmpty()) return std::nullopt;
    return journeyMean(kept);
}

// Formats with at most `digits` decimals and drops trailing zeros: with two digits, 12.5 gives
// "12.5" and 12 gives "12".
QString journeyNum(double value, int digits)
{
    QString text = QString::number(value, 'f', std::max(digits, 0));
    // Without a decimal point the zeros are part of the number; the pattern would turn "100" into
    // "1".
    if (text.contains(QLatin1Char('.'))) {
        static const QRegularExpression trailing(QStringLiteral("\\.?0+$"));
        text.remove(trailing);
    }
    return text;
}

// Groups digits the Indian way, the last three and then pairs: 1234567 becomes "12,34,567".
QString journeyInt(qint64 value)
{
    // Negating in unsigned arithmetic also works for the lowest qint64, whose positive counterpart
    // does not fit the signed type.
    const QString digits = QString::number(value < 0 ? 0 - quint64(value) : quint64(value));
    QString grouped = digits.right(3);
    // Before the last three digits, groups of two.
    for (qsizetype end = digits.size() - 3; end > 0; end -= 2) {
        const qsizetype start = std::max<qsizetype>(end - 2, 0);
        grouped.prepend(digits.mid(start, end - start) + QLatin1Char(','));
    }
    return value < 0 ? QLatin1Char('-') + grouped : grouped;
}

// Rounds to whole seconds before splitting, so 59.6 reads "1m" and never "60s". From an hour up
// the seconds are dropped: 3725 gives "1h 2m", while 125 gives "2m 5s".
QString journeyTime(double seconds)
{
    const qint64 s = std::llround(seconds);
    const qint64 h = s / 3600, m = (s % 3600) / 60, r = s % 60;
    if (h > 0) return QStringLiteral("%1h %2m").arg(h).arg(m);
    if (m == 0) return QStringLiteral("%1s").arg(r);
    if (r == 0) return QStringLiteral("%1m").arg(m);
    return QStringLiteral("%1m %2s").arg(m).arg(r);
}

bool journeyMixedMax(const QList<SeriesJourneyTest> &tests)
{
    // first() is reached just when there is a test, so an empty list simply gives false.
    for (const SeriesJourneyTest &test : tests)
        if (test.max != tests.first().max) return true;
    return false;
}

// Full-length papers, when there are any, are the base on their own; otherwise all the tests are,
// so the result is empty only for empty input.
QList<SeriesJourneyTest> journeyHeadlineBase(const QList<SeriesJourneyTest> &tests)
{
    QList<SeriesJourneyTest> base;
    for (const SeriesJourneyTest &test : tests)
        if (test.type == JourneyTestType::mock || test.type == JourneyTestType::pyq) base << test;
    return base.isEmpty() ? tests : base;
}

// Applies the exam filter once and keeps the order of the attempts. Hidden series are not removed
// here: m_seriesKeys still lists them, and a selected test is an index into this m_tests.
JourneyScope::JourneyScope(TestJourneyCubit *cubit, SeriesJourney journey, SeriesJourneyView view, bool trend,
                           QDateTime now)
    : m_cubit(cubit), m_journey(std::move(journey)), m_view(std::move(view)), m_trend(trend), m_now(std::move(now))
{
    QStringList keys;
    for (const SeriesJourneyTest &test : m_journey.tests) {
        if (m_view.examIds && !m_view.examIds->contains(test.examId)) continue;
        m_tests << test;
        keys << journeySeriesKey(test);
    }
    m_seriesKeys = journeyOrderSeries(keys);
}

// The exam-filtered tests without the hidden series. Filled on the first call; the reference stays
// good as long as the scope does.
const QList<SeriesJourneyTest> &JourneyScope::visibleTests() const
{
    if (!m_visibleTests) {
        QList<SeriesJourneyTest> visible;
        for (const SeriesJourneyTest &test : m_tests)
            if (!m_view.hidden.contains(journeySeriesKey(test))) visible << test;
        m_visibleTests = std::move(visible);
    }
    return *m_visibleTests;
}

// Outside the trend view the list is empty, so weeks and months are cut only when they are shown.
const QList<JourneyBucket> &JourneyScope::buckets() const
{
    if (!m_buckets) m_buckets = m_trend ? journeyBuckets(visibleTests(), m_now) : QList<JourneyBucket>{};
    return *m_buckets;
}

// The tests the cards sum up: those of the selected bucket in the trend view, the one selected
// test otherwise, or all visible ones without a selection. An index out of range counts as no
// selection.
const QList<SeriesJourneyTest> &JourneyScope::cardTests() const
{
    if (!m_cardTests) {
        // When every series is hidden the cards fall back to all the filtered tests instead of
        // going blank.
        const QList<SeriesJourneyTest> &base = visibleTests().isEmpty() ? m_tests : visibleTests();
        const std::optional<int> selected = m_view.selected;
        if (!selected) {
            m_cardTests = base;
        } else if (m_trend) {
            m_cardTests = *selected >= 0 && *selected < buckets().size() ? buckets()[*selected].tests : base;
        } else {
            // Indexes m_tests rather than the visible ones, so hiding a series does not shift
            // which test an index means.
            m_cardTests = *selected >= 0 && *selected < m_tests.size() ? QList<SeriesJourneyTest>{m_tests[*selected]}
                                                                        : base;
        }
    }
    return *m_cardTests;
}

const QList<JourneyStrength> &JourneyScope::sectionStrength() const
{
    if (!m_sectionStrength) m_sectionStrength = journeySectionStrength(cardTests());
    return *m_sectionStrength;
}

const JourneyTopicMap &JourneyScope::topicStrength() const
{
    // Topics follow the exam filter alone; hidden series and the selection do not change them.
    if (!m_topicStrength) {
        QList<JourneyTopicScore> topics;
        for (const JourneyTopicScore &topic : m_journey.topics)
            if (!m_view.examIds || m_view.examIds->contains(topic.examId)) topics << topic;
        m_topicStrength = journeyTopicStrength(topics);
    }
    return *m_topicStrength;
}

std::optional<int> JourneyScope::topPercent() const
{
    // Takes the exam-filtered tests, so hiding a series leaves the figure as it is.
    if (!m_topPercent) m_topPercent = SeriesJourney::topPercentOf(m_tests);
    return *m_topPercent;
}

const QList<JourneyExamGroup> &JourneyScope::examGroups() const
{
    // Built from the whole journey, not the filtered tests, so exams outside the current pick
    // remain in the list.
    if (!m_examGroups) m_examGroups = journeyExamGroups(m_journey.exams, m_journey.tests);
    return *m_examGroups;
}

// How many of the doubled exams fall within the exam filter; without a filter, all of them.
int JourneyScope::doubled() const
{
    if (!m_view.examIds) return int(m_journey.doubledExamIds.size());
    return int(std::count_if(m_journey.doubledExamIds.begin(), m_journey.doubledExamIds.end(),
                             [this](const QString &id) { return m_view.examIds->contains(id); }));
}

std::optional<QString> JourneyScope::selectionLabel() const
{
    const std::optional<int> selected = m_view.selected;
    if (!selected) return std::nullopt;
    if (m_trend && *selected >= 0 && *selected < buckets().size()) {
        const JourneyBucket &bucket = buckets()[*selected];
        const qsizetype n = bucket.tests.size();
        // A bucket with one attempt reads like "Wk 2 · 1 test". A single test is numbered from 1,
        // so index 2 reads "Test 3" and its name.
        return bucket.label + QStringLiteral(" · ") + QString::number(n)
               + (n == 1 ? QStringLiteral(" test") : QStringLiteral(" tests"));
    }
    if (*selected < 0 || *selected >= m_tests.size()) return std::nullopt;
    return QStringLiteral("Test ") + QString::number(*selected + 1) + QStringLiteral(" · ") + m_tests[*selected].name;
}

// The keys of one group, still in the order journeyOrderSeries gave them.
QStringList JourneyScope::keysOf(JourneyGroup group) const
{
    QStringList keys;
    for (const QString &key : m_seriesKeys)
        if (journeyGroupOf(key) == group) keys << key;
    return keys;
}

// Turns strengths into display lines for one metric, either with benchmark values beside them or
// with weak rows marked, never both.
QList<JourneyStrengthLine> journeyStrengthRows(const QList<JourneyStrength> &rows, JourneyStrengthMetric metric,
                                               const QList<JourneyCompare> &compares, std::optional<double> weakBelow)
{
    const auto pick = [metric](const JourneyStrengthValue &value) {
        return metric == JourneyStrengthMetric::marks ? value.marks : value.accuracy;
    };
    const auto benchOf = [](const JourneyStrength &row, JourneyCompare compare) {
        return compare == JourneyCompare::topper ? row.topper : row.average;
    };
    // One row with a requested benchmark is enough to make the whole list a comparison; rows
    // lacking that benchmark then just have fewer `others`.
    const bool compared = std::any_of(compares.begin(), compares.end(), [&](JourneyCompare compare) {
        return std::any_of(rows.begin(), rows.end(), [&](const JourneyStrength &row) { return benchOf(row, compare).has_value(); });
    });
    QList<JourneyStrengthLine> lines;
    for (const JourneyStrength &row : rows) {
        JourneyStrengthLine line{row.name, pick(row.you), false, {}, compared};
        if (compared)
            for (const JourneyCompare compare : compares)
                if (const std::optional<JourneyStrengthValue> bench = benchOf(row, compare)) line.others.append({compare, pick(*bench)});
        lines << line;
    }
    if (compared) return lines;
    if (weakBelow) {
        // Strictly below: with a limit of 50, a row at 50 is not weak. This may mark several rows
        // or none.
        for (JourneyStrengthLine &line : lines) line.weak = line.value < *weakBelow;
    } else if (lines.size() >= 2) {
        qsizetype weakest = 0;
        // Without a limit a single row is marked, and `<=` gives ties to the later one: of 40, 30,
        // 30 the third is weak. A lone row has nothing to be weaker than and stays unmarked.
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (lines[i].value <= lines[weakest].value) weakest = i;
        lines[weakest].weak = true;
    }
    return lines;
}

// The signed gap to the one other value, and whether it is in the user's favour. With none or
// several others there is no single gap to state, so the result is nullopt.
std::optional<JourneyDifference> journeyDifference(double you, const QList<QPair<JourneyCompare, double>> &others,
                                                   bool lowerIsBetter, const std::function<QString(double)> &format)
{
    if (others.size() != 1) return std::nullopt;
    const double d = you - others.first().second;
    // Judged on the unrounded gap, so a gap of -0.4 shows "=" yet is not good when higher is
    // better. An exact tie is good either way.
    const bool good = lowerIsBetter ? d <= 0 : d >= 0;
    if (std::llround(d) == 0) return JourneyDifference{QStringLiteral("="), good};
    // The sign is put on here and `format` gets the size alone: 50 against 62 passes 12 and reads
    // "−12" if it formats plainly, which is good when lower is better.
    return JourneyDifference{(d > 0 ? QStringLiteral("+") : QStringLiteral("−")) + format(std::abs(d)), good};
}
