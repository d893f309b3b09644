/*
 * Keeps one fixed table of tool rows, hands it to QML with a flag for pages that can be opened,
 * and opens the page behind a tapped row. Construction starts two independent coroutines, one for
 * the daily quiz and one for current affairs, and each can only switch its own "Today" flag on.
 * They share the counter behind probing() and may finish in either order, also after the page has
 * closed. The table's order is the contract between rows() and openRow(): the index that QML sends
 * back is a position in that table.
 */
#include "screens/free_content/free_content_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.h"
#include "core/router/app_router.gr.h"
#include "core/router/screen_registry.h"
#include "network/api_manager.h"
#include "repository/current_affairs_repository.h"
#include "view_model/test_series_view_model.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace free_content_rows {

// The text fields are bare pointers, so they must point at string literals or other text that
// lives as long as the program.
struct Row {
    const char *label;
    const char *hue;
    const char *glyph;
    const char *route;
    QVariantMap arguments;
    const char *trailing;
};

// The table is built on the first call and shared afterwards, so the reference stays valid and
// rows() and openRow() see the same order.
const QList<Row> &rows()
{
    static const QList<Row> table = {
        {"Daily Editorial", "slate", "newspaper", "DailyEditorialScreen", {}, ""},
        {"Challenger Drills", "red", "bolt", "StartChallengeRoute", {}, ""},
        {"Daily Quiz", "green", "quiz", "DailyQuizRoute", {}, "dailyQuizToday"},
        {"Current Affairs", "orange", "layout", "CurrentAffairsRoute", {}, "currentAffairsToday"},
        {"PYQ Papers", "purple", "paper", "PyqPapersRoute", {{QStringLiteral("embedded"), false}}, "mostUsed"},
        {"AI Test", "pink", "sparkle", "AiTestRoute", {{QStringLiteral("openPrevious"), false}}, ""},
        {"Free Ebooks", "teal", "book", "EbooksRoute", {{QStringLiteral("free"), true}}, ""},
        {"Rank Calculator", "blue", "calculator", "RankCalculatorRoute", {}, ""},
        {"Speed Maths", "amber", "operators", "MathGamesHomeRoute", {}, ""},
        {"PYQ Vocab Booster", "indigo", "dictionary", "PypDictionary", {}, ""},
    };
    return table;
}

} // namespace free_content_rows

FreeContentState::FreeContentState(QObject *parent) : QObject(parent)
{
    // The lambda captures nothing and takes its inputs as parameters, because parameters are kept
    // in the coroutine's frame while captures would die with the lambda at the end of the
    // constructor.
    auto probe = [](FreeContentState *self, CancelToken token) -> QCoro::Task<> {
        // The device's own calendar day.
        const auto quizzes =
            co_await settle(self, TestSeriesViewModel::getInstance().getTodayQuiz(QDate::currentDate(), token));
        // The page may have been destroyed during the wait, so self must not be touched before
        // this check.
        if (quizzes.ownerGone) co_return;
        // On a failure the tag simply stays hidden.
        if (quizzes.succeeded() && !quizzes.value->isEmpty()) {
            self->m_dailyQuizToday = true;
            emit self->todayChanged();
        }
        // Success, failure and an empty list all count down here, so the counter goes from 2 to 0
        // once both probes end. It falls after todayChanged, so a slot called directly by that
        // signal still counts this probe as running.
        --self->m_probes;
    };
    probe(this, m_token);

    auto currentAffairs = [](FreeContentState *self) -> QCoro::Task<> {
        // The repository is a local of the coroutine, which keeps it alive until the answer is in.
        CurrentAffairsRepository repository(ApiManager::getInstance());
        // India's calendar day, which may differ from the device's near midnight.
        const auto day = co_await settle(self, repository.getDay(caToday()));
        if (day.ownerGone) co_return;
        // Not published yet, or not reachable: the tag stays hidden.
        if (day.succeeded()) {
            // A successful answer is enough here, whereas the quiz probe also needs a list that
            // isn't empty.
            self->m_currentAffairsToday = true;
            emit self->todayChanged();
        }
        --self->m_probes;
    };
    currentAffairs(this);
}

// Only the quiz request carries this token. The current affairs answer is dropped by its ownerGone
// check instead.
FreeContentState::~FreeContentState() { m_token.cancel(QStringLiteral("Free content page closed")); }

// An unknown name gives an empty path, not an error.
QString FreeContentState::glyphPath(const QString &name)
{
    static const QHash<QString, QString> paths = {
        {QStringLiteral("back"), QStringLiteral("M15 5 L8 12 L15 19")},
        {QStringLiteral("arrow"), QStringLiteral("M4 12 H19 M13 6 L19 12 L13 18")},
        {QStringLiteral("play"), QStringLiteral("M8 5 L19 12 L8 19 Z")},
        {QStringLiteral("chevron"), QStringLiteral("M9 5 L16 12 L9 19")},
        {QStringLiteral("newspaper"),
         QStringLiteral("M6 3 H18 Q21 3 21 6 V18 Q21 21 18 21 H6 Q3 21 3 18 V6 Q3 3 6 3 Z M7 8 H17 M7 12 H17 M7 16 H12")},
        {QStringLiteral("bolt"), QStringLiteral("M13 2 L4 14 H11 L10 22 L20 9 H13 Z")},
        {QStringLiteral("quiz"),
         QStringLiteral("M12 3 A9 9 0 1 1 11.99 3 Z M9.5 9.5 Q9.5 7 12 7 Q14.5 7 14.5 9.3 Q14.5 11 12 12 V13.5 M12 16.8 V17")},
        {QStringLiteral("layout"),
         QStringLiteral("M6 3 H18 Q21 3 21 6 V18 Q21 21 18 21 H6 Q3 21 3 18 V6 Q3 3 6 3 Z M3 9 H21 M9 9 V21")},
        {QStringLiteral("paper"), QStringLiteral("M6 2 H14 L20 8 V20 Q20 22 18 22 H6 Q4 22 4 20 V4 Q4 2 6 2 Z M14 2 V8 H20 M8 13 H16 M8 17 H14")},
        {QStringLiteral("sparkle"),
         QStringLiteral("M10 2 L12 8 L18 10 L12 12 L10 18 L8 12 L2 10 L8 8 Z M18 15 L19 18 L22 19 L19 20 L18 23 L17 20 L14 19 L17 18 Z")},
        {QStringLiteral("book"),
         QStringLiteral("M12 6 Q8 3.5 3 4 V19 Q8 18.5 12 21 Q16 18.5 21 19 V4 Q16 3.5 12 6 Z M12 6 V21")},
        {QStringLiteral("calculator"),
         QStringLiteral("M7 2 H17 Q20 2 20 5 V19 Q20 22 17 22 H7 Q4 22 4 19 V5 Q4 2 7 2 Z M8 6 H16 M8 11 H8.01 M12 11 H12.01 "
                        "M16 11 H16.01 M8 14.5 H8.01 M12 14.5 H12.01 M8 18 H8.01 M12 18 H12.01 M16 14.5 V18")},
        {QStringLiteral("operators"), QStringLiteral("M7 3 V9 M4 6 H10 M14 6 H20 M4.5 15.5 L9.5 20.5 M9.5 15.5 L4.5 20.5 "
                                                     "M14 16 H20 M14 20 H20")},
        {QStringLiteral("dictionary"),
         QStringLiteral("M5 4 Q5 2 7 2 H20 V18 H7 Q5 18 5 20 Z M5 20 Q5 22 7 22 H20 V18 M9.5 14 L12.5 6 L15.5 14 M10.6 11.2 H14.4")},
    };
    return paths.value(name);
}

bool FreeContentState::glyphFilled(const QString &name) { return name == QLatin1String("play"); }

// The property is CONSTANT, so a QML binding doesn't look again if a screen is registered later.
// openRow() asks the registry anew for that reason.
QVariantList FreeContentState::rows() const
{
    QVariantList out;
    for (const auto &row : free_content_rows::rows()) {
        const QString route = QString::fromLatin1(row.route);
        out.append(QVariantMap{{QStringLiteral("label"), QString::fromLatin1(row.label)},
                               {QStringLiteral("hue"), QString::fromLatin1(row.hue)},
                               {QStringLiteral("glyph"), QString::fromLatin1(row.glyph)},
                               {QStringLiteral("trailing"), QString::fromLatin1(row.trailing)},
                               {QStringLiteral("available"), ScreenRegistry::instance().contains(route)}});
    }
    return out;
}

int FreeContentState::columnsFor(qreal width)
{
    if (width < 720) return 1;
    // Rounding up adds a column as soon as the previous count is exceeded: 720 gives 682 / 430 =
    // 1.59, so 2 columns; 898 gives exactly 2; 1000 gives 2.24, so 3. From 720 up the result is at
    // least 2, so in practice the clamp only limits wide windows to 4.
    const int n = int(std::ceil((width - 48 + 10) / (420 + 10)));
    return std::clamp(n, 2, 4);
}

void FreeContentState::openFreeCourses()
{
    // The Free tab is named as the child, so it is the first tab built.
    appRouter().push(StandaloneCourseRoute({.initialIndex = 5}, {FreeCoursesRoute()}));
}

// Returns false for an index outside the table or an unregistered screen, and otherwise whatever
// the router's push reports.
bool FreeContentState::openRow(int index)
{
    const auto &table = free_content_rows::rows();
    if (index < 0 || index >= table.size()) return false;
    const QString route = QString::fromLatin1(table[index].route);
    if (!ScreenRegistry::instance().contains(route)) return false;
    // A screen without a route record is a plain page, opened by its name.
    if (!route_pages::byName(route)) return appRouter().pushPlainPage(route, table[index].arguments);
    return appRouter().pushNamed(route, table[index].arguments);
}

#include "moc_free_content_state.cpp"
