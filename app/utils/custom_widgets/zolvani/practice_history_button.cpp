/*
 * Maps a filter key to the history button's tooltip and navigation. Both methods parse the key
 * through MyPracticeFilters::fromQuery, so a key without a tooltip does not navigate either.
 */
#include "utils/custom_widgets/zolvani/practice_history_button.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "response/practice/practice_history_records.h"

#include <QJsonValue>

QString PracticeHistoryButtonKit::tooltip(const QString &filter) const
{
    const std::optional<MyPracticeFilter> kind = MyPracticeFilters::fromQuery(QJsonValue(filter));
    return kind ? MyPracticeFilters::label(*kind) + QStringLiteral(" history") : QString();
}

bool PracticeHistoryButtonKit::open(const QString &filter) const
{
    const std::optional<MyPracticeFilter> kind = MyPracticeFilters::fromQuery(QJsonValue(filter));
    // An unknown key stops before the push; otherwise the result is the router's own.
    return kind && appRouter().push(MyPracticeScreenRoute({.filter = *kind}));
}

#include "moc_practice_history_button.cpp"
