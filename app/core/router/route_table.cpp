/*
 * Builds the app's tree of page and redirect entries and turns a path string into the chain of
 * entries that shows it. routes() builds the tree once. match() strips the query, splits the path
 * and hands the segments to matchLevel(), which tries entries in order and recurses into children,
 * while matchSegments() compares one entry's pattern. A redirect sends match() round again with
 * the filled-in target. Results point into the table that was passed in, so it must outlive them
 * unmodified. topLevelEntry() and location() work the other way, from a record name to a path.
 */
#include "core/router/route_table.h"

#include "core/router/app_router.gr.h"

// Keeps the address of `page`, not a copy, so the PageInfo must outlive the entry and a temporary
// must not be passed.
RouteDef RouteDef::pageEntry(QString path, const PageInfo &page, QList<RouteDef> children)
{
    RouteDef def;
    def.path = std::move(path);
    def.page = &page;
    def.children = std::move(children);
    return def;
}

// Differs from a plain page only in `kind`. The matcher asks just isRedirect(), so it treats both
// page kinds alike.
RouteDef RouteDef::fadingEntry(QString path, const PageInfo &page, QList<RouteDef> children)
{
    RouteDef def = pageEntry(std::move(path), page, std::move(children));
    def.kind = Kind::fadingPage;
    return def;
}

// `page` stays null, which gives the entry an empty name(). Parameters in `target` must be spelled
// as in `path`, since fillTarget() looks them up by name and drops those it does not find.
RouteDef RouteDef::redirect(QString path, QString target)
{
    RouteDef def;
    def.kind = Kind::redirect;
    def.path = std::move(path);
    def.redirectTo = std::move(target);
    return def;
}

QHash<QString, QString> RouteMatch::allParams() const
{
    QHash<QString, QString> params;
    // Levels run from outer to inner and insert() replaces the value of an existing key, which is
    // what lets the inner value win.
    for (const MatchedLevel &level : levels)
        for (auto it = level.params.cbegin(); it != level.params.cend(); ++it) params.insert(it.key(), it.value());
    return params;
}

namespace {

using P = RouteDef;

// One list used in three places: the course lists of the home tab, of the
// shell's courses tab and of the standalone course page.
QList<RouteDef> courseListChildren()
{
    // Child paths are relative to the parent entry and need no leading slash. Because `my` is
    // marked initial, /standalone-course alone opens it as the second level.
    return {
        P::pageEntry(QStringLiteral("my"), MyCoursesRoute::page).markInitial(),
        P::pageEntry(QStringLiteral("all"), AllCoursesRoute::page),
        P::pageEntry(QStringLiteral("new"), NewCoursesRoute::page),
        P::pageEntry(QStringLiteral("live"), LiveCoursesRoute::page),
        P::pageEntry(QStringLiteral("recorded"), RecordedCoursesRoute::page),
        P::pageEntry(QStringLiteral("free"), FreeCoursesRoute::page),
        P::pageEntry(QStringLiteral("exams"), ExamCoursesRoute::page),
        P::pageEntry(QStringLiteral("skills"), SkillCoursesRoute::page),
        P::pageEntry(QStringLiteral("teachers"), TeacherCoursesRoute::page),
        P::pageEntry(QStringLiteral("old"), OldCoursesRoute::page),
        P::pageEntry(QStringLiteral("combo"), ComboCoursesRoute::page),
    };
}

// Serves both the shell's downloads tab and the top-level /downloads page, so an entry added here
// can be reached under /main/downloads and under /downloads.
QList<RouteDef> downloadsChildren()
{
    return {
        P::pageEntry(QStringLiteral("videos"), DownloadedVideosRoute::page).markInitial(),
        P::pageEntry(QStringLiteral("pdfs"), DownloadedPDFRoute::page),
        P::pageEntry(QStringLiteral("ebooks"), DownloadedEbooksRoute::page),
        P::pageEntry(QStringLiteral("revision"), DownloadsRevisionRoute::page),
    };
}

// /standalone-practice alone opens `my` as its second level, while /standalone-practice/tests
// opens TestSeriesRoute there instead.
QList<RouteDef> practiceChildren()
{
    return {
        P::pageEntry(QStringLiteral("my"), MyPracticeRoute::page).markInitial(),
        P::pageEntry(QStringLiteral("pyq"), PyqRoute::page),
        P::pageEntry(QStringLiteral("tests"), TestSeriesRoute::page),
        P::pageEntry(QStringLiteral("live"), LiveTestRoute::page),
    };
}

// None of these tabs is marked initial, so /main matches with a single level and names no tab.
// /main/home gives three levels: the shell, home and home's initial child `main`.
QList<RouteDef> shellChildren()
{
    return {
        P::pageEntry(QStringLiteral("home"), HomeRoute::page,
                     {
                         P::pageEntry(QStringLiteral("main"), NestedHomeRoute::page).markInitial(),
                         P::pageEntry(QStringLiteral("course"), CourseNestedHomeRoute::page, courseListChildren()),
                         P::pageEntry(QStringLiteral("practice"), ZvTestsRoute::page),
                         P::pageEntry(QStringLiteral("learn"), ZvBooksRoute::page),
                         P::pageEntry(QStringLiteral("daily"), DailyChatRoute::page),
                     }),
        P::pageEntry(QStringLiteral("shorts"), ShortsRoute::page),
        P::pageEntry(QStringLiteral("downloads"), DownloadsRoute::page, downloadsChildren()),
        P::pageEntry(QStringLiteral("courses"), StandaloneCourseRoute::page, courseListChildren()),
        P::pageEntry(QStringLiteral("search"), GlobalSearchRoute::page),
        P::pageEntry(QStringLiteral("profile"), ProfileRoute::page),
    };
}

// Order counts: matchLevel() takes the first entry that accepts the whole path, so an entry with
// parameters belongs below a literal one that it could also match. Leaves such as /focus-mode and
// /focus-mode/apps may stand in either order, because a leaf must use up the whole path.
QList<RouteDef> buildTable()
{
    // fromLatin1() reads each byte as one character, so paths written through these two helpers
    // must stay within Latin-1.
    const auto page = [](const char *path, const PageInfo &info, QList<RouteDef> children = {}) {
        return P::pageEntry(QString::fromLatin1(path), info, std::move(children));
    };
    const auto redirect = [](const char *path, const char *target) {
        return P::redirect(QString::fromLatin1(path), QString::fromLatin1(target));
    };
    // Redirects are tried in the same pass as pages. /user/batches/maths/5 hits the first entry,
    // becomes /batches/maths/5 and is matched again from the top, where the third entry takes it.
    return {
        redirect("/user/batches/:courseName/:courseId", "/batches/:courseName/:courseId"),
        redirect("/courses/:courseName/:courseId", "/batches/:courseName/:courseId"),
        page("/batches/:courseName/:courseId", NewBatchDetailsRoute::page).markKeyedByPath(),
        redirect("/library", "/standalone-learn"),
        redirect("/blog", "/updates"),
        page("/", SplashRoute::page).markInitial(),
        P::fadingEntry(QStringLiteral("/main"), MainRouteNew::page, shellChildren()),
        page("/auth", AuthenticationRoute::page),
        page("/enter-details", EnterUserDetailsRoute::page),
        page("/otp-verify", OtpVerifyRoute::page),
        page("/password-verify", PasswordVerifyRoute::page),
        page("/login-success", LoginSuccessRoute::page),
        page("/exam-picker", ExamPickerRoute::page),
        P::fadingEntry(QStringLiteral("/phone-number"), PhoneNumberRoute::page),
        page("/course-folder", CourseFolderDetailRoute::page),
        page("/help", HelpRoute::page),
        page("/webview", WebviewRoute::page),
        page("/support-chat", SupportChatRoute::page),
        page("/profile", ProfileRoute::page),
        page("/focus-mode", FocusModeRoute::page),
        page("/focus-mode/apps", FocusAppPickerRoute::page),
        page("/focus-mode/history", FocusHistoryRoute::page),
        page("/focus-mode/schedules", FocusSchedulesRoute::page),
        page("/downloads", DownloadsRoute::page, downloadsChildren()),
        page("/notifications", AppNotificationListRoute::page),
        page("/search", GlobalSearchRoute::page),
        page("/offline-player", OfflinePlayerRoute::page),
        page("/weak-question-details", ShowWeakQuestionDetailsRoute::page),
        page("/start-test-ranking", NewTestRankingStartTestRoute::page),
        page("/test-analysis", TestAnalysisRoute::page),
        page("/pdf-view", PdfViewRoute::page),
        page("/free-content", FreeContentRoute::page),
        page("/educator", EducatorProfileRoute::page),
        page("/certificate-claim", CertificateClaimRoute::page),
        page("/certificate", CertificateViewRoute::page),
        page("/my-certificates", MyCertificatesRoute::page),
        page("/study-planner", StudyPlannerRoute::page),
        page("/study-plan-detail", StudyPlanDetailRoute::page),
        page("/current-affairs", CurrentAffairsRoute::page),
        page("/bytes", ShortsRoute::page),
        page("/daily-quiz", DailyQuizRoute::page),
        page("/daily-quiz/play", DailyQuizPlayRoute::page),
        page("/daily-quiz/result", DailyQuizResultRoute::page),
        page("/daily-quiz/review", DailyQuizReviewRoute::page),
        page("/daily-quiz/leaderboard", DailyQuizLeaderboardRoute::page),
        page("/question-details", ShowQuestionDetailsRoute::page),
        page("/streak", StreakRoute::page),
        page("/testimonials", TestimonialsRoute::page),
        page("/festora", FestoraHubRoute::page),
        page("/festora-event", FestoraEventRoute::page),
        page("/festora-video", FestoraVideoRoute::page),
        page("/new-instructions", NewGeneralInstructionsRoute::page),
        page("/start-test-ranking-old", StartTestRouteTestRanking::page),
        page("/new-solution", NewTestSolutionRoute::page),
        page("/solution-old", TestSolutionRoute::page),
        page("/instructions-old", GeneralInstructionsRoute::page),
        page("/beginners-kit", BeginnersKitRoute::page),
        page("/updates", UpdatesRoute::page),
        page("/exam-update-details", ExamUpdateDetailsRoute::page),
        page("/notice-comments", NoticeCommentsRoute::page),
        page("/saved-questions", SavedQuestionRoute::page),
        page("/reported-questions", ReportedQuestionRoute::page),
        page("/edit-profile", EditProfileRoute::page),
        page("/video-player", VideoPlayerRoute::page),
        page("/timetable", TimetableRoute::page),
        page("/progress-report", ProgressReportRoute::page),
        redirect("/practice-batch", "/practice-batches"),
        page("/practice-batches", PracticeBatchListRoute::page),
        page("/practice-batch-detail", PracticeBatchDetailRoute::page),
        page("/standalone-course", StandaloneCourseRoute::page, courseListChildren()),
        page("/standalone-practice", StandalonePracticeRoute::page, practiceChildren()),
        page("/ai-test", AiTestRoute::page),
        page("/rank-calculator", RankCalculatorRoute::page),
        page("/watch-history", WatchHistoryRoute::page),
        page("/change-language", ChangeLanguageRoute::page),
        page("/practice-tests", PracticeTestsRoute::page),
        page("/pyq", PyqPapersRoute::page),
        page("/test-journeys", TestJourneysRoute::page),
        page("/test-journey", TestJourneyRoute::page),
        page("/practice-journey", PracticeJourneyRoute::page),
        page("/start-challenge", StartChallengeRoute::page),
        page("/candidate-match", CandidateMatchRoute::page),
        page("/quiz-challenge", QuizChallengeRoute::page),
        page("/match-analysis", MatchAnalysisRoute::page),
        page("/match-solution", MatchSolutionRoute::page),
        page("/match-history", MatchHistoryRoute::page),
        page("/challenge-leaderboard", ChallengeLeaderboardRoute::page),
        page("/start-pvp", StartPVPRoute::page),
        page("/start-pvp/online", RandomMatchmakingRoute::page),
        page("/start-pvp/room", CreateRoomRoute::page),
        page("/start-pvp/scan", QRScannerRoute::page),
        page("/pvp-battle", PVPBattleRoute::page),
        page("/math-games", MathGamesHomeRoute::page),
        page("/math-games/countdown", CountdownRoute::page),
        page("/math-games/start", GameStartRoute::page),
        page("/math-games/settings", GameSettingsRoute::page),
        page("/math-games/custom", CustomizableRoute::page),
        page("/my-practice", MyPracticeScreenRoute::page),
        page("/standalone-learn", StandaloneLearnRoute::page),
        page("/ebooks", EbooksRoute::page),
        page("/sample-viewer", SampleViewerRoute::page),
        page("/math-games/performance", PerformanceRoute::page),
        redirect("/broadcast/:channelId/:initialMessageId", "/standalone-daily/:channelId/:initialMessageId"),
        redirect("/broadcast/:channelId", "/standalone-daily/:channelId"),
        page("/standalone-daily/:channelId?/:initialMessageId?", StandaloneDailyChatRoute::page),
        page("/shared-content/:channelId", SharedContentRoute::page),
    };
}

// Dropping empty parts turns / into an empty list and makes /main, main and /main/ equal, so
// relative child paths and absolute top-level paths go through the same matching.
QStringList segmentsOf(const QString &path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// Matches the pattern against the front of `segments`. A leaf must consume
// every segment; an entry with children may leave some for its children.
// Optional segments are tried present first, then absent.
bool matchSegments(const QStringList &pattern, int pi, const QStringList &segments, int si,
                   bool wholePath, QHash<QString, QString> &params, int &consumed)
{
    // The pattern is used up. `consumed` is written only here, so it has a meaning only after a
    // true result. For /main/search the entry /main ends with consumed 1 and leaves `search` for
    // its children.
    if (pi == pattern.size()) {
        if (wholePath && si != segments.size()) return false;
        consumed = si;
        return true;
    }
    const QString &part = pattern.at(pi);
    if (part.startsWith(QLatin1Char(':'))) {
        const bool optional = part.endsWith(QLatin1Char('?'));
        // Cuts off the colon and the question mark: `:channelId?` has 11 characters, and 11 - 1 -
        // 1 = 9 of them from index 1 give `channelId`.
        const QString name = part.mid(1, part.size() - 1 - (optional ? 1 : 0));
        if (si < segments.size()) {
            // The try works on a copy, so a value taken by a branch that fails further on does not
            // stay in `params`.
            QHash<QString, QString> attempt = params;
            attempt.insert(name, segments.at(si));
            if (matchSegments(pattern, pi + 1, segments, si + 1, wholePath, attempt, consumed)) {
                params = attempt;
                return true;
            }
        }
        // Reached when no segment is left, or when the rest failed with this part filled. Only an
        // optional part may be skipped, and `si` then stays where it is. For /standalone-daily/7
        // the 7 fills channelId, initialMessageId is skipped and consumed ends as 2.
        return optional && matchSegments(pattern, pi + 1, segments, si, wholePath, params, consumed);
    }
    // Literal parts must be equal character for character, upper and lower case included.
    if (si >= segments.size() || segments.at(si) != part) return false;
    return matchSegments(pattern, pi + 1, segments, si + 1, wholePath, params, consumed);
}

// Puts matched values into a redirect's target: /courses/maths/5 gives courseName `maths` and
// courseId `5`, hence /batches/maths/5. A name without a value is left out with its segment, which
// makes the result shorter.
QString fillTarget(const QString &target, const QHash<QString, QString> &params)
{
    QStringList out;
    for (const QString &part : segmentsOf(target)) {
        if (!part.startsWith(QLatin1Char(':'))) {
            out.append(part);
            continue;
        }
        QString name = part.mid(1);
        if (name.endsWith(QLatin1Char('?'))) name.chop(1);
        if (params.contains(name)) out.append(params.value(name));
    }
    return QLatin1Char('/') + out.join(QLatin1Char('/'));
}

// match() acts on all three results. The nested call inside matchLevel() treats everything but
// `matched` as a failure.
enum class LevelResult { none, matched, redirected };

// A page opened without naming a child opens its initial child, and so on down.
void appendInitialChildren(const RouteDef &def, QList<MatchedLevel> &levels)
{
    for (const RouteDef &child : def.children) {
        // The first child marked initial wins and later ones are not looked at; without one the
        // chain ends at `def`. The added levels carry no parameters, as no segment of the path was
        // read for them.
        if (!child.initial) continue;
        levels.append(MatchedLevel{&child, {}});
        appendInitialChildren(child, levels);
        return;
    }
}

// Finds the first entry that can use up all of `segments`, by itself or through its children.
// `levels` changes only on a match and `redirectTarget` only on a redirect. For
// /main/downloads/pdfs, `main`, `downloads` and `pdfs` take one segment each, which gives three
// levels, outermost first.
LevelResult matchLevel(const QList<RouteDef> &entries, const QStringList &segments,
                       QList<MatchedLevel> &levels, QString &redirectTarget)
{
    for (const RouteDef &def : entries) {
        const QStringList pattern = segmentsOf(def.path);
        QHash<QString, QString> params;
        int consumed = 0;
        const bool hasChildren = !def.children.isEmpty();
        if (def.isRedirect()) {
            // A redirect has to cover the whole path: /library is redirected, /library/x is not.
            if (matchSegments(pattern, 0, segments, 0, true, params, consumed)) {
                redirectTarget = fillTarget(def.redirectTo, params);
                return LevelResult::redirected;
            }
            continue;
        }
        if (!matchSegments(pattern, 0, segments, 0, !hasChildren, params, consumed)) continue;
        // Working on a copy lets the `continue` below drop this entry without leaving a trace in
        // `levels`.
        QList<MatchedLevel> attempt = levels;
        attempt.append(MatchedLevel{&def, params});
        const QStringList rest = segments.mid(consumed);
        if (hasChildren) {
            if (rest.isEmpty()) {
                appendInitialChildren(def, attempt);
            } else {
                QString ignored;
                QList<MatchedLevel> inner;
                // A redirect among the children fails this test too, so redirects take effect only
                // in the top-level list. When the children cannot take the rest, the later entries
                // of this list still get their turn.
                if (matchLevel(def.children, rest, inner, ignored) != LevelResult::matched) continue;
                attempt.append(inner);
            }
        }
        levels = attempt;
        return LevelResult::matched;
    }
    return LevelResult::none;
}

} // namespace

namespace route_table {

const QList<RouteDef> &routes()
{
    // Built on the first call and shared by later ones. Callers get a const reference, so pointers
    // to entries keep their value from one call to the next.
    static const QList<RouteDef> table = buildTable();
    return table;
}

std::optional<RouteMatch> match(const QList<RouteDef> &table, const QString &path)
{
    QString current = path;
    // Cuts at whichever of the two characters comes first. Without this, /help?x=1 would yield the
    // segment `help?x=1`, which does not equal `help`.
    const int cut = current.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (cut >= 0) current.truncate(cut);
    // Redirects could point at each other; a handful of hops is plenty.
    for (int hop = 0; hop < 8; ++hop) {
        const QStringList segments = segmentsOf(current);
        QList<MatchedLevel> levels;
        QString target;
        switch (matchLevel(table, segments, levels, target)) {
        case LevelResult::none:
            return std::nullopt;
        case LevelResult::redirected:
            current = target;
            // Inside the switch, `continue` applies to the hop loop, so the new path is matched
            // against the whole table again.
            continue;
        case LevelResult::matched:
            // The path is put together from its segments, so //main/ comes back as /main.
            return RouteMatch{QLatin1Char('/') + segments.join(QLatin1Char('/')), levels};
        }
    }
    // Eight passes in a row ended in a redirect. A circle of redirects thus gives the caller the
    // same result as an unknown path.
    return std::nullopt;
}

// Searches the top level only: for ProfileRoute it can find the /profile entry but not the shell's
// tab. Skipping redirects keeps an empty name from finding one of them, since their name() is
// empty. The result is null when nothing fits.
const RouteDef *topLevelEntry(const QList<RouteDef> &table, const QString &name)
{
    for (const RouteDef &def : table)
        if (!def.isRedirect() && def.name() == name) return &def;
    return nullptr;
}

// Uses the entry's own path only; children, initial ones included, add nothing to the result.
QString location(const RouteDef &def, const QHash<QString, QString> &params)
{
    QStringList out;
    for (const QString &part : segmentsOf(def.path)) {
        if (!part.startsWith(QLatin1Char(':'))) {
            out.append(part);
            continue;
        }
        QString name = part.mid(1);
        const bool optional = name.endsWith(QLatin1Char('?'));
        if (optional) name.chop(1);
        // An optional parameter without a value disappears with its segment. A required one leaves
        // an empty segment, so the values after it keep their position: with just courseId 5, the
        // batches entry gives /batches//5.
        if (params.contains(name)) out.append(params.value(name));
        else if (!optional) out.append(QString());
    }
    return QLatin1Char('/') + out.join(QLatin1Char('/'));
}

} // namespace route_table
