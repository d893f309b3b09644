#pragma once

#include "core/router/route_arg_types.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// Destinations that notifications, banners, the in-app popup and some links
// name instead of a route.
namespace pages_enum {
Q_NAMESPACE
enum class Pages {
    Course,
    Courses,
    Practice,
    Library,
    Blog,
    StudyPlan,
    Channel,
    Class,
    TestSeries,
    Test,
    ChapterTests,
    SectionalTests,
    TestJourneys,
    TestJourney,
    Festora,
    ReportedQuestions,
    General,
    ExternalLink,
};
Q_ENUM_NS(Pages)
} // namespace pages_enum
using pages_enum::Pages;

// "Pages." followed by the value's name.
QString pagesText(Pages page);

// The pending navigation target: a page and its payload kept while the router
// is not ready (a tapped notification, a channel link during the splash),
// replayed after a signed-in start, dropped on the signed-out road.
namespace pending_navigation {
std::optional<Pages> page();
QVariantMap data();
void set(Pages page, const QVariantMap &data);
void clear();
} // namespace pending_navigation

// Opening a page by name with a loosely typed payload.
class PageNavigation {
public:
    // True when a destination was opened or handed to the link handler.
    static bool navigateToPage(Pages page, const QVariantMap &payload, const QString &source = {});
    static bool navigateToPageByName(const QString &name, const QVariantMap &payload, const QString &source = {});

    // The payload readers.
    static QString payloadRef(const QVariantMap &payload, const QStringList &keys,
                              const QString &field = QStringLiteral("id"));
    static QString refValue(const QVariant &value, const QString &field);
    static bool payloadFlag(const QVariantMap &payload, const QString &key);
    static QString studyPlanId(const QVariantMap &payload);
    // An id taken from a link or a notification that may name a test or a
    // package: not empty and one path segment (no "/").
    static bool isLinkId(const QString &id);

    // The test list of one test-series package, as a plain page; `onClosed`
    // runs when the student comes back from it. False when it could not open.
    struct TestSeriesList {
        QString packageId;
        QString packageName;
        QString packageImage;
        bool isTempPkg = false;
    };
    static bool openTestSeriesList(const TestSeriesList &package, std::function<void()> onClosed = {});

    // A test a notification or link starts, read from its payload.
    struct TestStart {
        QPointer<QObject> context;
        TestPattern pattern = TestPattern::both;
        QString testId;
        QString testType;
        std::optional<QString> packageId;
        // The payload names the test ("title" or "seriesName").
        bool titled = false;
    };

    // What this operation needs of subsystems that arrive later.
    struct Hooks {
        // The course-click analytics event (course id, source).
        std::function<void(const QString &courseId, const QString &source)> courseClick;
        // Starts a test through the test launcher, the one door to a test.
        std::function<void(const TestStart &start)> startTest;
    };
    static Hooks &hooks();

private:
    static bool open(Pages page, const QVariantMap &payload);
};
