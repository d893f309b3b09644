/*
 * Turns a page name and a loosely typed payload into a router push or a call to the link handler.
 * navigateToPageByName matches the name and passes on to navigateToPage, which logs, calls open
 * and turns an exception into false. open picks its case and reads ids, titles and flags through
 * payloadRef, payloadFlag and studyPlanId, which accept plain values, maps and JSON text alike.
 * Analytics and the start of a test go through the shared hooks, which stay empty until someone
 * fills them. The pending target is shared state too, and an attempt made through navigateToPage
 * clears it.
 */
#include "utils/navigation/pages.h"

#include "core/router/app_links_handler.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "utils/logging/logging_manager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QRegularExpression>

namespace {
// The two belong together: set and clear change both, and the data has a meaning only while a page
// is present.
std::optional<Pages> g_pendingPage;
QVariantMap g_pendingData;

// Declared ahead because listText and textForm call each other, which is how nested lists are
// written out.
QString textForm(const QVariant &value);

QString listText(const QVariantList &items)
{
    QStringList parts;
    for (const QVariant &item : items) parts.append(textForm(item));
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The one text form for payload values, used for ids, tabs, flags and log lines. A list holding
// "a" and 2.0 becomes "[a, 2]", and a map becomes compact JSON.
QString textForm(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return listText(value.toList());
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(value.toMap())).toJson(QJsonDocument::Compact));
    // Numbers may arrive as doubles, and an id must not gain a fraction or an exponent: 1234567.0
    // becomes "1234567", where the plain conversion would give "1.23457e+06". The 1e15 bound keeps
    // the cast within qint64 and sends infinity to the plain conversion.
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (number == std::floor(number) && std::abs(number) < 1e15) return QString::number(qint64(number));
        return QString::number(number);
    }
    default:
        return value.toString();
    }
}

bool isMap(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantHash
           || value.typeId() == QMetaType::QJsonObject;
}

bool isMissing(const QVariant &value) { return !value.isValid() || value.isNull(); }

// An absent or null field gives an empty string, which the callers treat as not found.
QString fieldOf(const QVariantMap &map, const QString &field)
{
    const QVariant entry = map.value(field);
    return isMissing(entry) ? QString() : textForm(entry).trimmed();
}

// The tab key a page hands to the link handler: any value in text form.
std::optional<QString> tabOf(const QVariantMap &payload)
{
    const QVariant tab = payload.value(QStringLiteral("tab"));
    if (isMissing(tab)) return std::nullopt;
    return textForm(tab);
}

// A channel or message id must be text when it is there at all.
std::optional<QString> textOrMissing(const QVariantMap &payload, const QString &key)
{
    // A number is refused here, not converted: a channelId of 12 throws. navigateToPage catches
    // the exception and returns false, so open must be reached through it.
    const QVariant value = payload.value(key);
    if (isMissing(value)) return std::nullopt;
    if (value.typeId() != QMetaType::QString)
        throw std::runtime_error(QStringLiteral("%1 is not text").arg(key).toStdString());
    return value.toString();
}
} // namespace

QString pagesText(Pages page)
{
    return QStringLiteral("Pages.") + QString::fromLatin1(QMetaEnum::fromType<Pages>().valueToKey(int(page)));
}

namespace pending_navigation {
std::optional<Pages> page() { return g_pendingPage; }
QVariantMap data() { return g_pendingData; }
void set(Pages page, const QVariantMap &data)
{
    g_pendingPage = page;
    g_pendingData = data;
}
void clear()
{
    g_pendingPage.reset();
    g_pendingData.clear();
}
} // namespace pending_navigation

PageNavigation::Hooks &PageNavigation::hooks()
{
    // One set of hooks for the whole process. Both functions start empty, so test them before a
    // call, as open does.
    static Hooks hooks;
    return hooks;
}

// Reads an id or title from whatever form the payload carries. With the field "id", the map {id:
// 7}, the text {"id": 7} and the plain text "7" all give "7". Plain text is returned whatever
// field is asked for, which studyPlanId depends on.
QString PageNavigation::refValue(const QVariant &value, const QString &field)
{
    if (isMissing(value)) return {};
    if (isMap(value)) return fieldOf(value.toMap(), field);
    if (value.typeId() != QMetaType::QString) return textForm(value).trimmed();
    const QString text = value.toString().trimmed();
    // Only text that opens with a brace is taken for an object; other text is the value itself.
    if (!text.startsWith(QLatin1Char('{'))) return text;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error == QJsonParseError::NoError && document.isObject())
        return fieldOf(document.object().toVariantMap(), field);
    // Half-broken JSON: unquoted keys, single quotes.
    const QRegularExpression pattern(
        QStringLiteral(R"re([{,]\s*["']?%1["']?\s*:\s*(?:'([^']*)'|"([^"]*)"|([^,}]*)))re")
            .arg(QRegularExpression::escape(field)));
    // The brace or comma required before the key keeps "id" from matching inside a longer key. In
    // {_id: 'a1', id: 'b2'} the search passes over _id and captures b2.
    const QRegularExpressionMatch match = pattern.match(text);
    if (match.hasMatch()) {
        // Only one of the three alternatives takes part in a match, and the others report a start
        // of -1. Testing the start and not the text lets an empty quoted value count as found, so
        // id: '' returns empty without the error below.
        for (int group = 1; group <= 3; ++group)
            if (match.capturedStart(group) >= 0) return match.captured(group).trimmed();
    }
    LoggingManager::logError(QStringLiteral("Utils._refValue found no '") + field + QStringLiteral("' in ") + text);
    return {};
}

// Keys are tried in the order given, and the first non-empty value wins. With courseId "" and
// course_id {id: 5}, the keys courseId and course_id give "5". Put the preferred spelling first.
QString PageNavigation::payloadRef(const QVariantMap &payload, const QStringList &keys, const QString &field)
{
    for (const QString &key : keys) {
        const QString value = refValue(payload.value(key), field);
        if (!value.isEmpty()) return value;
    }
    return {};
}

// Accepts a real boolean or the word true in any letter case. A number is not a flag: 1 becomes
// "1" and reads as false.
bool PageNavigation::payloadFlag(const QVariantMap &payload, const QString &key)
{
    const QVariant value = payload.value(key);
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    if (isMissing(value)) return false;
    return textForm(value).toLower() == QLatin1String("true");
}

QString PageNavigation::studyPlanId(const QVariantMap &payload)
{
    const QStringList keys{QStringLiteral("studyPlan"), QStringLiteral("study_plan"), QStringLiteral("studyPlanId")};
    // Every key is searched for practice_batch_id before any is searched for id, so {id: 3,
    // practice_batch_id: 9} gives "9". Plain text already answers in this first pass: studyPlan
    // {id: 3} with studyPlanId "x" gives "x".
    const QString batchId = payloadRef(payload, keys, QStringLiteral("practice_batch_id"));
    return batchId.isEmpty() ? payloadRef(payload, keys) : batchId;
}

bool PageNavigation::isLinkId(const QString &id) { return !id.isEmpty() && !id.contains(QLatin1Char('/')); }

bool PageNavigation::navigateToPageByName(const QString &name, const QVariantMap &payload, const QString &source)
{
    // Case and outer spaces do not matter: " testseries " finds TestSeries.
    const QString wanted = name.trimmed().toLower();
    const QMetaEnum meta = QMetaEnum::fromType<Pages>();
    for (int i = 0; i < meta.keyCount(); ++i) {
        if (QString::fromLatin1(meta.key(i)).toLower() != wanted) continue;
        const Pages page = Pages(meta.value(i));
        // Refused before navigateToPage runs, so a name from outside neither replaces the current
        // route with the main one nor clears the pending target.
        if (page == Pages::General || page == Pages::ExternalLink) return false;
        return navigateToPage(page, payload, source);
    }
    return false;
}

bool PageNavigation::openTestSeriesList(const TestSeriesList &package, std::function<void()> onClosed)
{
    // An empty name or image is passed as an invalid variant, so the screen receives no value in
    // place of an empty text.
    const auto orAbsent = [](const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); };
    return appRouter().pushPlainPage(QStringLiteral("TestSeriesListScreen"),
                                     {{QStringLiteral("packageId"), package.packageId},
                                      {QStringLiteral("packageName"), orAbsent(package.packageName)},
                                      {QStringLiteral("packageImage"), orAbsent(package.packageImage)},
                                      {QStringLiteral("testType"), QStringLiteral("test-series")},
                                      {QStringLiteral("isPyq"), false},
                                      {QStringLiteral("isTempPkg"), package.isTempPkg}},
                                     [onClosed = std::move(onClosed)](const QVariant &) {
                                         if (onClosed) onClosed();
                                     });
}

bool PageNavigation::navigateToPage(Pages page, const QVariantMap &payload, const QString &source)
{
    Q_UNUSED(source)
    LoggingManager::logDebug(QStringLiteral("Utils.navigateToPage ") + pagesText(page) + QLatin1Char(' ')
                             + textForm(payload));
    bool opened = false;
    // Payload readers may throw, and callers expect a plain false, so the exception ends here in
    // the log.
    try {
        opened = open(page, payload);
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Utils.navigateToPage error ")
                                 + LoggingManager::describe(std::current_exception()));
        opened = false;
    }
    // Cleared after a failure as well, so a target that cannot open is not replayed. data()
    // returns a copy, so a payload taken from it is unaffected.
    pending_navigation::clear();
    return opened;
}

bool PageNavigation::open(Pages page, const QVariantMap &payload)
{
    AppRouter &router = appRouter();
    // Spellings of the same value from different senders, in order of preference; Course and Class
    // share both lists.
    const QStringList courseIdKeys{QStringLiteral("courseId"), QStringLiteral("redirectCourseId"),
                                   QStringLiteral("course_id")};
    const QStringList courseNameKeys{QStringLiteral("courseName"), QStringLiteral("redirectCourseTitle"),
                                     QStringLiteral("course_name")};
    switch (page) {
    case Pages::Course: {
        const QString courseId = payloadRef(payload, courseIdKeys);
        if (courseId.isEmpty()) return false;
        const QString courseName = payloadRef(payload, courseNameKeys, QStringLiteral("title"));
        // The event goes out once an id is known and before the push, so it is sent even if the
        // router then refuses the route.
        if (hooks().courseClick) hooks().courseClick(courseId, QStringLiteral("DeepLink"));
        return router.push(NewBatchDetailsRoute({.courseId = courseId, .courseName = courseName, .initialTabIndex = 0}));
    }
    case Pages::Class: {
        const QString classId = payloadRef(payload, {QStringLiteral("classId"), QStringLiteral("class_id")});
        // Only the class id is required. The names, course id and link may be empty, and absent
        // flags are false.
        if (classId.isEmpty()) {
            LoggingManager::logError(QStringLiteral("Utils.navigateToPage Pages.Class has no classId in ")
                                     + textForm(payload));
            return false;
        }
        return router.push(VideoPlayerRoute({
            .courseName = payloadRef(payload, courseNameKeys, QStringLiteral("title")),
            .courseId = payloadRef(payload, courseIdKeys),
            .className = payloadRef(payload, {QStringLiteral("className"), QStringLiteral("class_name")},
                                    QStringLiteral("title")),
            .classId = classId,
            .videoUrl = payloadRef(payload, {QStringLiteral("classLink"), QStringLiteral("class_link")}),
            .isChat = payloadFlag(payload, QStringLiteral("isChatClass")),
            .isLive = payloadFlag(payload, QStringLiteral("isLiveClass")),
            .isMarkedAsComplete = payloadFlag(payload, QStringLiteral("isClassMarkedAsComplete")),
        }));
    }
    case Pages::Library:
        return router.push(StandaloneLearnRoute());
    case Pages::Blog:
        return router.push(UpdatesRoute());
    case Pages::Courses:
        return AppLinksHandler::instance().openCourseTab(tabOf(payload));
    case Pages::Practice:
        return AppLinksHandler::instance().openPracticeTab(tabOf(payload));
    case Pages::StudyPlan: {
        const QString id = studyPlanId(payload);
        // Without an id the list of batches opens instead. With one, true means it was handed to
        // the link handler, not that the detail page opened.
        if (id.isEmpty()) return router.push(PracticeBatchListRoute());
        AppLinksHandler::instance().openPracticeBatchDetail(id);
        return true;
    }
    case Pages::Channel: {
        const StandaloneDailyChatRoute route({.channelId = textOrMissing(payload, QStringLiteral("channelId")),
                                              .initialMessageId = textOrMissing(payload, QStringLiteral("messageId"))});
        // With a chat already on top, the new channel takes its place, so repeated notifications
        // do not pile up chat pages behind the back button.
        if (router.currentRouteName() == QLatin1String(StandaloneDailyChatRoute::kName)) return router.replace(route);
        return router.push(route);
    }
    case Pages::TestSeries: {
        const QString packageId = payloadRef(payload, {QStringLiteral("packageId"), QStringLiteral("package_id"),
                                                       QStringLiteral("testSeriesId")});
        // The id must be one path segment, and some page must already be on the stack; before that
        // the call returns false and pushes nothing.
        if (!isLinkId(packageId) || router.depth() == 0) return false;
        const QString name = payloadRef(payload, {QStringLiteral("packageName"), QStringLiteral("package_name")},
                                        QStringLiteral("packageName"));
        const QString image = payloadRef(payload, {QStringLiteral("packageImage")}, QStringLiteral("packageImage"));
        return openTestSeriesList({.packageId = packageId, .packageName = name, .packageImage = image});
    }
    case Pages::Test: {
        const QString testId = payloadRef(payload, {QStringLiteral("seriesId"), QStringLiteral("series_id"),
                                                    QStringLiteral("testId")});
        if (!isLinkId(testId) || router.depth() == 0) return false;
        const QString testType = payloadRef(payload, {QStringLiteral("testType"), QStringLiteral("test_type")});
        const QString packageId = payloadRef(payload, {QStringLiteral("packageId"), QStringLiteral("package_id")});
        // Only the exact texts "old" and "new" fix the layout. A missing value, a number or "New"
        // leaves the pattern at both.
        const QVariant patternValue = payload.value(QStringLiteral("pattern"));
        const QString pattern = patternValue.typeId() == QMetaType::QString ? patternValue.toString() : QString();
        TestStart start;
        start.context = &router;
        start.pattern = pattern == QLatin1String("old")   ? TestPattern::old
                        : pattern == QLatin1String("new") ? TestPattern::newPattern
                                                          : TestPattern::both;
        start.testId = testId;
        start.testType = testType.isEmpty() ? QStringLiteral("test-series") : testType;
        // A package is optional, but a malformed one stops the start: a missing packageId goes on
        // without a package, while "a/b" returns false.
        if (!packageId.isEmpty()) {
            if (!isLinkId(packageId)) return false;
            start.packageId = packageId;
        }
        // Only whether a name exists is passed on, not the name: title "Mock 1" sets this to true,
        // and a blank title counts as none.
        start.titled = !payloadRef(payload, {QStringLiteral("title"), QStringLiteral("seriesName")}).trimmed().isEmpty();
        // Without the hook nothing can start the test, and false reports that. Once it is called
        // the result is true, whatever the launcher then does.
        if (!hooks().startTest) return false;
        hooks().startTest(start);
        return true;
    }
    case Pages::ChapterTests:
        return router.push(PracticeTestsRoute({.view = PracticeTestsView::chapter}));
    case Pages::SectionalTests:
        return router.push(PracticeTestsRoute({.view = PracticeTestsView::sectional}));
    case Pages::TestJourneys:
    case Pages::TestJourney:
        // No destination is built for these names.
        return false;
    case Pages::Festora:
        return router.push(FestoraHubRoute());
    case Pages::ReportedQuestions:
        return router.push(ReportedQuestionRoute({.userId = std::nullopt, .showAppBar = true}));
    case Pages::General:
    case Pages::ExternalLink:
        // These two return to the main page yet report false, since no destination of their own
        // was opened.
        router.replace(MainRouteNew());
        return false;
    }
    return false;
}

#include "moc_pages.cpp"
