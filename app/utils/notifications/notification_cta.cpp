/*
 * Turns a notification's payload into the buttons and the category it is shown with. Raw text is
 * decoded into a map; the map's "actions" list is narrowed to the known names, and its link or
 * page picks one call to action, whose table row supplies the button label and part of the
 * category name. The Android buttons and the Darwin category come from that same choice, so both
 * platforms agree on the open action. Payload values are read through payloadText, so a JSON true
 * and the text "true" look alike. Nothing is remembered between calls.
 */
#include "utils/notifications/notification_cta.h"

#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <array>

namespace notifications {

namespace {

struct CtaTexts {
    const char *id;
    const char *label;
};

// Indexed directly by NotificationCta::Value, so the rows must keep the enum's order: liveClass is
// 2 and row 2 is live_class. A row inserted out of step would give later actions the wrong label
// and category without a compile error, and a row left out would leave null pointers at the end.
// The id is also part of the category names, so changing one renames its categories.
constexpr std::array<CtaTexts, 27> kTexts{{
    {"link", "Open Link"},
    {"course", "View Batch"},
    {"live_class", "Join Live Class"},
    {"class", "Watch Class"},
    {"courses", "View Courses"},
    {"courses_my", "View My Courses"},
    {"courses_new", "View New Courses"},
    {"courses_live", "View Live Courses"},
    {"courses_recorded", "View Recorded Courses"},
    {"courses_free", "View Free Courses"},
    {"practice", "View Test Series"},
    {"practice_my", "View My Practice"},
    {"practice_pyq", "View PYQs"},
    {"practice_live", "View Live Tests"},
    {"practice_ai", "Open AI Test"},
    {"practice_quiz", "View Quizzes"},
    {"study_plan", "View Study Plan"},
    {"study_plans", "View Study Plans"},
    {"library", "Open Library"},
    {"blog", "View Updates"},
    {"channel", "Open Discussion"},
    {"test", "Start Test"},
    {"chapter_tests", "View Chapter Tests"},
    {"sectional_tests", "View Sectional Tests"},
    {"test_journeys", "View My Journey"},
    {"festora", "View Festora"},
    {"reported_questions", "View Report"},
}};

// Expects the tab trimmed and lower-cased, as from() passes it. A payload tab of " Live "
// therefore ends at coursesLive, while an empty or unknown tab gives the whole list.
NotificationCta coursesTab(const QString &tab)
{
    if (tab == QLatin1String("my")) return NotificationCta::coursesMy;
    if (tab == QLatin1String("new")) return NotificationCta::coursesNew;
    if (tab == QLatin1String("live")) return NotificationCta::coursesLive;
    if (tab == QLatin1String("recorded")) return NotificationCta::coursesRecorded;
    if (tab == QLatin1String("free")) return NotificationCta::coursesFree;
    return NotificationCta::coursesAll;
}

NotificationCta practiceTab(const QString &tab)
{
    if (tab == QLatin1String("my")) return NotificationCta::practiceMy;
    if (tab == QLatin1String("pyq")) return NotificationCta::practicePyq;
    if (tab == QLatin1String("live")) return NotificationCta::practiceLive;
    if (tab == QLatin1String("ai") || tab == QLatin1String("ai-test")) return NotificationCta::practiceAi;
    if (tab == QLatin1String("quiz")) return NotificationCta::practiceQuiz;
    return NotificationCta::practiceTests;
}

// One filled key is enough. A null or empty value does not end the search, because payloadText
// gives empty text for it and the loop goes on to the next key.
bool hasStudyPlan(const QVariantMap &payload)
{
    for (const char *key : {"studyPlan", "study_plan", "studyPlanId"})
        if (!payloadText(payload, QString::fromLatin1(key)).isEmpty()) return true;
    return false;
}

} // namespace

QString NotificationCta::id() const { return QString::fromLatin1(kTexts[m_value].id); }
QString NotificationCta::label() const { return QString::fromLatin1(kTexts[m_value].label); }
// For course this gives "open_course_actions". The chosen category and the registered ones are
// both built on this text, which keeps them equal.
QString NotificationCta::categoryId() const { return QStringLiteral("open_") + id() + QStringLiteral("_actions"); }

QList<NotificationCta> NotificationCta::all()
{
    QList<NotificationCta> values;
    // The cast relies on the enum running from 0 without gaps, so that each index below the table
    // size is a declared value.
    for (int i = 0; i < int(kTexts.size()); ++i) values.append(NotificationCta(Value(i)));
    return values;
}

std::optional<NotificationCta> NotificationCta::from(const QVariantMap &payload)
{
    // Untrimmed, as the link rule reads it: a blank link still names one.
    if (!payloadText(payload, QStringLiteral("external_link")).isEmpty()) return link;
    const QString page = payloadText(payload, QStringLiteral("openPage"));
    const QString tab = payloadText(payload, QStringLiteral("tab")).trimmed().toLower();
    if (page == QLatin1String("Course")) return course;
    // The flag may come as a JSON flag or as text in any case. Whatever is not "true", a missing
    // flag included, means a recorded class.
    if (page == QLatin1String("Class"))
        return payloadText(payload, QStringLiteral("isLiveClass")).toLower() == QLatin1String("true") ? liveClass
                                                                                                         : recordedClass;
    if (page == QLatin1String("Courses")) return coursesTab(tab);
    if (page == QLatin1String("Practice")) return practiceTab(tab);
    if (page == QLatin1String("TestSeries")) return practiceTests;
    if (page == QLatin1String("StudyPlan")) return hasStudyPlan(payload) ? studyPlan : studyPlans;
    if (page == QLatin1String("Library")) return library;
    if (page == QLatin1String("Blog")) return blog;
    if (page == QLatin1String("Channel")) return channel;
    if (page == QLatin1String("Test")) return test;
    if (page == QLatin1String("ChapterTests")) return chapterTests;
    if (page == QLatin1String("SectionalTests")) return sectionalTests;
    if (page == QLatin1String("TestJourneys") || page == QLatin1String("TestJourney")) return testJourneys;
    if (page == QLatin1String("Festora")) return festora;
    if (page == QLatin1String("ReportedQuestions")) return reportedQuestions;
    return std::nullopt;
}

QString payloadText(const QVariantMap &payload, const QString &key)
{
    const QVariant value = payload.value(key);
    // A JSON null stays in the map as a valid but null variant, so a test for a missing key alone
    // would let it through to the conversion.
    if (!value.isValid() || value.isNull()) return {};
    return json::textForm(QJsonValue::fromVariant(value));
}

QVariantMap decodeNotificationPayload(const std::optional<QString> &text)
{
    if (!text || text->isEmpty()) return {};
    static const QString linkPrefix = QStringLiteral("external_link:");
    // Tested before the JSON parse, since such a text is not JSON and would end in the error
    // branch. The rest is kept as it stands: "external_link:abc" gives external_link = "abc".
    if (text->startsWith(linkPrefix)) return {{QStringLiteral("external_link"), text->mid(linkPrefix.size())}};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        LoggingManager::logError(QStringLiteral("decodeNotificationPayload could not decode ") + *text);
        return {};
    }
    // Valid JSON that is not an object, such as [1], ends here as an empty map without a log line.
    return document.isObject() ? document.object().toVariantMap() : QVariantMap();
}

bool isNotificationActionId(const QString &actionId) { return actionId == kCallActionId || actionId == kOpenActionId; }

QStringList parseRequestedActions(const QVariantMap &payload)
{
    QStringList requested;
    // "Open, call,open,share" gives open, then call: case and spaces are dropped, the repeat is
    // skipped and the unknown name is ignored. A missing list splits into one empty piece, which
    // matches neither name.
    for (const QString &piece : payloadText(payload, QStringLiteral("actions")).split(QLatin1Char(','))) {
        const QString action = piece.trimmed().toLower();
        if ((action == QLatin1String("call") || action == QLatin1String("open")) && !requested.contains(action))
            requested.append(action);
    }
    return requested;
}

namespace {
std::optional<NotificationCta> requestedCta(const QStringList &requested, const QVariantMap &payload)
{
    if (!requested.contains(QStringLiteral("open"))) return std::nullopt;
    return NotificationCta::from(payload);
}
} // namespace

QList<NotificationActionButton> buildAndroidActions(const QStringList &requested, const QVariantMap &payload)
{
    QList<NotificationActionButton> buttons;
    // Call is added first whatever order was requested, so "open,call" and "call,open" show the
    // same row of buttons.
    if (requested.contains(QStringLiteral("call"))) buttons.append({kCallActionId, QStringLiteral("Call")});
    if (const auto cta = requestedCta(requested, payload)) buttons.append({kOpenActionId, cta->label()});
    return buttons;
}

std::optional<QString> darwinCategoryFor(const QStringList &requested, const QVariantMap &payload)
{
    const bool call = requested.contains(QStringLiteral("call"));
    const auto cta = requestedCta(requested, payload);
    // The combined case has to come first, as the next test would also match and lose the call
    // button. Both actions on a Library page give "call_open_library_actions".
    if (call && cta) return QStringLiteral("call_") + cta->categoryId();
    if (cta) return cta->categoryId();
    if (call) return QStringLiteral("call_actions");
    return std::nullopt;
}

QStringList darwinNotificationCategories()
{
    // The 27 actions give 1 + 2 * 27 = 55 names, which cover every value darwinCategoryFor can
    // return.
    QStringList categories{QStringLiteral("call_actions")};
    for (const NotificationCta &cta : NotificationCta::all())
        categories << cta.categoryId() << QStringLiteral("call_") + cta.categoryId();
    return categories;
}

} // namespace notifications
