// The previous-year-paper catalogue records: what is kept and dropped, the
// lenient counts, the labels the board screens show, and the board families.
#include "response/pyq/pyq_records.h"
#include "screens/pyq/pyq_cubit.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

namespace pyq_records_test {

// The tests pass JSON text through the records' readers and compare the fields that come out, then
// build records directly to check labels, year ranges and board kinds. Nothing is shared between
// them and no service is involved. Text that does not parse, or is not an object, becomes an empty
// object here without any error, so a typing slip in a test's JSON shows up as missing fields.
QJsonObject object(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

TEST(PyqRecords, TypesAreReadTrimmedAndCaseFolded)
{
    // Only "sectional" and "chapter" lead away from full. An unknown word, a null and a number all
    // fall back to it.
    const struct {
        QJsonValue value;
        PyqType type;
    } cases[] = {
        {" Sectional ", PyqType::sectional}, {"CHAPTER", PyqType::chapter}, {"full", PyqType::full},
        {"mock", PyqType::full},             {QJsonValue(), PyqType::full},   {3, PyqType::full},
    };
    for (const auto &c : cases) EXPECT_EQ(PyqTab::typeOf(c.value), c.type) << c.value.toVariant().toString().toStdString();
    // The order the type is declared in is the one that defines it.
    EXPECT_EQ(int(PyqType::full), 0);
    EXPECT_EQ(int(PyqType::sectional), 1);
    EXPECT_EQ(int(PyqType::chapter), 2);
}

TEST(PyqRecords, AnExamKeepsOnlyItsPapersAndReadsCountsLeniently)
{
    // Counts are rounded (4.6 gives 5) and may be sent as text ("2" gives 2), while a year that is
    // no number, "20x6", becomes none. Of the four tabs only the first has papers: the others have
    // a count of 0, no count, or are not an object.
    const PyqPackage exam = PyqPackage::fromJson(object(R"({
        "id": "cgl", "name": "  SSC CGL ", "logo": "  ", "paperCount": 4.6, "attemptedCount": "2",
        "firstYear": "20x6", "lastYear": 2024, "languages": [" en ", "", null, "hi"],
        "tabs": [{"type": "full", "count": 3, "tags": [{"tag": " Tier I ", "count": "2"}, {"tag": " ", "count": 1},
                                                       {"count": 2.4}, "not a tag", {"tag": "Tier II", "count": "x"}]},
                 {"type": "sectional", "count": 0}, {"type": "chapter"}, 7]})"));
    EXPECT_EQ(exam.name, "SSC CGL");
    EXPECT_EQ(exam.logo, std::nullopt) << "a blank logo is none";
    EXPECT_EQ(exam.paperCount, 5);
    EXPECT_EQ(exam.attemptedCount, 2);
    EXPECT_EQ(exam.firstYear, std::nullopt);
    EXPECT_EQ(exam.lastYear, 2024);
    EXPECT_EQ(exam.languages, QStringList({"en", "hi"}));
    ASSERT_EQ(exam.tabs.size(), 1) << "tabs without papers are dropped";
    const PyqTab &tab = exam.tabs.first();
    EXPECT_EQ(tab.type, PyqType::full);
    EXPECT_EQ(tab.count, 3);
    // The count "x" cannot be read, so Tier II stays with 0 papers instead of being dropped.
    EXPECT_EQ(tab.tags, (QList<PyqTag>{{"Tier I", 2}, {"Tier II", 0}}));
    // The blank tag adds 1 and the missing one 2.4, rounded to 2, which makes 3. The entry that is
    // not an object adds nothing.
    EXPECT_EQ(tab.untaggedCount, 3) << "blank and missing tags count as untagged papers";
}

TEST(PyqRecords, ABoardDropsExamsWithoutIdAndSumsItsPapers)
{
    // Of the five entries a, b and c remain, so the 9 papers of the exam without an id stay out of
    // the sum: 2 + 0 + 3 = 5. The numeric id 42 is kept as text.
    const PyqMainCategory board = PyqMainCategory::fromJson(object(R"({
        "id": 42, "name": " Railway Exams ", "logo": " https://x/r.png ",
        "exams": [{"id": "a", "paperCount": 2}, {"name": "no id", "paperCount": 9}, {"id": "b"}, {"id": "c", "paperCount": "3"}, []]})"));
    EXPECT_EQ(board.id, "42");
    EXPECT_EQ(board.logo, "https://x/r.png");
    EXPECT_EQ(board.exams.size(), 3);
    EXPECT_EQ(board.paperCount(), 5) << "an absent count counts 0";
    // Exams sent as an object instead of a list count as no exams.
    EXPECT_TRUE(PyqMainCategory::fromJson(object(R"({"id": "x", "exams": {"id": "a"}})")).exams.isEmpty());
}

TEST(PyqRecords, LabelsOfBoardsAndExams)
{
    // A closing "exam" or "exams" is cut in any letter case, but only as a separate word with
    // something before it, so "Exam" and "Examsters" stay whole.
    const struct {
        const char *name;
        const char *shortName;
    } names[] = {{"Railway Exams", "Railway"}, {"SSC exam", "SSC"}, {"Exam", "Exam"}, {"Banking EXAMS", "Banking"},
                 {"Examsters", "Examsters"}};
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    for (const auto &n : names) EXPECT_EQ((PyqMainCategory{"id", n.name, {}, {}}.shortName()), n.shortName) << n.name;

    // These exams have an id and no paper count, so a board made of them shows no paper part until
    // a test sets one.
    const auto exams = [](int count) {
        QList<PyqPackage> out;
        for (int i = 0; i < count; ++i) out << PyqPackage{.id = QString::number(i)};
        return out;
    };
    QList<PyqPackage> twoWithOnePaper = exams(2);
    twoWithOnePaper[0].paperCount = 1;
    // The first exam keeps no count, so the sum is 0 + 4 + 3 = 7.
    QList<PyqPackage> threeWithPapers = exams(3);
    threeWithPapers[1].paperCount = 4;
    threeWithPapers[2].paperCount = 3;
    const struct {
        QList<PyqPackage> exams;
        const char *text;
    } counts[] = {{exams(1), "1 exam"}, {twoWithOnePaper, "2 exams \u2022 1 paper"}, {threeWithPapers, "3 exams \u2022 7 papers"}};
    for (const auto &c : counts) EXPECT_EQ(PyqCubit::boardCountText(PyqMainCategory{"b", "B", {}, c.exams}), QString::fromUtf8(c.text));

    // The subtitle joins only the parts that exist: no papers, or a first or last year without the
    // other, leave theirs out. The attempted line is capped at the paper count, so 7 of 5 reads "5
    // of 5 attempted"; without a paper count it gives the bare number, and for 0 it is empty.
    const struct {
        std::optional<qint64> papers, attempted, first, last;
        QStringList languages;
        const char *subtitle;
        const char *attemptedLine;
    } rows[] = {
        {5, 2, 2016, 2024, {"en", "hi"}, "5 papers  \u2022  2016\u20132024  \u2022  English + \u0939\u093f\u0902\u0926\u0940", "2 of 5 attempted"},
        {std::nullopt, 3, 2019, 2019, {}, "2019", "3 attempted"},
        {1, 0, 2019, std::nullopt, {}, "1 paper", ""},
        {0, std::nullopt, std::nullopt, 2020, {}, "", ""},
        {5, 7, std::nullopt, std::nullopt, {}, "5 papers", "5 of 5 attempted"},
    };
    for (const auto &r : rows) {
        PyqPackage exam{.id = "e", .paperCount = r.papers, .attemptedCount = r.attempted, .firstYear = r.first,
                        .lastYear = r.last, .languages = r.languages};
        EXPECT_EQ(PyqCubit::examSubtitle(exam), QString::fromUtf8(r.subtitle));
        EXPECT_EQ(PyqCubit::attemptedText(exam), QString::fromUtf8(r.attemptedLine));
    }
}

TEST(PyqRecords, YearRanges)
{
    // Equal years give one year, reversed years are put in order, and a range with one end missing
    // is none.
    const struct {
        std::optional<qint64> first, last;
        std::optional<QString> range;
    } cases[] = {{2019, 2019, "2019"}, {2016, 2024, QStringLiteral("2016\u20132024")}, {2019, std::nullopt, std::nullopt},
                 {std::nullopt, 2019, std::nullopt}, {2024, 2016, QStringLiteral("2016\u20132024")}};
    for (const auto &c : cases) EXPECT_EQ((PyqPackage{.firstYear = c.first, .lastYear = c.last}.yearRange()), c.range);
}

TEST(PyqRecords, BoardKindsOfExamNames)
{
    // "SSC RRB mix" shows that railways win over ssc. RRB and SSC must stand as whole words, so
    // "RRBS" and "SSCGD" have no kind, whereas "NTPCUG" matches although more letters follow NTPC.
    const struct {
        const char *name;
        std::optional<PyqBoardKind> kind;
    } cases[] = {
        {"RRB NTPC", PyqBoardKind::railways},   {"Railway Group D", PyqBoardKind::railways},
        {"Indian Railways ALP", PyqBoardKind::railways}, {"NTPCUG", PyqBoardKind::railways},
        {"RPF Constable", PyqBoardKind::railways}, {"SSC RRB mix", PyqBoardKind::railways},
        {"SSC CGL", PyqBoardKind::ssc},         {"ssc", PyqBoardKind::ssc},
        {"SSCGD", std::nullopt},                {"Bank PO", std::nullopt},
        {"RRBS", std::nullopt},
    };
    for (const auto &c : cases) EXPECT_EQ(pyqBoardKindOf(c.name), c.kind) << c.name;
}

} // namespace pyq_records_test
