/*
 * Backs a profile row that shows whether the grievance officer can be reached, and what a tap on
 * it opens. The access window comes from the support repository and the officer from the brand
 * settings; a change in either rebuilds a snapshot of stage, unlock time and build time, from
 * which the labels are made. The contact actions record the contact before handing a mail or phone
 * address to the system.
 */
#include "screens/profile/profile_grievance_state.h"

#include "core/router/app_router.h"
#include "core/router/app_router.gr.h"
#include "repository/support_chat_repository.h"
#include "utils/brand/brand_settings.h"
#include "utils/logging/logging_manager.h"

#include <QRegularExpression>

ProfileGrievanceState::ProfileGrievanceState(QObject *parent) : QObject(parent)
{
    SupportChatRepository &support = SupportChatRepository::getInstance();
    connect(&support.grievanceNotifier(), &GrievanceNotifier::changed, this, &ProfileGrievanceState::rebuild);
    // The officer is read straight from the brand settings, so the changed signal sent by rebuild
    // is what makes QML read shown again.
    connect(&BrandUtils::brandSettingsRevision(), &BrandSettingsNotifier::revisionChanged, this,
            &ProfileGrievanceState::rebuild);
    // A question asked in an earlier run still opens the window.
    if (!support.grievanceNotifier().value()) support.loadGrievanceAccess();
    rebuild();
}

void ProfileGrievanceState::setClock(Clock *clock)
{
    m_clock = clock ? clock : &Clock::system();
    rebuild();
}

GrievanceAccess ProfileGrievanceState::access() const
{
    return SupportChatRepository::getInstance().grievanceNotifier().value().value_or(GrievanceAccess());
}

void ProfileGrievanceState::rebuild()
{
    const GrievanceAccess window = access();
    // One reading of the clock serves both the stage and the time left, so the two can't disagree.
    m_builtAt = now();
    m_stage = window.stageAt(m_builtAt);
    m_unlocksAt = window.unlocksAt();
    emit changed();
}

bool ProfileGrievanceState::shown() const { return BrandUtils::brandGrievanceOfficer.has_value(); }

QString ProfileGrievanceState::timeLeftLabel(qint64 seconds)
{
    // Whole minutes, cut down: 59 seconds or a time already past gives "1 min", 3599 seconds "59
    // min", 3600 "1h" and 3660 (61 minutes) "2h".
    const qint64 minutes = std::max<qint64>(1, seconds / 60);
    if (minutes > 59) return QString::number((minutes + 59) / 60) + QLatin1Char('h');
    return QString::number(minutes) + QStringLiteral(" min");
}

QString ProfileGrievanceState::value() const
{
    switch (m_stage) {
    case GrievanceStage::open: return QStringLiteral("Open");
    case GrievanceStage::waiting: return QStringLiteral("Opens in ") + timeLeftLabel(m_builtAt.secsTo(*m_unlocksAt));
    case GrievanceStage::notAsked: break;
    }
    return {};
}

QVariantMap ProfileGrievanceState::sheet()
{
    // The stage at the time of the tap, which also rebuilds the row.
    rebuild();
    if (m_stage == GrievanceStage::open && BrandUtils::brandGrievanceOfficer) {
        const BrandGrievanceOfficer &officer = *BrandUtils::brandGrievanceOfficer;
        const QString designation = officer.designation.value_or(QString());
        return {{QStringLiteral("officer"), true},
                {QStringLiteral("heading"), designation.isEmpty() ? QStringLiteral("Grievance officer") : designation},
                {QStringLiteral("name"), officer.name},
                {QStringLiteral("email"), officer.email},
                {QStringLiteral("phone"), officer.phone.value_or(QString())},
                {QStringLiteral("address"), officer.address.value_or(QString())}};
    }
    const bool asked = m_stage == GrievanceStage::waiting;
    return {{QStringLiteral("officer"), false},
            {QStringLiteral("asked"), asked},
            {QStringLiteral("waitLine"), asked ? QStringLiteral("The grievance officer opens in ")
                                                     + timeLeftLabel(m_builtAt.secsTo(*m_unlocksAt))
                                               : QString()}};
}

namespace {

// Nobody awaits this task, so failures are caught here. The address is taken by value because the
// coroutine may outlive the caller's string.
QCoro::Task<> openContact(QString address)
{
    try {
        co_await BrandUtils::openURL(address);
    } catch (...) {
        LoggingManager::logWarning(QStringLiteral("ProfileScreen grievance contact did not open"), std::current_exception());
    }
}

} // namespace

void ProfileGrievanceState::contact(const QString &address)
{
    // Recorded before the opening is tried, so a contact counts even when no mail or phone app
    // opens.
    SupportChatRepository::getInstance().recordGrievanceContact();
    openContact(address);
}

void ProfileGrievanceState::email()
{
    if (!BrandUtils::brandGrievanceOfficer) return;
    contact(QStringLiteral("mailto:") + BrandUtils::brandGrievanceOfficer->email);
}

void ProfileGrievanceState::call()
{
    if (!BrandUtils::brandGrievanceOfficer) return;
    QString phone = BrandUtils::brandGrievanceOfficer->phone.value_or(QString());
    // Spaces are dropped for the tel: address; a number that is missing or only spaces ends here,
    // with nothing recorded.
    phone.remove(QRegularExpression(QStringLiteral("\\s")));
    if (phone.isEmpty()) return;
    contact(QStringLiteral("tel:") + phone);
}

void ProfileGrievanceState::openSupportChat() { appRouter().push(SupportChatRoute()); }

#include "moc_profile_grievance_state.cpp"
