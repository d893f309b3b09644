// The home page's sections as rules: their one order, the skeletons' card
// counts and stages, the free-for-you tiles and their layout switch, the
// educators' cards, the success stories' records, texts and stage, and the
// rotation of the stories on the home's clock.
#include "persistence/shared_preference_manager.h"
#include "response/testimonials/testimonial_records.h"
#include "screens/home_screen/nested_tabs/home_tab/free_for_you.h"
#include "screens/home_screen/nested_tabs/home_tab/home_page_state.h"
#include "screens/home_screen/nested_tabs/home_tab/home_students_who_made_it.h"
#include "utils/json/json_reader.h"
#include "utils/theme/theme_settings.h"
#include "utils/time/clock.h"
#include "view_model/home_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace home_sections_test {

// Slots come in two kinds, gaps and named sections. Checking each kind alone gives a clear failure
// message, and the joined string further down pins how they interleave, which the two separate
// lists cannot show.
TEST(HomePage, TheSectionsStandInOneFixedOrder)
{
    QStringList names;
    QList<double> gaps;
    for (const HomeSectionSlot &slot : HomePageState::sectionOrder()) {
        if (slot.isGap()) gaps << slot.gap;
        else names << slot.name;
    }
    EXPECT_EQ(names, QStringList({"banners", "quickTiles", "continue", "studentsChoice", "freeForYou", "educators",
                                  "watchHistory", "studentsWhoMadeIt", "needHelp"}));
    EXPECT_EQ(gaps, QList<double>({12, 14, 14, 16, 24}));
    // Where the gaps fall: 12 above the banners, 14 under them, 14 before the
    // students' choice, 16 after it, 24 before the help section.
    QStringList sequence;
    for (const HomeSectionSlot &slot : HomePageState::sectionOrder())
        sequence << (slot.isGap() ? QString::number(slot.gap) : slot.name);
    EXPECT_EQ(sequence.join(' '), "12 banners 14 quickTiles continue 14 studentsChoice 16 freeForYou educators "
                                  "watchHistory studentsWhoMadeIt 24 needHelp");
    // The three lazy sections, each with its skeleton and its load.
    HomePageState page;
    QStringList lazy;
    for (const HomeSectionSlot &slot : HomePageState::sectionOrder())
        if (slot.isLazy()) {
            lazy << slot.name;
            // Each slot marked lazy must have a load under the same name. A section that becomes
            // lazy without one fails here, and one that is not lazy, such as the banners, has to
            // answer null.
            EXPECT_NE(page.loadFor(slot.name), nullptr) << slot.name.toStdString();
        }
    EXPECT_EQ(lazy, QStringList({"studentsChoice", "educators", "studentsWhoMadeIt"}));
    EXPECT_EQ(page.loadFor("banners"), nullptr);
}

TEST(HomeSkeletons, CardCountsOfTheRows)
{
    // The expected count is the width less both paddings, divided by card plus gap, rounded up,
    // plus one. At 1300 that is 1276 / 118 = 10.8, so 11 + 1 = 12. At 24 the paddings use up the
    // whole width, and 0 + 1 still leaves one card.
    struct Case { double width, left, right, card, gap; int count; };
    const Case cases[] = {
        // Our educators at 360: ceil(336 / 118) + 1.
        {360, 12, 12, 108, 10, 4},
        // Students' choice at 360: ceil(328 / 276) + 1.
        {360, 16, 16, 256, 20, 3},
        {1300, 12, 12, 108, 10, 12},
        {24, 12, 12, 108, 10, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HomeSkeletonRules::cardCount(c.width, c.left, c.right, c.card, c.gap), c.count) << c.width << " " << c.card;
}

TEST(HomeSkeletons, TheStoriesStageNarrowBelow592)
{
    struct Case { double width, stage, frontWidth, frontHeight; };
    // 591 and 592 sit on either side of the switch. At 360 the front card has x = (360 - 220) / 2
    // = 70 and y = 390 - 16 - 312 = 62; at 592 it has x = 171 and y = 118.
    for (const Case &c : {Case{591, 390, 220, 312}, Case{592, 470, 250, 336}, Case{360, 390, 220, 312}}) {
        const QVariantMap layout = HomeSkeletonRules::storiesSkeleton(c.width);
        EXPECT_EQ(layout.value("stageHeight").toDouble(), c.stage) << c.width;
        const QVariantList boxes = layout.value("boxes").toList();
        // This must stop the test on a mismatch, because last() and at() below are not allowed on
        // a list that is too short.
        ASSERT_EQ(boxes.size(), 3);
        // The front card is drawn last, centred, its bottom 16 above the stage's.
        const QVariantMap front = boxes.last().toMap();
        EXPECT_DOUBLE_EQ(front.value("width").toDouble(), c.frontWidth) << c.width;
        EXPECT_DOUBLE_EQ(front.value("height").toDouble(), c.frontHeight) << c.width;
        EXPECT_DOUBLE_EQ(front.value("x").toDouble(), (c.width - c.frontWidth) / 2);
        EXPECT_DOUBLE_EQ(front.value("y").toDouble() + c.frontHeight, c.stage - 16);
        // The left neighbour first, mirrored by the right one.
        const QVariantMap left = boxes.at(0).toMap(), right = boxes.at(1).toMap();
        // The centres of the two neighbours add up to the full width only when they lie equally
        // far from the middle. The small tolerance allows for rounding in the sums.
        EXPECT_NEAR(left.value("x").toDouble() + left.value("width").toDouble() / 2 + right.value("x").toDouble()
                        + right.value("width").toDouble() / 2,
                    c.width, 1e-9);
        EXPECT_LT(left.value("x").toDouble(), front.value("x").toDouble());
    }
}

// Pins are matched by key while the result lists labels, so the key free_ebooks removes the tile
// shown as Ebooks. Eleven tiles stand when nothing is pinned, and the rest keep their order when
// one goes.
TEST(FreeForYou, PinnedDestinationsAreLeftOut)
{
    struct Case { QStringList pinned; QStringList firstSix; int kept; };
    const Case cases[] = {
        {{}, {"PYQ Papers", "Free Courses", "Ebooks", "Speed Maths", "PYQ Vocab Booster", "Rank Calculator"}, 11},
        {{"pyq_papers", "free_ebooks"}, {"Free Courses", "Speed Maths", "PYQ Vocab Booster", "Rank Calculator", "Daily Editorial", "Challenger Drills"}, 9},
        // The default pins: eight remain.
        {{"daily_quiz", "ai_test", "current_affairs"}, {"PYQ Papers", "Free Courses", "Ebooks", "Speed Maths", "PYQ Vocab Booster", "Rank Calculator"}, 8},
        // A pin without a free tile takes nothing away.
        {{"test_series", "daily_test"}, {"PYQ Papers", "Free Courses", "Ebooks", "Speed Maths", "PYQ Vocab Booster", "Rank Calculator"}, 11},
    };
    for (const Case &c : cases) {
        const QStringList kept = FreeForYouState::keptLabels(c.pinned);
        // Only the first six labels are compared in order; the size check below covers the tail.
        // With the default pins the first six do not change, so the three tiles taken away stand
        // further down the list.
        EXPECT_EQ(kept.mid(0, 6), c.firstSix) << c.pinned.join(',').toStdString();
        EXPECT_EQ(kept.size(), c.kept) << c.pinned.join(',').toStdString();
        EXPECT_TRUE(kept.contains("Free Courses"));
    }
}

TEST(FreeForYou, AGridBelow600AScrollingRowFrom600)
{
    EXPECT_TRUE(FreeForYouState::isGrid(599));
    EXPECT_FALSE(FreeForYouState::isGrid(600));
    struct Case { double width; int columns; double tile; };
    // The tile width is the window less 12 and less 8 per column, divided by the columns plus a
    // quarter. For 700 with 5 columns that is 648 / 5.25, about 123.4.
    for (const Case &c : {Case{600, 4, (600.0 - 12 - 32) / 4.25}, Case{700, 5, (700.0 - 12 - 40) / 5.25},
                          Case{1300, 10, (1300.0 - 12 - 80) / 10.25}}) {
        EXPECT_EQ(FreeForYouState::rowColumns(c.width), c.columns) << c.width;
        EXPECT_DOUBLE_EQ(FreeForYouState::rowTileWidth(c.width), c.tile) << c.width;
    }
    EXPECT_NEAR(FreeForYouState::rowTileWidth(600), 130.8, 0.05);
    // Tiles are square unless large text needs more height.
    EXPECT_DOUBLE_EQ(FreeForYouState::tileHeightFor(130, 1), 130);
    // The text needs 2 * 1.2 * 14 + 1 + 63 = 97.6, more than the width of 80, so the height wins;
    // at 130 the width is larger and the tile stays square. With text scale 2 the need grows to
    // 131.2, above 100.
    EXPECT_DOUBLE_EQ(FreeForYouState::tileHeightFor(80, 1), 2 * 1.2 * 14 + 1 + 63);
    EXPECT_DOUBLE_EQ(FreeForYouState::tileHeightFor(100, 2), 2 * 1.2 * 28 + 1 + 63);
}

TEST(OurEducators, NamesSubjectsAndBadges)
{
    struct NameCase { QString name, shown; };
    // The break falls at the first run of spaces, which is swallowed whole. Later words stay
    // together on the second line, and a single name gets no break.
    for (const NameCase &c : {NameCase{"Anita", "Anita"}, NameCase{"Anita Rao", "Anita\nRao"},
                              NameCase{"Rohit   Kumar Verma", "Rohit\nKumar Verma"}})
        EXPECT_EQ(home_sections::twoLineName(c.name), c.shown) << c.name.toStdString();

    struct SubjectCase { std::optional<QString> subject, designation; QString line; };
    const SubjectCase subjects[] = {
        {QString("Maths"), QString("Faculty"), "Maths"},
        // An empty subject is not replaced; a missing one is.
        {QString(""), QString("Faculty"), ""},
        {std::nullopt, QString(" Senior Faculty "), "Senior Faculty"},
        {std::nullopt, std::nullopt, ""},
    };
    // The designation is trimmed before it stands in for a missing subject, and when both are
    // missing the line is empty.
    for (const SubjectCase &c : subjects) {
        EducatorsData educator;
        educator.subject = c.subject;
        educator.designation = c.designation;
        EXPECT_EQ(home_sections::educatorSubjectLine(educator), c.line);
    }
    EXPECT_EQ(home_sections::educatorBadgeColor(0), "#8E650F");
    EXPECT_EQ(home_sections::educatorBadgeColor(8), "#8E650F") << "a ninth card starts the palette again";
    EXPECT_EQ(home_sections::educatorBadgeColor(7), "#5B4636");
}

// Text that is not valid JSON parses to a null document, whose object() is empty. A typo in a
// literal therefore shows up as a story without fields, not as a parse error.
Testimonial storyOf(const QByteArray &json)
{
    return Testimonial::fromJson(QJsonDocument::fromJson(json).object());
}

TEST(SuccessStories, TheTextsOfAStory)
{
    struct Case { const char *json; QString resultShort, examLine, post; std::optional<qint64> airRank; };
    // These rows fix which field wins. A rank number beats both the rank text and the result
    // label, and a present 0 still keeps the text "12" from being read. A rank text counts as a
    // number after trimming, otherwise it is shown as it stands. The year is not added when the
    // exam already holds it, and a null post falls back to the selected-for field in either
    // spelling.
    const Case cases[] = {
        {R"({"post": null, "postSelectedFor": "ASO", "exam": "SSC CGL", "year": "2024", "rankNumber": 7})", "AIR 7", "SSC CGL 2024", "ASO", 7},
        // A rank number of 0 with a rank text: no rank and no words.
        {R"({"rankNumber": 0, "rank": "12"})", "Selected", "", "", std::nullopt},
        {R"({"rank": " 7 ", "exam": "CHSL 2023", "year": "2023"})", "AIR 7", "CHSL 2023", "", 7},
        {R"({"rank": "Waitlisted", "year": "2023"})", "Waitlisted", "2023", "", std::nullopt},
        {R"({"resultLabel": "Selected as PO", "rankNumber": 5, "post_selected_for": " Clerk "})", "AIR 5", "", "Clerk", 5},
        {R"({"resultLabel": " Qualified "})", "Qualified", "", "", std::nullopt},
    };
    for (const Case &c : cases) {
        const Testimonial story = storyOf(c.json);
        EXPECT_EQ(story_format::resultShort(story), c.resultShort) << c.json;
        EXPECT_EQ(story_format::examLine(story), c.examLine) << c.json;
        EXPECT_EQ(story_format::postText(story), c.post) << c.json;
        // Missing ranks are compared as -1, which no row uses as a real rank, so a rank that is
        // absent on one side only still fails.
        EXPECT_EQ(story.airRank().value_or(-1), c.airRank.value_or(-1)) << c.json;
    }
    // Padding fills up to two digits and never cuts a longer number.
    EXPECT_EQ(story_format::paddedRank(7), "07");
    EXPECT_EQ(story_format::paddedRank(123), "123");
}

TEST(SuccessStories, OneBadStoryFailsThePage)
{
    // Reading is strict: one wrong entry makes the whole list throw, even when the entry before it
    // is good. The second page fails for its missing videoUrl, since the same duration is accepted
    // below once the address is there.
    const char *pages[] = {
        R"({"state": 200, "data": [{"name": "A"}, 3]})",
        R"({"state": 200, "data": [{"name": "A", "interview": {"durationSeconds": 40}}]})",
        R"({"state": 200, "data": [{"name": 7}]})",
        R"({"state": 200, "data": [{"festora": {"year": 2024}}]})",
    };
    for (const char *page : pages)
        EXPECT_THROW(GetTestimonialListResponse::fromJson(QJsonDocument::fromJson(page).object()), json::JsonTypeError) << page;
    const GetTestimonialListResponse ok = GetTestimonialListResponse::fromJson(QJsonDocument::fromJson(
        R"({"state": 200, "data": [{"id": "s1", "interview": {"videoUrl": "https://x/v.m3u8", "durationSeconds": 40}}],
            "pagination": {"total": 31}})").object());
    ASSERT_TRUE(ok.data.has_value());
    EXPECT_EQ(ok.data->first().interview->videoUrl, "https://x/v.m3u8");
    EXPECT_EQ(ok.pagination->total.value_or(0), 31);
    // A response without a data field is no error. It leaves the optional empty, so code that
    // reads the list has to check it first.
    EXPECT_FALSE(GetTestimonialListResponse::fromJson(QJsonObject{{"state", 200}}).data.has_value());
}

TEST(SuccessStories, OffsetsAroundTheFrontStory)
{
    struct Case { int count, current; QList<int> offsets; };
    // Offsets count from the front story around the ring, and those beyond half the count turn
    // negative. With 7 stories and front 5, index 1 is 3 steps ahead and stays 3, while index 2 is
    // 4 ahead and becomes -3. With 4 stories, 2 is exactly half and stays positive.
    const Case cases[] = {
        {1, 0, {0}},
        // Two stories: the other always on the right.
        {2, 0, {0, 1}},
        {2, 1, {1, 0}},
        // Four: the one opposite on the right.
        {4, 0, {0, 1, 2, -1}},
        {7, 0, {0, 1, 2, 3, -3, -2, -1}},
        {7, 5, {2, 3, -3, -2, -1, 0, 1}},
    };
    for (const Case &c : cases) {
        QList<int> offsets;
        for (int i = 0; i < c.count; ++i) offsets << madeItOffset(i, c.current, c.count);
        EXPECT_EQ(offsets, c.offsets) << c.count << " stories, front " << c.current;
    }

    // Seven stories: the ones 3 out are built but invisible and take no taps.
    const MadeItStageGeometry &narrow = MadeItStageGeometry::of(591);
    // The sign of the offset carries into the shift, so -3 lands 377 to the left. Three steps out
    // is the last place that is built; the check for 4 at the end marks the limit.
    const MadeItPlacement far = madeItPlacement(-3, narrow);
    EXPECT_TRUE(far.built);
    EXPECT_TRUE(far.far);
    EXPECT_EQ(far.opacity, 0);
    EXPECT_DOUBLE_EQ(far.shift, -290 * 1.3);
    EXPECT_EQ(far.scale, 0.5);
    const MadeItPlacement side = madeItPlacement(1, MadeItStageGeometry::of(592));
    EXPECT_EQ(side.shift, 245);
    EXPECT_EQ(side.scale, 0.78);
    EXPECT_EQ(side.opacity, 0.95);
    EXPECT_FALSE(madeItPlacement(4, narrow).built);
}

// The carousel takes its time from the view model's clock, so advancing this one drives the
// rotation without waiting. Create carousels inside the test body: they are then gone before
// TearDown takes the clock away.
class StoriesCarousel : public testing::Test {
protected:
    ManualClock clock;
    void SetUp() override
    {
        HomeViewModel::getInstance().setClock(&clock);
        HomeViewModel::getInstance().reset();
        // Reduce-motion is a process-wide setting that one of the tests switches on, and with it
        // on no carousel would rotate, so each case starts by turning it off.
        ThemeSettings::instance().setReduceMotion(false);
    }
    void TearDown() override
    {
        // The reset comes while the clock is still attached. Afterwards the pointer is cleared,
        // because the clock ends with the fixture.
        HomeViewModel::getInstance().reset();
        HomeViewModel::getInstance().setClock(nullptr);
    }
    static QList<Testimonial> stories(int n)
    {
        QList<Testimonial> out;
        for (int i = 0; i < n; ++i) out << storyOf(QStringLiteral(R"({"id": "s%1", "name": "Student %1"})").arg(i).toUtf8());
        return out;
    }
};

TEST_F(StoriesCarousel, TurnsEveryFourSecondsWhileMotionIsAllowed)
{
    MadeItCarouselState carousel;
    carousel.setStories(stories(3));
    EXPECT_TRUE(carousel.rotating());
    clock.advance(3999);
    EXPECT_EQ(carousel.currentIndex(), 0);
    clock.advance(1);
    EXPECT_EQ(carousel.currentIndex(), 1);
    // 8000 ms is two more turns, from 1 to 2 and then back to 0.
    clock.advance(8000);
    EXPECT_EQ(carousel.currentIndex(), 0) << "it wraps around";

    // Off screen, or with reduce-motion on, it never turns by itself; taps
    // and flings still turn it.
    carousel.setTickersEnabled(false);
    EXPECT_FALSE(carousel.rotating());
    // No pending timer may remain: the rotation has to be cancelled, not merely ignored when it
    // fires.
    EXPECT_EQ(clock.pendingCount(), 0);
    clock.advance(20000);
    EXPECT_EQ(carousel.currentIndex(), 0);
    carousel.endDrag(-500);
    EXPECT_EQ(carousel.currentIndex(), 1);
    // The tickers go back on before reduce-motion is set, so that the next check shows
    // reduce-motion stopping the rotation by itself.
    carousel.setTickersEnabled(true);
    ThemeSettings::instance().setReduceMotion(true);
    EXPECT_FALSE(carousel.rotating());
    // Bringing a card to the front restarts the timer in the normal case, so this also checks that
    // a tap does not bring the rotation back while motion is reduced.
    carousel.tapCard(2);
    EXPECT_EQ(carousel.currentIndex(), 2);
    EXPECT_FALSE(carousel.rotating());
    ThemeSettings::instance().setReduceMotion(false);
    // Nothing is called on the carousel between the setting's change and this check, so it has to
    // pick up the change itself.
    EXPECT_TRUE(carousel.rotating());

    // A step gives the new front story a full 4 s.
    clock.advance(3000);
    // 3000 ms of the running turn have passed. Without a restart the next turn would come after
    // 1000 ms more, and the check at 3999 would already find story 1.
    carousel.go(0);
    clock.advance(3999);
    EXPECT_EQ(carousel.currentIndex(), 0);
    clock.advance(1);
    EXPECT_EQ(carousel.currentIndex(), 1);
}

TEST_F(StoriesCarousel, FlingsAndDrags)
{
    MadeItCarouselState carousel;
    carousel.setStories(stories(5));
    // A drag holds the row still.
    carousel.beginDrag();
    EXPECT_FALSE(carousel.rotating());
    // Long enough for two turns, had the timer kept running under the finger.
    clock.advance(10000);
    EXPECT_EQ(carousel.currentIndex(), 0);
    // Slower than 200 px/s: only the timer starts again.
    carousel.endDrag(200);
    EXPECT_EQ(carousel.currentIndex(), 0);
    EXPECT_TRUE(carousel.rotating());
    // A fling to the right shows the previous story, to the left the next.
    carousel.beginDrag();
    // Flings wrap at both ends: from story 0 the previous one is 4, and the next fling goes from 4
    // to 0.
    carousel.endDrag(201);
    EXPECT_EQ(carousel.currentIndex(), 4);
    carousel.beginDrag();
    carousel.endDrag(-800);
    EXPECT_EQ(carousel.currentIndex(), 0);
    carousel.beginDrag();
    // A cancelled drag has no speed to judge, but it must still start the timer again, or the row
    // would stand still for good.
    carousel.cancelDrag();
    EXPECT_TRUE(carousel.rotating());

    // One story: no timer, and a fling moves nothing.
    carousel.setStories(stories(1));
    EXPECT_FALSE(carousel.rotating());
    carousel.endDrag(-800);
    EXPECT_EQ(carousel.currentIndex(), 0);

    // A shorter list than the front index starts again from the first story.
    carousel.setStories(stories(5));
    carousel.go(4);
    // Index 4 does not exist among three stories, so keeping it would leave the carousel without a
    // front card.
    carousel.setStories(stories(3));
    EXPECT_EQ(carousel.currentIndex(), 0);
}

TEST_F(StoriesCarousel, FollowsTheHomeStoriesAndItsWidth)
{
    MadeItCarouselState carousel;
    // SetUp has reset the view model, so a new carousel starts empty. The stories then arrive
    // through the stream alone, with no setStories call.
    EXPECT_EQ(carousel.count(), 0);
    HomeViewModel::getInstance().testimonialsStream().add(stories(4));
    EXPECT_EQ(carousel.count(), 4);
    // The switch at 592 and the sizes 220 and 470 equal those of the skeleton test above. Change
    // them together, or the stage jumps when the stories replace their skeleton.
    carousel.setWidth(591);
    EXPECT_FALSE(carousel.wide());
    EXPECT_EQ(carousel.cardWidth(), 220);
    carousel.setWidth(592);
    EXPECT_TRUE(carousel.wide());
    EXPECT_EQ(carousel.stageHeight(), 470);
    const QVariantList placements = carousel.placements();
    ASSERT_EQ(placements.size(), 4);
    EXPECT_TRUE(placements.at(0).toMap().value("front").toBool());
    // Index 2 of 4 has offset 2, not -2, hence the positive shift.
    EXPECT_EQ(placements.at(2).toMap().value("shift").toDouble(), 440) << "the one opposite stands on the right";
}

// This case stands outside the fixture, so it attaches and detaches its own clock.
TEST(SuccessStories, WhatACardShows)
{
    QList<Testimonial> list{storyOf(R"({"id": "a", "name": " Priya Sharma ", "exam": "SSC CGL", "year": "2024",
                                        "rankNumber": 7, "post": "ASO", "interview": {"videoUrl": "https://v", "durationSeconds": 1}})"),
                            storyOf(R"({"id": "b", "name": "Sana", "resultLabel": "Selected"})"),
                            storyOf(R"({"id": "c", "name": "Dev", "rank": "12"})"),
                            storyOf(R"({"id": "d", "name": "Nobody"})")};
    ManualClock clock;
    HomeViewModel::getInstance().setClock(&clock);
    {
        // The inner block ends the carousel's life before the clock is detached and destroyed.
        MadeItCarouselState carousel;
        carousel.setStories(list);
        const QVariantList views = carousel.stories();
        struct Case { int index; QString info, rankLabel, frontLabel; bool interview; };
        // The info line pads the rank to 07, while the spoken label keeps 7. A story without any
        // result has an empty info line, yet its front label still says Selected. The exam part of
        // that label is added even when empty, which leaves the trailing comma and space; the post
        // is added only when there is one.
        const Case cases[] = {
            {0, "SSC CGL 2024 · AIR 07", "AIR-07", "Priya Sharma, AIR 7, SSC CGL 2024, ASO", true},
            {1, "Selected", "", "Sana, Selected, ", false},
            {2, "AIR 12", "AIR-12", "Dev, AIR 12, ", false},
            {3, "", "", "Nobody, Selected, ", false},
        };
        for (const Case &c : cases) {
            const QVariantMap view = views.at(c.index).toMap();
            EXPECT_EQ(view.value("infoLine").toString(), c.info) << c.index;
            EXPECT_EQ(view.value("rankLabel").toString(), c.rankLabel) << c.index;
            EXPECT_EQ(view.value("frontLabel").toString(), c.frontLabel) << c.index;
            EXPECT_EQ(view.value("hasInterview").toBool(), c.interview) << c.index;
        }
        EXPECT_EQ(views.at(1).toMap().value("sideLabel").toString(), "Show Sana");
    }
    // The clock is a local, so this line has to be reached. An ASSERT that fails in this test body
    // would return early and leave the view model with a pointer to a dead clock; the EXPECT
    // checks above carry on.
    HomeViewModel::getInstance().setClock(nullptr);
}

} // namespace home_sections_test
