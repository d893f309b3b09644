// The course certificate as the course page reads it: the state getters,
// the reading of the course record's "certificate", and the status call
// against the loopback service.
#include "network/network_fixture.h"
#include "repository/certificate_repository.h"
#include "response/course_catalogue/home_course_records.h"
#include "response/certificate/certificate_records.h"
#include "utils/json/json_reader.h"

#include <QJsonDocument>

namespace course_certificate_test {

using Reply = fake_api::Reply;

QJsonObject parse(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

TEST(CourseCertificateRecord, GettersFollowTheStateReasonAndPdfAddress)
{
    const struct {
        const char *json;
        bool eligible;
        bool issued;
        const char *hint; // "" for none
    } cases[] = {
        {R"({"state": null})", false, false, ""},
        {R"({})", false, false, ""},
        {R"({"state": "eligible", "reason": "incomplete"})", true, false, ""},
        {R"({"state": "issued", "pdfUrl": "   "})", false, false, ""},
        {R"({"state": "issued", "pdfUrl": " https://cdn.example.invalid/c.pdf "})", false, true, ""},
        {R"({"state": "ineligible", "reason": "incomplete"})", false, false, "Reach 100% to unlock your certificate"},
        {R"({"state": "ineligible", "reason": "claims_closed"})", false, false, "Your certificate will be ready to claim soon."},
        {R"({"state": "ineligible", "reason": "banned"})", false, false, ""},
        {R"({"state": "ineligible"})", false, false, ""},
    };
    for (const auto &row : cases) {
        const CourseCertificate certificate = CourseCertificate::fromJson(parse(row.json));
        EXPECT_EQ(certificate.isEligible(), row.eligible) << row.json;
        EXPECT_EQ(certificate.isIssued(), row.issued) << row.json;
        EXPECT_EQ(certificate.hint().value_or(QString()), QString::fromUtf8(row.hint)) << row.json;
        EXPECT_EQ(certificate.asIssued("c-1", "Course").has_value(), row.issued) << row.json;
    }
}

TEST(CourseCertificateRecord, AsIssuedCarriesTheCourseAndTrimsThePdfAddress)
{
    CourseCertificate certificate = CourseCertificate::fromJson(parse(
        R"({"state": "issued", "pdfUrl": " https://cdn.example.invalid/c.pdf ", "imageUrl": "https://cdn.example.invalid/c.png"})"));
    std::optional<IssuedCertificate> issued = certificate.asIssued("c-1", "SSC Foundation");
    ASSERT_TRUE(issued);
    EXPECT_EQ(issued->code, "") << "no code gives the empty text";
    EXPECT_EQ(issued->courseId, std::optional<QString>("c-1"));
    EXPECT_EQ(issued->courseTitle, "SSC Foundation");
    EXPECT_EQ(issued->pdfUrl, "https://cdn.example.invalid/c.pdf");
    EXPECT_EQ(issued->imageUrl, std::optional<QString>("https://cdn.example.invalid/c.png"));
    EXPECT_FALSE(issued->name);
    EXPECT_FALSE(issued->completionDate);

    certificate.code = QStringLiteral("ZV-2026-0042");
    EXPECT_EQ(certificate.asIssued("c-1", "SSC Foundation")->code, "ZV-2026-0042");
}

TEST(CourseCertificateRecord, AValueOfTheWrongTypeFailsTheReading)
{
    for (const char *json : {R"({"state": 3})", R"({"progress": "99"})", R"({"pdfUrl": true})"})
        EXPECT_THROW(CourseCertificate::fromJson(parse(json)), json::JsonTypeError) << json;
}

TEST(CourseCertificateRecord, TheCourseRecordCarriesItUnderCertificate)
{
    const HomeCourseData with = HomeCourseData::fromJson(
        parse(R"({"id": "c-1", "title": "T", "certificate": {"state": "eligible", "progress": 99.6}})"));
    ASSERT_TRUE(with.certificate);
    EXPECT_TRUE(with.certificate->isEligible());
    EXPECT_EQ(with.certificate->progress, std::optional<double>(99.6));
    EXPECT_FALSE(HomeCourseData::fromJson(parse(R"({"id": "c-1", "title": "T"})")).certificate);
    EXPECT_FALSE(HomeCourseData::fromJson(parse(R"({"id": "c-1", "title": "T", "certificate": null})")).certificate);
}

class CertificateRepositoryTest : public network_test::NetworkTest {};

TEST_F(CertificateRepositoryTest, StatusIsTheEnvelopesCertificate)
{
    service.on("GET", "/api/courses/c/1/certificate",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"state", "eligible"}, {"suggestedName", "Asha"}}}}));
    CertificateRepository repository;
    const CourseCertificate certificate = test_env::wait(repository.getStatus(QStringLiteral("c/1")));
    EXPECT_TRUE(certificate.isEligible());
    EXPECT_EQ(certificate.suggestedName, std::optional<QString>("Asha"));
    const auto requests = service.requestsTo("/api/courses/c/1/certificate");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().rawPath, "/api/courses/c%2F1/certificate") << "the id stays one path segment";
}

TEST_F(CertificateRepositoryTest, AnAnswerWithoutACertificateFailsWithTheEnvelopeState)
{
    const struct {
        QJsonObject reply;
        std::optional<int> status;
    } cases[] = {
        {QJsonObject{{"state", 500}, {"msg", "down"}, {"data", QJsonObject{{"state", "eligible"}}}}, 500},
        {QJsonObject{{"state", 200}}, 200},
        {QJsonObject{{"state", 404}, {"data", QJsonValue::Null}}, 404},
        {QJsonObject{{"data", QJsonObject{{"state", "eligible"}}}}, std::nullopt},
    };
    for (const auto &row : cases) {
        service.on("GET", "/api/courses/c-1/certificate", Reply::json(row.reply));
        CertificateRepository repository;
        const auto failure = network_test::as<ApiStatusException>(network_test::failureOf(repository.getStatus(QStringLiteral("c-1"))));
        ASSERT_TRUE(failure) << QJsonDocument(row.reply).toJson().toStdString();
        EXPECT_EQ(failure->message(), "Certificates aren't available right now.");
        EXPECT_EQ(failure->statusCode(), row.status);
    }
}

TEST_F(CertificateRepositoryTest, AnHttpFailureKeepsItsStatus)
{
    service.on("GET", "/api/courses/c-1/certificate", Reply::status(503, QJsonObject{{"message", "busy"}}));
    CertificateRepository repository;
    const auto failure = network_test::as<ApiStatusException>(network_test::failureOf(repository.getStatus(QStringLiteral("c-1"))));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->statusCode(), std::optional<int>(503));
}

} // namespace course_certificate_test
