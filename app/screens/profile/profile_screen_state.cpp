/*
 * Feeds the profile page: most getters turn shared state (the signed-in user, the dashboard,
 * today's class counts, brand settings) into display text, while the streak, bell, certificates
 * and app facts are read by coroutines started here. Singleton signals are relayed as this
 * object's own, so bindings read the getters again. Each refreshable read leaves a mark (a stale
 * flag, a revision or a day) that reloadAfterPageClosed and onTabShown compare to decide what to
 * fetch again. The coroutines outlive their callers, so after an await they check that the owner
 * is still there before touching members.
 */
#include "screens/profile/profile_screen_state.h"

#include "core/async/owned_task.h"
#include "core/constants/settings.h"
#include "core/router/app_router.gr.h"
#include "network/api_manager.h"
#include "network/api_methods.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "repository/certificate_repository.h"
#include "repository/streak_repository.h"
#include "screens/home_screen/nested_tabs/home_tab/brand_channels_sheet.h"
#include "screens/legal/legal_texts.h"
#include "screens/profile/profile_texts.h"
#include "utils/app_info/app_facts.h"
#include "utils/brand/brand_settings.h"
#include "utils/download_manager/hls_video_download_manager.h"
#include "utils/download_manager/pdf_download_manager.h"
#include "utils/json/json_reader.h"
#include "utils/links/link_launcher.h"
#include "utils/logging/logging_manager.h"
#include "utils/provider/app_lifecycle.h"
#include "utils/theme/theme_settings.h"
#include "utils/toast/toast_utils.h"
#include "view_model/app_language.h"
#include "view_model/profile_view_model.h"
#include "view_model/streak_view_model.h"

#include <QJsonArray>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {

// Empty when nobody is signed in, so callers test it before reading a field.
const std::optional<UserDetailsData> &currentUser() { return UserDataHelper::getInstance().user(); }

} // namespace

// The activity count and the day start at their current values, so before the first read neither
// looks like a change. No request is sent here; that waits for componentComplete.
ProfileScreenState::ProfileScreenState(QObject *parent)
    : QObject(parent), m_streak(new StreakViewModel(this)),
      m_streakActivitySeen(StreakRepository::activity().value()), m_streakDay(QDate::currentDate())
{
    connect(m_streak, &StreakViewModel::changed, this, &ProfileScreenState::streakChanged);
    // Activity goes to a handler and not straight to streakChanged, because the numbers on show
    // change only after a new read.
    connect(&StreakRepository::activity(), &StreakActivity::valueChanged, this, &ProfileScreenState::onStreakActivity);
    connect(&UserDataHelper::getInstance(), &UserDataHelper::revisionChanged, this, &ProfileScreenState::userChanged);
    connect(&ProfileViewModel::getInstance(), &ProfileViewModel::todayClassCountsChanged, this,
            &ProfileScreenState::todayClassesChanged);
    connect(&ProfileViewModel::getInstance(), &ProfileViewModel::dashboardChanged, this,
            &ProfileScreenState::dashboardChanged);
    connect(&BrandSettingsNotifier::instance(), &BrandSettingsNotifier::revisionChanged, this,
            &ProfileScreenState::brandChanged);
    // Coming back to the foreground may have brought notifications.
    connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this, [this](AppLifecycle::State state) {
        // Only the move to resumed matters; the other lifecycle states leave the bell alone.
        if (state == AppLifecycle::State::resumed) markBellStale();
    });
    // A stored name that does not parse falls back to the system mode. The member keeps the mode's
    // name, not the enum, since QML and pickThemeMode compare names.
    const std::optional<ThemeSettings::ThemeMode> stored =
        ThemeSettings::parseThemeMode(SharedPreferenceManager().getString(QStringLiteral("themeMode")));
    m_themeMode = ThemeSettings::themeModeName(stored.value_or(ThemeSettings::ThemeMode::System));
}

ProfileScreenState::~ProfileScreenState() { dispose(); }

// Runs once QML has created the component and set its properties. The reads are not awaited: a
// discarded QCoro task keeps running, so they overlap and may finish in any order.
void ProfileScreenState::componentComplete()
{
    // Comes before the reads, since their later steps and the handlers ask mounted() and the tab's
    // position.
    placeIn(this);
    loadCertificates();
    loadPackageInfo();
    ProfileViewModel::getInstance().refreshDashboard();
    ProfileViewModel::getInstance().refreshTodayClasses();
    readStreak();
    checkUnreadNotifications();
}

// The state is tested as well as the data, so a summary kept from an earlier read is not shown
// while loading. An error that still has a summary keeps the pill visible.
bool ProfileScreenState::hasStreak() const
{
    const auto &data = m_streak->data();
    return m_streak->state() != StreakViewModel::State::Loading && data && data->summary.has_value();
}

// Gives 0 without a summary. Unlike hasStreak it ignores the loading state, so a page must rely on
// hasStreak to tell "no streak known" from a streak of zero.
int ProfileScreenState::streakDays() const
{
    const auto &data = m_streak->data();
    return data && data->summary ? int(data->summary->currentStreakDays) : 0;
}

// Three certificates give "3". An empty list and no list both give an empty string;
// hasCertificates tells them apart.
QString ProfileScreenState::certificatesValue() const
{
    return m_certificates && !m_certificates->isEmpty() ? QString::number(m_certificates->size()) : QString();
}

void ProfileScreenState::openStreak()
{
    // Marked before the push, so reloadAfterPageClosed reads the streak again even if no activity
    // was counted meanwhile.
    m_streakStale = true;
    appRouter().push(StreakRoute());
}

// Hands the page shared copies of the list already loaded and takes back whatever the page loads
// itself. Without a list there is no row to open from, so the call does nothing.
void ProfileScreenState::openCertificates()
{
    if (!m_certificates) return;
    QList<std::shared_ptr<const IssuedCertificate>> given;
    for (const IssuedCertificate &c : *m_certificates) given.append(std::make_shared<const IssuedCertificate>(c));
    // The page's callback can run after this object is destroyed, so it holds a guarded pointer
    // and not a bare this.
    const QPointer<ProfileScreenState> self(this);
    appRouter().push(MyCertificatesRoute({.certificates = given, .onLoaded = [self](const QVariant &loaded) {
                                              if (!self || !self->mounted()) return;
                                              // None for this student hides the row; a list, even an
                                              // empty one, keeps it.
                                              if (!loaded.isValid()) {
                                                  self->setCertificates(std::nullopt);
                                                  return;
                                              }
                                              // Rebuilt as plain values. An entry of another type
                                              // converts to a null pointer and is skipped, so the
                                              // count covers only real certificates.
                                              QList<IssuedCertificate> mine;
                                              for (const QVariant &entry : loaded.toList())
                                                  if (const auto c = entry.value<std::shared_ptr<const IssuedCertificate>>())
                                                      mine.append(*c);
                                              self->setCertificates(std::move(mine));
                                          }}));
}

// Reads the streak and records what that read covers: the activity count, the day, and no pending
// staleness.
QCoro::Task<> ProfileScreenState::readStreak()
{
    // Recorded before the await on purpose. If the count is 4 now and becomes 5 during the
    // request, the stored 4 still differs, and a later comparison reads again. Recording it
    // afterwards would lose that change.
    m_streakActivitySeen = StreakRepository::activity().value();
    m_streakDay = QDate::currentDate();
    m_streakStale = false;
    // The view model is this object's child, so a null pointer here means the owner has gone too.
    // It must be tested before mounted(), which would touch the destroyed object.
    const QPointer<StreakViewModel> streak(m_streak);
    co_await m_streak->getStreakData();
    if (!streak || !mounted()) co_return;
    // A failed read counts as stale, so the next closed page tries again.
    if (m_streak->state() == StreakViewModel::State::Error) m_streakStale = true;
}

// Off screen nothing is read; the recorded count stays behind, and reloadAfterPageClosed finds the
// difference.
void ProfileScreenState::onStreakActivity()
{
    if (!mounted() || !tabOnScreen()) return;
    // Checked again once the action's own work has run: several bumps read once.
    QMetaObject::invokeMethod(this, [this] {
        // With two bumps from 4 to 6, two calls are queued. The first starts readStreak, which
        // records 6 at once, so the second finds no difference.
        if (mounted() && StreakRepository::activity().value() != m_streakActivitySeen) readStreak();
    }, Qt::QueuedConnection);
}

QCoro::Task<> ProfileScreenState::loadCertificates()
{
    // Taken before the request, so a change made while it runs still shows as a newer revision in
    // reloadAfterPageClosed.
    m_certificatesRevisionSeen = CertificateRepository::claimRevision();
    CertificateRepository repository;
    const auto outcome = co_await settle(this, repository.getMine());
    // Tested before any member is touched, since the owner may have been destroyed during the
    // await.
    if (outcome.ownerGone) co_return;
    // Any failure hides the row, without a message.
    setCertificates(outcome.failure ? std::nullopt : *outcome.value);
}

// No value hides the row, while an empty list keeps it without a count. The signal goes out even
// when the list is the same.
void ProfileScreenState::setCertificates(std::optional<QList<IssuedCertificate>> certificates)
{
    m_certificates = std::move(certificates);
    emit certificatesChanged();
}

QString ProfileScreenState::fullName() const
{
    const auto &user = currentUser();
    return user ? profile_texts::fullName(user->firstName, user->lastName) : QString();
}

QString ProfileScreenState::pictureUrl() const
{
    const auto &user = currentUser();
    return user ? user->profile : QString();
}

QString ProfileScreenState::examsLine() const
{
    return profile_texts::identityExams(UserDataHelper::getInstance().currentExamNames());
}

// A missing user, a missing date and an unreadable date all give an empty label, and then the
// "Joined " prefix is dropped as well.
QString ProfileScreenState::joinedLine() const
{
    const auto &user = currentUser();
    const QString label = profile_texts::joinedLabel(user ? user->joinedAt.value_or(QString()) : QString());
    return label.isEmpty() ? QString() : QStringLiteral("Joined ") + label;
}

// Empty when the user has no language or its code is not a known one.
QString ProfileScreenState::languageLabel() const
{
    const auto &user = currentUser();
    const std::optional<AppLanguage> language = app_language::fromCode(user ? user->language : std::nullopt);
    return language ? app_language::label(*language) : QString();
}

// Tells whether the counts are known, not whether there are classes: counts of zero still give
// true, and the line then reads "No classes today".
bool ProfileScreenState::hasTodayClasses() const { return ProfileViewModel::getInstance().todayClassCounts().has_value(); }

QString ProfileScreenState::todayClassesLine() const
{
    const auto counts = ProfileViewModel::getInstance().todayClassCounts();
    return counts ? profile_texts::todayClassesLine(*counts) : QString();
}

bool ProfileScreenState::liveNow() const
{
    const auto counts = ProfileViewModel::getInstance().todayClassCounts();
    return counts && counts->live > 0;
}

QString ProfileScreenState::themeSubtitle() const { return profile_texts::themeModeSubtitle(m_themeMode); }

// Reads plain "About" until loadPackageInfo has stored the name.
QString ProfileScreenState::aboutTitle() const
{
    return m_appName.isEmpty() ? QStringLiteral("About") : QStringLiteral("About ") + m_appName;
}

QString ProfileScreenState::versionLine() const
{
    return m_packageInfoLoaded ? m_appName + QStringLiteral(" v") + m_appVersion : QString();
}

namespace {

// Returns a reference, so the case without a dashboard needs an object that outlives the call; the
// static empty value serves for that.
const std::optional<ProfileActivity> &activityBlock()
{
    static const std::optional<ProfileActivity> none;
    const auto &dashboard = ProfileViewModel::getInstance().dashboard();
    return dashboard ? dashboard->activity : none;
}

// The member pointer picks which wallet count to show, so saved and reported questions share the
// same checks for a missing dashboard or wallet.
QString walletLabel(qint64 ProfileWallet::*count)
{
    const auto &dashboard = ProfileViewModel::getInstance().dashboard();
    if (!dashboard || !dashboard->wallet) return QString();
    return profile_texts::questionsLabel((*dashboard->wallet).*count);
}

} // namespace

bool ProfileScreenState::hasActivity() const { return activityBlock() && !activityBlock()->pages.isEmpty(); }

// Flattens each page into a map for QML. A value of 12 with a total of 30 gives "12" and " of 30";
// the leading space lets the two texts be set side by side.
QVariantList ProfileScreenState::activityPages() const
{
    QVariantList rows;
    if (!activityBlock()) return rows;
    for (const ProfileActivityPage &page : activityBlock()->pages) {
        QVariantList series;
        // Points become doubles, QML's number type; whole numbers up to 2^53 stay exact.
        for (qint64 point : page.series) series.append(double(point));
        rows.append(QVariantMap{{QStringLiteral("key"), page.key},
                                {QStringLiteral("title"), page.title},
                                {QStringLiteral("value"), QString::number(page.value)},
                                {QStringLiteral("total"), page.total ? QStringLiteral(" of ") + QString::number(*page.total) : QString()},
                                {QStringLiteral("series"), series}});
    }
    return rows;
}

QString ProfileScreenState::activityFrom() const
{
    return activityBlock() ? profile_texts::monthLabel(activityBlock()->from) : QString();
}

QString ProfileScreenState::activityTo() const
{
    return activityBlock() ? profile_texts::monthLabel(activityBlock()->to) : QString();
}

void ProfileScreenState::setActivityPage(int page)
{
    // Setting the same page again emits nothing, which keeps a two-way binding from echoing.
    if (page == m_activityPage) return;
    m_activityPage = page;
    emit activityPageChanged();
}

QString ProfileScreenState::savedLabel() const { return walletLabel(&ProfileWallet::savedQuestions); }
QString ProfileScreenState::reportedLabel() const { return walletLabel(&ProfileWallet::reportedQuestions); }

QColor ProfileScreenState::activityColor(const QString &key, bool dark) const
{
    return profile_texts::activityColor(key, dark);
}

QVariantList ProfileScreenState::socialButtons() const
{
    // The array fixes the order on screen and the brand colours; the key, label and glyph come
    // from the platform's look.
    const std::pair<BrandChannelPlatform, QColor> order[] = {{BrandChannelPlatform::youtube, QColor(0xFF0000)},
                                                             {BrandChannelPlatform::instagram, QColor(0xE1306C)},
                                                             {BrandChannelPlatform::telegram, QColor(0x229ED9)}};
    QVariantList buttons;
    for (const auto &[platform, colour] : order) {
        // Platforms that are not available are left out, so the list can be shorter or empty.
        if (!brand_channels::isAvailable(platform)) continue;
        const brand_channels::PlatformLook &look = brand_channels::lookOf(platform);
        buttons.append(QVariantMap{{QStringLiteral("key"), look.key},
                                   {QStringLiteral("label"), look.label},
                                   {QStringLiteral("glyph"), look.glyph},
                                   {QStringLiteral("color"), colour}});
    }
    return buttons;
}

void ProfileScreenState::openProgressReport() { appRouter().push(ProgressReportRoute()); }

QString ProfileScreenState::companyName() const { return QString::fromLatin1(legal_company::name); }
QString ProfileScreenState::companyAddress() const { return legal_company::postalAddress(); }

int ProfileScreenState::downloadsCount() const
{
    return HlsVideoDownloadManager::instance().downloadCount() + PdfDownloadManager::instance().downloadCount();
}

// For pages that cannot work without an id, so an empty one is logged as fatal.
// checkUnreadNotifications reads the id directly instead and ends quietly without one.
QString ProfileScreenState::userId() const
{
    const QString id = MyDevice::userId().value_or(QString());
    if (id.isEmpty()) LoggingManager::logFatal(QStringLiteral("ProfileScreen: no signed-in user id"));
    return id;
}

void ProfileScreenState::openFreeContent() { appRouter().push(FreeContentRoute()); }
void ProfileScreenState::openDownloads() { appRouter().push(DownloadsRoute()); }
void ProfileScreenState::openHelp() { appRouter().push(HelpRoute()); }
void ProfileScreenState::openSupportChat() { appRouter().push(SupportChatRoute()); }
void ProfileScreenState::openChangeLanguage() { appRouter().push(ChangeLanguageRoute()); }
void ProfileScreenState::openEditProfile() { appRouter().push(EditProfileRoute()); }
void ProfileScreenState::openSavedQuestions() { appRouter().push(SavedQuestionRoute({.userId = userId()})); }
void ProfileScreenState::openReportedQuestions() { appRouter().push(ReportedQuestionRoute({.userId = userId()})); }

// Opens the list and notes that a report is awaited. If the page closes without a usable report,
// reloadAfterPageClosed asks the service itself.
void ProfileScreenState::openNotifications()
{
    const QPointer<ProfileScreenState> self(this);
    const bool opened =
        appRouter().push(AppNotificationListRoute({.userId = userId(), .onUnread = [self](const QVariant &unread) {
                                                       if (self) self->onNotificationsUnread(unread);
                                                   }}));
    // A list that never opened has nothing to report back.
    if (!opened) return;
    m_notificationsOpened = true;
    m_notificationsReported = false;
}

void ProfileScreenState::onNotificationsUnread(const QVariant &hasUnread)
{
    if (!mounted()) return;
    // A valid report sets the bell directly and spares the request on closing.
    if (hasUnread.isValid()) {
        setHasUnread(hasUnread.toBool());
        m_notificationsReported = true;
    } else if (m_notificationsOpened) {
        // The list could not tell while it is still open: the check is left to the moment it
        // closes.
        m_notificationsReported = false;
    } else {
        // The list has already closed, so no closing step is left to pick this up and the bell is
        // marked here.
        markBellStale();
    }
}

void ProfileScreenState::openWebVersion()
{
    // A failure to open the site is not reported (there is nothing to retry).
    LinkLauncher::instance().launch(QUrl(Settings::productWebUrl()), true);
}

void ProfileScreenState::openAbout() { LegalDocumentScreen::open(legal_texts::about(m_appName), {}); }
void ProfileScreenState::openPrivacyPolicy() { LegalDocumentScreen::open(legal_texts::privacyPolicy(), {}); }
void ProfileScreenState::openTerms() { LegalDocumentScreen::open(legal_texts::termsAndConditions(), {}); }

void ProfileScreenState::openDeleteAccount() { appRouter().pushPlainPage(QStringLiteral("DeleteAccountScreen"), {}); }

void ProfileScreenState::rateUs() { openStorePage(); }

QCoro::Task<> ProfileScreenState::openStorePage()
{
    const auto address = co_await settle(this, AppFactsUtils::getAppUrl());
    bool opened = false;
    if (address.failure) LoggingManager::logError(QStringLiteral("ProfileScreen._rateUs failed"), address.failure);
    else opened = LinkLauncher::instance().launch(QUrl(*address.value), true);
    // A failed address lookup and a refused launch share one toast. The inner log covers only the
    // launch, as the lookup's failure is logged above.
    if (!opened) {
        if (!address.failure) LoggingManager::logError(QStringLiteral("ProfileScreen._rateUs failed: the store page did not open"));
        ToastUtils::showToast(QStringLiteral("Couldn't open the store"));
    }
}

void ProfileScreenState::scheduleSheetClosed() { ProfileViewModel::getInstance().refreshTodayClasses(); }

// Saves first, then updates the member and the theme, so a failed save leaves the old choice both
// shown and applied.
void ProfileScreenState::pickThemeMode(const QString &modeName)
{
    const std::optional<ThemeSettings::ThemeMode> mode = ThemeSettings::parseThemeMode(modeName);
    // An empty name is refused separately from the parse, and picking the current mode again
    // neither saves nor signals.
    if (!mode || modeName.isEmpty() || modeName == m_themeMode || !mounted()) return;
    if (!SharedPreferenceManager().setString(QStringLiteral("themeMode"), modeName)) {
        ToastUtils::showToast(QStringLiteral("Couldn't save the appearance"));
        return;
    }
    m_themeMode = modeName;
    emit themeModeChanged();
    ThemeSettings::instance().reloadStoredMode();
}

// All or nothing: the members are set only after both the name and the version arrived, so the
// about title and the version line change together.
QCoro::Task<> ProfileScreenState::loadPackageInfo()
{
    const auto name = co_await settle(this, AppFactsUtils::getAppName());
    if (name.ownerGone || name.failure) co_return;
    const auto version = co_await settle(this, AppFactsUtils::getAppVersion());
    if (version.ownerGone || version.failure) co_return;
    m_appName = *name.value;
    m_appVersion = *version.value;
    m_packageInfoLoaded = true;
    emit packageInfoChanged();
}

void ProfileScreenState::onTabShown(bool afterPageClosed)
{
    ReloadAfterPageClosed::onTabShown(afterPageClosed);
    // Runs after the base class has had its turn. A check started there has already cleared the
    // flag, so a second request is not sent.
    if (m_bellStale) checkUnreadNotifications();
}

// Compares the marks left by earlier reads and repeats only what may be out of date.
void ProfileScreenState::reloadAfterPageClosed()
{
    // The user is read again once the closing page has left the screen.
    QTimer::singleShot(0, this, [this] {
        if (!mounted()) return;
        emit userChanged();
        // The certificates are fetched again only when their revision has moved since
        // loadCertificates last claimed it.
        if (CertificateRepository::claimRevision() != m_certificatesRevisionSeen) loadCertificates();
    });
    // At most one dashboard read a minute, however many pages close.
    ProfileViewModel::getInstance().refreshDashboard();
    // Three reasons to read again: an explicit mark or failed read, activity since the last read,
    // or a new day. The day matters because a streak can change at midnight without any action
    // here.
    if (m_streakStale || StreakRepository::activity().value() != m_streakActivitySeen
        || m_streakDay != QDate::currentDate())
        readStreak();
    if (m_bellStale || (m_notificationsOpened && !m_notificationsReported)) checkUnreadNotifications();
    // Cleared last, since the test above needs it. From here a late report without an answer goes
    // through markBellStale.
    m_notificationsOpened = false;
}

// Checks at once on the active tab; elsewhere it only sets the flag, so several triggers cost one
// request when the tab is next shown.
void ProfileScreenState::markBellStale()
{
    if (!mounted()) return;
    if (onActiveTab()) checkUnreadNotifications();
    else m_bellStale = true;
}

void ProfileScreenState::setHasUnread(bool unread)
{
    if (m_hasUnread == unread) return;
    m_hasUnread = unread;
    emit hasUnreadChanged();
}

// Asks the service whether anything is unread. On failure the bell keeps its last known state and
// is marked stale for another try.
QCoro::Task<> ProfileScreenState::checkUnreadNotifications()
{
    // Cleared before the await, so a mark set while the request runs is not wiped out by its end.
    m_bellStale = false;
    const QString id = MyDevice::userId().value_or(QString());
    if (id.isEmpty()) co_return;
    // Unscoped: leaving a page must not cancel the bell's check.
    const auto answer = co_await settle(this, ApiManager::getInstance().makeGetCall(
                                                  QStringLiteral("notifications/in-app/") + ApiMethods::segment(id),
                                                  {.scope = ApiReadScope::unscoped}));
    if (answer.ownerGone || !mounted()) co_return;
    if (answer.failure) {
        // A read dropped because its page was left is not an error worth logging, but the bell is
        // still unchecked and so becomes stale below.
        if (!ApiManager::isPageLeft(answer.failure))
            LoggingManager::logError(QStringLiteral("Error checking unread notifications"), answer.failure);
        m_bellStale = true;
        co_return;
    }
    const QJsonObject &reply = *answer.value;
    // The reply carries its own state field; anything but 200 there, or an empty object, counts as
    // no answer.
    if (reply.isEmpty() || json::integer(reply, QStringLiteral("state")) != 200) {
        m_bellStale = true;
        co_return;
    }
    // One entry not marked as read is enough. A missing isRead, or one that is not the boolean
    // true (the number 1, say), counts as unread; an empty list clears the bell.
    bool unread = false;
    for (const QJsonValue &entry : reply.value(QStringLiteral("data")).toArray())
        if (entry.toObject().value(QStringLiteral("isRead")) != QJsonValue(true)) unread = true;
    setHasUnread(unread);
}

#include "moc_profile_screen_state.cpp"
