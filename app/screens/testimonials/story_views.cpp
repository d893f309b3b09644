/*
 * Prepares stories for QML: each one becomes a flat map of finished texts and flags, so the
 * delegates need no formatting rules of their own. The wording of single parts comes from
 * story_format; here they are combined into lines, badges and spoken labels, with separators only
 * where there is something to separate. The layout half works out margins and column counts from
 * the width alone.
 */
#include "screens/testimonials/story_views.h"

#include "utils/format/formatting.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// Empty parts are dropped before joining, so no separator is doubled or left hanging: "A", "" and
// "B" give "A, B".
QString joined(std::initializer_list<QString> parts, const QString &separator)
{
    QStringList kept;
    for (const QString &part : parts)
        if (!part.isEmpty()) kept.append(part);
    return kept.join(separator);
}

} // namespace

QVariantMap storyView(const Testimonial &story, int index)
{
    namespace f = story_format;
    const QString name = f::displayName(story);
    const QString post = f::postText(story);
    const QString tag = f::airTag(story).value_or(QString());
    const QString result = f::resultShort(story);
    // Trimming makes an address of blanks count as no photo, so hasPhoto turns false with it.
    const QString photo = story.imageUrl.value_or(QString()).trimmed();
    const bool interview = story.interview.has_value();
    const QString length = interview ? f::formatInterviewLength(story.interview->durationSeconds) : QString();
    const QString thumbnail = interview ? story.interview->thumbnailUrl.value_or(QString()).trimmed() : QString();
    // A result "AIR 12" with the post "Inspector" gives "AIR 12 · Inspector"; without a post the
    // result stands alone.
    const QString resultLine = post.isEmpty() ? result : result + QStringLiteral(" · ") + post;
    const QString featuredLabel = joined({name, resultLine, interview ? QStringLiteral("watch interview") : QString()},
                                         QStringLiteral(", "));
    // The rank tag takes the badge's place when there is one; the post steps in otherwise.
    const QString badge = tag.isEmpty() ? post : tag;
    const QString meta = joined({f::yearText(story), f::examText(story)}, QStringLiteral(" · "));
    const bool festora = story.festora.has_value();
    // The test of festora has to come first, as the record is read through the optional right
    // after it.
    const bool moment = festora && story.festora->hasMoment();
    const QString festoraYear = festora ? QString::number(story.festora->year) : QString();

    // The same keys are present for every story, with "" or false where it has nothing to show, so
    // a binding does not meet an undefined value. The watch labels are filled in even without an
    // interview; hasInterview tells whether they apply. The separator keys are for views that draw
    // both sides as separate texts, and are empty unless both sides have text.
    return {{QStringLiteral("index"), index},
            {QStringLiteral("id"), story.id.value_or(QString())},
            {QStringLiteral("name"), name},
            {QStringLiteral("firstName"), f::firstName(story)},
            {QStringLiteral("examLine"), f::examLine(story)},
            {QStringLiteral("examText"), f::examText(story)},
            {QStringLiteral("yearText"), f::yearText(story)},
            {QStringLiteral("examYearSeparator"),
             !f::examText(story).isEmpty() && !f::yearText(story).isEmpty() ? QStringLiteral(" · ") : QString()},
            {QStringLiteral("post"), post},
            {QStringLiteral("airTag"), tag},
            {QStringLiteral("resultShort"), result},
            {QStringLiteral("thumbResult"), f::thumbResult(story)},
            {QStringLiteral("quote"), f::quote(story)},
            {QStringLiteral("detailLine"), joined({f::examLine(story), post}, QStringLiteral(" · "))},
            {QStringLiteral("photo"), photo},
            {QStringLiteral("hasPhoto"), !photo.isEmpty()},
            {QStringLiteral("hasInterview"), interview},
            {QStringLiteral("thumbnailUrl"), thumbnail},
            {QStringLiteral("interviewLength"), length},
            {QStringLiteral("interviewCaption"), interview ? QStringLiteral("▶ ") + length : QString()},
            // Only the narrow interviews card with a thumbnail invites to watch.
            {QStringLiteral("featuredInterviewCaption"),
             thumbnail.isEmpty() ? (interview ? QStringLiteral("▶ ") + length : QString()) : QStringLiteral("▶ Watch interview")},
            {QStringLiteral("watchLabel"), QStringLiteral("Watch ") + f::firstName(story) + QStringLiteral("'s interview")},
            {QStringLiteral("hasFestora"), festora},
            {QStringLiteral("festoraYear"), festoraYear},
            {QStringLiteral("festoraTappable"), moment},
            {QStringLiteral("festoraLabel"), festora ? QStringLiteral("Felicitated at Festora ") + festoraYear
                                                           + (moment ? QStringLiteral(". Watch moment") : QString())
                                                     : QString()},
            {QStringLiteral("featuredLabel"), featuredLabel},
            {QStringLiteral("featuredInterviewLabel"), QStringLiteral("Watch ") + name + QStringLiteral("'s interview, ") + result},
            {QStringLiteral("tileLabel"), joined({name, tag, post, interview ? QStringLiteral("has interview video") : QString()},
                                                 QStringLiteral(", "))},
            {QStringLiteral("badge"), badge},
            {QStringLiteral("meta"), meta},
            {QStringLiteral("badgeSeparator"), !badge.isEmpty() && !meta.isEmpty() ? QStringLiteral(" · ") : QString()},
            {QStringLiteral("interviewLabel"), QStringLiteral("Watch ") + name + QStringLiteral("'s interview, ")
                                                   + joined({badge, meta}, QStringLiteral(", "))}};
}

StoriesLayout StoriesLayout::forWidth(double width)
{
    StoriesLayout layout;
    // A negative width counts as 0.
    layout.width = std::max(0.0, width);
    layout.wide = layout.width >= wideFrom;
    // A wide layout centres its content and caps it at 1440: a width of 1600 leaves margins of 80.
    // At 1500 the half difference is only 30, so the minimum of 32 applies and the content is
    // 1436.
    layout.sideMargin = layout.wide ? std::max(32.0, (layout.width - 1440) / 2) : 16;
    // Margins can exceed a very small width; below 32 the content is 0 rather than negative.
    layout.content = std::max(0.0, layout.width - 2 * layout.sideMargin);
    return layout;
}

int StoriesLayout::columns(int maximum, int minimum, double tileWidth) const
{
    // A narrow layout takes the minimum whatever the tile width.
    if (!wide) return minimum;
    // Adding one gap of 16 to the content lets each tile be counted with its own gap. Rounding up
    // makes tileWidth the widest a tile gets, unless the maximum cuts the count: content 1440 with
    // tiles of 300 is 1456 / 316, about 4.6, so 5 columns of roughly 275.
    const int fit = int(std::ceil((content + 16) / (tileWidth + 16)));
    // std::clamp requires that minimum is not above maximum; callers must keep to that.
    return std::clamp(fit, minimum, maximum);
}

QString storiesCountText(qint64 total)
{
    // The singular is for exactly 1, so an empty list reads "stories".
    return FormattingUtils::groupIndian(total) + (total == 1 ? QStringLiteral(" story") : QStringLiteral(" stories"));
}
