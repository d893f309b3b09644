#include "main/composition_root.h"

#include "analytics/analytics_environment.h"
#include "analytics/app_events.h"
#include "analytics/app_events_manager.h"
#include "analytics/device_report.h"
#include "core/router/app_links_handler.h"
#include "core/router/screen_registry.h"
#include "main/app_entry.h"
#include "main/root_application.h"
#include "main/session_token_source.h"
#include "network/api_manager.h"
#include "repository/onboarding_repository.h"
#include "repository/notes_repository.h"
#include "repository/practice_batch_repository.h"
#include "repository/streak_repository.h"
#include "repository/support_chat_repository.h"
#include "screens/current_affairs/ca_story_reader.h"
#include "screens/main_screen_new/main_shell.h"
#include "screens/onboarding/sign_in_navigation.h"
#include "screens/test_catalogue/zv_test_launcher.h"
#include "splash/splash_clock.h"
#include "utils/app_info/app_facts.h"
#include "utils/assets/asset_utils.h"
#include "utils/connectivity/connectivity.h"
#include "utils/download_manager/download_housekeeping.h"
#include "utils/download_manager/hls_video_download_manager.h"
#include "utils/download_manager/pdf_download_manager.h"
#include "utils/haptics/app_haptics.h"
#include "utils/images/decoded_image_cache.h"
#include "utils/images/network_image_loader.h"
#include "utils/logout/logout_utils.h"
#include "repository/chat_repository.h"
#include "repository/course_repository.h"
#include "utils/logging/logging_manager.h"
#include "utils/logout/sign_out_registry.h"
#include "utils/share/share_dialog.h"
#include "utils/navigation/layout_choice_prompt.h"
#include "utils/navigation/pages.h"
#include "utils/notifications/notification_redirect_helper.h"
#include "utils/navigation/test_layout_launch.h"
#include "utils/notifications/desktop_notifier.h"
#include "utils/notifications/push_notification.h"
#include "utils/socket_service/math_game_socket.h"
#include "utils/updater/in_app_update_service.h"
#include "view_model/books_view_model.h"
#include "view_model/profile_view_model.h"
#include "view_model/focus_mode_view_model.h"
#include "view_model/course_detail_view_model.h"
#include "view_model/live_class/chat_provider.h"
#include "utils/speech/offline_speech_to_text.h"
#include "view_model/onboarding_view_model.h"
#include "view_model/practice_batch_view_model.h"
#include "view_model/test_submission.h"

#include "liquid_glass_shader.h"

#include <algorithm>

namespace composition_root {

namespace {

// What a sign-in asks of other features: the profile forgets the earlier
// user before the new one is stored and reads it afterwards.
class ProductSignInServices final : public SignInServices {
public:
    static constexpr bool kProfileAttached = true;

    void clearProfileUser() override { ProfileViewModel::getInstance().clearUserData(); }
    QCoro::Task<> refreshProfile() override
    {
        auto refreshing = ProfileViewModel::getInstance().refreshUserData();
        co_await refreshing;
    }
    QCoro::Task<> deleteDownloadsIfUserChanged(QString userId) override
    {
        auto checking = LogoutUtils::deleteDownloadsIfUserChanged(std::move(userId));
        co_await checking;
    }
    void reportDevice() override { DeviceInfoReporter::report(); }
    QCoro::Task<> saveExams(QList<CategoryItem> exams) override
    {
        auto saving = ProfileViewModel::getInstance().saveExams(std::move(exams));
        co_await saving;
    }
};

void plugStartupHooks()
{
    StartupHooks &hooks = RootApplication::hooks();
    hooks.removeLegacyDownloads = [] {
        auto cleaning = LegacyMp4Cleanup::run();
        Q_UNUSED(cleaning);
    };
    hooks.attachDownloadMigration = [] { LegacyDownloadMigration::instance().attach(); };
    hooks.reconcileDownloads = [] {
        auto checking = LogoutUtils::checkDownloadsOwnerAtStart();
        Q_UNUSED(checking);
    };
    // Built after the first frame; its start-up sequence runs from here on.
    hooks.startPdfDownloads = [] { PdfDownloadManager::instance(); };
    hooks.initUpdater = [] { InAppUpdateService::instance().init(); };
    hooks.reportDevice = [] { DeviceInfoReporter::report(); };
    hooks.startAppEvents = [](std::function<void()> done) {
        // init() never fails its caller; the app-open event follows it either way.
        AppEventsManager::getInstance().init().then([done = std::move(done)] { done(); });
    };
    hooks.recordAppOpen = [] { AppEvents::appOpen(); };
    hooks.onBackgrounded = [] { AppEventsManager::getInstance().onAppBackgrounded(); };
    hooks.onResumed = [] { AppEventsManager::getInstance().onAppResumed(); };
    hooks.onDisposed = [] { AppEventsManager::getInstance().dispose(); };
}

void plugAnalytics()
{
    // The queue becomes the events' sink at once, so what is tracked before
    // its store opens (the splash's screen view) waits in its buffer.
    AppEventsManager::getInstance();
    // Learning actions all over the program mark the day for the streak views.
    AppEvents::setActivityMarker(&StreakRepository::markActivity);
    AnalyticsEnvironment::setInternetCheck([] { return ConnectivityUtils::isInternet(); });
    AnalyticsEnvironment::setVersionSource([] { return AppFactsUtils::getAppVersion(); });
    DeviceInfoReporter::setSender(
        [](QJsonObject report) { return OnboardingRepository::getInstance().saveDeviceInfo(std::move(report)); });
}

void plugNavigation()
{
    PageNavigation::hooks().courseClick = [](const QString &courseId, const QString &source) {
        AppEvents::courseClick(courseId, source);
    };
    PageNavigation::hooks().startTest = &ZvTestLauncher::startFromLink;
    notifications::hooks().notificationClicked = [](const QString &route) { AppEvents::notificationClicked(route); };
    TestLayoutLaunch::Hooks &launch = TestLayoutLaunch::hooks();
    launch.showSheet = [](const InterfaceSheet &sheet, std::function<void(int)> pick) {
        LayoutChoicePrompt::instance().ask(sheet, std::move(pick));
    };
    // A choice asked before the root could show it opens the asking user's test.
    static SignOutRegistry::Registration waitingChoice;
    waitingChoice = SignOutRegistry::instance().addCache(QStringLiteral("layout choice"),
                                                         [] { LayoutChoicePrompt::instance().forgetWaiting(); });
    // A share dialog or save dialog left up by the student who signed out.
    static SignOutRegistry::Registration openShares;
    openShares = SignOutRegistry::instance().addCache(QStringLiteral("share dialogs"),
                                                      [] { ShareDialog::instance().forgetAll(); });
    launch.testStarted = [](const QString &testId, const QString &testType, const std::optional<QString> &courseId) {
        AppEvents::testStarted(testId, testType, courseId);
    };
}

void plugDownloads()
{
    // Through the manager, which it builds when the owner check comes first,
    // so a change of user takes the PDF files too, not only their rows.
    static SignOutRegistry::Registration pdfDeleter;
    pdfDeleter = SignOutRegistry::instance().setDownloadDeleter(SignOutRegistry::Download::pdfs, [] {
        return PdfDownloadManager::instance().deleteAllDownloads();
    });
    // The class-video manager comes up here when nothing used it before, and
    // takes the files with the rows.
    static SignOutRegistry::Registration videoDeleter;
    videoDeleter = SignOutRegistry::instance().setDownloadDeleter(SignOutRegistry::Download::videos, [] {
        return HlsVideoDownloadManager::instance().deleteAllDownloads();
    });
}

void plugLibrary()
{
    // The owner check empties the library when another user signs in.
    static SignOutRegistry::Registration libraryReset;
    libraryReset = SignOutRegistry::instance().setLibraryReset([] { BooksViewModel::getInstance().clearData(); });
}

void plugSupport()
{
    // The grievance window is the signed-out user's: the store's copy goes
    // with the preferences, the held one and this run's contact here.
    static SignOutRegistry::Registration grievance;
    grievance = SignOutRegistry::instance().addCache(QStringLiteral("grievance window"),
                                                     [] { SupportChatRepository::getInstance().forgetGrievance(); });
}

void plugLookups()
{
    AssetUtils::setCachedFileLookup([](const QString &url) -> std::optional<QString> {
        return NetworkImageLoader::general().store().cachedFile(url);
    });
    DecodedImageCache::instance().setLimits(DecodedImageCache::defaultMaximumBytes,
                                            DecodedImageCache::defaultMaximumCount);
}

void plugGlass()
{
    // A shader that fails to load leaves plain surfaces; the program's own log
    // says why, scrubbed and in the screens' category like its other errors.
    LiquidGlassShader::setErrorReporter([](const QString &context, const QString &error) {
        LoggingManager::logError(LogArea::ui, QStringLiteral("Glass: %1: %2").arg(context, error));
    });
}

template <class Setter>
bool installedThrough(Setter set)
{
    // The setters hand back what they replace: put it straight back.
    auto previous = set(nullptr);
    const bool filled = bool(previous);
    set(std::move(previous));
    return filled;
}

bool hasSignOutCache(const QString &name)
{
    const QList<SignOutRegistry::Named> caches = SignOutRegistry::instance().caches();
    return std::any_of(caches.cbegin(), caches.cend(), [&](const SignOutRegistry::Named &c) { return c.name == name; });
}

} // namespace

void assemble()
{
    installTokenSource();
    plugStartupHooks();
    plugAnalytics();
    plugNavigation();
    plugDownloads();
    plugLibrary();
    plugSupport();
    plugLookups();
    plugGlass();
    AppHaptics::install();
    // A token that cannot be renewed ends the session through the shared sign-out.
    LogoutUtils::installSessionExpiredHandler();
    OnboardingViewModel::getInstance().setServices(std::make_shared<ProductSignInServices>());
    // The onboarding repository registers its sign-out clearing when it is
    // built; build it now, so the registration stands from the start.
    OnboardingRepository::getInstance();
    // The course data keeps per-user state (prefetched signed playback
    // addresses, the open course): built now so their clearing stands.
    CourseRepository::getInstance();
    CourseDetailViewModel::getInstance();
    // The live-class chat store lives for the whole program; built now so
    // its sign-out clearing stands from the start.
    ChatProvider::getInstance();
    // The class-notes client; the players' notes holders empty at sign-out.
    NotesRepository::getInstance();
    // The math battles' connection speaks for the signed-in player: it closes
    // with the session, and the next player's first battle opens it again.
    // The service is made here; its connection opens at the first battle.
    mathgame::SocketService::instance();
    static SignOutRegistry::Registration mathBattleSocket;
    mathBattleSocket = SignOutRegistry::instance().addCache(QStringLiteral("math battle socket"),
                                                            [] { mathgame::SocketService::instance().close(); });
    // The channel views sent for the signed-in user: the next user's are sent afresh.
    static SignOutRegistry::Registration channelViews;
    channelViews = SignOutRegistry::instance().addCache(QStringLiteral("channel views"),
                                                        [] { ChatRepository::clearViewedMessages(); });
    // The study plans and daily test series are the user's: built now so
    // their clearing stands; a study-plan link finds its plan among them.
    PracticeBatchViewModel::getInstance();
    // Made now so that its sign-out step (the native side forgets the
    // student) is there before any focus screen was opened.
    FocusModeViewModel::getInstance();
    AppLinksHandler::instance().setBatchLoader([](int limit, QString userId) -> QCoro::Task<QList<AppLinksHandler::BatchEntry>> {
        // Its own token: the link's lookup belongs to no page.
        auto loading = PracticeBatchRepository::getInstance().getPracticeBatchList(limit, userId, CancelToken());
        const QList<PracticeBatchListItem> items = co_await loading;
        QList<AppLinksHandler::BatchEntry> entries;
        for (const PracticeBatchListItem &item : items)
            entries << AppLinksHandler::BatchEntry{item.practiceBatchId, std::make_shared<const PracticeBatchListItem>(item)};
        co_return entries;
    });
    // Current affairs reads stories aloud through the machine's speech service.
    CaStoryReader::setEngineFactory(makeSystemSpeechEngine);
    // Voice search hears the microphone on this machine; the model loads at
    // the first voice search.
    SpeechToText::install(std::make_unique<OfflineSpeechToText>(speech_audio_source::microphone));
    app_entry::installTestEngine();
    app_entry::installRecordReaders();
    app_entry::registerShellScreens();
    sign_in_navigation::registerScreens();
}

QList<Seam> seams()
{
    const StartupHooks &start = RootApplication::hooks();
    const TestLayoutLaunch::Hooks &launch = TestLayoutLaunch::hooks();
    const SignOutRegistry &signOut = SignOutRegistry::instance();
    const ScreenRegistry &screens = ScreenRegistry::instance();
    auto screen = [&](const char *route) { return screens.contains(QString::fromLatin1(route)); };
    using Download = SignOutRegistry::Download;

    return {
        {QStringLiteral("splash.nativeSplashKeeper"), bool(nativeSplashKeeper())},
        {QStringLiteral("startup.removeLegacyDownloads"), bool(start.removeLegacyDownloads)},
        {QStringLiteral("startup.reconcileDownloads"), bool(start.reconcileDownloads)},
        {QStringLiteral("startup.startPdfDownloads"), bool(start.startPdfDownloads)},
        {QStringLiteral("startup.attachDownloadMigration"), bool(start.attachDownloadMigration)},
        {QStringLiteral("startup.initUpdater"), bool(start.initUpdater)},
        {QStringLiteral("startup.reportDevice"), bool(start.reportDevice)},
        {QStringLiteral("startup.startAppEvents"), bool(start.startAppEvents)},
        {QStringLiteral("startup.recordAppOpen"), bool(start.recordAppOpen)},
        {QStringLiteral("lifecycle.onBackgrounded"), bool(start.onBackgrounded)},
        {QStringLiteral("lifecycle.onResumed"), bool(start.onResumed)},
        {QStringLiteral("lifecycle.onDisposed"), bool(start.onDisposed)},
        {QStringLiteral("navigation.courseClick"), bool(PageNavigation::hooks().courseClick)},
        {QStringLiteral("navigation.startTest"), bool(PageNavigation::hooks().startTest)},
        {QStringLiteral("notifications.notificationClicked"), bool(notifications::hooks().notificationClicked)},
        {QStringLiteral("testLayout.showSheet"), bool(launch.showSheet)},
        {QStringLiteral("testLayout.readResumeMemo"), bool(launch.readResumeMemo)},
        {QStringLiteral("testLayout.testStarted"), bool(launch.testStarted)},
        {QStringLiteral("signIn.services"),
         dynamic_cast<const ProductSignInServices *>(OnboardingViewModel::getInstance().services().get()) != nullptr},
        {QStringLiteral("signIn.profile"), ProductSignInServices::kProfileAttached},
        {QStringLiteral("links.studyPlanBatches"), AppLinksHandler::instance().hasBatchLoader()},
        {QStringLiteral("shell.downloadsBack"), main_shell::DownloadsBackHandler::instance().isSet()},
        {QStringLiteral("signOut.onboardingRepository"), hasSignOutCache(QStringLiteral("onboarding repository"))},
        {QStringLiteral("signOut.onboardingEntry"), hasSignOutCache(QStringLiteral("onboarding entry"))},
        {QStringLiteral("signOut.coursePlaybackPrefetch"), hasSignOutCache(QStringLiteral("course playback prefetch"))},
        {QStringLiteral("signOut.openCourse"), hasSignOutCache(QStringLiteral("open course"))},
        {QStringLiteral("signOut.grievanceWindow"), hasSignOutCache(QStringLiteral("grievance window"))},
        {QStringLiteral("signOut.videoDownloads"), signOut.hasDownloadDeleter(Download::videos)},
        {QStringLiteral("signOut.pdfDownloads"), signOut.hasDownloadDeleter(Download::pdfs)},
        {QStringLiteral("signOut.revisionTags"), signOut.hasDownloadDeleter(Download::revisionTags)},
        {QStringLiteral("signOut.libraryReset"), signOut.hasLibraryReset()},
        {QStringLiteral("session.expiredHandler"), ApiManager::hasSessionExpiredHandler()},
        {QStringLiteral("network.tokenSource"),
         dynamic_cast<const SessionTokenSource *>(TokenSource::current().get()) != nullptr},
        {QStringLiteral("analytics.sink"), installedThrough([](AppEventsSink *s) { return AppEvents::setSink(s); })},
        {QStringLiteral("analytics.activityMarker"),
         installedThrough([](std::function<void()> m) { return AppEvents::setActivityMarker(std::move(m)); })},
        {QStringLiteral("analytics.internetCheck"),
         installedThrough([](AnalyticsEnvironment::InternetCheck c) { return AnalyticsEnvironment::setInternetCheck(std::move(c)); })},
        {QStringLiteral("analytics.versionSource"),
         installedThrough([](AnalyticsEnvironment::VersionSource s) { return AnalyticsEnvironment::setVersionSource(std::move(s)); })},
        {QStringLiteral("deviceReport.sender"),
         installedThrough([](DeviceInfoReporter::Sender s) { return DeviceInfoReporter::setSender(std::move(s)); })},
        {QStringLiteral("assets.cachedFileLookup"), AssetUtils::hasCachedFileLookup()},
        {QStringLiteral("glass.shaderErrors"),
         installedThrough([](LiquidGlassShader::ErrorReporter r) { return LiquidGlassShader::setErrorReporter(std::move(r)); })},
        {QStringLiteral("haptics.feedbackSink"),
         installedThrough([](AppHaptics::Sink s) { return AppHaptics::setFeedbackSink(std::move(s)); })},
        {QStringLiteral("push.tokenSource"), installedThrough([](PushNotification::TokenSource s) {
             return PushNotification::getInstance().setTokenSource(std::move(s));
         })},
        {QStringLiteral("push.messaging"), PushNotification::getInstance().messagingStarted()},
        {QStringLiteral("notifications.localNotifier"), notifications::DesktopNotifier::liveCount() > 0},
        {QStringLiteral("screens.shell"), screen("SplashRoute") && screen("MainRouteNew") && screen("HomeRoute")},
        {QStringLiteral("screens.signIn"), screen("PhoneNumberRoute") && screen("AuthenticationRoute")},
        {QStringLiteral("screens.signUp"), screen("EnterUserDetailsRoute") && screen("ExamPickerRoute")},
        {QStringLiteral("screens.classicTest"), screen("StartTestScreenTestRanking")},
        {QStringLiteral("testEngine.submission"), bool(TestSubmission::submit())},
        {QStringLiteral("screens.examTest"), screen("NewTestRankingStartTestScreen")},
        {QStringLiteral("screens.testAnalysis"), screen("TestAnalysisScreen")},
        {QStringLiteral("signOut.attemptPdfJobs"), hasSignOutCache(QStringLiteral("attempt pdf jobs"))},
        {QStringLiteral("signOut.liveClassChat"), hasSignOutCache(QStringLiteral("live class chat"))},
        {QStringLiteral("signOut.studyPlans"), hasSignOutCache(QStringLiteral("study plans"))},
        {QStringLiteral("signOut.mathBattleSocket"), hasSignOutCache(QStringLiteral("math battle socket"))},
        {QStringLiteral("currentAffairs.speech"), CaStoryReader::hasEngineFactory()},
        {QStringLiteral("search.speechToText"), SpeechToText::shared() != nullptr},
    };
}

const QStringList &emptyOnPurpose()
{
    static const QStringList names = {
        // The host draws no native splash of its own to take down.
        QStringLiteral("splash.nativeSplashKeeper"),
        // The downloads' library.
        QStringLiteral("signOut.revisionTags"),
        // The downloads tab has no page yet (it comes with the class video
        // downloads), so no page holds a back step for it.
        QStringLiteral("shell.downloadsBack"),
        // This desktop has no haptic device: a tick is only a debug line.
        QStringLiteral("haptics.feedbackSink"),
        // No push messaging on this desktop: the device report sends no token.
        QStringLiteral("push.tokenSource"),
        // No push client runs on this desktop, so no message reaches the
        // background road, and the program shows no notification of its own:
        // local notifications are never initialised and no notifier over the
        // desktop's notification server is made. Both roads are built and
        // tested on a private bus for a host that delivers messages.
        QStringLiteral("push.messaging"),
        QStringLiteral("notifications.localNotifier"),
    };
    return names;
}

} // namespace composition_root
