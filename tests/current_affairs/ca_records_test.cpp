// The current-affairs records read from the service's JSON: each reading
// rule by a table of values, the failures that cost a row and those that
// cost the whole day, India's date under two machine time zones, and the
// plain and spoken forms of story texts.
#include "model/current_affairs/current_affairs_models.h"
#include "repository/current_affairs_text.h"
#include "screens/current_affairs/ca_topics.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <ctime>

namespace ca_records_test {

// Text that is not valid JSON gives an empty object and no error, so a typing mistake in a test's
// literal shows up as missing keys.
QJsonObject parse(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

// A day with one story holding `storyKey`: `value`.
QJsonObject dayWithStoryKey(const QString &key, const QJsonValue &value)
{
    // The id is needed for the story to be kept at all, since a row without a text id is dropped.
    QJsonObject story{{"id", "s1"}};
    story.insert(key, value);
    return {{"date", "2025-03-31"}, {"stories", QJsonArray{story}}};
}

TEST(CaReadingRules, EachRuleByItsValues)
{
    // `read` takes one value out of the parsed story as a QVariant, so values of different types
    // fit one table. An invalid QVariant stands for "none".
    struct Case {
        const char *why;
        QString key;
        QJsonValue value;
        std::function<QVariant(const CaStory &)> read;
        QVariant expected;
    };
    // Reads the length of the story's audio clip and keeps three results apart: the seconds, -1
    // for a clip without a usable length, and an invalid QVariant where there is no clip.
    const auto views = [](const CaStory &s) { return s.audio ? QVariant(s.audio->durationSec ? *s.audio->durationSec : -1) : QVariant(); };
    const auto saved = [](const CaStory &s) { return QVariant(s.saved); };
    const auto title = [](const CaStory &s) { return s.titleEn ? QVariant(*s.titleEn) : QVariant(); };
    const auto category = [](const CaStory &s) { return QVariant(s.category); };
    const QList<Case> cases = {
        {"optional integer from text", "audio", QJsonObject{{"url", "a.mp3"}, {"durationSec", "12"}}, views, qint64(12)},
        {"optional integer from a number, truncated", "audio", QJsonObject{{"url", "a.mp3"}, {"durationSec", 12.9}}, views, qint64(12)},
        {"optional integer from a word is none", "audio", QJsonObject{{"url", "a.mp3"}, {"durationSec", "twelve"}}, views, qint64(-1)},
        {"optional integer from a flag is none", "audio", QJsonObject{{"url", "a.mp3"}, {"durationSec", true}}, views, qint64(-1)},
        {"a clip needs a non-blank url", "audio", QJsonObject{{"url", "  "}}, views, QVariant()},
        {"flag true", "saved", true, saved, true},
        {"flag from the text true is false", "saved", "true", saved, false},
        {"flag from 1 is false", "saved", 1, saved, false},
        {"flag from null is false", "saved", QJsonValue(), saved, false},
        {"blank optional text is none", "titleEn", "   ", title, QVariant()},
        {"optional text is kept untrimmed", "titleEn", " RBI ", title, QString(" RBI ")},
        {"optional text from a number is none", "titleEn", 5, title, QVariant()},
        {"text from null is empty", "category", QJsonValue(), category, QString()},
    };
    for (const Case &c : cases) {
        const CaDay day = CaDay::fromJson(dayWithStoryKey(c.key, c.value));
        // An unusable value costs the field it stands in and never the story around it.
        ASSERT_EQ(day.stories.size(), 1) << c.why;
        EXPECT_EQ(c.read(day.stories.first()), c.expected) << c.why;
    }
}

TEST(CaReadingRules, IntegersNeverFail)
{
    // Fractions are cut towards zero, so 12.7 gives 12 and -3.5 gives -3. Where the optional
    // integers above give none, this rule gives 0, as for "many" and for true.
    struct Case { QJsonValue value; qint64 expected; };
    for (const Case &c : {Case{"12", 12}, Case{12.7, 12}, Case{QJsonValue(), 0}, Case{"many", 0}, Case{true, 0}, Case{-3.5, -3}}) {
        const CaVideo video = CaVideo::fromJson({{"url", "v"}, {"views", c.value}});
        // The value is wrapped in an array for the message because a QJsonDocument holds an array
        // or an object, not a bare value.
        EXPECT_EQ(video.views, c.expected) << QJsonDocument(QJsonArray{c.value}).toJson().constData();
    }
}

TEST(CaReadingRules, ABadRowIsSkippedAndABadDayKeyFailsTheDay)
{
    // Of the three stories the first has a number as its id and the second is no object, so "ok"
    // remains. Its exams lose the row with the number in the same way, and `pdfs` counts as empty
    // because it is not a list.
    const CaDay day = CaDay::fromJson(parse(R"({"date": "2025-03-31", "stories": [
        {"id": 5, "titleEn": "number id"}, "not an object", {"id": "ok", "exams": [{"id": 3}, {"id": "e1"}]}],
        "pdfs": {"id": "not a list"}})"));
    ASSERT_EQ(day.stories.size(), 1);
    EXPECT_EQ(day.stories.first().id, "ok");
    EXPECT_EQ(day.stories.first().exams.size(), 1);
    EXPECT_TRUE(day.pdfs.isEmpty());
    EXPECT_FALSE(day.pdfFor(false).has_value());

    // These keys belong to the day itself, so a wrong type in one of them throws for the whole day
    // instead of dropping a part.
    struct Case { const char *why; const char *json; };
    for (const Case &c : {Case{"no date", R"({"stories": []})"},
                          Case{"a date that is not one", R"({"date": "31/03/2025"})"},
                          Case{"a date as a number", R"({"date": 20250331})"},
                          Case{"a video url that is a number", R"({"date": "2025-03-31", "video": {"url": 7}})"},
                          Case{"an audio url that is a number", R"({"date": "2025-03-31", "audio": {"url": 7}})"},
                          Case{"a quiz series that is a list", R"({"date": "2025-03-31", "quiz": {"seriesId": []}})"}})
        EXPECT_THROW(CaDay::fromJson(parse(c.json)), json::JsonTypeError) << c.why;
    // The date is taken as written, without a change of zone: 18:30 UTC is already midnight of 1
    // April in India, yet the day stays 31 March.
    EXPECT_EQ(CaDay::fromJson(parse(R"({"date": "2025-03-31T18:30:00Z"})")).date, QDate(2025, 3, 31));
}

TEST(CaReadingRules, DayAudioAndHindiAudioFollowDifferentRules)
{
    // Neither clip has a url. The day's own audio is kept with an empty one, while the Hindi audio
    // is dropped, so code that plays `audio` has to expect an empty url.
    const CaDay day = CaDay::fromJson(parse(R"({"date": "2025-03-31", "audio": {"durationSec": 30}, "audioHi": {"durationSec": 30}})"));
    ASSERT_TRUE(day.audio.has_value());
    EXPECT_EQ(day.audio->url, "");
    EXPECT_FALSE(day.audioHi.has_value());
}

TEST(CaReadingRules, PdfForALanguageAndTheDaysLanguages)
{
    const CaDay day = CaDay::fromJson(parse(R"({"date": "2025-03-31", "pdfs": [
        {"id": "en", "url": "e", "languages": ["English", 3]}, {"id": "hi", "url": "h", "languages": ["Hindi", "English"]},
        {"id": "bad", "url": "b", "languages": "Hindi"}]})"));
    // The row "bad" is dropped because its languages are a text and not a list. The number among
    // the languages of "en" costs just that entry.
    ASSERT_EQ(day.pdfs.size(), 2);
    EXPECT_EQ(day.pdfFor(true)->id, "hi");
    // Both files list English, and the first in the order of the list is taken.
    EXPECT_EQ(day.pdfFor(false)->id, "en");
    EXPECT_EQ(day.pdfLanguages(), QStringList({"English", "Hindi"}));
    const CaDay noneMatch = CaDay::fromJson(parse(R"({"date": "2025-03-31", "pdfs": [{"id": "x", "url": "x"}]})"));
    // With no file in the wanted language the one there is gets returned. This file has no
    // `languages` key at all, which does not cost the row.
    EXPECT_EQ(noneMatch.pdfFor(true)->id, "x");
}

TEST(CaReadingRules, PacksLibraryAndQuizStats)
{
    // The %1 is filled in with a different month by the three checks below, the rest staying the
    // same.
    const char *pack = R"({"id": "p", "month": "%1", "from": "2024-11-15", "to": "2025-02-10", "pdf": {"id": "x", "url": "u"}})";
    EXPECT_EQ(CaPack::fromJson(parse(QString::fromLatin1(pack).arg("2025-03").toUtf8())).month, QDate(2025, 3, 1));
    EXPECT_FALSE(CaPack::fromJson(parse(QString::fromLatin1(pack).arg("March").toUtf8())).month.has_value());
    // Counts the calendar months touched and not the days between: 15 November to 10 February
    // touches November, December, January and February, so 4.
    EXPECT_EQ(CaPack::fromJson(parse(QString::fromLatin1(pack).arg("").toUtf8())).monthCount(), 4);
    EXPECT_THROW(CaPack::fromJson(parse(R"({"from": "2025-01-01", "to": "2025-03-31"})")), json::JsonTypeError);
    CaPack quarter;
    quarter.from = QDate(2025, 1, 1);
    quarter.to = QDate(2025, 3, 31);
    EXPECT_EQ(quarter.monthCount(), 3);

    // 12 is more than 10, and the difference stops at 0 instead of going to -2.
    EXPECT_EQ((CaQuizStats{10, 12, {}, {}}).left(), 0);
    EXPECT_EQ((CaQuizStats{10, 4, {}, {}}).left(), 6);

    // The count arrives as text and is still read as 24. The 7 among the topics is skipped, but a
    // topic whose category is a number fails the whole library further down. The year comes from
    // the argument, as the JSON has none.
    const CaLibrary library = CaLibrary::fromJson(parse(R"({"videos": {"count": "24"}, "monthly": {"latestMonth": "2025-03", "isNew": true},
        "topics": {"items": [{"category": "Polity", "count": 3}, 7]}})"), 2031);
    EXPECT_EQ(library.videoCount, 24);
    EXPECT_EQ(library.latestMonth, QDate(2025, 3, 1));
    EXPECT_TRUE(library.monthlyIsNew);
    EXPECT_EQ(library.topicYear, 2031);
    ASSERT_EQ(library.topics.size(), 1);
    EXPECT_EQ(library.topics.first().category, "Polity");
    EXPECT_THROW(CaLibrary::fromJson(parse(R"({"topics": {"items": [{"category": 5}]}})")), json::JsonTypeError);
    EXPECT_THROW(CaLibrary::fromJson(parse(R"({"videos": [1]})")), json::JsonTypeError);
    EXPECT_FALSE(CaLibrary::fromJson(parse(R"({"monthly": {"latestMonth": "soon"}})")).latestMonth.has_value());
}

// Sets the machine's zone for the life of the object.
class MachineZone {
public:
    // The old value is read in the initialiser list, before the body overwrites it. TZ belongs to
    // the whole process, so the change reaches all code that runs while the object lives.
    explicit MachineZone(const char *zone) : m_previous(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // Makes the C library read TZ again, as it may otherwise keep using the zone it had worked
        // out before.
        tzset();
    }
    ~MachineZone()
    {
        if (m_had) qputenv("TZ", m_previous);
        else qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_previous;
    // qgetenv() gives an empty value both for an empty and for an unset variable, so this flag
    // decides whether the destructor sets TZ or removes it.
    bool m_had;
};

TEST(CaDates, IndiasDayWhateverTheMachinesZone)
{
    struct Case { QDateTime utc; QDate india; };
    // India is 5 hours 30 minutes ahead of UTC, so its midnight is 18:30 UTC. The rows at 18:29
    // and 18:30 stand on either side of it, and the last one crosses into a new year.
    const QList<Case> cases = {
        {QDateTime(QDate(2025, 3, 31), QTime(20, 0), Qt::UTC), QDate(2025, 4, 1)},
        {QDateTime(QDate(2025, 3, 31), QTime(18, 29), Qt::UTC), QDate(2025, 3, 31)},
        {QDateTime(QDate(2025, 3, 31), QTime(18, 30), Qt::UTC), QDate(2025, 4, 1)},
        {QDateTime(QDate(2024, 12, 31), QTime(19, 0), Qt::UTC), QDate(2025, 1, 1)},
    };
    // One zone lies behind India and the other ahead, so the machine's own date is wrong in some
    // row for both. At 18:29 UTC on 31 March it is already 1 April in Kiritimati, and at 20:00 UTC
    // still 31 March in Los Angeles.
    for (const char *zone : {"America/Los_Angeles", "Pacific/Kiritimati"}) {
        MachineZone machine(zone);
        for (const Case &c : cases) {
            // The same instant as the machine's local time sees it.
            const QDateTime local = QDateTime::fromMSecsSinceEpoch(c.utc.toMSecsSinceEpoch());
            EXPECT_EQ(caToday(local), c.india) << zone << " " << qPrintable(c.utc.toString(Qt::ISODate));
            EXPECT_EQ(caToday(c.utc), c.india) << zone;
        }
    }
    EXPECT_EQ(caDateParam(QDate(2025, 4, 1)), "2025-04-01");
    // The year is padded to four digits.
    EXPECT_EQ(caDateParam(QDate(812, 3, 5)), "0812-03-05");
    EXPECT_EQ(caMonthParam(QDate(2025, 3, 31)), "2025-03");
}

TEST(CaTexts, MarkupPlainAndSpoken)
{
    struct Case { QString in; bool html; QString plain; };
    // A lone "&" or a "<" followed by a space does not make a text HTML, but an entity without any
    // tag does. Three breaks in a row give two line ends, so at most one blank line remains
    // between paragraphs.
    const QList<Case> cases = {
        {"Tom & Jerry", false, "Tom & Jerry"},
        {"Tom &amp; Jerry", true, "Tom & Jerry"},
        {"<p>A</p><p>B</p>", true, "A\nB"},
        {"A<br><br/><BR />B", true, "A\n\nB"},
        {"x &#8377; y", true, "x ₹ y"},
        {"a&nbsp;b", true, "a b"},
        {"1 < 2 > 0", false, "1 < 2 > 0"},
        {"<div>one</div>\n \n\n<div>two</div>", true, "one\n\ntwo"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(caIsHtml(c.in), c.html) << qPrintable(c.in);
        EXPECT_EQ(caPlainText(c.in), c.plain) << qPrintable(c.in);
    }

    const CaStory story = CaStory::fromJson(parse(R"({"id": "s", "titleEn": "   ", "titleHi": "शीर्षक",
        "summaryEn": "<p>Summary</p>", "bodyHi": "देह", "factEn": "not spoken"})"));
    EXPECT_FALSE(story.titleEn.has_value());
    // A part missing in the wanted language is taken from the other, so both calls give the same
    // text here. The parts are joined by blank lines, at which CaStoryReader::chunks() ends a
    // piece.
    EXPECT_EQ(caSpoken(story, false), QStringLiteral("शीर्षक\n\nSummary\n\nदेह"));
    EXPECT_EQ(caSpoken(story, true), QStringLiteral("शीर्षक\n\nSummary\n\nदेह"));
    EXPECT_EQ(caSpoken(CaStory(), false), "");
}

// What the story page renders: the service's HTML with its paragraphs and
// lists spaced as the page spaces them, a plain text as written.
TEST(CaTexts, RichTextForTheStoryPage)
{
    struct Case { QString in; QString out; };
    // Plain text is escaped first, so its "<" cannot start a tag. In HTML the margins go in front
    // of the declarations of an existing style attribute, because a second style attribute on the
    // same tag would be ignored.
    const QList<Case> cases = {
        {"1 < 2 & 3\nnext line", "1 &lt; 2 &amp; 3<br>next line"},
        {"<p>A <b>B</b></p><ul><li>C</li></ul>",
         R"(<p style="margin-top: 0; margin-bottom: 0.7em; ">A <b>B</b></p><ul style="margin-top: 0; margin-bottom: 0.7em; "><li>C</li></ul>)"},
        {R"(<ol style="color: red"><li>D</li></ol>)",
         R"(<ol style="margin-top: 0; margin-bottom: 0.7em; color: red"><li>D</li></ol>)"},
    };
    for (const Case &c : cases) EXPECT_EQ(caRichHtml(c.in), c.out) << qPrintable(c.in);
}

TEST(CaTexts, TopicColours)
{
    EXPECT_EQ(caTopicColor("Polity"), QColor(0x5A2CD0));
    EXPECT_EQ(caTopicColor("History"), QColor(0x8A857B));
    // Names are compared with their case, so "polity" gets the same colour as an unknown topic.
    EXPECT_EQ(caTopicColor("polity"), QColor(0x8A6420));
    EXPECT_EQ(caTopicColor("Unknown"), QColor(0x8A6420));
}

} // namespace ca_records_test
