/*
 * Holds the wording and service names for each kind of item a student can rate, and reads and
 * writes the feedback records. The texts sit in one table indexed by the enum, and the small
 * accessors each pick a column from it. MineFeedback::fromReply combines the stored feedback from
 * the reply's data with the permission and reason beside it; that reason is what refusalFor turns
 * into a sentence.
 */
#include "response/feedback/feedback_records.h"

#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <algorithm>

namespace FeedbackKinds {

namespace {
struct KindTexts {
    const char *apiName;
    const char *noun;
    const char *sheetTitle;
    const char *question;
    const char *noteHint;
};

// Rows are found by position, so they must stay in the order of the FeedbackKind enumerators. The
// table is static, which keeps the returned reference valid after the call.
const KindTexts &textsOf(FeedbackKind kind)
{
    static const KindTexts table[] = {
        {"course", "course", "Feedback", "How is this course so far?",
         "Tell us what you liked or what we can improve..."},
        {"practiceBatch", "practice batch", "Feedback", "How is this practice batch so far?",
         "Tell us what you liked or what we can improve..."},
        {"class", "class", "Class feedback", "How was this class?", "Anything the teacher should know?"},
        {"pdf", "PDF", "PDF feedback", "How is this PDF?", "Anything we should fix?"},
        {"test", "test", "Test feedback", "How was this test?", "Anything we should fix?"},
        {"ebook", "ebook", "Ebook feedback", "How is this ebook?", "Anything we should fix?"},
        {"teacher", "teacher", "Teacher feedback", "How do you find this teacher?",
         "Anything the teacher should know?"},
    };
    // The enum value is the index: test is 4 and picks the fifth row. A new kind needs its row at
    // the matching place, or this reads the wrong row or past the end.
    return table[static_cast<int>(kind)];
}
} // namespace

QString apiName(FeedbackKind kind) { return QString::fromLatin1(textsOf(kind).apiName); }
QString noun(FeedbackKind kind) { return QString::fromLatin1(textsOf(kind).noun); }
QString sheetTitle(FeedbackKind kind) { return QString::fromLatin1(textsOf(kind).sheetTitle); }
QString question(FeedbackKind kind) { return QString::fromLatin1(textsOf(kind).question); }
QString noteHint(FeedbackKind kind) { return QString::fromLatin1(textsOf(kind).noteHint); }
QString pickStarHint(FeedbackKind kind) { return QStringLiteral("Tap a star to rate the ") + noun(kind); }

// The match is exact and case-sensitive: "class" gives classItem, while "Class" or the
// enumerator's own name "classItem" gives none.
std::optional<FeedbackKind> fromApiName(const QString &name)
{
    for (const FeedbackKind kind : all)
        if (apiName(kind) == name) return kind;
    return std::nullopt;
}

// Maps the service's reason code to a sentence built around the noun: a PDF with "not_started"
// gives "You can rate this PDF once it has started." An absent or unknown code falls through to
// the general sentence at the end, so new codes still produce a readable text.
QString refusalFor(FeedbackKind kind, const std::optional<QString> &reason)
{
    const QString n = noun(kind);
    const QString code = reason.value_or(QString());
    if (code == QLatin1String("parent_required"))
        return QStringLiteral("Rate this ") + n + QStringLiteral(" from the course or practice batch it is in.");
    if (code == QLatin1String("not_placed"))
        return QStringLiteral("This ") + n + QStringLiteral(" is not in that course or practice batch.");
    if (code == QLatin1String("no_access")) return QStringLiteral("You need access to this ") + n + QStringLiteral(" to rate it.");
    if (code == QLatin1String("not_started"))
        return QStringLiteral("You can rate this ") + n + QStringLiteral(" once it has started.");
    if (code == QLatin1String("no_attempt"))
        return QStringLiteral("You can rate this ") + n + QStringLiteral(" once you have submitted it.");
    // This sentence names the teacher itself and does not use the noun of the kind passed in.
    if (code == QLatin1String("no_course_with_teacher"))
        return QStringLiteral("You can rate this teacher once you are in one of their courses.");
    return QStringLiteral("You can't rate this ") + n + QStringLiteral(" right now.");
}

} // namespace FeedbackKinds

// The kind goes out under its service name, so classItem is written as "class".
QJsonObject FeedbackParent::toJson() const
{
    return QJsonObject{{QStringLiteral("kind"), FeedbackKinds::apiName(kind)}, {QStringLiteral("id"), id}};
}

namespace feedback_records_reading {
// Text form of a member the service may send as a number or a text; "" when absent.
QString textOf(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    return json::isAbsent(v) ? QString() : json::textForm(v);
}
} // namespace feedback_records_reading

FeedbackTag FeedbackTag::fromJson(const QJsonObject &json)
{
    return FeedbackTag{feedback_records_reading::textOf(json, QStringLiteral("code")),
                       feedback_records_reading::textOf(json, QStringLiteral("label"))};
}

QVariantMap FeedbackTag::toVariant() const
{
    return QVariantMap{{QStringLiteral("code"), code}, {QStringLiteral("label"), label}};
}

MyFeedback MyFeedback::fromJson(const QJsonObject &json)
{
    MyFeedback feedback;
    // Clamping comes before the cast, so the number fits an int: 5000 becomes 1000 and a missing
    // rating 0. The bounds are far wider than a star rating, so a value in range is not
    // necessarily a valid number of stars.
    feedback.rating = static_cast<int>(std::clamp<qint64>(json::integer(json, QStringLiteral("rating"), 0), -1000, 1000));
    const QJsonValue tags = json.value(QStringLiteral("tags"));
    if (tags.isArray()) {
        // Absent entries are skipped and the others become text, so the list can be shorter than
        // the one sent. A value that is not a list at all throws, unless it is absent.
        for (const QJsonValue &tag : tags.toArray())
            if (!json::isAbsent(tag)) feedback.tags.append(json::textForm(tag));
    } else if (!json::isAbsent(tags)) {
        throw json::JsonTypeError(QStringLiteral("'tags' should be a list"));
    }
    feedback.note = json::text(json, QStringLiteral("note"));
    return feedback;
}

QVariantMap MyFeedback::toVariant() const
{
    return QVariantMap{{QStringLiteral("rating"), rating},
                       {QStringLiteral("tags"), tags},
                       {QStringLiteral("note"), note}};
}

MineFeedback MineFeedback::fromReply(const QJsonObject &reply, const std::optional<QJsonObject> &data)
{
    MineFeedback answer;
    // Without data there is no stored feedback, and mine stays empty; this differs from a record
    // whose rating is 0.
    if (data) answer.mine = MyFeedback::fromJson(*data);
    // Permission is assumed when the service leaves the flag out, matching the member's default.
    answer.canGiveFeedback = json::flag(reply, QStringLiteral("canGiveFeedback"), true);
    const QJsonValue reason = reply.value(QStringLiteral("reason"));
    if (!json::isAbsent(reason)) answer.reason = json::textForm(reason);
    return answer;
}
