// The certificate calls against the loopback service (claim, preview, the
// student's list) and the rules a certificate name must meet.
#include "network/failures.h"
#include "network/network_fixture.h"
#include "repository/certificate_repository.h"
#include "response/certificate/certificate_records.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>

namespace certificate_calls_test {

using Reply = fake_api::Reply;

const QString claimPath = QStringLiteral("/api/courses/c-1/certificate/claim");

// Builds a full certificate record in which only the PDF address and the code vary. An empty `pdf`
// gives a record that is complete except for its PDF: a claim answered with it fails, and the
// student's list leaves it out.
QJsonObject issued(const char *pdf, const char *code = "ZV-1")
{
    return {{"code", code}, {"courseTitle", "Algebra"}, {"pdfUrl", pdf}, {"name", "Asha Rao"}};
}

class CertificateCallsTest : public network_test::NetworkTest {};

} // namespace certificate_calls_test

using namespace certificate_calls_test;

TEST(CertificateNameRules, WhatANameMayBe)
{
    // "Ab" thirty times is exactly 60 letters, the longest name accepted. The boundary rows of the
    // table are cut from it, for example 59 letters plus one more character.
    const QString sixty = QStringLiteral("Ab").repeated(30);
    // A letter outside the Basic Multilingual Plane is one code point of two UTF-16 units.
    const QString wide = QString::fromUcs4(U"\U0001D400");
    // A Latin letter of Latin Extended-G, outside the plane too.
    const QString latinWide = QString::fromUcs4(U"\U0001DF04");
    // The long rows separate the length rule from the script rule. 59 letters plus `latinWide`
    // take 61 UTF-16 units but are 60 code points, and pass, so a limit on QString::size() would
    // wrongly refuse them. 59 letters plus `wide` have the same two lengths and fail by script
    // alone.
    const struct {
        QString name;
        bool valid;
        const char *what;
    } cases[] = {
        {"A", false, "one letter"},
        {"Al", true, "two letters"},
        {sixty, true, "60 code points"},
        {sixty + "c", false, "61 code points"},
        {sixty.left(59) + wide, false, "a mathematical letter is not Latin script"},
        {sixty.left(59) + latinWide, true, "60 code points, 61 UTF-16 units"},
        {sixty.left(60) + latinWide, false, "61 code points"},
        {"  Asha \t  Rao  ", true, "spaces around and inside"},
        {"GUEST user", false, "guest user in any case"},
        {"Asha 2", false, "an ASCII digit"},
        {"D'Souza", true, "an apostrophe"},
        {QString::fromUtf8("D\u2019Souza"), true, "a typographic apostrophe"},
        {"Mary-Jane St. Clair", true, "a hyphen and a full stop"},
        {"'. -", false, "no letter"},
        {QString::fromUtf8("\u0905\u0928\u093F\u0924\u093E \u0936\u0930\u094D\u092E\u093E"), true, "Devanagari with vowel signs"},
        {QString::fromUtf8("\u0905\u0928\u093F\u0924\u093E\u0964"), false, "a danda"},
        {QString::fromUtf8("\u0905\u0928\u093F\u0924\u093E \u0967"), false, "a Devanagari digit"},
        {QString::fromUtf8("Asha \u0420ao"), false, "a Cyrillic letter"},
        {QString::fromUtf8("\u03B1lpha"), false, "a Greek letter"},
    };
    for (const auto &c : cases) EXPECT_EQ(CertificateName::isValid(c.name), c.valid) << c.what;
    // Cleaning trims both ends and turns an inner run of spaces and tabs into one space. The
    // table's row with the same text shows that validation also accepts it uncleaned.
    EXPECT_EQ(CertificateName::clean("  Asha \t  Rao  "), "Asha Rao");
}

TEST(CertificateListRecord, TheListReadsStrictly)
{
    // A missing list and a null list both read as empty, but a value of the wrong type throws,
    // whether it stands in place of the list or is an entry in it. A fractional state loses its
    // fraction: 200.9 reads as 200.
    EXPECT_TRUE(MyCertificatesResponse::fromJson(QJsonObject{{"state", 200}}).data.isEmpty());
    EXPECT_TRUE(MyCertificatesResponse::fromJson(QJsonObject{{"state", 200}, {"data", QJsonValue::Null}}).data.isEmpty());
    EXPECT_THROW(MyCertificatesResponse::fromJson(QJsonObject{{"data", QJsonObject()}}), json::JsonTypeError);
    EXPECT_THROW(MyCertificatesResponse::fromJson(QJsonObject{{"data", QJsonArray{"x"}}}), json::JsonTypeError);
    EXPECT_EQ(MyCertificatesResponse::fromJson(QJsonObject{{"state", 200.9}}).state, 200);
}

TEST_F(CertificateCallsTest, AClaimSucceedsOnlyWithAPdfAndThenMovesTheRevisionOn)
{
    CertificateRepository repository;
    // A claim counts only if the body's state is 200 or 201 and the certificate has a PDF address.
    // The 202 row carries a good certificate and the third row a good state, so each condition is
    // tested with the other one met.
    const struct {
        Reply reply;
        bool succeeds;
        const char *what;
    } cases[] = {
        {Reply::json(QJsonObject{{"state", 201}, {"data", issued("https://x.invalid/c.pdf")}}), true, "201 with a PDF"},
        {Reply::json(QJsonObject{{"state", 200}, {"data", issued("https://x.invalid/c.pdf")}}), true, "200 with a PDF"},
        {Reply::json(QJsonObject{{"state", 200}, {"data", issued("")}}), false, "an empty PDF address"},
        {Reply::json(QJsonObject{{"state", 202}, {"data", issued("https://x.invalid/c.pdf")}}), false, "another state"},
        {Reply::json(QJsonObject{{"state", 200}}), false, "no certificate"},
    };
    for (const auto &c : cases) {
        service.on("POST", claimPath, c.reply);
        // The revision belongs to the class, not to this repository, so claims made elsewhere in
        // the same process move it too. Comparing with the value just before the claim keeps the
        // check independent of test order.
        const int before = CertificateRepository::claimRevision();
        // A null exception pointer means the claim succeeded, which is why `!failure` is compared
        // with the expected outcome below.
        const std::exception_ptr failure = network_test::failureOf(repository.claim("c-1", "Asha Rao"));
        EXPECT_EQ(!failure, c.succeeds) << c.what;
        EXPECT_EQ(CertificateRepository::claimRevision(), before + (c.succeeds ? 1 : 0)) << c.what;
        if (!c.succeeds) {
            const auto status = network_test::as<ApiStatusException>(failure);
            ASSERT_TRUE(status) << c.what;
            EXPECT_EQ(status->message(), "Something went wrong. Please try again.") << c.what;
        }
    }
    // The body carries the name alone; the course is identified by the path.
    EXPECT_EQ(service.requestsTo(claimPath).last().json(), QJsonObject({{"name", "Asha Rao"}}));
}

TEST_F(CertificateCallsTest, APreviewIsTheBytesAndARefusalKeepsItsReason)
{
    CertificateRepository repository;
    const QString path = QStringLiteral("/api/courses/c-1/certificate/preview");
    // The length 10 covers the byte 0x89 and the nine characters after it. That byte is not valid
    // UTF-8 on its own, so a preview decoded as text on the way would no longer match.
    service.on("POST", path, Reply::text(QByteArray("\x89PNG-bytes", 10), "image/png"));
    EXPECT_EQ(test_env::wait(repository.preview("c-1", "Asha")), QByteArray("\x89PNG-bytes", 10));
    // The refusal's JSON body has to be read although a successful preview is no JSON: the
    // `reason` must reach the caller together with the status code 400.
    service.on("POST", path, Reply::json(QJsonObject{{"message", "Bad name"}, {"reason", "invalid_name"}}, 400));
    const auto refused = network_test::as<ApiStatusException>(network_test::failureOf(repository.preview("c-1", "A")));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->statusCode(), 400);
    EXPECT_EQ(refused->reason(), QString("invalid_name"));
}

TEST_F(CertificateCallsTest, MyCertificatesDropThoseWithoutAPdfAndA404MeansNone)
{
    CertificateRepository repository;
    const QString path = QStringLiteral("/api/certificates/mine");
    // The middle record has no PDF, so of the codes 1, 2 and 3 only 1 and 3 remain, in the order
    // the service sent them.
    service.on("GET", path, Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{issued("a.pdf", "1"), issued("", "2"), issued("b.pdf", "3")}}}));
    const auto mine = test_env::wait(repository.getMine());
    ASSERT_TRUE(mine);
    ASSERT_EQ(mine->size(), 2);
    EXPECT_EQ(mine->at(0).code, "1");
    EXPECT_EQ(mine->at(1).code, "3");

    // An empty list and no list are different results. A state of 200 with no entries gives a list
    // of size zero, while a 404 gives no list at all, whether it comes as the body's state or as
    // the HTTP status.
    service.on("GET", path, Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray()}}));
    EXPECT_EQ(test_env::wait(repository.getMine()), QList<IssuedCertificate>());
    service.on("GET", path, Reply::json(QJsonObject{{"state", 404}}));
    EXPECT_FALSE(test_env::wait(repository.getMine()));
    service.on("GET", path, Reply::json(QJsonObject{{"message", "none"}}, 404));
    EXPECT_FALSE(test_env::wait(repository.getMine()));
    // Another state in the body is a failure, not "none". The exception takes its status code from
    // that state and has a message of its own for this call.
    service.on("GET", path, Reply::json(QJsonObject{{"state", 500}}));
    const auto failed = network_test::as<ApiStatusException>(network_test::failureOf(repository.getMine()));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->message(), "Certificates aren't available right now.");
    EXPECT_EQ(failed->statusCode(), 500);
}
