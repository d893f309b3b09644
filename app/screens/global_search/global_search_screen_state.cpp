/*
 * Turns typed and spoken text into searches on the view model, prepares what the page shows, and
 * opens the hit that is tapped. Typed text waits for a pause in onTextChanged() before it reaches
 * search(), while submitted and spoken terms go through runTerm() and are searched at once.
 * m_lastTerm is the term that new typing is compared with, and m_query is the one that the rows,
 * the heading and the highlighting use. Answers come back through the view model's changed signal,
 * which rebuilds the rows before the page is told. For voice, m_voiceActive marks a search still
 * in progress, and recogniser callbacks that arrive without it are ignored.
 */
#include "screens/global_search/global_search_screen_state.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "screens/course_detail/course_pdf_opener.h"
#include "screens/practice_hub/attempted_tests_model.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"
#include "utils/navigation/pages.h"
#include "utils/navigation/test_layout_launch.h"
#include "utils/toast/toast_controller.h"

#include <QPointer>
#include <QSignalBlocker>
#include <QUrl>

namespace {
// Plain maps of id and title are compared by value, which lets refreshStartView() tell whether the
// list differs from the last one.
QVariantList pillsOf(const QList<SearchResultItem> &hits)
{
    QVariantList out;
    for (const SearchResultItem &hit : hits) {
        out.append(QVariantMap{{QStringLiteral("id"), hit.id}, {QStringLiteral("title"), hit.title}});
    }
    return out;
}

// Only the JSON boolean true passes; the text "true", the number 1, null and a missing key all
// count as false.
bool isTrue(const QJsonValue &value) { return value == QJsonValue(true); }
} // namespace

GlobalSearchScreenState::GlobalSearchScreenState(QObject *parent) : QObject(parent)
{
    connect(&m_viewModel, &GlobalSearchViewModel::changed, this, &GlobalSearchScreenState::onViewModelChanged);
}

GlobalSearchScreenState::~GlobalSearchScreenState()
{
    // The screen's elements may be gone already: they hear nothing more.
    const QSignalBlocker quiet(this);
    onPageClosed();
    dispose();
}

// Runs once QML has set the element's initial properties, so the first load doesn't start from a
// half-built screen.
void GlobalSearchScreenState::componentComplete()
{
    placeIn(this);
    m_viewModel.init();
}

// The destructor calls this too, so it must be harmless a second time: the timer handle is reset
// and dropVoice() finds nothing active.
void GlobalSearchScreenState::onPageClosed()
{
    // Whatever the recogniser heard is dropped with the screen.
    if (m_debounce) m_clock->cancel(*m_debounce);
    m_debounce.reset();
    dropVoice();
}

// A voice search belongs to the screen in view: another tab or a page
// opened over it (a notification's link) drops it, the microphone is
// released and the overlay goes, rather than listening and searching behind
// the page the student sees.
void GlobalSearchScreenState::onTabHidden() { dropVoice(); }

void GlobalSearchScreenState::onCovered() { dropVoice(); }

void GlobalSearchScreenState::dropVoice()
{
    stopVoiceTimers();
    // Both flags are needed. After a tap on stop, m_listening is already false while m_voiceActive
    // stays true until the words are searched.
    if (m_voiceActive || m_listening) {
        // Cleared before cancel(), so that a callback made from within it returns at once and
        // doesn't search or warn.
        m_voiceActive = false;
        if (SpeechToText *speech = SpeechToText::shared()) speech->cancel();
        setListening(false);
    }
}

// A failed first load is started over, while a failed search is sent again with the same query. In
// any other state this does nothing.
void GlobalSearchScreenState::retry()
{
    if (m_viewModel.state() == GlobalSearchViewModelState::error) m_viewModel.init();
    else if (body() == QLatin1String("searchError")) m_viewModel.searchQuery(m_query);
}

// The order of the tests is the priority. Loading and load errors hide everything else, and an
// empty query shows the start view even if the view model still holds a search flag. "noResults"
// concerns the chosen facet only, so another facet may still have hits.
QString GlobalSearchScreenState::body() const
{
    switch (m_viewModel.state()) {
    case GlobalSearchViewModelState::loading: return QStringLiteral("loading");
    case GlobalSearchViewModelState::error: return QStringLiteral("error");
    default: break;
    }
    if (m_query.isEmpty()) return QStringLiteral("start");
    if (m_viewModel.isSearching()) return QStringLiteral("searching");
    // A failed search shows as a failure, never as "No matches".
    if (m_viewModel.searchFailed()) return QStringLiteral("searchError");
    return m_viewModel.getResultsByFacet(m_facet).isEmpty() ? QStringLiteral("noResults") : QStringLiteral("results");
}

QVariantList GlobalSearchScreenState::facets() const
{
    QVariantList out;
    for (const SearchFacet &facet : m_viewModel.facets())
        out.append(QVariantMap{{QStringLiteral("id"), facet.id},
                               {QStringLiteral("label"), facet.label},
                               {QStringLiteral("lightColor"), facet.lightColor},
                               {QStringLiteral("darkColor"), facet.darkColor}});
    return out;
}

void GlobalSearchScreenState::refreshStartView()
{
    const QVariantList trending = pillsOf(m_viewModel.getTrendingByFacet(m_facet));
    // The view model also reports changes that don't touch the start view, such as search answers.
    // Without this comparison the pills would be rebuilt on each of them.
    if (trending == m_trendingView && m_viewModel.recentSearches() == m_recentView) return;
    m_trendingView = trending;
    m_recentView = m_viewModel.recentSearches();
    emit startViewChanged();
}

QString GlobalSearchScreenState::noResultsHeading() const
{
    return QStringLiteral("No matches for \"") + m_query + QLatin1Char('"');
}

// Rows and start view are refreshed first, so bindings that react to changed read the new state.
void GlobalSearchScreenState::onViewModelChanged()
{
    refreshRows();
    refreshStartView();
    emit changed();
}

void GlobalSearchScreenState::refreshRows()
{
    // With no query the rows are emptied here, whatever results the view model still holds.
    const QList<SearchResultItem> hits = m_query.isEmpty() ? QList<SearchResultItem>() : m_viewModel.getResultsByFacet(m_facet);
    m_rows.show(hits, m_query, m_viewModel);
}

void GlobalSearchScreenState::selectFacet(const QString &id)
{
    // No chip stands for every kind: the chosen chip tapped again is the
    // way back to all of them.
    const QString facet = id == m_facet ? QStringLiteral("all") : id;
    // Reached when "all" is asked for while it is already in force. A real change needs no new
    // search, since the facet only filters the results already held.
    if (facet == m_facet) return;
    m_facet = facet;
    refreshRows();
    refreshStartView();
    emit changed();
}

void GlobalSearchScreenState::warn(const QString &text)
{
    ToastController::instance().showWarning(this, text);
    emit warned(text);
}

void GlobalSearchScreenState::inform(const QString &text)
{
    ToastController::instance().showInfo(this, text);
    emit informed(text);
}

void GlobalSearchScreenState::setFieldText(const QString &text)
{
    m_fieldText = text;
    emit fieldTextChanged();
    onTextChanged();
}

// Unlike setFieldText() this doesn't emit fieldTextChanged: the text comes from the field, and
// writing it back could disturb the editing.
void GlobalSearchScreenState::fieldEdited(const QString &text)
{
    m_fieldText = text;
    onTextChanged();
}

void GlobalSearchScreenState::onTextChanged()
{
    if (m_debounce) m_clock->cancel(*m_debounce);
    m_debounce.reset();
    QString term = m_fieldText.trimmed();
    // A term that is too short counts as no term. Shortening a searched "abc" to "ab" therefore
    // schedules an empty search, which brings back the start view.
    if (term.size() < kMinimumTerm) term.clear();
    // The pending timer is already cancelled at this point. Typing "physi" after a searched "phys"
    // and going back within the pause thus leaves nothing to run.
    if (term == m_lastTerm) return;
    m_debounce = m_clock->callLater(kDebounceMs, this, [this, term] {
        m_debounce.reset();
        // Recorded when the search runs, not when it is scheduled, so a cancelled term is never
        // taken for one already searched.
        m_lastTerm = term;
        search(term);
    });
}

// m_query must be set first, because refreshRows() and body() read it. An empty term is passed on
// to the view model as well.
void GlobalSearchScreenState::search(const QString &term)
{
    m_query = term;
    refreshRows();
    emit changed();
    m_viewModel.searchQuery(term);
}

void GlobalSearchScreenState::runTerm(const QString &term)
{
    const QString trimmed = term.trimmed();
    if (trimmed.size() < kMinimumTerm) {
        warn(QStringLiteral("Search term must be at least 3 characters long"));
        return;
    }
    // The blanks around a submitted term are dropped everywhere, so it is
    // one recent query, one heading and one mark with the typed term.
    m_viewModel.addRecent(trimmed);
    if (m_debounce) m_clock->cancel(*m_debounce);
    m_debounce.reset();
    // Must come before setFieldText(), whose onTextChanged() then finds the term unchanged.
    // Otherwise it would schedule the same search a second time.
    m_lastTerm = trimmed;
    setFieldText(trimmed);
    search(trimmed);
}

// Signals only a real change, so a tap on stop followed by the recogniser's own "notListening" is
// announced once.
void GlobalSearchScreenState::setListening(bool listening)
{
    if (m_listening == listening) return;
    m_listening = listening;
    emit listeningChanged();
}

void GlobalSearchScreenState::toggleVoice()
{
    if (m_listening) {
        // stop() is used here rather than cancel(), and m_voiceActive stays set, so a last result
        // can still arrive before the finish timer searches what was heard.
        if (SpeechToText *speech = SpeechToText::shared()) speech->stop();
        setListening(false);
        scheduleVoiceFinish();
        return;
    }
    // A second tap while the recogniser is being prepared is ignored; otherwise two starts would
    // run side by side.
    if (m_speechInitialising) return;
    startVoice();
}

// The screen can be destroyed during either wait, so the coroutine and the callbacks hold a
// QPointer, and members are touched only after it was checked. No recogniser, a refusal and an
// exception from initialize() all end in the same warning.
QCoro::Task<> GlobalSearchScreenState::startVoice()
{
    const QPointer<GlobalSearchScreenState> self(this);
    SpeechToText *speech = SpeechToText::shared();
    m_speechInitialising = true;
    bool available = false;
    if (speech) {
        try {
            available = co_await speech->initialize(
                [self](const QString &) { if (self) self->onSpeechError(); },
                [self](const QString &status) { if (self) self->onSpeechStatus(status); });
        } catch (...) {
            available = false;
        }
    }
    if (!self) {
        // Gone while the recogniser was being made ready: the microphone it
        // opened for this screen is let go.
        if (available) speech->stop();
        co_return;
    }
    m_speechInitialising = false;
    // The student left while the recogniser was being made ready (its model
    // takes a second at the first voice search): the microphone it holds is
    // let go, and nothing listens behind the page in view.
    if (pageKey() != 0 && !tabOnScreen()) {
        if (available) speech->stop();
        co_return;
    }
    if (!available) {
        warn(QStringLiteral("Voice search is unavailable. Please allow microphone access and try again."));
        co_return;
    }
    // A finish timer left from the previous voice search would otherwise end this one early. The
    // old words are cleared too, so they can't be searched again if nothing is heard.
    stopVoiceTimers();
    m_voiceActive = true;
    m_voiceText.clear();
    setListening(true);
    try {
        co_await speech->listen([self](const SpeechToText::Result &result) { if (self) self->onSpeechResult(result); },
                                SpeechToText::ListenSettings{});
    } catch (...) {
        if (!self) co_return;
        // Without this reset a failed listen() would leave the screen marked as listening.
        m_voiceActive = false;
        setListening(false);
    }
}

// The end of listening doesn't search at once, because the final result may still follow. If it
// comes within kVoiceFinishMs it finishes the search itself; if not, the timer does so with the
// words heard so far.
void GlobalSearchScreenState::onSpeechStatus(const QString &status)
{
    if (!m_voiceActive) return;
    if (status != QLatin1String("notListening") && status != QLatin1String("done")) return;
    setListening(false);
    scheduleVoiceFinish();
}

void GlobalSearchScreenState::onSpeechResult(const SpeechToText::Result &result)
{
    if (!m_voiceActive) return;
    const QString words = result.words.trimmed();
    // A blank result keeps the earlier words. If it is also the final one, those words are what
    // gets searched.
    if (!words.isEmpty()) {
        m_voiceText = words;
        setFieldText(words);
        // Words on their way are never searched by the typing pause.
        if (m_debounce) m_clock->cancel(*m_debounce);
        m_debounce.reset();
    }
    if (result.final) finishVoice();
}

void GlobalSearchScreenState::onSpeechError()
{
    if (!m_voiceActive) return;
    // Words already heard count for more than the error: they are searched, and the warning is
    // kept for when there are none.
    if (!m_voiceText.isEmpty()) {
        finishVoice();
        return;
    }
    stopVoiceTimers();
    m_voiceActive = false;
    setListening(false);
    warn(QStringLiteral("Couldn't hear you. Please try again."));
}

void GlobalSearchScreenState::scheduleVoiceFinish()
{
    stopVoiceTimers();
    m_finish = m_clock->callLater(kVoiceFinishMs, this, [this] {
        // The handle of a timer that has fired is dropped first, so stopVoiceTimers() inside
        // finishVoice() doesn't cancel a spent one.
        m_finish.reset();
        finishVoice();
    });
}

void GlobalSearchScreenState::stopVoiceTimers()
{
    if (m_finish) m_clock->cancel(*m_finish);
    m_finish.reset();
}

// A final result, an error after some words and the timer all lead here. The first to arrive
// clears m_voiceActive, so the others don't search again. Words below the minimum length get
// runTerm()'s warning.
void GlobalSearchScreenState::finishVoice()
{
    stopVoiceTimers();
    if (!m_voiceActive) return;
    m_voiceActive = false;
    setListening(false);
    if (!m_voiceText.isEmpty()) runTerm(m_voiceText);
}

// Words already put into the field stay there, but no search is started for them.
void GlobalSearchScreenState::cancelVoice()
{
    m_voiceActive = false;
    stopVoiceTimers();
    if (SpeechToText *speech = SpeechToText::shared()) speech->cancel();
    setListening(false);
}

QString GlobalSearchScreenState::highlighted(const QString &text, const QColor &background, const QColor &color) const
{
    const std::optional<HighlightRuns> runs = highlightRuns(text, m_query);
    if (!runs) return text.toHtmlEscaped();
    // Each piece is escaped on its own, so a title holding "<" or "&" shows as written and the
    // span is the only markup. The colours are filled into the span before the pieces are joined,
    // so a "%1" in a title isn't taken for a placeholder.
    return runs->before.toHtmlEscaped() + QStringLiteral("<span style=\"background-color:%1;color:%2;font-weight:900\">")
                                               .arg(background.name(QColor::HexArgb), color.name(QColor::HexArgb))
        + runs->match.toHtmlEscaped() + QStringLiteral("</span>") + runs->after.toHtmlEscaped();
}

void GlobalSearchScreenState::openResult(int row)
{
    // The hit is copied because m_rows owns it: recording the click may make the view model report
    // a change, which rebuilds the rows while the hit is still in use.
    if (const SearchResultItem *hit = m_rows.hitAt(row)) onResultClick(SearchResultItem(*hit));
}

void GlobalSearchScreenState::onResultClick(const SearchResultItem &hit)
{
    m_viewModel.addRecent(hit.title);
    m_viewModel.trackResultClick(m_query, hit);
    handleNavigation(hit);
}

void GlobalSearchScreenState::handleNavigation(const SearchResultItem &hit)
{
    // The link only decides whether anything opens, and its first two path segments are logged.
    // The target itself follows from the hit's type and id.
    if (hit.deepLink.isEmpty()) return;
    const QStringList segments = QUrl(hit.deepLink).path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    LoggingManager::logDebug(QStringLiteral("ROUTE : ") + segments.value(0) + QLatin1Char(' ') + segments.value(1));
    switch (hit.type) {
    case SearchType::courses:
        // The hook is optional, so it is tested before the call.
        if (PageNavigation::hooks().courseClick) PageNavigation::hooks().courseClick(hit.id, QStringLiteral("GlobalSearch"));
        appRouter().push(NewBatchDetailsRoute({.courseId = hit.id, .courseName = hit.title, .initialTabIndex = 0}));
        return;
    case SearchType::tests:
        TestLayoutLaunch::showTestInterfaceSelectionDialog(TestLaunch{.context = this, .pattern = hit.pattern(), .testId = hit.id});
        return;
    case SearchType::classes:
        openClass(hit);
        return;
    case SearchType::ebook: {
        const QString address = ebookAddress(hit);
        // Without an address, or when admitToViewer() returns false, no page is pushed.
        if (address.isEmpty() || !CoursePdfOpener::admitToViewer(address, "A global search e-book")) return;
        PdfViewRouteArgs args{.pdfUrl = address};
        args.title = hit.title;
        appRouter().push(PdfViewRoute(std::move(args)));
        return;
    }
    case SearchType::book:
    // Hits of these types open nothing here, though the recent entry and the click were already
    // recorded.
    case SearchType::all: return;
    }
}

QString GlobalSearchScreenState::ebookAddress(const SearchResultItem &hit)
{
    const QJsonObject meta = hit.metaOrEmpty();
    // The sample is used only when pdfUrl is absent. A pdfUrl that is present but not a string
    // gives an empty address, without falling back to the sample.
    const QJsonValue pdf = json::isAbsent(meta.value(QStringLiteral("pdfUrl"))) ? meta.value(QStringLiteral("samplePdfUrl"))
                                                                                 : meta.value(QStringLiteral("pdfUrl"));
    return pdf.toString();
}

void GlobalSearchScreenState::openClass(const SearchResultItem &hit)
{
    const QJsonObject meta = hit.metaOrEmpty();
    // A class opens if it is live or has a recording; one of the two is enough.
    if (meta.value(QStringLiteral("streamStatus")) != QJsonValue(QStringLiteral("live"))
        && !isTrue(meta.value(QStringLiteral("hasPlayback")))) {
        inform(QStringLiteral("The recording for this class isn't available yet"));
        return;
    }
    QList<QJsonObject> owned;
    for (const QJsonObject &course : hit.classCourses())
        if (isTrue(course.value(QStringLiteral("isPurchased")))) owned.append(course);
    // Only several purchased courses raise a question. With one or none, the hit's primary class
    // course is played.
    if (owned.size() > 1) {
        // Stored before pickBatch is emitted, since a handler may answer at once. The list sent
        // out has the same order as m_offeredCourses, which is how the picked index finds its
        // course.
        m_pendingClass = hit;
        m_offeredCourses = owned;
        QVariantList courses;
        for (const QJsonObject &course : owned)
            courses.append(QVariantMap{{QStringLiteral("id"), course.value(QStringLiteral("id")).toString()},
                                       {QStringLiteral("title"), course.value(QStringLiteral("title")).toString()},
                                       {QStringLiteral("imageUrl"), course.value(QStringLiteral("imageUrl")).toString()}});
        emit pickBatch(courses, hit.title);
        return;
    }
    playClass(hit, hit.primaryClassCourse());
}

void GlobalSearchScreenState::batchPicked(int index)
{
    // Taking the pending class also clears it, so a second answer does nothing. An index out of
    // range, such as -1, drops the offer without playing.
    const std::optional<SearchResultItem> hit = std::exchange(m_pendingClass, std::nullopt);
    const QList<QJsonObject> offered = std::exchange(m_offeredCourses, {});
    if (!hit || index < 0 || index >= offered.size()) return;
    playClass(*hit, offered.at(index));
}

// Without a course the player still opens, with an empty course name and no course id.
void GlobalSearchScreenState::playClass(const SearchResultItem &hit, const std::optional<QJsonObject> &course)
{
    const bool live = hit.metaOrEmpty().value(QStringLiteral("streamStatus")) == QJsonValue(QStringLiteral("live"));
    appRouter().push(VideoPlayerRoute({
        .courseName = course ? course->value(QStringLiteral("title")).toString() : QString(),
        .courseId = course ? std::optional<QString>(course->value(QStringLiteral("id")).toString()) : std::nullopt,
        .className = hit.title,
        .classId = hit.id,
        .videoUrl = QString(),
        .isLive = live,
        .isScreenMode = false,
    }));
}

// Unlike openResult(), this adds no recent entry and tracks no click. Rows that aren't tests and
// unknown action names are ignored.
void GlobalSearchScreenState::testAction(int row, const QString &which)
{
    const SearchResultItem *hit = m_rows.hitAt(row);
    if (!hit || hit->type != SearchType::tests) return;
    if (which == QLatin1String("action")) {
        TestLayoutLaunch::showTestInterfaceSelectionDialog(
            TestLaunch{.context = this, .pattern = hit->pattern(), .testId = hit->id, .isPause = SearchTestCard::of(*hit).paused});
    } else if (which == QLatin1String("solution")) {
        TestLayoutLaunch::showSolutionInterfaceSelectionDialog(
            SolutionLaunch{.context = this, .pattern = hit->pattern(), .testId = hit->id});
    } else if (which == QLatin1String("analysis")) {
        attempt_links::openAnalysis(hit->id, QVariant(), false, hit->pattern(), hit->title);
    }
}

#include "moc_global_search_screen_state.cpp"
