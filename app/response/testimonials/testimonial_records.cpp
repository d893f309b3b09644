/*
 * Turns the JSON of success stories and of yearly selection figures into records, writes the story
 * list back to JSON, and derives the texts a story is shown with. Reading runs from the outside
 * in: a reply reads its envelope, then hands nested objects and list items to their own fromJson,
 * and no failed read is caught on the way. The display texts rest on airRank() and resultText(),
 * which exclude each other, so a story shows either a rank or words. No state is kept between
 * calls, and stories are not changed by formatting.
 */
#include "response/testimonials/testimonial_records.h"

#include "response/course_content/course_reading.h"
#include "model/festora/festora_records.h"
#include "utils/format/formatting.h"
#include "utils/json/json_text_list.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>

namespace {

// The trimmed text has to parse as a whole: "7" gives 7, while "AIR 7", "7.5", "0", "-3" and an
// empty text give none.
std::optional<qint64> positiveWhole(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok && value > 0 ? std::optional<qint64>(value) : std::nullopt;
}

// Unlike positiveWhole, zero and negative numbers count here. That lets resultText() tell a
// numeric rank such as "0", which is not worth showing, from a rank written in words.
bool isWholeNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    return ok;
}

// fail() must not return, because the line after it dereferences the optional. Zero and negative
// numbers pass; use requiredCount for amounts.
qint64 requiredInt(const QJsonObject &json, const QString &key)
{
    const std::optional<qint64> value = json::optInt(json, key);
    if (!value) course_json::fail(key, QStringLiteral("a number"), json.value(key));
    return *value;
}

qint64 requiredCount(const QJsonObject &json, const QString &key)
{
    return json::required(json::optCount(json, key), key);
}

// A default QJsonValue is null, not undefined, so the key stays in the object; inserting an
// undefined value would drop it. An optional that holds an empty text is written as "", not as
// null.
QJsonValue orNull(const std::optional<QString> &value) { return value ? QJsonValue(*value) : QJsonValue(); }
QJsonValue orNull(const std::optional<qint64> &value) { return value ? QJsonValue(*value) : QJsonValue(); }
QJsonValue orNull(const std::optional<bool> &value) { return value ? QJsonValue(*value) : QJsonValue(); }

} // namespace

// An interview object that is present needs its video and its length, or the read of the story
// around it fails too. The thumbnail may be absent.
TestimonialInterview TestimonialInterview::fromJson(const QJsonObject &json)
{
    TestimonialInterview interview;
    interview.videoUrl = course_json::requiredText(json, QStringLiteral("videoUrl"));
    interview.durationSeconds = requiredInt(json, QStringLiteral("durationSeconds"));
    interview.thumbnailUrl = course_json::optText(json, QStringLiteral("thumbnailUrl"));
    return interview;
}

// The moment in the video is optional: a link without a timestamp or URL is still kept, and
// hasMoment() tells whether it can be used.
TestimonialFestoraLink TestimonialFestoraLink::fromJson(const QJsonObject &json)
{
    TestimonialFestoraLink link;
    link.eventId = course_json::requiredText(json, QStringLiteral("eventId"));
    link.year = requiredInt(json, QStringLiteral("year"));
    link.timestampSeconds = json::optInt(json, QStringLiteral("timestampSeconds"));
    link.fullUrl = course_json::optText(json, QStringLiteral("fullUrl"));
    return link;
}

// No key is required at this level. The rank text and the rank number are stored as they come,
// even when they disagree; airRank() settles which one counts.
Testimonial Testimonial::fromJson(const QJsonObject &json)
{
    using course_json::optText;
    Testimonial story;
    story.name = optText(json, QStringLiteral("name"));
    story.exam = optText(json, QStringLiteral("exam"));
    story.rank = optText(json, QStringLiteral("rank"));
    story.rankNumber = json::optInt(json, QStringLiteral("rankNumber"));
    story.resultLabel = optText(json, QStringLiteral("resultLabel"));
    story.year = optText(json, QStringLiteral("year"));
    story.reviewText = optText(json, QStringLiteral("reviewText"));
    story.imageUrl = optText(json, QStringLiteral("imageUrl"));
    // The first of the post's keys that holds a value wins.
    for (const char *key : {"post", "postSelectedFor", "post_selected_for"}) {
        // Each pass overwrites the post, so the break is what protects an earlier find. With
        // "post" absent and both other keys set, the value of "postSelectedFor" is kept.
        story.post = optText(json, QString::fromLatin1(key));
        if (story.post) break;
    }
    story.state = optText(json, QStringLiteral("state"));
    story.city = optText(json, QStringLiteral("city"));
    // An absent object leaves the optional empty, which is different from an object that lacks its
    // required keys: that one fails.
    if (const auto interview = course_json::optObject(json, QStringLiteral("interview")))
        story.interview = TestimonialInterview::fromJson(*interview);
    if (const auto festora = course_json::optObject(json, QStringLiteral("festora")))
        story.festora = TestimonialFestoraLink::fromJson(*festora);
    story.isActive = course_json::optFlag(json, QStringLiteral("isActive"));
    story.priority = json::optInt(json, QStringLiteral("priority"));
    story.createdAt = optText(json, QStringLiteral("createdAt"));
    story.updatedAt = optText(json, QStringLiteral("updatedAt"));
    story.id = optText(json, QStringLiteral("id"));
    return story;
}

QJsonObject TestimonialInterview::toJson() const
{
    return {{QStringLiteral("videoUrl"), videoUrl},
            {QStringLiteral("durationSeconds"), durationSeconds},
            {QStringLiteral("thumbnailUrl"), orNull(thumbnailUrl)}};
}

QJsonObject TestimonialFestoraLink::toJson() const
{
    return {{QStringLiteral("eventId"), eventId},
            {QStringLiteral("year"), year},
            {QStringLiteral("timestampSeconds"), orNull(timestampSeconds)},
            {QStringLiteral("fullUrl"), orNull(fullUrl)}};
}

// QJsonObject sorts its keys, so the order of this listing does not reach the output.
QJsonObject Testimonial::toJson() const
{
    return {{QStringLiteral("name"), orNull(name)},
            {QStringLiteral("exam"), orNull(exam)},
            {QStringLiteral("rank"), orNull(rank)},
            {QStringLiteral("rankNumber"), orNull(rankNumber)},
            {QStringLiteral("resultLabel"), orNull(resultLabel)},
            {QStringLiteral("year"), orNull(year)},
            {QStringLiteral("reviewText"), orNull(reviewText)},
            {QStringLiteral("imageUrl"), orNull(imageUrl)},
            {QStringLiteral("post"), orNull(post)},
            {QStringLiteral("state"), orNull(state)},
            {QStringLiteral("city"), orNull(city)},
            {QStringLiteral("interview"), interview ? QJsonValue(interview->toJson()) : QJsonValue()},
            {QStringLiteral("festora"), festora ? QJsonValue(festora->toJson()) : QJsonValue()},
            {QStringLiteral("isActive"), orNull(isActive)},
            {QStringLiteral("priority"), orNull(priority)},
            {QStringLiteral("createdAt"), orNull(createdAt)},
            {QStringLiteral("updatedAt"), orNull(updatedAt)},
            {QStringLiteral("id"), orNull(id)}};
}

// With rankNumber 12 and rank "7" the result is 12; with rankNumber 0 and rank "7" it is none;
// without a rankNumber, "7" gives 7.
std::optional<qint64> Testimonial::airRank() const
{
    // A rank number, even 0, is the answer: the rank text is not consulted.
    if (rankNumber) return *rankNumber > 0 ? rankNumber : std::nullopt;
    return positiveWhole(rank.value_or(QString()));
}

// Tries the label first, then the rank text. The early return keeps a story from showing a rank
// and a result in words together.
std::optional<QString> Testimonial::resultText() const
{
    if (airRank()) return std::nullopt;
    const QString label = resultLabel.value_or(QString()).trimmed();
    if (!label.isEmpty()) return label;
    const QString rankText = rank.value_or(QString()).trimmed();
    // The rank text serves as words when there is no rank number at all: "Qualified" is returned,
    // "0" is not, and a rankNumber of 0 suppresses even "Qualified".
    if (!rankNumber && !rankText.isEmpty() && !isWholeNumber(rankText)) return rankText;
    return std::nullopt;
}

namespace story_format {

QString displayName(const Testimonial &story) { return story.name.value_or(QString()).trimmed(); }

QString firstName(const Testimonial &story)
{
    // Blank parts are skipped, and value(0) gives an empty text for an empty list, so a story
    // without a name needs no check of its own.
    return displayName(story).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).value(0);
}

QString postText(const Testimonial &story) { return story.post.value_or(QString()).trimmed(); }

QString yearText(const Testimonial &story) { return story.year.value_or(QString()).trimmed(); }

QString examText(const Testimonial &story) { return story.exam.value_or(QString()).trimmed(); }

QString examLine(const Testimonial &story)
{
    const QString year = story.year.value_or(QString()).trimmed();
    const QString exam = story.exam.value_or(QString()).trimmed();
    // Exam "CGL 2023" with year "2023" stays as it is, while "CGL" becomes "CGL 2023". Without a
    // year the exam stands alone, and both may be empty.
    if (year.isEmpty() || exam.endsWith(year)) return exam;
    return exam.isEmpty() ? year : exam + QLatin1Char(' ') + year;
}

std::optional<QString> airTag(const Testimonial &story)
{
    const std::optional<qint64> rank = story.airRank();
    return rank ? std::optional<QString>(QStringLiteral("AIR %1").arg(*rank)) : std::nullopt;
}

QString interviewTitle(const Testimonial &story) { return displayName(story) + QStringLiteral("'s interview"); }

// Empty parts are left out so that no separator dangles. resultShort() falls back to "Selected",
// so the subtitle is never empty; a full one reads "AIR 7 · CGL 2023 · Inspector".
QString interviewSubtitle(const Testimonial &story)
{
    QStringList parts;
    for (const QString &part : {resultShort(story), examLine(story), postText(story)})
        if (!part.isEmpty()) parts.append(part);
    return parts.join(QStringLiteral(" · "));
}

QString resultShort(const Testimonial &story)
{
    if (const auto tag = airTag(story)) return *tag;
    return story.resultText().value_or(QStringLiteral("Selected"));
}

// The width of 2 is a minimum, so longer ranks are not cut.
QString paddedRank(qint64 rank) { return QStringLiteral("%1").arg(rank, 2, 10, QLatin1Char('0')); }

// Follows the same choice as resultShort(), but with a hyphen and a padded rank. Upper-casing
// applies to the words as well as the fallback, so "Qualified" becomes "QUALIFIED".
QString thumbResult(const Testimonial &story)
{
    if (const auto rank = story.airRank()) return QStringLiteral("AIR-") + paddedRank(*rank);
    return story.resultText().value_or(QStringLiteral("Selected")).toUpper();
}

// Trimming comes after the markup is turned into plain text, so blanks that stood inside the outer
// tags go too.
QString quote(const Testimonial &story) { return FormattingUtils::parseHtmlString(story.reviewText).trimmed(); }

QString formatInterviewLength(qint64 seconds)
{
    // Lengths of 0, 45 or below zero are raised to 60 before formatting; 150 passes unchanged. The
    // template argument is needed because the literal 60 is an int.
    return festora_format::formatCeremonyLength(std::max<qint64>(seconds, 60));
}

} // namespace story_format

TestimonialPagination TestimonialPagination::fromJson(const QJsonObject &json)
{
    // The values are matched to the struct's members by position. All four have the same type, so
    // reordering either side would still compile and would silently swap them.
    return {json::optInt(json, QStringLiteral("page")), json::optInt(json, QStringLiteral("limit")),
            json::optInt(json, QStringLiteral("total")), json::optInt(json, QStringLiteral("totalPages"))};
}

QJsonObject TestimonialPagination::toJson() const
{
    return {{QStringLiteral("page"), orNull(page)},
            {QStringLiteral("limit"), orNull(limit)},
            {QStringLiteral("total"), orNull(total)},
            {QStringLiteral("totalPages"), orNull(totalPages)}};
}

// The state is stored but not tested here, so the stories are read whatever it says.
GetTestimonialListResponse GetTestimonialListResponse::fromJson(const QJsonObject &json)
{
    GetTestimonialListResponse response;
    response.state = json::optInt(json, QStringLiteral("state"));
    response.msg = course_json::optText(json, QStringLiteral("msg"));
    response.data = course_json::optList<Testimonial>(json, QStringLiteral("data"), &Testimonial::fromJson);
    if (const auto pagination = course_json::optObject(json, QStringLiteral("pagination")))
        response.pagination = TestimonialPagination::fromJson(*pagination);
    return response;
}

QJsonObject GetTestimonialListResponse::toJson() const
{
    // Starts as null and is replaced when there is a list, so absent data is written as null and
    // an empty page as [].
    QJsonValue list;
    if (data) {
        QJsonArray stories;
        for (const Testimonial &story : *data) stories.append(story.toJson());
        list = stories;
    }
    return {{QStringLiteral("state"), orNull(state)},
            {QStringLiteral("msg"), orNull(msg)},
            {QStringLiteral("data"), list},
            {QStringLiteral("pagination"), pagination ? QJsonValue(pagination->toJson()) : QJsonValue()}};
}

SelectionsByBoard SelectionsByBoard::fromJson(const QJsonObject &json)
{
    // Filled by position, so the order must follow the struct. Once "byBoard" is present, all
    // three counts are required.
    return {requiredCount(json, QStringLiteral("ssc")), requiredCount(json, QStringLiteral("railways")),
            requiredCount(json, QStringLiteral("state"))};
}

SelectionsOfYear SelectionsOfYear::fromJson(const QJsonObject &json)
{
    SelectionsOfYear year;
    // The year is read as a plain number, while the total below must also lie within the range of
    // a count.
    year.year = requiredInt(json, QStringLiteral("year"));
    year.total = requiredCount(json, QStringLiteral("total"));
    if (const auto board = course_json::optObject(json, QStringLiteral("byBoard")))
        year.byBoard = SelectionsByBoard::fromJson(*board);
    return year;
}

StoriesFilterOptions StoriesFilterOptions::fromJson(const QJsonObject &json)
{
    // Both members are string lists filled by position, so a swap would not be noticed by the
    // compiler.
    return {json::textList(json, QStringLiteral("years")), json::textList(json, QStringLiteral("exams"))};
}

StoriesOverview StoriesOverview::fromJson(const QJsonObject &json)
{
    StoriesOverview overview;
    overview.selectionsByYear = course_json::list<SelectionsOfYear>(json, QStringLiteral("selectionsByYear"),
                                                                    &SelectionsOfYear::fromJson);
    // Without a "filters" object the optional stays empty, which callers can tell apart from
    // filters whose two lists are empty.
    if (const auto filters = course_json::optObject(json, QStringLiteral("filters")))
        overview.filters = StoriesFilterOptions::fromJson(*filters);
    return overview;
}

StoriesOverviewResponse StoriesOverviewResponse::fromJson(const QJsonObject &json)
{
    StoriesOverviewResponse response;
    response.state = json::optInt(json, QStringLiteral("state"));
    response.msg = course_json::optText(json, QStringLiteral("msg"));
    // A reply without "data" is still a valid record, so the optional has to be checked before
    // use.
    if (const auto data = course_json::optObject(json, QStringLiteral("data")))
        response.data = StoriesOverview::fromJson(*data);
    return response;
}
