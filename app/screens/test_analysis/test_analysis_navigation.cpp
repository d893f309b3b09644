/*
 * Carries the details of a test attempt between typed C++ values and the string-keyed maps that
 * pages and QML work with. In one direction the ids, pattern and feedback parent are flattened
 * into route arguments for the analysis page; in the other a map from QML becomes the launch
 * record for the solutions dialog. Both directions share one convention: an absent id is an empty
 * string and the pattern is its integer value. No state is kept between calls.
 */
#include "screens/test_analysis/test_analysis_navigation.h"

#include "core/router/app_router.h"
#include "core/router/route_args.h"
#include "core/router/screen_registry.h"
#include "utils/navigation/test_layout_launch.h"

#include <QPointer>
#include <memory>

namespace test_analysis_navigation {
// An absent value becomes a valid QVariant holding an empty string, not an invalid one, so the
// page gets text either way but can't tell an absent id from an empty one.
QVariant optionalText(const std::optional<QString> &value) { return value ? QVariant(*value) : QVariant(QString()); }
} // namespace test_analysis_navigation

bool TestAnalysisNavigation::open(const QString &seriesId, const std::optional<QString> &packageId,
                                  const std::optional<QString> &categoryId, bool isTestGenerator, TestPattern pattern,
                                  const QString &testTitle, const std::optional<FeedbackParent> &feedbackParent)
{
    using test_analysis_navigation::optionalText;
    return appRouter().pushPlainPage(QString::fromLatin1(screenName),
                                     {{QStringLiteral("seriesId"), seriesId},
                                      {QStringLiteral("packageId"), optionalText(packageId)},
                                      {QStringLiteral("categoryId"), optionalText(categoryId)},
                                      {QStringLiteral("isTestGenerator"), isTestGenerator},
                                      {QStringLiteral("pattern"), int(pattern)},
                                      {QStringLiteral("testTitle"), testTitle},
                                      {QStringLiteral("initialSection"), 0},
                                      {QStringLiteral("feedbackParentKind"),
                                       feedbackParent ? FeedbackKinds::apiName(feedbackParent->kind) : QString()},
                                      {QStringLiteral("feedbackParentId"), feedbackParent ? feedbackParent->id : QString()}});
}

QVariantMap TestAnalysisNavigation::feedbackParentFields(const QVariant &parent) const
{
    std::shared_ptr<const FeedbackParent> record;
    // An invalid variant, one that does not convert and one holding a null pointer all fall
    // through to the pair of empty texts, so the caller finds both keys whatever it passed.
    if (parent.isValid() && route_value::fromVariant(parent, record) && record)
        return {{QStringLiteral("kind"), FeedbackKinds::apiName(record->kind)}, {QStringLiteral("id"), record->id}};
    return {{QStringLiteral("kind"), QString()}, {QStringLiteral("id"), QString()}};
}

void TestAnalysisNavigation::openSolutions(const QVariantMap &arguments)
{
    SolutionLaunch launch;
    launch.context = this;
    launch.pattern = static_cast<TestPattern>(arguments.value(QStringLiteral("pattern")).toInt());
    launch.testId = arguments.value(QStringLiteral("testId")).toString();
    const QString category = arguments.value(QStringLiteral("categoryId")).toString();
    // The reverse of optionalText: an empty or missing id leaves the launch field unassigned
    // instead of setting it to an empty string.
    if (!category.isEmpty()) launch.categoryId = category;
    const QString package = arguments.value(QStringLiteral("packageId")).toString();
    if (!package.isEmpty()) launch.packageId = package;
    launch.isTestGenerator = arguments.value(QStringLiteral("isTestGenerator")).toBool();
    launch.fromAnalysis = true;
    TestLayoutLaunch::showSolutionInterfaceSelectionDialog(launch);
}

#include "moc_test_analysis_navigation.cpp"
