/*
 * Recognises the POST requests that count as reads, and cancels page-owned tokens on destruction.
 * isPostRead() first reduces its input to a bare API path, then tries it against a fixed pattern
 * table. The cancelers share only the wording of their reason and do not consult that table.
 */
#include "network/api_read_scope.h"

#include <QRegularExpression>

namespace {

// Compiled once, on the first call. Each pattern is anchored at both ends, so "streak/calendar"
// matches while "streak/calendar/x" does not, and [^/]+ stands for exactly one segment.
const QList<QRegularExpression> &postReads()
{
    static const QList<QRegularExpression> patterns = [] {
        const char *sources[] = {
            "^series/package/(test-series|previous-year-paper)$",
            "^series/(daily-quiz|live-test)$",
            "^packages/(user-package-analytics|free-packages|enrolled-packages)$",
            "^user-test/(attempted|attempted-by-types|generated-unattempted|resume-test)$",
            "^streak(/calendar)?$",
            "^banners$",
            "^courses/filter$",
            "^course-folders/[^/]+$",
            "^courses/by-id-2$",
            "^course-progress$",
            "^courses/[^/]+/(class-tabs|search|todays-classes)$",
            "^get-practice-batch-(list|schedule)-v5$",
            "^get-batch-stats$",
            "^daily-mock/(list|schedule-tab)$",
            "^search$",
            "^timetable$",
            "^room-test-leaderboard/(find|match-history)$",
            "^study-material-(main-categories/tree|topics/subtopics)$",
            "^exam-score/get-exam(-shift|-category|-zone)?-wise(-normalized)?-rank(-top-ten)?$",
            "^exam-score/(get-all-exam-category-wise-raw-score|get-shift-wise-average-score|compare-with-exam-wise-topper)$",
        };
        QList<QRegularExpression> list;
        for (const char *source : sources) list.append(QRegularExpression(QLatin1String(source)));
        return list;
    }();
    return patterns;
}

// "/v1/api//search?q=a" is cut to "/v1/api//search", then "/search", then "search". The query goes
// first so that an "/api/" inside it is not taken for the path's own.
QString normalised(const QString &text)
{
    QString path = text.section(QLatin1Char('?'), 0, 0);
    const qsizetype api = path.indexOf(QLatin1String("/api/"));
    if (api >= 0) path = path.mid(api + 5);
    qsizetype lead = 0;
    while (lead < path.size() && path.at(lead) == QLatin1Char('/')) ++lead;
    return path.mid(lead);
}

QString pageClosedText(const QString &screenTypeName)
{
    return QStringLiteral("Request cancelled because the ") + screenTypeName
        + QStringLiteral(" page was closed.");
}

} // namespace

bool ApiReadScope::isPostRead(const QString &pathOrAddress)
{
    const QString path = normalised(pathOrAddress);
    for (const QRegularExpression &pattern : postReads())
        if (pattern.match(path).hasMatch()) return true;
    return false;
}

// The body runs before the members are destroyed, so the name is still readable. Listeners run
// inside this destructor; a token cancelled earlier keeps its first reason.
ApiCanceler::~ApiCanceler() { m_token.cancel(pageClosedText(m_screenTypeName)); }

ImageCanceler::~ImageCanceler() { m_token.cancel(pageClosedText(m_screenTypeName)); }
