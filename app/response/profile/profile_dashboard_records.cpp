/*
 * Reads the profile dashboard from the top down: the dashboard passes its activity and wallet
 * objects to their own readers, and the activity does the same for its pages. A part that was not
 * sent stays without a value. A malformed series throws json::JsonTypeError, which nothing here
 * catches, so it ends the reading of the whole dashboard.
 */
#include "response/profile/profile_dashboard_records.h"

#include "utils/json/json_reader.h"

ProfileActivityPage ProfileActivityPage::fromJson(const QJsonObject &json)
{
    ProfileActivityPage page;
    page.key = json::text(json, QStringLiteral("key"));
    page.title = json::text(json, QStringLiteral("title"));
    page.value = json::integer(json, QStringLiteral("value"));
    page.total = json::optInt(json, QStringLiteral("total"));
    const QJsonValue series = json.value(QStringLiteral("series"));
    // An absent series is allowed and leaves the list empty; only a value of another kind fails.
    if (!json::isAbsent(series)) {
        if (!series.isArray()) throw json::JsonTypeError(QStringLiteral("series is not a list"));
        for (const QJsonValue &point : series.toArray()) {
            if (!point.isDouble()) throw json::JsonTypeError(QStringLiteral("series holds a value that is not a number"));
            // Fractions are cut off, so 3.9 counts as 3. A number without a whole form becomes 0
            // instead of being dropped, which keeps the later points in their places.
            page.series.append(json::truncatedInteger(point.toDouble()).value_or(0));
        }
    }
    return page;
}

ProfileActivity ProfileActivity::fromJson(const QJsonObject &json)
{
    ProfileActivity activity;
    activity.from = json::text(json, QStringLiteral("from"));
    activity.to = json::text(json, QStringLiteral("to"));
    for (const QJsonObject &page : json::objectList(json, QStringLiteral("pages")))
        activity.pages.append(ProfileActivityPage::fromJson(page));
    return activity;
}

ProfileWallet ProfileWallet::fromJson(const QJsonObject &json)
{
    return {json::integer(json, QStringLiteral("savedQuestions")), json::integer(json, QStringLiteral("reportedQuestions"))};
}

ProfileDashboard ProfileDashboard::fromJson(const QJsonObject &json)
{
    ProfileDashboard dashboard;
    if (const auto activity = json::optObject(json, QStringLiteral("activity"))) dashboard.activity = ProfileActivity::fromJson(*activity);
    if (const auto wallet = json::optObject(json, QStringLiteral("wallet"))) dashboard.wallet = ProfileWallet::fromJson(*wallet);
    return dashboard;
}
