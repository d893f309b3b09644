/*
 * Asks the service for today's classes and offers them as rows for the view. fetch starts read,
 * which emits changed when loading begins and again when it ends; each changed marks the cached
 * rows stale, and classes rebuilds them when next asked. A failed or unusable answer leaves the
 * former classes in place. open passes a tapped class to TimetableClassOpener and asks for the
 * dialog if the class has not started.
 */
#include "screens/profile/timetable_screen_state.h"

#include "core/async/owned_task.h"
#include "network/api_manager.h"
#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "screens/profile/timetable_class_opener.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"

#include <QDate>
#include <QLocale>

// Qt calls directly connected slots in the order they were connected, so connecting in the
// constructor puts this one ahead of listeners added later. Behind them, they would still get the
// old rows.
TimetableScreenState::TimetableScreenState(QObject *parent) : QObject(parent)
{
    // First of all that hear the change, so that each reads the lists anew.
    connect(this, &TimetableScreenState::changed, this, [this] { m_classesStale = true; });
}

// A start that cannot be parsed is shown as the service wrote it. Otherwise the local time has
// two-digit hours, as in "05:30 PM".
QString TimetableScreenState::timeOf(const std::optional<QString> &startDate)
{
    if (!startDate) return QStringLiteral("Unknown time");
    const auto start = timetable_records::dateTimeOf(startDate);
    if (!start) return *startDate;
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(start->toLocalTime(), QStringLiteral("hh:mm AP"));
}

QVariantList TimetableScreenState::classes() const
{
    if (m_classesStale) {
        m_classesMade = buildClasses();
        m_classesStale = false;
    }
    return m_classesMade;
}

// Rows keep the order of m_classes, one per class, because open takes a row's index. An ended
// class with a saved position reads "Resume", but one that opens in YouTube reads "Watch
// Recording", since resumes is false for it.
QVariantList TimetableScreenState::buildClasses() const
{
    QVariantList rows;
    for (const TimetableData &c : m_classes) {
        const bool recording = c.streamStatus == RoomStatus::ended || (!c.streamStatus && c.hasPlayback);
        rows.append(QVariantMap{
            {QStringLiteral("image"), c.image.value_or(QString())},
            {QStringLiteral("title"), c.title.value_or(QStringLiteral("Live Class"))},
            {QStringLiteral("courseTitle"), c.courseTitle.value_or(QString())},
            {QStringLiteral("teacher"), c.teacherName.value_or(QStringLiteral("Unknown Teacher"))},
            {QStringLiteral("time"), timeOf(c.startDate)},
            {QStringLiteral("button"), TimetableClassOpener::resumes(c) ? QStringLiteral("Resume")
                                       : recording                      ? QStringLiteral("Watch Recording")
                                                                        : QStringLiteral("Join Class")},
            {QStringLiteral("recording"), recording}});
    }
    return rows;
}

void TimetableScreenState::fetch() { read(); }

QCoro::Task<> TimetableScreenState::read()
{
    const quint64 read = ++m_read;
    m_loading = true;
    emit changed();
    // Sent also without a signed-in user, with an empty id.
    const QJsonObject body{{QStringLiteral("userId"), MyDevice::userId().value_or(QString())},
                           {QStringLiteral("date"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))}};
    const auto answer = co_await settle(this, ApiManager::getInstance().makePostCall(QStringLiteral("timetable"), body));
    // ownerGone comes first, before any member is read. An overtaken read can leave m_loading set,
    // because the newer read clears it when it ends.
    if (answer.ownerGone || read != m_read) co_return;
    if (answer.failure) {
        LoggingManager::logError(QStringLiteral("TimetableScreen._fetchTimetable failed"), answer.failure);
        if (!failures::isPageLeft(answer.failure)) {
            QString text = failures::somethingWentWrong();
            // Rethrowing is how the type of the stored exception is found: an ApiStatusException
            // supplies its own message, and anything else keeps the general text.
            try {
                std::rethrow_exception(answer.failure);
            } catch (const ApiStatusException &status) {
                text = status.message();
            } catch (...) {
            }
            ToastUtils::showToast(text);
        }
    } else if (!answer.value->isEmpty() && json::integer(*answer.value, QStringLiteral("state")) == 200) {
        // Entries are gathered in a local list first. If the third of five throws, m_classes still
        // holds the former list whole.
        QList<TimetableData> classes;
        try {
            for (const QJsonObject &entry : json::objectList(*answer.value, QStringLiteral("data")))
                classes.append(TimetableData::fromJson(entry));
            m_classes = classes;
        } catch (...) {
            LoggingManager::logError(QStringLiteral("TimetableScreen._fetchTimetable failed"), std::current_exception());
            ToastUtils::showToast(failures::somethingWentWrong());
        }
    }
    m_loading = false;
    emit changed();
}

// The list may have become shorter since the row was drawn, so an index outside it is ignored.
void TimetableScreenState::open(int index)
{
    if (index < 0 || index >= m_classes.size()) return;
    const TimetableData &c = m_classes.at(index);
    if (TimetableClassOpener::open(c) == TimetableClassOpener::Action::refreshDialog)
        emit refreshAsked(TimetableClassOpener::dialogText(c, QDateTime::currentDateTime()));
}

#include "moc_timetable_screen_state.cpp"
