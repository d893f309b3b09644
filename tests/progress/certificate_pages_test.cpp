// The certificate list and viewer state holders against the loopback
// service: the list's phases and what its page is told, the viewer's texts,
// its PDF page and its share text, and the date label.
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "network/network_fixture.h"
#include "support/held_replies.h"
#include "screens/certificates/certificate_pages.h"

#include <QJsonArray>

namespace certificate_pages_test {

using Reply = fake_api::Reply;

const QString minePath = QStringLiteral("/api/certificates/mine");

// The PDF address and the date are fixed, so rows differ only by code and title.
QJsonObject listed(const char *code, const char *title)
{
    return {{"code", code}, {"courseTitle", title}, {"pdfUrl", "https://x.invalid/c.pdf"}, {"completionDate", "2025-03-01"}};
}

class CertificatePagesTest : public network_test::NetworkTest {};

} // namespace certificate_pages_test

using namespace certificate_pages_test;

TEST(CertificateDateLabel, ZonedStampsByTheirUtcDatePlainDatesAsWritten)
{
    // A stamp with an offset is converted to UTC before its date is taken: 02:00 at +05:30 is
    // 20:30 the day before, and 22:00 at -05:00 is 03:00 the next day, here in the next year.
    // Without an offset the written date stays. Text that is no date is shown unchanged, and no
    // value gives an empty label.
    const struct {
        std::optional<QString> text;
        const char *label;
    } cases[] = {
        {QString("2025-03-01"), "1 Mar 2025"},
        {QString("2025-03-01T02:00:00+05:30"), "28 Feb 2025"},
        {QString("2025-03-01T23:30:00Z"), "1 Mar 2025"},
        {QString("2025-03-01T23:30:00"), "1 Mar 2025"},
        {QString("2025-12-31T22:00:00.000-05:00"), "1 Jan 2026"},
        {QString("soon"), "soon"},
        {std::nullopt, ""},
    };
    for (const auto &c : cases) EXPECT_EQ(certificateDateLabel(c.text), c.label) << c.text.value_or("none").toStdString();
}

TEST_F(CertificatePagesTest, AGivenListShowsAtOnceAndEachLoadTellsThePage)
{
    service.on("GET", minePath, Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{listed("A", "Algebra"), listed("B", " ")}}}));
    // Collects what the page is told on each load. It is declared before the holder because the
    // callback refers to it.
    QList<QVariant> told;
    RouteCallback<QVariant> onLoaded([&](QVariant loaded) { told.append(loaded); });
    MyCertificatesCubit cubit;
    // One entry here against two from the service: a count of 1 right after start() is the given
    // list, and a count of 2 can only be the loaded one.
    const QList<std::shared_ptr<const IssuedCertificate>> given{std::make_shared<const IssuedCertificate>(IssuedCertificate{.code = "OLD", .pdfUrl = "p"})};
    cubit.start(QVariant::fromValue(given), QVariant::fromValue(onLoaded));
    EXPECT_EQ(cubit.count(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit.status() == MyCertificatesCubit::Status::ready && cubit.count() == 2; }));
    // Only the load was reported; showing the given list tells the page nothing.
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().toList().size(), 2);
    // The second record's title is a single space, which counts as missing and gets the general
    // title.
    EXPECT_EQ(cubit.rows().at(1).toMap().value("title"), "Course certificate");
    EXPECT_EQ(cubit.rows().at(0).toMap().value("date"), "1 Mar 2025");

    // A failed reload keeps the list and tells nothing.
    service.on("GET", minePath, Reply::status(500, QJsonObject{{"message", "down"}}));
    test_env::wait(cubit.load());
    EXPECT_EQ(cubit.status(), MyCertificatesCubit::Status::error);
    EXPECT_EQ(cubit.count(), 2);
    EXPECT_EQ(told.size(), 1);

    // None for this student: the list goes, the page is told.
    service.on("GET", minePath, Reply::json(QJsonObject{{"message", "none"}}, 404));
    test_env::wait(cubit.load());
    EXPECT_EQ(cubit.status(), MyCertificatesCubit::Status::unavailable);
    EXPECT_EQ(cubit.count(), 0);
    ASSERT_EQ(told.size(), 2);
    // An invalid QVariant stands for "none", while an empty list arrives as a valid QVariant
    // holding no entries. A page that looks only at the list's size would confuse the two.
    EXPECT_FALSE(told.last().isValid()) << "none is told apart from an empty list";

    // An empty list is a list: the page is told so, not "none".
    service.on("GET", minePath, Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray()}}));
    test_env::wait(cubit.load());
    EXPECT_EQ(cubit.status(), MyCertificatesCubit::Status::ready);
    ASSERT_EQ(told.size(), 3);
    EXPECT_TRUE(told.last().isValid());
    EXPECT_TRUE(told.last().toList().isEmpty());
}

TEST_F(CertificatePagesTest, WithoutAListItStartsLoadingAndAnEmptyListIsReady)
{
    service.on("GET", minePath, Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray()}}));
    MyCertificatesCubit cubit;
    // Neither a list nor a callback is given, so the load must also complete with nobody to tell.
    cubit.start(QVariant(), QVariant());
    // The event loop has not run since start(), so the reply cannot have been handled yet.
    EXPECT_EQ(cubit.status(), MyCertificatesCubit::Status::loading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit.status() == MyCertificatesCubit::Status::ready; }));
    EXPECT_EQ(cubit.count(), 0);
}

TEST_F(CertificatePagesTest, AnOlderLoadArrivingLateLeavesTheNewerList)
{
    fake_api::HeldReplies slow;
    // The older load's held reply has one row and the newer one's has two, so the count shows
    // which list is in place.
    service.on("GET", minePath,
               slow(Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{listed("A", "Algebra")}}}),
                    Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{listed("A", "Algebra"), listed("B", "Botany")}}})));
    MyCertificatesCubit cubit;
    QCoro::Task<> first = cubit.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }));
    test_env::wait(cubit.load());
    ASSERT_EQ(cubit.count(), 2);
    // The older list arrives after the newer one has been taken over; a count of 1 from here on
    // would mean that it had replaced it.
    slow.open();
    test_env::wait(std::move(first));
    EXPECT_EQ(cubit.status(), MyCertificatesCubit::Status::ready);
    EXPECT_EQ(cubit.count(), 2);
}

TEST(CertificateView, TextsPdfTitleAndShareText)
{
    CertificateViewState view;
    // The spaces around the name and the title must be gone from the texts and from the share
    // sentence.
    view.setCertificate(IssuedCertificate{.code = "ZV-1", .name = QString(" Asha Rao "), .courseTitle = " Algebra ",
                                          .completionDate = QString("2025-03-01"), .pdfUrl = "https://x.invalid/c.pdf"});
    EXPECT_EQ(view.name(), "Asha Rao");
    EXPECT_EQ(view.courseTitle(), "Algebra");
    EXPECT_EQ(view.completedText(), "Completed on 1 Mar 2025");
    EXPECT_EQ(view.codeText(), "Certificate No. ZV-1");
    EXPECT_EQ(view.pdfTitle(), "Certificate ZV-1");
    EXPECT_EQ(view.shareText(), "I completed Algebra on Zolvani. See my certificate: https://x.invalid/c.pdf");
    // Setting another certificate replaces the first one entirely: the fields left out here must
    // not keep "ZV-1" or its date. The blank title turns into "a course" in the share text, and
    // without a code the PDF page's title is just "Certificate".
    view.setCertificate(IssuedCertificate{.courseTitle = "  ", .pdfUrl = "p.pdf"});
    EXPECT_EQ(view.pdfTitle(), "Certificate");
    EXPECT_EQ(view.codeText(), "");
    EXPECT_EQ(view.completedText(), "");
    EXPECT_EQ(view.shareText(), "I completed a course on Zolvani. See my certificate: p.pdf");
}
