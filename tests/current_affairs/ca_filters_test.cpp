// The "Settings & filters" sheet: which exams it offers, what each topic
// and the apply button count, and what applying does to the reader.
#include "screens/current_affairs/ca_filters_state.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace ca_filters_test {

// The exam's id also serves as its name, in capitals. An empty list of exams makes a story that
// suits every exam.
CaStory story(const QString &id, const QString &category, const QStringList &exams)
{
    CaStory s;
    s.id = id;
    s.category = category;
    for (const QString &e : exams) s.exams.append({e, e.toUpper(), std::nullopt});
    return s;
}

QVariantMap entry(const QVariantList &list, const QString &key, const QString &value)
{
    for (const QVariant &v : list)
        if (v.toMap().value(key).toString() == value) return v.toMap();
    return {};
}

TEST(CaFilters, CountsFollowTheChoice)
{
    // Story b names no exam and so counts for each of them: SSC has a, b and d, UPSC has b and c,
    // and NEET has b alone.
    const QList<CaStory> stories{story("a", "Polity", {"ssc"}), story("b", "Economy", {}), story("c", "Polity", {"upsc"}),
                                 story("d", "Sports", {"ssc"})};
    const QList<CaExam> mine{{"ssc", "SSC CGL", {}}, {"upsc", "UPSC", {}}, {"neet", "NEET", {}}};
    // Without story b nothing is left that suits NEET, which takes that exam off the list.
    const QList<CaStory> examsOnly{story("a", "Polity", {"ssc"}), story("c", "Polity", {"upsc"})};
    CaFiltersState filters;
    filters.setup(stories, mine, std::nullopt, {});

    const QVariantList exams = filters.exams();
    ASSERT_EQ(exams.size(), 4) << "All, then each exam: a story naming no exam suits them all";
    EXPECT_EQ(entry(exams, "id", "").value("count"), 4);
    EXPECT_EQ(entry(exams, "id", "ssc").value("count"), 3);
    EXPECT_EQ(entry(exams, "id", "neet").value("count"), 1);
    filters.setup(examsOnly, mine, std::nullopt, {});
    EXPECT_TRUE(entry(filters.exams(), "id", "neet").isEmpty()) << "an exam without stories is not offered";
    filters.setup(stories, mine, std::nullopt, {});
    EXPECT_EQ(filters.applyLabel(), "Show 4 stories");

    struct Case { const char *why; QString exam; QStringList toggles; int match; QString label; };
    const QList<Case> cases = {
        {"an exam", "ssc", {}, 3, "Show 3 stories"},
        {"an exam and a topic", "ssc", {"Polity"}, 1, "Show 1 story"},
        {"two topics", "", {"Polity", "Sports"}, 3, "Show 3 stories"},
        {"a topic without stories of the exam", "upsc", {"Sports"}, 0, "No stories match"},
        {"a topic chosen twice is dropped", "", {"Polity", "Polity"}, 4, "Show 4 stories"},
    };
    for (const Case &c : cases) {
        // Setting up again drops the exam and the topics of the case before. SSC leaves a, b and
        // d, of which only a is Polity; the two topics together take a, c and d; Sports has only
        // d, which UPSC does not include.
        filters.setup(stories, mine, std::nullopt, {});
        filters.chooseExam(c.exam);
        // A second toggle undoes the first, so Polity twice ends with no topic chosen and all 4
        // stories counted.
        for (const QString &t : c.toggles) filters.toggleTopic(t);
        EXPECT_EQ(filters.matchCount(), c.match) << c.why;
        EXPECT_EQ(filters.applyLabel(), c.label) << c.why;
    }

    filters.setup(stories, mine, QStringLiteral("upsc"), {});
    // No story here is about Health, yet the topic is listed with a count of 0 and closed: unlike
    // exams, topics stay on the list without stories.
    const QVariantMap health = entry(filters.topics(), "name", "Health");
    EXPECT_EQ(health.value("count"), 0);
    EXPECT_FALSE(health.value("enabled").toBool());
    EXPECT_EQ(entry(filters.topics(), "name", "").value("count"), 2) << "the exam's stories";
    // The exam chosen when the sheet opened is offered even without stories.
    filters.setup({}, mine, QStringLiteral("neet"), {});
    // This is the exception to the rule tested above, where NEET vanished for want of stories:
    // here it was passed to setup() as the current choice.
    EXPECT_FALSE(entry(filters.exams(), "id", "neet").isEmpty());
}

} // namespace ca_filters_test
