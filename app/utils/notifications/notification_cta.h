#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace notifications {

// The call to action a notification's payload asks for: it names the open
// button and the notification's category; what opens is the payload's page.
class NotificationCta {
public:
    // In declaration order, which is the order of the registered categories.
    enum Value {
        link,
        course,
        liveClass,
        recordedClass,
        coursesAll,
        coursesMy,
        coursesNew,
        coursesLive,
        coursesRecorded,
        coursesFree,
        practiceTests,
        practiceMy,
        practicePyq,
        practiceLive,
        practiceAi,
        practiceQuiz,
        studyPlan,
        studyPlans,
        library,
        blog,
        channel,
        test,
        chapterTests,
        sectionalTests,
        testJourneys,
        festora,
        reportedQuestions,
    };

    constexpr NotificationCta(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr bool operator==(const NotificationCta &) const = default;

    QString id() const;
    QString label() const;
    // "open_<id>_actions".
    QString categoryId() const;

    // The payload's call to action: a non-empty external_link first, then
    // the page of `openPage` (exact case) with its tab or plan; none for
    // General, ExternalLink and a missing or unknown page.
    static std::optional<NotificationCta> from(const QVariantMap &payload);
    static QList<NotificationCta> all();

private:
    Value m_value;
};

// A payload value as text: text unchanged, a number or flag in its JSON
// form, nothing for a missing or null value.
QString payloadText(const QVariantMap &payload, const QString &key);

// The payload of a tapped notification: none or empty gives an empty map;
// "external_link:<link>" the link alone; otherwise a JSON object, anything
// else (logged when it is not JSON) an empty map.
QVariantMap decodeNotificationPayload(const std::optional<QString> &text);

inline const QString kCallActionId = QStringLiteral("notif_action_call");
inline const QString kOpenActionId = QStringLiteral("notif_action_open");
bool isNotificationActionId(const QString &actionId);

// The requested buttons of `actions`, "call" and "open" only, in the order
// first named, each once.
QStringList parseRequestedActions(const QVariantMap &payload);

struct NotificationActionButton {
    QString id;
    QString label;
    bool operator==(const NotificationActionButton &) const = default;
};
// The call button when asked for, then the open button labelled with the
// payload's call to action when "open" is asked for and there is one.
QList<NotificationActionButton> buildAndroidActions(const QStringList &requested, const QVariantMap &payload);
// "call_open_<id>_actions", "open_<id>_actions", "call_actions" or none.
std::optional<QString> darwinCategoryFor(const QStringList &requested, const QVariantMap &payload);
// "call_actions", then each call to action's open and call-and-open category.
QStringList darwinNotificationCategories();

} // namespace notifications
