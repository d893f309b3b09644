// The search records: strict kinds, singular wire values, the optional class
// list, the class's courses and the test layout of a hit; and what a result
// card makes of a hit (highlights, test cards).
#include "response/global_search/global_search_records.h"
#include "screens/global_search/search_result_rows.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace global_search_records_test {

// Builds the smallest hit the reader accepts. An empty `meta` leaves the key out altogether, so a
// test that needs a meta object without some key must put something else in it.
QJsonObject hit(const QString &type, QJsonObject meta = {})
{
    QJsonObject o{{"id", "h1"}, {"type", type}, {"title", "Maths"}, {"deepLink", ""}};
    if (!meta.isEmpty()) o.insert("meta", meta);
    return o;
}

// A complete answer with one course in it; `omit` takes whole lists away, which is not the same as
// leaving them empty.
QJsonObject bundle(std::initializer_list<QString> omit = {})
{
    QJsonObject o{{"courses", QJsonArray{hit("course")}}, {"classes", QJsonArray{}}, {"ebooks", QJsonArray{}},
                  {"books", QJsonArray{}}, {"tests", QJsonArray{}}};
    for (const QString &key : omit) o.remove(key);
    return o;
}

// Turns the reader's type error into false and drops the parsed data. Another kind of exception is
// not caught, so it fails the test instead of passing as a refusal.
bool reads(const QJsonObject &data)
{
    try {
        GlobalSearchTrendingData::fromJson(data);
        return true;
    } catch (const json::JsonTypeError &) {
        return false;
    }
}

TEST(GlobalSearchRecords, TypesAreTheSingularWireValuesExactly)
{
    // The plural, the capitalised and the empty forms are refused, so no folding of case or number
    // takes place on reading.
    const struct {
        const char *wire;
        bool accepted;
    } cases[] = {{"course", true}, {"test", true}, {"class", true}, {"book", true}, {"ebook", true}, {"all", true},
                 {"courses", false}, {"Course", false}, {"", false}};
    for (const auto &c : cases) {
        QJsonObject data = bundle();
        data.insert("courses", QJsonArray{hit(c.wire)});
        EXPECT_EQ(reads(data), c.accepted) << c.wire;
    }
    // A missing type is refused as well; it does not fall back to a default kind.
    QJsonObject untyped = hit("course");
    untyped.remove("type");
    QJsonObject data = bundle();
    data.insert("courses", QJsonArray{untyped});
    EXPECT_FALSE(reads(data));
    EXPECT_EQ(searchTypeFromApiValue("course"), SearchType::courses);
    // The wire uses the singular while facets use the plural: a book hit belongs to the facet
    // "books".
    EXPECT_EQ(searchTypeFacetId(SearchType::book), "books");
}

TEST(GlobalSearchRecords, OnlyClassesMayBeMissingOfTheFiveLists)
{
    EXPECT_TRUE(reads(bundle({"classes"})));
    EXPECT_TRUE(GlobalSearchTrendingData::fromJson(bundle({"classes"})).classes.isEmpty());
    for (const QString &key : {QString("courses"), QString("tests"), QString("ebooks"), QString("books")})
        EXPECT_FALSE(reads(bundle({key}))) << qPrintable(key);
    QJsonObject notAnObject = bundle();
    // One entry that is not an object fails the whole answer. The courses inside a class are read
    // more leniently, as the class test below shows.
    notAnObject.insert("courses", QJsonArray{1});
    EXPECT_FALSE(reads(notAnObject));
}

TEST(GlobalSearchRecords, RequiredKeysFailOnNullOrAnotherKind)
{
    for (const char *key : {"id", "title", "deepLink"}) {
        // A default QJsonValue is null and stays in the object under its key, so this covers a key
        // that is present but null, beside one of the wrong kind.
        for (const QJsonValue &bad : {QJsonValue(), QJsonValue(3)}) {
            QJsonObject broken = hit("course");
            broken.insert(key, bad);
            QJsonObject data = bundle();
            data.insert("courses", QJsonArray{broken});
            EXPECT_FALSE(reads(data)) << key;
        }
    }
    const SearchResultItem item = SearchResultItem::fromJson(hit("course"));
    EXPECT_EQ(item.deepLink, "");
    EXPECT_FALSE(item.subtitle);
    // Writing a hit and reading it back must lose nothing, including the empty deep link and the
    // absent subtitle.
    EXPECT_EQ(SearchResultItem::fromJson(item.toJson()).toJson(), item.toJson());
}

TEST(GlobalSearchRecords, ClassCoursesAndTheStudentsOwn)
{
    const QJsonObject a{{"id", "a"}, {"title", "A"}, {"isPurchased", false}};
    // No isPurchased key at all, which must not break the choice of course.
    const QJsonObject b{{"id", "b"}, {"title", "B"}};
    const QJsonObject owned{{"id", "c"}, {"title", "C"}, {"isPurchased", true}};
    // The stray 7 is skipped, leaving two courses. With none of them purchased, the first in the
    // list is the primary one.
    const SearchResultItem neither = SearchResultItem::fromJson(hit("class", {{"courses", QJsonArray{a, 7, b}}}));
    EXPECT_EQ(neither.classCourses().size(), 2);
    EXPECT_EQ(neither.primaryClassCourse()->value("id"), "a");
    // A purchased course wins over an earlier one that is not: "c" is chosen although "a" comes
    // first.
    const SearchResultItem mine = SearchResultItem::fromJson(hit("class", {{"courses", QJsonArray{a, owned}}}));
    EXPECT_EQ(mine.primaryClassCourse()->value("id"), "c");
    EXPECT_FALSE(SearchResultItem::fromJson(hit("class")).primaryClassCourse());
    // A bad entry in the list is skipped, but a value that is no list at all throws.
    EXPECT_THROW(SearchResultItem::fromJson(hit("class", {{"courses", "x"}})).classCourses(), json::JsonTypeError);
}

TEST(GlobalSearchRecords, PatternIsCaseSensitive)
{
    const struct {
        QJsonValue pattern;
        TestPattern expected;
    } cases[] = {{"new", TestPattern::newPattern}, {"both", TestPattern::both}, {"NEW", TestPattern::old},
                 {"old", TestPattern::old}, {QJsonValue(), TestPattern::old}};
    for (const auto &c : cases) {
        // The filler key keeps meta from being empty, so hit() still sends it when the pattern is
        // left out. The line after the loop covers a hit with no meta.
        QJsonObject meta{{"x", 1}};
        // Null in the table stands for an absent key. Absent and unknown values, "NEW" among them,
        // all read as the old pattern.
        if (!c.pattern.isNull()) meta.insert("pattern", c.pattern);
        EXPECT_EQ(SearchResultItem::fromJson(hit("test", meta)).pattern(), c.expected) << c.pattern.toString().toStdString();
    }
    EXPECT_EQ(SearchResultItem::fromJson(hit("test")).pattern(), TestPattern::old);
}

TEST(GlobalSearchRecords, EnvelopesNeedStateMsgAndData)
{
    // The state may arrive as a fraction and is cut, not rounded: 200.7 gives 200, not 201. An
    // empty message counts as present.
    const QJsonObject ok{{"state", 200.7}, {"msg", ""}, {"data", QJsonArray{QJsonObject{{"slug", "tests"}, {"label", "Tests"}}}}};
    const GlobalSearchTagsResponse tags = global_search_json::tagsResponse(ok);
    EXPECT_EQ(tags.state, 200);
    EXPECT_EQ(tags.data.first().label, "Tests");
    for (const char *key : {"state", "msg", "data"}) {
        QJsonObject broken = ok;
        broken.remove(key);
        EXPECT_THROW(global_search_json::tagsResponse(broken), json::JsonTypeError) << key;
    }
    // The envelope is complete here, so the error comes from the recent entry, for which a query
    // alone is not enough.
    EXPECT_THROW(global_search_json::recentResponse({{"state", 200}, {"msg", ""}, {"data", QJsonArray{QJsonObject{{"query", "q"}}}}}),
                 json::JsonTypeError);
}

TEST(GlobalSearchCards, FirstMatchIsMarkedWhateverTheCase)
{
    // The three parts keep the spelling of the text, not of the query: "maths" in "RAILWAY MATHS"
    // marks "MATHS". Joined again, they give the whole text. In the last row the match starts at
    // position 3, while in lower-cased text it would start at 5.
    const struct {
        const char *text;
        const char *query;
        const char *before;
        const char *match;
        const char *after;
    } cases[] = {{"railway maths", "MATHS", "railway ", "maths", ""},
                 {"RAILWAY MATHS", "maths", "RAILWAY ", "MATHS", ""},
                 {"maths and maths", "math", "", "math", "s and maths"},
                 // Letters whose lower case is longer must not shift the mark.
                 {"İİ maths", "maths", "İİ ", "maths", ""}};
    for (const auto &c : cases) {
        const std::optional<HighlightRuns> runs = highlightRuns(c.text, c.query);
        ASSERT_TRUE(runs) << c.text;
        EXPECT_EQ(runs->before, c.before);
        EXPECT_EQ(runs->match, c.match);
        EXPECT_EQ(runs->after, c.after);
    }
    // No match and an empty query both give no runs, so an empty query does not mark an empty
    // piece at the start.
    EXPECT_FALSE(highlightRuns("Reasoning", "maths"));
    EXPECT_FALSE(highlightRuns("Reasoning", ""));
}

TEST(GlobalSearchCards, TestCardsTellSizeAndAttempts)
{
    // The rows fix these rules. Each count has two spellings, and fractions are cut (45.9 gives
    // 45). Marks appear just when there are some. The action leaves the row once attempts reach
    // the limit: 3 of 3 removes it, 3 of 5 does not. With no limit sent, 100 applies, so 99
    // attempts keep it and 100 do not. A paused test says "Resume" and does not count as
    // attempted. For isAttempted, true and the number 2 count, the text "yes" does not.
    const struct {
        QJsonObject meta;
        const char *size;
        const char *action;
        bool attempted;
        bool actionInRow;
    } cases[] = {
        {{}, "0 Q · 0 min", "Start now", false, true},
        {{{"seriesTime", 45.9}, {"totalQuestion", 50}}, "50 Q · 45 min", "Start now", false, true},
        {{{"durationMinutes", 60}, {"totalQuestions", 100}, {"marks", 200}}, "100 Q · 200 marks · 60 min", "Start now", false, true},
        {{{"attemptedCount", 3}, {"maxAttemptLimit", 3}}, "0 Q · 0 min", "Re-attempt", true, false},
        {{{"attemptedCount", 3}, {"maxAttemptedLimit", 5}}, "0 Q · 0 min", "Re-attempt", true, true},
        {{{"attemptedCount", 99}}, "0 Q · 0 min", "Re-attempt", true, true},
        {{{"attemptedCount", 100}}, "0 Q · 0 min", "Re-attempt", true, false},
        {{{"isPause", 1}}, "0 Q · 0 min", "Resume", false, true},
        {{{"isAttempted", true}}, "0 Q · 0 min", "Re-attempt", true, true},
        {{{"isAttempted", 2}}, "0 Q · 0 min", "Re-attempt", true, true},
        {{{"isAttempted", "yes"}}, "0 Q · 0 min", "Start now", false, true},
        // Counts below zero are no counts: nothing negative is shown, and a
        // negative limit does not take the start away from a fresh test.
        {{{"totalQuestions", -5}, {"durationMinutes", -30}, {"marks", -10}}, "0 Q · 0 min", "Start now", false, true},
        {{{"maxAttemptLimit", -1}}, "0 Q · 0 min", "Start now", false, true},
        {{{"totalQuestions", 1e300}}, "0 Q · 0 min", "Start now", false, true},
    };
    for (const auto &c : cases) {
        const SearchTestCard card = SearchTestCard::of(SearchResultItem::fromJson(hit("test", c.meta)));
        // The rows have no names, so the meta itself, as compact JSON, tells which one failed.
        const QString shown = QString::fromUtf8(QJsonDocument(c.meta).toJson(QJsonDocument::Compact));
        EXPECT_EQ(card.sizeLine(), QString::fromUtf8(c.size)) << qPrintable(shown);
        EXPECT_EQ(card.actionLabel(), c.action) << qPrintable(shown);
        EXPECT_EQ(card.attempted, c.attempted) << qPrintable(shown);
        EXPECT_EQ(card.actionInRow(), c.actionInRow) << qPrintable(shown);
    }
}

} // namespace global_search_records_test
