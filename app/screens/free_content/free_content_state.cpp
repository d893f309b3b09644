#include "screens/free_content/free_content_state.h"

#include "core/router/app_router.h"
#include "core/router/screen_registry.h"

#include <algorithm>
#include <cmath>

namespace free_content_rows {

struct Row {
    const char *label;
    const char *hue;
    const char *route;
    QVariantMap arguments;
    const char *trailing;
};

const QList<Row> &rows()
{
    static const QList<Row> table = {
        {"Daily Editorial", "slate", "DailyEditorialScreen", {}, ""},
        {"Challenger Drills", "red", "StartChallengeScreen", {}, ""},
        {"Daily Quiz", "green", "DailyQuizRoute", {}, ""},
        {"Current Affairs", "orange", "CurrentAffairsRoute", {}, ""},
        {"PYQ Papers", "purple", "PyqPapersRoute", {{QStringLiteral("embedded"), false}}, "mostUsed"},
        {"AI Test", "pink", "AiTestRoute", {{QStringLiteral("openPrevious"), false}}, ""},
        {"Free Ebooks", "teal", "EbooksRoute", {{QStringLiteral("free"), true}}, ""},
        {"Rank Calculator", "blue", "RankCalculatorRoute", {}, ""},
        {"Speed Maths", "amber", "MathGamesHomeScreen", {}, ""},
        {"PYQ Vocab Booster", "indigo", "PypDictionary", {}, ""},
    };
    return table;
}

} // namespace free_content_rows

QVariantList FreeContentState::rows() const
{
    QVariantList out;
    for (const auto &row : free_content_rows::rows()) {
        const QString route = QString::fromLatin1(row.route);
        out.append(QVariantMap{{QStringLiteral("label"), QString::fromLatin1(row.label)},
                               {QStringLiteral("hue"), QString::fromLatin1(row.hue)},
                               {QStringLiteral("trailing"), QString::fromLatin1(row.trailing)},
                               {QStringLiteral("available"), ScreenRegistry::instance().contains(route)}});
    }
    return out;
}

int FreeContentState::columnsFor(qreal width)
{
    if (width < 720) return 1;
    const int n = int(std::ceil((width - 48 + 10) / (420 + 10)));
    return std::clamp(n, 2, 4);
}

void FreeContentState::openFreeCourses()
{
    appRouter().pushNamed(QStringLiteral("StandaloneCourseRoute"), {{QStringLiteral("initialIndex"), 5}});
}

bool FreeContentState::openRow(int index)
{
    const auto &table = free_content_rows::rows();
    if (index < 0 || index >= table.size()) return false;
    const QString route = QString::fromLatin1(table[index].route);
    if (!ScreenRegistry::instance().contains(route)) return false;
    return appRouter().pushNamed(route, table[index].arguments);
}
