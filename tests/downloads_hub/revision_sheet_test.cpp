// The revision sheet: which exams are ticked first, when the question is
// asked at all, and what a save stores, over a real store in a temporary
// folder and the exam catalogue of the loopback service.
#include "pdf_fixture.h"

#include "core/constants/settings.h"
#include "network/api_manager.h"
#include "persistence/user_data_helper.h"
#include "repository/downloads_repository.h"
#include "repository/onboarding_repository.h"
#include "screens/downloaded_videos/revision/revision_sheet_state.h"

#include <QSignalSpy>
#include <QTest>

namespace revision_sheet_test {

// The sample world's catalogue.
const QString kCgl = QStringLiteral("64f1c2a9e3b7d81f2a6c9a01");
const QString kGd = QStringLiteral("64f1c2a9e3b7d81f2a6c9a02");
const QString kNtpc = QStringLiteral("64f1c2a9e3b7d81f2a6c9a03");

// With no main id given the exam stands alone, as in the profile lists below, so it can be matched
// by its id or its name but by no main category.
CategoryItem category(const QString &id, const QString &name, const QString &main = {})
{
    return CategoryItem{id, name, main, std::nullopt};
}

// Bank Exams is left without exams on purpose: it is the one entry revisionPickableMains() has to
// drop, taking the list from three to two.
QList<MainCategoryItem> catalogue()
{
    return {MainCategoryItem{QStringLiteral("ssc-exams"), QStringLiteral("SSC Exams"), std::nullopt,
                             {category(kCgl, "SSC CGL", "ssc-exams"), category(kGd, "SSC GD", "ssc-exams")}},
            MainCategoryItem{QStringLiteral("bank-exams"), QStringLiteral("Bank Exams"), std::nullopt, {}},
            MainCategoryItem{QStringLiteral("railway-exams"), QStringLiteral("Railway Exams"), std::nullopt,
                             {category(kNtpc, "RRB NTPC", "railway-exams")}}};
}

// The id doubles as the exam's name and the main category is a dummy, so a tag built here can
// match the catalogue by exam id but never by a name.
RevisionTag tagOf(const QStringList &categoryIds)
{
    RevisionTag tag;
    tag.downloadKey = QStringLiteral("class-div-1");
    for (const QString &id : categoryIds) tag.exams.append({QStringLiteral("m"), QStringLiteral("M"), id, id});
    return tag;
}

// Keeps the order of the items, so comparing two of these lists checks the order of the ticks as
// well as which exams are ticked.
QStringList idsOf(const QList<CategoryItem> &items)
{
    QStringList ids;
    for (const CategoryItem &item : items) ids.append(item.id);
    return ids;
}

struct SeedCase {
    const char *name;
    // Without a value the item was never tagged. That is a different case from a tag whose exams
    // have all left the catalogue, though both end at the profile.
    std::optional<QStringList> tag;
    QList<CategoryItem> profile;
    QStringList expected;
};

} // namespace revision_sheet_test

using namespace revision_sheet_test;

TEST(RevisionSeeding, TheItemsOwnExamsComeFirstThenTheProfilesFirstKnownExam)
{
    // Traced for the lone "gone" tag: no catalogue exam has that id, so the profile is asked; its
    // id "x" is unknown too, but its name SSC CGL is found, and the tick carries the catalogue's
    // id kCgl, not "x".
    const QList<SeedCase> cases = {
        {"the tag's exams in tag order, the profile ignored", QStringList{kNtpc, kCgl}, {category(kGd, "SSC GD")},
         {kNtpc, kCgl}},
        {"exams no longer offered are skipped", QStringList{"gone", kGd}, {}, {kGd}},
        {"a tag with nothing left falls back to the profile", QStringList{"gone"}, {category("x", "SSC CGL")}, {kCgl}},
        {"the profile's exam by id", std::nullopt, {category(kGd, "Renamed")}, {kGd}},
        {"the profile's exam by name, other case and spaces", std::nullopt, {category("another-id", "  rrb NTPC ")},
         {kNtpc}},
        {"only the first profile exam the catalogue knows", std::nullopt,
         {category("bank-po", "Bank PO"), category(kGd, "SSC GD"), category(kCgl, "SSC CGL")}, {kGd}},
        {"nothing known: nothing ticked", std::nullopt, {category("bank-po", "Bank PO")}, {}},
    };
    // Seeding is given the filtered list, as an exam can be ticked only where the picker has a
    // group to show it in.
    const QList<MainCategoryItem> mains = revisionPickableMains(catalogue());
    ASSERT_EQ(mains.size(), 2) << "a main category without exams cannot be picked";
    for (const SeedCase &c : cases) {
        const std::optional<RevisionTag> tag = c.tag ? std::optional(tagOf(*c.tag)) : std::nullopt;
        EXPECT_EQ(idsOf(revisionInitialSelection(mains, tag, c.profile)), c.expected) << c.name;
    }
}

TEST(RevisionSeeding, PickedExamsAreFiledUnderTheirMainCategory)
{
    const QList<MainCategoryItem> mains = revisionPickableMains(catalogue());
    // The main category is found by id, or else as the holder of the exam;
    // an exam of neither keeps its own main id with no name.
    const QList<RevisionExam> exams = revisionExamsFor(
        {category(kNtpc, "RRB NTPC", "railway-exams"), category(kGd, "SSC GD", "stale-id"), category("lost", "Lost", "m9")},
        mains);
    // Results follow the order of the picked exams, not the catalogue's. SSC GD arrives with
    // "stale-id", which names no main category, so the one that holds kGd supplies both id and
    // name.
    const QList<RevisionExam> expected = {{"railway-exams", "Railway Exams", kNtpc, "RRB NTPC"},
                                          {"ssc-exams", "SSC Exams", kGd, "SSC GD"},
                                          {"m9", "", "lost", "Lost"}};
    EXPECT_EQ(exams, expected);
    // The count joins the label from two exams up: none and one share the plain wording, three
    // adds the number.
    for (const auto &[count, label] : QList<std::pair<int, QString>>{{0, "Save to Revision"},
                                                                    {1, "Save to Revision"},
                                                                    {3, "Save to Revision \u00b7 3 exams"}})
        EXPECT_EQ(revisionSaveLabel(count), label) << count;
}

// Runs the sheet against the loopback service. Settings and the singletons outlive a single test,
// so they are renewed on the way in and again on the way out.
class RevisionSheet : public pdf_fixture::PdfTest {
protected:
    void SetUp() override
    {
        PdfTest::SetUp();
        service.on("GET", "/api/main-categories/with-categories",
                   fake_api::Reply::fixture(QStringLiteral("service/api/main-categories/with-categories.json")));
        // The variable has to be in place before Settings::reload(), and the singletons are
        // dropped after it, so instances made from here on start from this test's address and not
        // from an earlier one's.
        apiHost.emplace("ZOLVANI_API_HOST_URL", service.baseUrl().toUtf8());
        Settings::reload();
        ApiManager::resetInstance();
        OnboardingRepository::resetInstance();
        UserDataHelper::resetInstance();
        // Opening is asynchronous; waiting here lets each test tag and read through the repository
        // from its first line.
        repository = test_env::wait(DownloadsRepository::open());
    }
    void TearDown() override
    {
        // The store's user goes first, before PdfTest::TearDown() takes down what the base class
        // set up.
        repository.reset();
        OnboardingRepository::resetInstance();
        UserDataHelper::resetInstance();
        // Ends the override, so the reload after it reads the surroundings as they were before the
        // test.
        apiHost.reset();
        Settings::reload();
        ApiManager::resetInstance();
        PdfTest::TearDown();
    }
    // Call this before picker(): the save is waited for, so the profile is stored by the time the
    // sheet looks for an exam to tick.
    void signInWithExam(const QString &id, const QString &name)
    {
        UserDetailsData user;
        user.userId = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");
        user.firstName = QStringLiteral("Asha");
        user.categories = QList<CategoryItem>{category(id, name)};
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    }
    // The sheet at its picker step with the catalogue read.
    std::unique_ptr<RevisionSheetState> picker(const QString &key, const QString &kind = QStringLiteral("video"))
    {
        auto sheet = std::make_unique<RevisionSheetState>();
        sheet->setProperty("key", key);
        sheet->setProperty("kind", kind);
        // The tags and the trailing space are there to be stripped: the tests expect "Divisibility
        // rules" from this title.
        sheet->setProperty("title", QStringLiteral("<b>Divisibility</b> rules "));
        sheet->pickExams();
        // Any status but "loading" ends the wait, "failed" included, so callers check the status
        // themselves. EXPECT is used because a failing ASSERT returns without a value, which this
        // function cannot do.
        EXPECT_TRUE(QTest::qWaitFor([&] { return sheet->status() != QStringLiteral("loading"); }, 20000));
        return sheet;
    }
    std::unique_ptr<DownloadsRepository> repository;
    // Optional because the service's address is known only once the base SetUp() has run.
    std::optional<test_env::ScopedEnv> apiHost;
};

TEST_F(RevisionSheet, TheQuestionIsAskedOnlyForAnUntaggedItem)
{
    repository->tag(QStringLiteral("class-tagged"), {{"ssc-exams", "SSC Exams", kCgl, "SSC CGL"}}, RevisionKind::video,
                    QStringLiteral("Tagged class"));
    // A new sheet for each key, so no state from the tagged item's answer can reach the untagged
    // one.
    for (const auto &[key, asks] : QList<std::pair<QString, bool>>{{"class-tagged", false}, {"class-new", true}}) {
        RevisionSheetState sheet;
        sheet.setProperty("key", key);
        // The spy is attached before prepare(), which may answer before it returns.
        QSignalSpy decided(&sheet, &RevisionSheetState::decided);
        sheet.prepare();
        // wait() sees only signals emitted after it begins, so an answer already given is accepted
        // by its count first.
        ASSERT_TRUE(decided.count() == 1 || decided.wait(10000)) << key.toStdString();
        EXPECT_EQ(decided.first().first().toBool(), asks) << key.toStdString();
    }
}

TEST_F(RevisionSheet, APromptTicksTheProfilesExamFoundByName)
{
    // The id is unknown to the catalogue and the name differs in case and outer spaces, which
    // leaves the cleaned name as the one way to find SSC GD.
    signInWithExam(QStringLiteral("profile-only-id"), QStringLiteral("  ssc GD "));
    const auto sheet = picker(QStringLiteral("class-div-1"));
    ASSERT_EQ(sheet->status(), "loaded");
    EXPECT_EQ(sheet->selectedIds(), QStringList{kGd});
    // Two of the three main categories make groups; the one without exams is left out here too.
    EXPECT_EQ(sheet->groups().size(), 2);
}

TEST_F(RevisionSheet, ThePickerOfATaggedItemTicksItsOwnExamsAndASaveReplacesThem)
{
    // The profile's exam differs from both tagged ones, so a sheet seeded from the profile by
    // mistake would show kGd and fail.
    signInWithExam(kGd, QStringLiteral("SSC GD"));
    // A really kept PDF, since a save for a PDF whose download is gone is dropped, as the next
    // test shows.
    const QString key = keepPdf(QStringLiteral("div-rules"));
    repository->tag(key,
                    {{"railway-exams", "Railway Exams", kNtpc, "RRB NTPC"}, {"ssc-exams", "SSC Exams", kCgl, "SSC CGL"}},
                    RevisionKind::pdf, QStringLiteral("Divisibility rules"));
    const auto sheet = picker(key, QStringLiteral("pdf"));
    ASSERT_EQ(sheet->status(), "loaded");
    EXPECT_EQ(sheet->selectedIds(), (QStringList{kNtpc, kCgl}));
    EXPECT_EQ(sheet->saveLabel(), "Save to Revision \u00b7 2 exams");

    // From {NTPC, CGL} this unticks CGL, and the next line ticks GD at the end, leaving {NTPC,
    // GD}.
    sheet->toggle(kCgl);
    sheet->toggle(kGd);
    QSignalSpy saved(sheet.get(), &RevisionSheetState::saved);
    sheet->save();
    // A second tap while the sheet closes: the first save stands alone.
    sheet->toggle(kNtpc);
    sheet->save();
    // Read with no wait in between, so save() must emit before it returns; a count of two would
    // mean the second tap was stored as well.
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.first().first().toString(), "Saved to Revision \u00b7 RRB NTPC, SSC GD");
    const std::optional<RevisionTag> stored = repository->tagFor(key);
    ASSERT_TRUE(stored);
    // The new list replaces the old one: CGL is gone, not merged, and each exam has its main
    // category filled in from the catalogue.
    const QList<RevisionExam> expected = {{"railway-exams", "Railway Exams", kNtpc, "RRB NTPC"},
                                          {"ssc-exams", "SSC Exams", kGd, "SSC GD"}};
    EXPECT_EQ(stored->exams, expected);
    EXPECT_EQ(stored->title, "Divisibility rules") << "the tag keeps the title as plain text";
}

// A download deleted while its sheet is open gets no tag: the sheet closes
// without one, whichever way the download went.
TEST_F(RevisionSheet, ADownloadDeletedWhileTheSheetIsOpenIsNotTagged)
{
    signInWithExam(kGd, QStringLiteral("SSC GD"));
    // Each round keeps a PDF under its own key, as the one before has been removed by then.
    for (const bool unpinned : {false, true}) {
        const QString key = keepPdf(unpinned ? QStringLiteral("released") : QStringLiteral("deleted"));
        const auto sheet = picker(key, QStringLiteral("pdf"));
        ASSERT_EQ(sheet->status(), "loaded");
        // With something ticked, the missing download is left as the reason for the refusal; an
        // empty selection stores nothing anyway.
        ASSERT_FALSE(sheet->selectedIds().isEmpty());
        // Both removals are waited for, so the download is gone before save() looks for it.
        if (unpinned) test_env::wait(manager().unpin(key));
        else test_env::wait(repository->deletePdfs({key}));
        QSignalSpy saved(sheet.get(), &RevisionSheetState::saved);
        QSignalSpy dropped(sheet.get(), &RevisionSheetState::dropped);
        sheet->save();
        EXPECT_EQ(saved.count(), 0) << unpinned;
        EXPECT_EQ(dropped.count(), 1) << unpinned;
        EXPECT_FALSE(repository->tagFor(key)) << unpinned;
    }
}

TEST_F(RevisionSheet, WithNothingTickedASaveStoresNothing)
{
    // The kind is left empty to be worked out from the key, and no user is saved, so neither a tag
    // nor a profile can tick an exam.
    const auto sheet = picker(QStringLiteral("id:ebook-book-7"), QString());
    ASSERT_EQ(sheet->status(), "loaded");
    EXPECT_EQ(sheet->property("kind").toString(), "ebook") << "a saved PDF's kind is told by its key";
    EXPECT_EQ(sheet->property("title").toString(), "Divisibility rules");
    EXPECT_TRUE(sheet->selectedIds().isEmpty());
    // Ticked and unticked again: the selection is back to empty after use, not merely untouched.
    sheet->toggle(kCgl);
    sheet->toggle(kCgl);
    QSignalSpy saved(sheet.get(), &RevisionSheetState::saved);
    sheet->save();
    EXPECT_EQ(saved.count(), 0);
    EXPECT_FALSE(repository->tagFor(QStringLiteral("id:ebook-book-7")));
}

TEST_F(RevisionSheet, ACatalogueThatCannotBeReadLeavesOnlyTheMessage)
{
    // SetUp() has already registered a good answer for this path; it is cleared so that the
    // failing one is what the sheet gets.
    service.clearRoutes();
    service.on("GET", "/api/main-categories/with-categories",
               fake_api::Reply::json(QJsonObject{{"state", 500}, {"msg", "down"}}, 500));
    const auto sheet = picker(QStringLiteral("class-div-1"));
    EXPECT_EQ(sheet->status(), "failed");
    EXPECT_TRUE(sheet->groups().isEmpty());
}

TEST_F(RevisionSheet, TheItemIsNamedInPlainTextAndAReaderPdfByItsKey)
{
    struct Case {
        const char *key, *kind, *title, *expectedKind, *expectedTitle;
    };
    // The title "PDF" stands in for a blank one when the kind had to be told from the key;
    // "id:pdf-2" comes with its kind and keeps its empty title.
    const QList<Case> cases = {
        {"id:pdf-1", "", "  ", "pdf", "PDF"},
        {"id:ebook-book-7", "", "<b>Polity</b> notes", "ebook", "Polity notes"},
        {"id:pdf-2", "pdf", "", "pdf", ""},
        {"class-div-1", "video", " <i>HCF</i> and LCM ", "video", "HCF and LCM"},
    };
    for (const Case &c : cases) {
        RevisionSheetState sheet;
        sheet.setProperty("key", QString(c.key));
        sheet.setProperty("kind", QString(c.kind));
        sheet.setProperty("title", QString(c.title));
        QSignalSpy decided(&sheet, &RevisionSheetState::decided);
        // The kind and title are read back after decided, when prepare() has put its cleaned
        // values into the same properties that were set above.
        sheet.prepare();
        ASSERT_TRUE(decided.count() == 1 || decided.wait(10000)) << c.key;
        EXPECT_EQ(sheet.property("kind").toString(), c.expectedKind) << c.key;
        EXPECT_EQ(sheet.property("title").toString(), c.expectedTitle) << c.key;
    }
}
