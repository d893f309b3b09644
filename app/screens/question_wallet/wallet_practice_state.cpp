/*
 * Turns an offer of saved questions into selectable test sizes and runs the request that makes the
 * test. setOffer derives the sizes and preselects one, choose moves the selection, and start
 * checks the state before handing over to run, which waits for the answer. m_busy ties them
 * together: while it is set, neither another choice nor another start gets through. A usable test
 * leaves through made, anything else ends as text in m_error.
 */
#include "screens/question_wallet/wallet_practice_state.h"

#include "core/async/owned_task.h"
#include "network/failures.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"
#include "view_model/test_series_view_model.h"

namespace {

const QList<int> practicePresets = {5, 10, 20, 30, 50, 100};
const QString practiceFallback = QStringLiteral("Something went wrong try again later");

// An exception_ptr can be read only by rethrowing it, so the catch clauses sort the failure by
// type. The count is used when the code matches and the value is a JSON number; failures of other
// types get the fallback text.
QString practiceFailureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ApiStatusException &e) {
        const std::optional<QJsonObject> data = e.data();
        // Only a count a student can have is printed; anything else leaves the service's words.
        const std::optional<qint64> available =
            data && data->value(QStringLiteral("code")).toString() == QLatin1String("not_enough_saved")
                    && data->value(QStringLiteral("available")).isDouble()
                ? json::lenientCount(data->value(QStringLiteral("available")))
                : std::nullopt;
        if (available)
            return QStringLiteral("Save at least %1 questions here to make a test (you have %2).")
                .arg(WalletPracticeState::minimum)
                .arg(*available);
        return e.message().isEmpty() ? practiceFallback : e.message();
    } catch (...) {
        return practiceFallback;
    }
}

} // namespace

WalletPracticeState::WalletPracticeState(QObject *parent) : QObject(parent) {}

void WalletPracticeState::setOffer(const QVariantMap &offer)
{
    if (offer == m_offer) return;
    m_offer = offer;
    m_subject = offer.value(QStringLiteral("subject")).toString();
    m_available = offer.value(QStringLiteral("available")).toInt();
    m_subjectIds = offer.value(QStringLiteral("subjectIds")).toStringList();
    m_counts = countsFor(m_available);
    m_count = initialCount(m_counts);
    emit changed();
}

// 37 saved questions give 5, 10, 20, 30 and 37; 20 give 5, 10 and 20 without a repeat; 250 give
// the six presets alone; 4 give an empty list.
QList<int> WalletPracticeState::countsFor(int available)
{
    QList<int> counts;
    for (int preset : practicePresets)
        if (preset <= available) counts << preset;
    if (available >= minimum && available < 100 && !practicePresets.contains(available)) counts << available;
    return counts;
}

// 37 saved start on 20; 12 saved offer 5, 10 and 12 and start on 12. The 0 of an empty list is
// below the minimum, so start() sends nothing.
int WalletPracticeState::initialCount(const QList<int> &counts)
{
    if (counts.contains(20)) return 20;
    return counts.isEmpty() ? 0 : counts.last();
}

QString WalletPracticeState::subtitle() const
{
    return QStringLiteral("A timed test from ")
           + (m_subject.isEmpty() ? QStringLiteral("all your saved questions")
                                  : QStringLiteral("your saved ") + m_subject + QStringLiteral(" questions"));
}

QVariantList WalletPracticeState::chips() const
{
    QVariantList out;
    for (int count : m_counts) {
        // Marks the size that countsFor added because no preset equals it: 37 reads "All 37",
        // while exactly 20 saved still reads "20".
        const bool all = count == m_available && !practicePresets.contains(count);
        out.append(QVariantMap{{QStringLiteral("count"), count},
                               {QStringLiteral("label"), all ? QStringLiteral("All %1").arg(count) : QString::number(count)},
                               {QStringLiteral("selected"), count == m_count}});
    }
    return out;
}

QString WalletPracticeState::tooFewText() const
{
    return QStringLiteral("Save at least %1 questions").arg(minimum)
           + (m_subject.isEmpty() ? QString() : QStringLiteral(" in ") + m_subject)
           + QStringLiteral(" to make a test. You have %1.").arg(m_available);
}

void WalletPracticeState::choose(int count)
{
    if (m_busy || !m_counts.contains(count) || count == m_count) return;
    m_count = count;
    emit changed();
}

void WalletPracticeState::start()
{
    if (m_busy || m_count < minimum) return;
    // Set before run() so that a second tap arriving during the wait is turned away by the check
    // above.
    m_busy = true;
    m_error.clear();
    emit changed();
    run();
}

QCoro::Task<> WalletPracticeState::run()
{
    std::optional<QStringList> sections;
    // Without subject ids the argument stays unset instead of becoming an empty list.
    if (!m_subjectIds.isEmpty()) sections = m_subjectIds;
    const auto outcome = co_await settle(this, TestSeriesViewModel::getInstance().practiceSavedQuestions(m_count, sections));
    if (outcome.failure) LoggingManager::logError(QStringLiteral("_PracticeSheet._start"), outcome.failure);
    // Nothing below may run once the owner is gone, since it writes members.
    if (outcome.ownerGone) co_return;
    m_busy = false;
    if (outcome.failure) {
        m_error = practiceFailureText(outcome.failure);
    } else if (const GeneratedAiTestData &test = *outcome.value; test.seriesId.isEmpty() || test.totalQuestions < 1) {
        m_error = QStringLiteral("Couldn't make the test. Try again.");
    } else {
        // Announced first, so whoever handles made already sees busy as false.
        emit changed();
        emit made({{QStringLiteral("seriesId"), test.seriesId},
                   {QStringLiteral("pattern"), int(test.pattern)},
                   {QStringLiteral("packageId"), test.packageId.value_or(QString())}});
        co_return;
    }
    emit changed();
}

#include "moc_wallet_practice_state.cpp"
