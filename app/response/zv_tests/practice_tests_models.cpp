/*
 * Reads chapter and sectional practice tests out of JSON and combines the pages of several boards
 * into one. Small helpers turn a doubtful value into "none" or a default, and the `fromJson`
 * functions nest on top of them: page, then chapter or section, then test, then the shared row.
 * The `with...` functions and `asAllBoards` leave their object untouched and return a changed
 * copy, so a list of tests that arrives later is put in with `withTests` and then `withChapter` or
 * `withSection`. Merging works on pages already read and matches chapters, subjects and sections
 * by id.
 */
#include "response/zv_tests/practice_tests_models.h"

#include "utils/json/json_reader.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace practice_json {

// Numbers and texts are treated differently: 2.5 gives 3 and -2.5 gives -3, but a text must be a
// whole number once trimmed, so " 12 " gives 12 and "12.5" gives none.
std::optional<qint64> roundedInt(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double n = value.toDouble();
        // The limit lies just under 2^53 (about 9.007e15), up to which a double holds every
        // integer exactly, and it keeps `llround` within the range of its result. NaN needs the
        // `isfinite` test because any comparison with it is false.
        if (!std::isfinite(n) || std::fabs(n) > 9e15) return std::nullopt;
        return qint64(std::llround(n));
    }
    if (value.isString()) {
        bool ok = false;
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        if (ok) return n;
    }
    return std::nullopt;
}

std::optional<double> number(const QJsonValue &value) { return json::lenientNumber(value); }

QList<QJsonObject> objects(const QJsonValue &value)
{
    QList<QJsonObject> out;
    if (!value.isArray()) return out;
    for (const QJsonValue &item : value.toArray())
        if (item.isObject()) out << item.toObject();
    return out;
}

std::optional<QString> text(const QJsonValue &value)
{
    if (json::isAbsent(value)) return std::nullopt;
    return json::textForm(value);
}

} // namespace practice_json

namespace {

using namespace practice_json;

// The alias is read only when the first key is absent, not when its value is unusable. With
// "questions" as "abc" and "totalQuestion" as 50, the row gets the default 0, not 50.
QJsonValue firstOf(const QJsonObject &json, const char *key, const char *alias)
{
    const QJsonValue first = json.value(QLatin1String(key));
    return json::isAbsent(first) ? json.value(QLatin1String(alias)) : first;
}

QString textOr(const QJsonObject &json, const char *key) { return text(json.value(QLatin1String(key))).value_or(QString()); }

qint64 intOr(const QJsonValue &value, qint64 fallback) { return roundedInt(value).value_or(fallback); }

// `paperStatus` counts only when `status` is not a text. An unknown text in `status` therefore
// gives fresh, even if `paperStatus` says "done".
TestRowStatus statusFrom(const QJsonObject &json)
{
    const QJsonValue status = json.value(QStringLiteral("status"));
    const QJsonValue value = status.isString() ? status : json.value(QStringLiteral("paperStatus"));
    const QString name = value.isString() ? value.toString() : QString();
    if (name == QLatin1String("resume")) return TestRowStatus::resume;
    if (name == QLatin1String("done")) return TestRowStatus::done;
    return TestRowStatus::fresh;
}

// Anything but the exact texts "old" and "new", including a missing value, means the test is not
// tied to one pattern.
TestPattern patternFrom(const QJsonValue &value)
{
    const QString name = value.isString() ? value.toString() : QString();
    if (name == QLatin1String("old")) return TestPattern::old;
    if (name == QLatin1String("new")) return TestPattern::newPattern;
    return TestPattern::both;
}

QList<TestBoard> boardsOf(const QJsonValue &value)
{
    QList<TestBoard> boards;
    for (const QJsonObject &item : objects(value)) boards << TestBoard::fromJson(item);
    return boards;
}

std::optional<QJsonObject> objectAt(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    return value.isObject() ? std::optional<QJsonObject>(value.toObject()) : std::nullopt;
}

// A stable sort keeps tests of the same level in the order they were sent, so levels 2, 1, 1
// become the two tests of level 1 in their old order, then level 2.
void sortByLevel(QList<ChapterTest> &tests)
{
    std::stable_sort(tests.begin(), tests.end(), [](const ChapterTest &a, const ChapterTest &b) { return a.level < b.level; });
}

void sortByNumber(QList<SectionalTest> &tests)
{
    std::stable_sort(tests.begin(), tests.end(),
                     [](const SectionalTest &a, const SectionalTest &b) { return a.number < b.number; });
}

// Makes names comparable across boards: " Maths " and "maths" give the same key. It is used for
// matching only and is not shown.
QString nameKey(const QString &name) { return name.trimmed().toLower(); }

} // namespace

PracticeTestRow PracticeTestRow::fromJson(const QJsonObject &json)
{
    PracticeTestRow row;
    row.id = textOr(json, "id");
    row.title = textOr(json, "title");
    row.questions = intOr(firstOf(json, "questions", "totalQuestion"), 0);
    row.marks = number(json.value(QStringLiteral("marks"))).value_or(0.0);
    row.minutes = intOr(firstOf(json, "minutes", "series_time"), 0);
    row.negativeMarks = number(json.value(QStringLiteral("negativeMarks"))).value_or(0.0);
    row.status = statusFrom(json);
    // These stay optional so that a score of 0 can be told from no score at all, unlike the counts
    // and marks, which fall back to 0.
    row.answered = roundedInt(json.value(QStringLiteral("answered")));
    row.score = number(json.value(QStringLiteral("score")));
    row.bestScore = number(json.value(QStringLiteral("bestScore")));
    row.attemptCount = intOr(firstOf(json, "attemptCount", "attempted_count"), 0);
    row.pattern = patternFrom(json.value(QStringLiteral("pattern")));
    return row;
}

ChapterTest ChapterTest::fromJson(const QJsonObject &json)
{
    ChapterTest test;
    test.row = PracticeTestRow::fromJson(json);
    // A missing or unreadable level counts as 1, the same default the struct has, so such a test
    // sorts among the first level.
    test.level = intOr(firstOf(json, "level", "chapterLevel"), 1);
    test.levelName = textOr(json, "levelName");
    test.chapterId = text(json.value(QStringLiteral("chapterId")));
    test.chapterName = textOr(json, "chapterName");
    return test;
}

TestBoard TestBoard::fromJson(const QJsonObject &json)
{
    TestBoard board;
    board.id = textOr(json, "id");
    board.name = textOr(json, "name");
    board.logo = text(json.value(QStringLiteral("logo")));
    // An empty text is treated like a missing logo, so whoever reads the field has a single case
    // to check.
    if (board.logo && board.logo->isEmpty()) board.logo.reset();
    return board;
}

// Cuts only a last word "exam" or "exams", in any case, that has white space before it. The name
// "Exams" alone does not match, and " Exams" would shrink to nothing, so the full name is
// returned. The removal works on a copy because `remove` changes the string it is called on.
QString TestBoard::shortName() const
{
    static const QRegularExpression examWord(QStringLiteral("\\s+exams?$"), QRegularExpression::CaseInsensitiveOption);
    const QString shortened = QString(name).remove(examWord).trimmed();
    return shortened.isEmpty() ? name : shortened;
}

Chapter Chapter::fromJson(const QJsonObject &json)
{
    Chapter chapter;
    chapter.id = textOr(json, "id");
    chapter.name = textOr(json, "name");
    chapter.subjectId = textOr(json, "subjectId");
    const QJsonValue tests = json.value(QStringLiteral("tests"));
    for (const QJsonObject &item : objects(tests)) chapter.tests << ChapterTest::fromJson(item);
    sortByLevel(chapter.tests);
    // Depends on whether a list was sent, not on whether it holds anything. With "tests" as [] and
    // "testCount" as 5, `testCount()` gives 0; without "tests" it gives 5.
    chapter.testsLoaded = tests.isArray();
    chapter.listedTestCount = intOr(json.value(QStringLiteral("testCount")), 0);
    chapter.doneCount = intOr(json.value(QStringLiteral("doneCount")), 0);
    // Two shapes are accepted: an object with score and marks, or a bare score. With the bare form
    // the marks stay unknown.
    const QJsonValue best = json.value(QStringLiteral("best"));
    if (best.isObject()) {
        chapter.bestScore = number(best.toObject().value(QStringLiteral("score")));
        chapter.bestMarks = number(best.toObject().value(QStringLiteral("marks")));
    } else {
        chapter.bestScore = number(best);
    }
    return chapter;
}

bool Chapter::hasResume() const
{
    return std::any_of(tests.begin(), tests.end(), [](const ChapterTest &t) { return t.row.status == TestRowStatus::resume; });
}

// The list is taken by value, so sorting it does not disturb the caller's. The done count, the
// best score and the board stay as they were, while `testCount()` now follows the new list instead
// of the listed count.
Chapter Chapter::withTests(QList<ChapterTest> given) const
{
    Chapter copy = *this;
    sortByLevel(given);
    copy.tests = std::move(given);
    copy.testsLoaded = true;
    return copy;
}

ChapterTestsPage ChapterTestsPage::fromJson(const QJsonObject &json)
{
    ChapterTestsPage page;
    page.boards = boardsOf(json.value(QStringLiteral("boards")));
    page.mainCategoryId = text(json.value(QStringLiteral("mainCategoryId")));
    if (const auto stats = objectAt(json, "stats")) {
        page.chaptersDone = roundedInt(stats->value(QStringLiteral("chaptersDone")));
        page.chaptersTotal = roundedInt(stats->value(QStringLiteral("chaptersTotal")));
        page.testsTaken = roundedInt(stats->value(QStringLiteral("testsTaken")));
        page.accuracyPct = roundedInt(stats->value(QStringLiteral("accuracyPct")));
    }
    page.subjects = boardsOf(json.value(QStringLiteral("subjects")));
    for (const QJsonObject &item : objects(json.value(QStringLiteral("chapters")))) page.chapters << Chapter::fromJson(item);
    if (const auto resume = objectAt(json, "resume"); resume && resume->contains(QStringLiteral("chapterId")))
        page.resumeChapterId = text(resume->value(QStringLiteral("chapterId")));
    return page;
}

// The given chapter replaces the old one whole, including its `boardId`, so it should be derived
// from the chapter in this page. An id that is not in the page gives an unchanged copy.
ChapterTestsPage ChapterTestsPage::withChapter(const Chapter &chapter) const
{
    ChapterTestsPage copy = *this;
    for (Chapter &c : copy.chapters)
        if (c.id == chapter.id) c = chapter;
    return copy;
}

// The pointer leads into this page's own list: it is valid only while the page lives and its
// chapters are not changed. It is null for an unknown id.
const Chapter *ChapterTestsPage::chapter(const QString &id) const
{
    for (const Chapter &c : chapters)
        if (c.id == id) return &c;
    return nullptr;
}

// The first page leads: it supplies the boards, the board id and the statistics, which are not
// added up. Subjects and chapters are gathered from all pages in order, and the first one with a
// given id wins.
ChapterTestsPage ChapterTestsPage::merged(const QList<ChapterTestsPage> &pages)
{
    if (pages.isEmpty()) return {};
    const ChapterTestsPage &first = pages.first();
    // Collects, for each subject name, the boards that use it. This pass must finish before the
    // subjects are written, since a name on the first page may turn out to be shared only on the
    // last one. Pages without a board id share the empty key and count as one board.
    QHash<QString, QSet<QString>> boardsOfName;
    for (const ChapterTestsPage &page : pages)
        for (const TestBoard &subject : page.subjects)
            boardsOfName[nameKey(subject.name)].insert(page.mainCategoryId.value_or(QString()));
    // Board names are looked up in the first page's list only, the same list that the merged page
    // carries.
    const auto boardLabel = [&](const std::optional<QString> &boardId) {
        for (const TestBoard &board : first.boards)
            if (boardId && board.id == *boardId) return board.shortName();
        return QString();
    };

    ChapterTestsPage out;
    out.boards = first.boards;
    out.mainCategoryId = first.mainCategoryId;
    out.chaptersDone = first.chaptersDone;
    out.chaptersTotal = first.chaptersTotal;
    out.testsTaken = first.testsTaken;
    out.accuracyPct = first.accuracyPct;
    QSet<QString> subjectIds, chapterIds;
    for (const ChapterTestsPage &page : pages) {
        for (const TestBoard &subject : page.subjects) {
            if (subjectIds.contains(subject.id)) continue;
            subjectIds.insert(subject.id);
            // A name used by more than one board gets the board added: if "Maths" comes from "SSC
            // Exams" and from another board, the first becomes "Maths · SSC". The id is kept, so
            // the chapters still find their subject through `subjectId`; the logo is dropped.
            if (boardsOfName.value(nameKey(subject.name)).size() > 1)
                out.subjects << TestBoard{subject.id, subject.name + QStringLiteral(" \u00B7 ") + boardLabel(page.mainCategoryId),
                                          std::nullopt};
            else
                out.subjects << subject;
        }
        for (const Chapter &chapter : page.chapters) {
            if (chapterIds.contains(chapter.id)) continue;
            chapterIds.insert(chapter.id);
            Chapter copy = chapter;
            // Records where the chapter came from, which the merged page's single board id can no
            // longer tell.
            copy.boardId = page.mainCategoryId;
            out.chapters << copy;
        }
        // Page order decides which chapter to resume: the first page that names one wins, and
        // later ones are ignored.
        if (!out.resumeChapterId && page.resumeChapterId) out.resumeChapterId = page.resumeChapterId;
    }
    return out;
}

SectionalTest SectionalTest::fromJson(const QJsonObject &json)
{
    SectionalTest test;
    test.row = PracticeTestRow::fromJson(json);
    test.number = intOr(firstOf(json, "number", "sectionalNumber"), 0);
    test.rank = roundedInt(json.value(QStringLiteral("rank")));
    // The category may be an object or just its id. In the object "_id" goes before "id" and
    // "categoryName" before "name"; with a bare id the name stays empty.
    const QJsonValue category = json.value(QStringLiteral("category"));
    if (category.isObject()) {
        const QJsonObject object = category.toObject();
        test.categoryId = text(firstOf(object, "_id", "id")).value_or(QString());
        test.categoryName = text(firstOf(object, "categoryName", "name")).value_or(QString());
    } else {
        test.categoryId = text(category).value_or(QString());
    }
    return test;
}

SectionalSection SectionalSection::fromJson(const QJsonObject &json)
{
    SectionalSection section;
    section.id = textOr(json, "id");
    section.name = textOr(json, "name");
    section.questions = intOr(json.value(QStringLiteral("questions")), 0);
    section.minutes = intOr(json.value(QStringLiteral("minutes")), 0);
    section.testCount = intOr(json.value(QStringLiteral("testCount")), 0);
    section.doneCount = intOr(json.value(QStringLiteral("doneCount")), 0);
    const QJsonValue tests = json.value(QStringLiteral("tests"));
    for (const QJsonObject &item : objects(tests)) section.tests << SectionalTest::fromJson(item);
    sortByNumber(section.tests);
    // As with chapters, an empty list counts as loaded and a missing one does not. `testCount` is
    // a plain field here, so it keeps the number that was sent.
    section.testsLoaded = tests.isArray();
    return section;
}

// Passing `sorted` as true keeps the caller's order untouched; otherwise the tests are put in
// order of number.
SectionalSection SectionalSection::withTests(QList<SectionalTest> given, bool sorted) const
{
    SectionalSection copy = *this;
    if (!sorted) sortByNumber(given);
    copy.tests = std::move(given);
    copy.testsLoaded = true;
    return copy;
}

SectionalTestsPage SectionalTestsPage::fromJson(const QJsonObject &json)
{
    SectionalTestsPage page;
    page.boards = boardsOf(json.value(QStringLiteral("boards")));
    page.mainCategoryId = text(json.value(QStringLiteral("mainCategoryId")));
    if (const auto stats = objectAt(json, "stats")) {
        page.testsTaken = roundedInt(stats->value(QStringLiteral("testsTaken")));
        if (const auto best = objectAt(*stats, "bestScore")) {
            page.bestScore = number(best->value(QStringLiteral("score")));
            page.bestMarks = number(best->value(QStringLiteral("marks")));
        }
        page.lastRank = roundedInt(stats->value(QStringLiteral("lastRank")));
    }
    page.totalTests = intOr(json.value(QStringLiteral("totalTests")), 0);
    for (const QJsonObject &item : objects(json.value(QStringLiteral("sections"))))
        page.sections << SectionalSection::fromJson(item);
    return page;
}

SectionalTestsPage SectionalTestsPage::withSection(const SectionalSection &section) const
{
    SectionalTestsPage copy = *this;
    for (SectionalSection &s : copy.sections)
        if (s.id == section.id) s = section;
    return copy;
}

// Relabels a page as the view of all boards without merging. `sectionBoards` is left empty, so no
// section of this copy is traced to a board.
SectionalTestsPage SectionalTestsPage::asAllBoards() const
{
    SectionalTestsPage copy = *this;
    copy.mainCategoryId = kAllBoardsKey;
    copy.sectionBoards.clear();
    return copy;
}

const SectionalSection *SectionalTestsPage::section(const QString &id) const
{
    for (const SectionalSection &s : sections)
        if (s.id == id) return &s;
    return nullptr;
}

// Adds up the counts of the boards, while best score, best marks and last rank stay unset because
// they are not combined. No pages give a default page without a board id, not one marked with
// `kAllBoardsKey`.
SectionalTestsPage SectionalTestsPage::merged(const QList<SectionalTestsPage> &pages)
{
    SectionalTestsPage out;
    if (pages.isEmpty()) return out;
    out.boards = pages.first().boards;
    out.mainCategoryId = kAllBoardsKey;
    QSet<QString> boardsMerged;
    for (const SectionalTestsPage &page : pages) {
        // A board listed twice, or a board answered with the page of one
        // already read, would count its tests twice.
        if (page.mainCategoryId && !page.mainCategoryId->isEmpty()) {
            // Only pages with a board id can be recognised as repeats; those without one are all
            // merged.
            if (boardsMerged.contains(*page.mainCategoryId)) continue;
            boardsMerged.insert(*page.mainCategoryId);
        }
        // The sum stays without a value until some page reports one: 3, none and 4 give 7, but
        // only nones give none.
        if (page.testsTaken) out.testsTaken = out.testsTaken.value_or(0) + *page.testsTaken;
        out.totalTests += page.totalTests;
        for (const SectionalSection &section : page.sections) {
            auto it = std::find_if(out.sections.begin(), out.sections.end(),
                                   [&](const SectionalSection &s) { return s.id == section.id; });
            if (it == out.sections.end()) {
                out.sections << section;
            } else {
                // A section met again is rebuilt from the fields set here: 10 tests with 3 done
                // and 5 with 1 done give 15 and 4. Its loaded tests are left out and `testsLoaded`
                // returns to false, since one board's list would not cover the joined count. Name,
                // questions and minutes come from the first page that had it.
                SectionalSection joined;
                joined.id = it->id;
                joined.name = it->name;
                joined.questions = it->questions;
                joined.minutes = it->minutes;
                joined.testCount = it->testCount + section.testCount;
                joined.doneCount = it->doneCount + section.doneCount;
                *it = joined;
            }
            // Filled for first and repeated sections alike, so the boards stand in the order of
            // their pages.
            if (page.mainCategoryId) out.sectionBoards[section.id] << *page.mainCategoryId;
        }
    }
    return out;
}
