// The records of the practice tests: the lenient readers, the display order
// of chapters, the packages of a sectional page and the merges of the pages
// of several boards.
#include "response/zv_tests/practice_tests_models.h"
#include "screens/practice_tests/practice_tests_cubit.h"
#include "screens/practice_tests/practice_tests_state.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace practice_records_test {

// Parses with no error check: text that is not valid JSON, or whose top level is not an object,
// comes back as an empty object. A typo in a case's JSON therefore shows up as fields at their
// defaults, not as a parse failure.
QJsonObject object(const char *json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

// Builds a chapter with just an id, a name and a subject, leaving the other fields at their
// defaults. Chapters made without a third argument share subject "s1", so a test passes "s2" only
// where it needs a second group.
Chapter chapter(const QString &id, const QString &name, const QString &subject = "s1")
{
    Chapter c;
    c.id = id;
    c.name = name;
    c.subjectId = subject;
    return c;
}

} // namespace practice_records_test

TEST(PracticeRecords, RowsAreReadLeniently)
{
    using practice_records_test::object;
    // Each case gives its whole JSON, so the columns its name does not mention check the defaults:
    // level 1, fresh, 0 questions, both patterns. The two fractions pin the rounding from either
    // side: a level of 2.6 becoming 3 rules out cutting off, and 10.4 questions becoming 10 rules
    // out rounding up. "Resume" and "OLD" show that words are matched with their case.
    const struct {
        const char *name;
        const char *json;
        qint64 level;
        TestRowStatus status;
        qint64 questions;
        TestPattern pattern;
    } cases[] = {
        {"a level only as chapterLevel text", R"({"chapterLevel": "2", "status": "done"})", 2, TestRowStatus::done, 0,
         TestPattern::both},
        {"a level of 2.6 rounds to 3", R"({"level": 2.6, "pattern": "old"})", 3, TestRowStatus::fresh, 0, TestPattern::old},
        {"no level reads 1", R"({"totalQuestion": "25", "pattern": "new"})", 1, TestRowStatus::fresh, 25,
         TestPattern::newPattern},
        {"a number status falls back to paperStatus", R"({"status": 3, "paperStatus": "resume"})", 1, TestRowStatus::resume,
         0, TestPattern::both},
        {"'Resume' with a capital reads fresh", R"({"status": "Resume", "questions": 10.4})", 1, TestRowStatus::fresh, 10,
         TestPattern::both},
        {"a level text that is no number", R"({"level": "two", "pattern": "OLD"})", 1, TestRowStatus::fresh, 0,
         TestPattern::both},
    };
    // The checks are EXPECT, so a failing case does not hide those after it, and the streamed name
    // tells which one failed.
    for (const auto &c : cases) {
        const ChapterTest test = ChapterTest::fromJson(object(c.json));
        EXPECT_EQ(test.level, c.level) << c.name;
        EXPECT_EQ(test.row.status, c.status) << c.name;
        EXPECT_EQ(test.row.questions, c.questions) << c.name;
        EXPECT_EQ(test.row.pattern, c.pattern) << c.name;
    }

    // A tests array that is present but empty counts as loaded, and its length of 0 then wins over
    // the 4 sent as testCount.
    const Chapter emptyList = Chapter::fromJson(object(R"({"id": 7, "tests": [], "testCount": 4})"));
    EXPECT_EQ(emptyList.id, "7") << "a number id reads as its text";
    EXPECT_TRUE(emptyList.testsLoaded);
    EXPECT_EQ(emptyList.testCount(), 0);
    // Here tests is a text and not an array, so the list stays unloaded and testCount() falls back
    // to the 4 that was sent.
    const Chapter listed = Chapter::fromJson(object(R"({"id": "c", "testCount": 4, "tests": "none", "best": 12})"));
    EXPECT_FALSE(listed.testsLoaded);
    EXPECT_EQ(listed.testCount(), 4);
    EXPECT_EQ(listed.bestScore, 12.0);
    // Sent as level 3, the number 5, level 1: the number is dropped and the two others are put in
    // order of level. The size is asserted because indexing past the end of the list is not
    // allowed.
    const Chapter sorted = Chapter::fromJson(object(R"({"tests": [{"level": 3}, 5, {"level": 1}]})"));
    ASSERT_EQ(sorted.tests.size(), 2) << "an element that is no object is skipped";
    EXPECT_EQ(sorted.tests[0].level, 1);

    // "Exams" after a name is cut, but a name that is nothing else stays whole instead of turning
    // empty. In the third case only the outer space goes. The extra parentheses keep the macro
    // from splitting its arguments at the commas inside the braces.
    EXPECT_EQ((TestBoard{"b", "SSC Exams", {}}.shortName()), "SSC");
    EXPECT_EQ((TestBoard{"b", "Exam", {}}.shortName()), "Exam");
    EXPECT_EQ((TestBoard{"b", "Banking exam ", {}}.shortName()), "Banking exam");
}

TEST(PracticeRecords, ChapterPagesOfSeveralBoardsMerge)
{
    using practice_records_test::object;
    // Only this page carries the list of boards, so the short name "Bank" expected below for the
    // second page's subject has to come from here. Its "Maths " and the next page's "maths" are
    // one name once case and outer spaces are ignored.
    const ChapterTestsPage ssc = ChapterTestsPage::fromJson(object(R"({
        "boards": [{"id": "ssc", "name": "SSC Exams"}, {"id": "bank", "name": "Bank Exam"}, {"id": "rail", "name": "Railways"}],
        "mainCategoryId": "ssc", "stats": {"testsTaken": 4},
        "subjects": [{"id": "m1", "name": "Maths "}, {"id": "e1", "name": "English"}],
        "chapters": [{"id": "c1", "subjectId": "m1"}]})"));
    // Subject m1 and chapter c1 come a second time under other details; the first page's versions
    // must survive.
    const ChapterTestsPage bank = ChapterTestsPage::fromJson(object(R"({
        "mainCategoryId": "bank", "subjects": [{"id": "m2", "name": "maths"}, {"id": "m1", "name": "dup"}],
        "chapters": [{"id": "c1", "subjectId": "m2"}, {"id": "c2", "subjectId": "m2"}], "resume": {"chapterId": "c2"}})"));
    const ChapterTestsPage rail = ChapterTestsPage::fromJson(object(R"({
        "mainCategoryId": "rail", "subjects": [{"id": "r1", "name": "Reasoning"}]})"));
    const ChapterTestsPage merged = ChapterTestsPage::merged({ssc, bank, rail});
    // Two, two and one subjects make five, less the repeated m1. The board is added to a name only
    // where two different subjects share it, so English and Reasoning stay bare.
    ASSERT_EQ(merged.subjects.size(), 4);
    EXPECT_EQ(merged.subjects[0].name, QString::fromUtf8("Maths  · SSC")) << "the trailing space stays before the separator";
    EXPECT_EQ(merged.subjects[1].name, "English");
    EXPECT_EQ(merged.subjects[2].name, QString::fromUtf8("maths · Bank"));
    EXPECT_EQ(merged.subjects[3].name, "Reasoning");
    ASSERT_EQ(merged.chapters.size(), 2);
    // A chapter takes the board of the page it was first met on: c1 is on both pages and stays
    // with ssc, while c2 is on the bank page alone.
    EXPECT_EQ(merged.chapters[0].boardId, "ssc");
    EXPECT_EQ(merged.chapters[1].boardId, "bank");
    EXPECT_EQ(merged.resumeChapterId, "c2");
    EXPECT_EQ(merged.testsTaken, 4);
}

TEST(PracticeRecords, SectionalPagesMergeTheirSections)
{
    using practice_records_test::object;
    // This page sends a tests list for s1 and the next one sends none, so the merged section must
    // not count as loaded.
    const SectionalTestsPage a = SectionalTestsPage::fromJson(object(R"({"mainCategoryId": "a", "totalTests": 4,
        "sections": [{"id": "s1", "name": "Quant", "testCount": 4, "doneCount": 1, "tests": []}], "stats": {"testsTaken": 2}})"));
    const SectionalTestsPage b = SectionalTestsPage::fromJson(object(R"({"mainCategoryId": "b", "totalTests": 6,
        "sections": [{"id": "s1", "name": "Other", "testCount": 6, "doneCount": 2}, {"id": "s2"}]})"));
    const SectionalTestsPage merged = SectionalTestsPage::merged({a, b});
    // The merged page stands for all boards and takes neither page's own id. For the shared
    // section s1 the first page gives the name, the counts add up (4 + 6 tests, 1 + 2 done), and
    // both boards are remembered in page order.
    EXPECT_EQ(merged.mainCategoryId, kAllBoardsKey);
    ASSERT_EQ(merged.sections.size(), 2);
    EXPECT_EQ(merged.sections[0].name, "Quant");
    EXPECT_EQ(merged.sections[0].testCount, 10);
    EXPECT_EQ(merged.sections[0].doneCount, 3);
    EXPECT_FALSE(merged.sections[0].testsLoaded);
    EXPECT_EQ(merged.sectionBoards.value("s1"), QStringList({"a", "b"}));
    EXPECT_EQ(merged.totalTests, 10);
    EXPECT_EQ(merged.testsTaken, 2);
}

TEST(PracticeRecords, ChaptersListInDisplayOrderAndPackagesInOrderMet)
{
    using practice_records_test::chapter;
    // Within a subject, names that open with a number and "." or ")" come first, by value, so 2
    // stands before 10. Equal numbers go by name without regard to case: "algebra" precedes
    // "Ratio", though a plain character comparison would turn them round. "1234. Big" and "1
    // Plain" do not count as numbered and follow "Misc" in the order given. The subjects stay
    // apart, s1 before s2.
    const QList<Chapter> ordered = PracticeTestsState::numbered(
        {chapter("a", "Misc"), chapter("b", "2. Ratio"), chapter("c", "10) Age"), chapter("d", "2. algebra"),
         chapter("e", "1234. Big"), chapter("f", "1 Plain"), chapter("g", "Other", "s2"), chapter("h", "1. First", "s2")});
    QStringList names;
    for (const Chapter &c : ordered) names << c.name;
    EXPECT_EQ(names, QStringList({"2. algebra", "2. Ratio", "10) Age", "Misc", "1234. Big", "1 Plain", "1. First", "Other"}));

    PracticeTestsState state;
    SectionalTestsPage page;
    SectionalSection section;
    section.id = "s1";
    // Four tests make three packages in the order first met. The second p1 test raises that count
    // to 2 and its empty name does not replace "Mock Pack". An empty id is listed as "Other
    // tests", while an id without a name is listed as "Exam".
    for (const auto &[category, name] : QList<std::pair<QString, QString>>{{"p1", "Mock Pack"}, {"", ""}, {"p2", ""}, {"p1", ""}}) {
        SectionalTest test;
        test.categoryId = category;
        test.categoryName = name;
        section.tests << test;
    }
    page.sections << section;
    state.sectionals = page;
    const QList<SectionalPackage> packages = state.sectionalPackages();
    ASSERT_EQ(packages.size(), 3);
    EXPECT_EQ(packages[0], (SectionalPackage{"p1", "Mock Pack", 2}));
    EXPECT_EQ(packages[1], (SectionalPackage{"", "Other tests", 1}));
    EXPECT_EQ(packages[2], (SectionalPackage{"p2", "Exam", 1}));
}

TEST(PracticeRecords, ACardOffersWhatItsStatusAllows)
{
    // Marks and minutes are fixed at 50 and 20, which is why the expected facts differ only in the
    // question count. The id is non-empty unless a case clears it.
    const auto row = [](qint64 questions, TestRowStatus status, qint64 attempts, std::optional<double> score = {},
                        std::optional<qint64> answered = {}, QString id = "t") {
        PracticeTestRow r;
        r.id = id;
        r.questions = questions;
        r.marks = 50;
        r.minutes = 20;
        r.status = status;
        r.attemptCount = attempts;
        r.score = score;
        r.answered = answered;
        return r;
    };
    // An empty text means the card does not offer that part, and a progress of -1 means no bar.
    // Five answers out of 25 questions give 0.2. Once a test has been attempted its action moves
    // from the head to the first action, even when it is paused again. A fresh test without
    // questions offers nothing, but a taken one without questions can still be reattempted.
    const struct {
        const char *name;
        PracticeTestRow row;
        QString head, first, facts, scored;
        bool pdf;
        double progress;
    } cases[] = {
        {"a fresh test", row(25, TestRowStatus::fresh, 0), "Start now", "", QString::fromUtf8("25 Q · 50 marks · 20 min"), "", false, -1},
        {"no questions", row(0, TestRowStatus::fresh, 0), "", "", "", "", false, -1},
        {"a paused test", row(25, TestRowStatus::resume, 0, {}, 5), "Resume", "", QString::fromUtf8("25 Q · 50 marks · 20 min"), "", false, 0.2},
        {"taken, with a score", row(25, TestRowStatus::done, 1, 32.5), "", "Reattempt", QString::fromUtf8("25 Q · 50 marks · 20 min"),
         QString::fromUtf8(" · Scored 32.5/50"), true, -1},
        {"paused after an attempt", row(25, TestRowStatus::resume, 2, {}, 5), "", "Resume", QString::fromUtf8("25 Q · 50 marks · 20 min"), "", true, 0.2},
        {"taken without questions or id", row(0, TestRowStatus::done, 0, {}, {}, ""), "", "Reattempt",
         QString::fromUtf8("0 Q · 50 marks · 20 min"), "", false, -1},
    };
    for (const auto &c : cases) {
        const QVariantMap card = PracticeTestsCubit::cardView(3, "T", c.row);
        EXPECT_EQ(card.value("headAction").toString(), c.head) << c.name;
        EXPECT_EQ(card.value("firstAction").toString(), c.first) << c.name;
        EXPECT_EQ(card.value("facts").toString(), c.facts) << c.name;
        EXPECT_EQ(card.value("scored").toString(), c.scored) << c.name;
        EXPECT_EQ(card.value("pdf").toBool(), c.pdf) << c.name;
        EXPECT_DOUBLE_EQ(card.value("progress").toDouble(), c.progress) << c.name;
    }
    // The number is padded to two characters, so 3 gains a leading space and 12 is left as it is.
    EXPECT_EQ(PracticeTestsCubit::cardView(3, "T", row(1, TestRowStatus::fresh, 0)).value("numberText"), " 3");
    EXPECT_EQ(PracticeTestsCubit::cardView(12, "T", row(1, TestRowStatus::fresh, 0)).value("numberText"), "12");
}
