// The packages page of one exam: which tag chips it offers, what a tag
// shows, and which fetched packages belong to its exam and tests mode.
#include "screens/test_catalogue/hub/test_series_packages_state.h"

#include <gtest/gtest.h>

namespace packages_state_test {

// Builds a package from just the fields these tests look at. The id doubles as the package name,
// and the defaults give an unbought, current-mode package in cat-ssc, so a call spells out only
// what differs.
TestSeriesModel package(const QString &id, std::optional<QString> tag, bool bought = false,
                        std::optional<QString> category = QString("cat-ssc"), bool old = false)
{
    TestSeriesModel p;
    p.id = id;
    p.packageName = id;
    p.customTag = std::move(tag);
    p.isBuy = bought ? 1 : 0;
    p.mainCategoryId = std::move(category);
    p.isTempPkg = old;
    return p;
}

QStringList ids(const QList<TestSeriesModel> &packages)
{
    QStringList out;
    for (const auto &p : packages) out << p.id;
    return out;
}

} // namespace packages_state_test

TEST(TestSeriesPackagesState, TagChipsAndWhatATagShows)
{
    using packages_state_test::package;
    // Chips are due only when picking one would narrow the list. A tag shared by both packages
    // hides nothing, so no chips; the same tag on one of two would hide the untagged one, so chips
    // show.
    const struct {
        const char *name;
        QList<TestSeriesModel> packages;
        bool chips;
    } cases[] = {
        {"one tag on every package", {package("a", QString("Tier 1")), package("b", QString("Tier 1"))}, false},
        {"one tag on some", {package("a", QString("Tier 1")), package("b", std::nullopt)}, true},
        {"two tags", {package("a", QString("Tier 1")), package("b", QString("Tier 2"))}, true},
        {"no tags", {package("a", std::nullopt)}, false},
    };
    for (const auto &c : cases) {
        // A fresh state for each case keeps a source or selection from carrying over.
        TestSeriesPackagesState state;
        state.setSource(c.packages, {});
        EXPECT_EQ(state.chipsShown(), c.chips) << c.name;
    }

    TestSeriesPackagesState state;
    state.setSource({package("a", QString("Tier 2")), package("b", QString("Tier 1"), true),
                     package("c", std::nullopt, true), package("d", QString("Tier 2"))},
                    {});
    ASSERT_EQ(state.tagList().size(), 2);
    EXPECT_EQ(state.tagList()[0].tag, "Tier 2") << "tags in the order they first appear";
    EXPECT_EQ(state.tagList()[0].count, 2);
    // With no tag selected, bought packages come first and each group keeps its source order: b
    // and c are bought, then a and d follow.
    EXPECT_EQ(packages_state_test::ids(state.visiblePackages()), QStringList({"b", "c", "a", "d"}));
    state.selectTag("Tier 2");
    EXPECT_EQ(packages_state_test::ids(state.visiblePackages()), QStringList({"a", "d"}));
    // An empty tag clears the selection, which also brings back c, a package no chip could reach.
    state.selectTag("");
    EXPECT_EQ(state.visiblePackages().size(), 4);
}

TEST(TestSeriesPackagesState, TheFilterKeepsTheExamsPackagesOfTheMode)
{
    using packages_state_test::package;
    // The list names both categories, yet only the chosen one, cat-ssc, passes; being listed is
    // not enough for cat-bank.
    const TestSeriesPackageFilter ssc{false, "cat-ssc", {"cat-ssc", "cat-bank"}};
    EXPECT_TRUE(ssc.keeps(package("a", std::nullopt)));
    EXPECT_FALSE(ssc.keeps(package("b", std::nullopt, false, QString("cat-bank"))));
    EXPECT_FALSE(ssc.keeps(package("c", std::nullopt, false, QString("cat-ssc"), true))) << "an old-mode package";
    // Under this key the test turns round: a package passes when its category is outside the list
    // or absent. The last one has the default cat-ssc, which is listed, so it is dropped.
    const TestSeriesPackageFilter other{false, "__other_exams", {"cat-ssc", "cat-bank"}};
    EXPECT_TRUE(other.keeps(package("d", std::nullopt, false, QString("cat-rail"))));
    EXPECT_TRUE(other.keeps(package("e", std::nullopt, false, std::nullopt)));
    EXPECT_FALSE(other.keeps(package("f", std::nullopt)));
}
