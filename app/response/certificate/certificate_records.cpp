/*
 * Turns certificate answers of the service into records and back, and checks the name a student
 * wants printed. Each response reader takes the envelope's state and hands "data" to the record's
 * own fromJson, so a failure inside a record ends the whole read. toJson writes the same keys that
 * fromJson reads. A CourseCertificate holds the status of one course; once it counts as issued,
 * asIssued turns it into the record the viewer shows. The name check stands apart and shares no
 * state with the rest.
 */
#include "response/certificate/certificate_records.h"

#include "response/course_content/course_reading.h"
#include "utils/json/json_reader.h"

#include <QRegularExpression>

using namespace course_json;

namespace certificate_records {

// Leaves the key out when there is no value, rather than writing null. An empty text is still a
// value and is written.
void putOptional(QJsonObject &json, const QString &key, const std::optional<QString> &value)
{
    if (value) json.insert(key, *value);
}

} // namespace certificate_records

IssuedCertificate IssuedCertificate::fromJson(const QJsonObject &json)
{
    IssuedCertificate c;
    c.code = text(json, QStringLiteral("code"));
    c.courseId = optText(json, QStringLiteral("courseId"));
    c.name = optText(json, QStringLiteral("name"));
    c.courseTitle = text(json, QStringLiteral("courseTitle"));
    c.completionDate = optText(json, QStringLiteral("completionDate"));
    c.imageUrl = optText(json, QStringLiteral("imageUrl"));
    c.pdfUrl = text(json, QStringLiteral("pdfUrl"));
    return c;
}

QJsonObject IssuedCertificate::toJson() const
{
    // These three keys are written even when their text is empty; the optional ones follow only
    // when set.
    QJsonObject json{{QStringLiteral("code"), code}, {QStringLiteral("courseTitle"), courseTitle}, {QStringLiteral("pdfUrl"), pdfUrl}};
    certificate_records::putOptional(json, QStringLiteral("courseId"), courseId);
    certificate_records::putOptional(json, QStringLiteral("name"), name);
    certificate_records::putOptional(json, QStringLiteral("completionDate"), completionDate);
    certificate_records::putOptional(json, QStringLiteral("imageUrl"), imageUrl);
    return json;
}

CourseCertificate CourseCertificate::fromJson(const QJsonObject &json)
{
    CourseCertificate c;
    c.state = text(json, QStringLiteral("state"));
    c.reason = optText(json, QStringLiteral("reason"));
    c.progress = json::optReal(json, QStringLiteral("progress"));
    c.courseId = optText(json, QStringLiteral("courseId"));
    c.code = optText(json, QStringLiteral("code"));
    c.imageUrl = optText(json, QStringLiteral("imageUrl"));
    c.pdfUrl = optText(json, QStringLiteral("pdfUrl"));
    c.suggestedName = optText(json, QStringLiteral("suggestedName"));
    return c;
}

QJsonObject CourseCertificate::toJson() const
{
    QJsonObject json{{QStringLiteral("state"), state}};
    certificate_records::putOptional(json, QStringLiteral("reason"), reason);
    // Tests that a value is present, not that it is non-zero, so a progress of 0 is still written.
    // putOptional takes text only, hence the separate line.
    if (progress) json.insert(QStringLiteral("progress"), *progress);
    certificate_records::putOptional(json, QStringLiteral("courseId"), courseId);
    certificate_records::putOptional(json, QStringLiteral("code"), code);
    certificate_records::putOptional(json, QStringLiteral("imageUrl"), imageUrl);
    certificate_records::putOptional(json, QStringLiteral("pdfUrl"), pdfUrl);
    certificate_records::putOptional(json, QStringLiteral("suggestedName"), suggestedName);
    return json;
}

// The state is compared exactly, so "Eligible" would not count.
bool CourseCertificate::isEligible() const { return state == QLatin1String("eligible"); }

bool CourseCertificate::isIssued() const
{
    // A PDF address of blanks only, such as "  ", counts as missing, and the certificate is then
    // not issued whatever its state says.
    return state == QLatin1String("issued") && pdfUrl && !pdfUrl->trimmed().isEmpty();
}

// Only an "ineligible" state with one of the two known reasons gives a text. A reason added by the
// service later gives none until it is listed here.
std::optional<QString> CourseCertificate::hint() const
{
    if (state != QLatin1String("ineligible") || !reason) return std::nullopt;
    if (*reason == QLatin1String("incomplete")) return QStringLiteral("Reach 100% to unlock your certificate");
    if (*reason == QLatin1String("claims_closed")) return QStringLiteral("Your certificate will be ready to claim soon.");
    return std::nullopt;
}

// The course id and title come from the caller, and the record's own courseId is not consulted.
// name and completionDate stay unset, because the status carries neither; suggestedName is not
// used in their place.
std::optional<IssuedCertificate> CourseCertificate::asIssued(const QString &id, const QString &title) const
{
    // This check also guarantees that pdfUrl holds a value, which the dereference below relies on.
    if (!isIssued()) return std::nullopt;
    IssuedCertificate issued;
    issued.code = code.value_or(QString());
    issued.courseId = id;
    issued.courseTitle = title;
    issued.imageUrl = imageUrl;
    // Trimmed here because isIssued() accepts an address with blanks around it.
    issued.pdfUrl = pdfUrl->trimmed();
    return issued;
}

CourseCertificateResponse CourseCertificateResponse::fromJson(const QJsonObject &json)
{
    CourseCertificateResponse r;
    r.state = json::optInt(json, QStringLiteral("state"));
    // Without a data object the record stays none while state is kept, so callers must test the
    // two separately.
    if (auto data = optObject(json, QStringLiteral("data"))) r.data = CourseCertificate::fromJson(*data);
    return r;
}

IssuedCertificateResponse IssuedCertificateResponse::fromJson(const QJsonObject &json)
{
    IssuedCertificateResponse r;
    r.state = json::optInt(json, QStringLiteral("state"));
    if (auto data = optObject(json, QStringLiteral("data"))) r.data = IssuedCertificate::fromJson(*data);
    return r;
}

MyCertificatesResponse MyCertificatesResponse::fromJson(const QJsonObject &json)
{
    MyCertificatesResponse r;
    r.state = json::optInt(json, QStringLiteral("state"));
    r.data = json::optObjectList(json, QStringLiteral("data"), &IssuedCertificate::fromJson).value_or(QList<IssuedCertificate>());
    return r;
}

QString CertificateName::clean(const QString &name) { return name.simplified(); }

// Tests the cleaned form but does not hand it back: a raw name that passes may still hold extra
// spaces, so the text to send has to come from clean().
bool CertificateName::isValid(const QString &name)
{
    // PCRE2 reads a bare \p{Latin} as script extensions, which take in
    // characters of other scripts; Script= is the script itself.
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    // Needed besides the allowed set, because Devanagari digits belong to the Devanagari script
    // and Roman numeral characters to the Latin one, so both would pass there.
    static const QRegularExpression digitOrDanda(QStringLiteral("[\\p{N}\u0964\u0965]"));
    static const QRegularExpression allowed(
        QStringLiteral("^[\\p{Script=Latin}\\p{Script=Devanagari}\\p{M} .'\u2019-]+$"));
    const QString n = clean(name);
    // Counts code points, not UTF-16 units or visible letters: a Devanagari vowel sign counts as
    // one of its own, so "राम" is 3.
    const qsizetype codePoints = n.toUcs4().size();
    if (codePoints < 2 || codePoints > 60) return false;
    // Runs after cleaning, so " Guest   USER " is caught too.
    if (n.toLower() == QLatin1String("guest user")) return false;
    if (!allowed.match(n).hasMatch()) return false;
    if (digitOrDanda.match(n).hasMatch()) return false;
    // Refuses names made only of permitted punctuation, such as "..", which pass the tests above.
    return letter.match(n).hasMatch();
}
