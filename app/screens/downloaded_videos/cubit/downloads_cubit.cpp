/*
 * Holds the downloads state and turns it into the maps and line lists a view reads. An action or a
 * repository snapshot changes a copy of m_state and hands it to emitState(), which swaps it in,
 * calls describePages() and then signals. describePages() stores recipes over a frozen copy of the
 * state, and a page is built when page(), revision() or its row model first asks for it. Rows are
 * known by key, so the methods taking keys look the entries up again in the current state.
 * DownloadsHub owns the cubit: it opens it asynchronously, puts it on the router's tab, starts it,
 * and closes it on destruction.
 */
#include "screens/downloaded_videos/cubit/downloads_cubit.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "core/router/tabs_router.h"
#include "screens/downloaded_videos/download_row_view.h"
#include "screens/main_screen_new/main_shell.h"
#include "utils/custom_widgets/zolvani/zv_kit.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"

#include <QPointer>

namespace {
QVariantMap message(const QString &icon, const QString &title, const QString &text)
{
    return {{QStringLiteral("icon"), icon}, {QStringLiteral("title"), title}, {QStringLiteral("text"), text}};
}

QVariantMap noMatches()
{
    return message({}, QStringLiteral("No matches"), QStringLiteral("Try another word or tab."));
}

// 1 gives "1 video", while 0 and 3 give "0 videos" and "3 videos".
QString counted(qsizetype count, const QString &singular, const QString &plural)
{
    return count == 1 ? QStringLiteral("1 ") + singular : QString::number(count) + QLatin1Char(' ') + plural;
}

// The separator goes in only with a size, so an empty text from dlSize() leaves no dangling dot.
QString withSize(const QString &text, qint64 bytes)
{
    const QString size = dlSize(bytes);
    return size.isEmpty() ? text : text + QStringLiteral(" · ") + size;
}

// The lines take over the entries' own keys. Each LineEntry gets the list by value, but QList is
// implicitly shared, so a thousand lines hold one block of entries and a thousand indexes into it.
QList<DownloadLine> linesOf(const QList<DownloadEntry> &entries)
{
    QList<DownloadLine> lines;
    lines.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        lines.append(DownloadLine{entries.at(i).key, {}, LineEntry(entries, i), false, {}});
    return lines;
}

// A page's figures, and its lines when a view asks for them.
struct PageView {
    QVariantMap page;
    std::function<QList<DownloadLine>()> lines;
};

// Gives lines that are already made the same shape as lines made on demand. Course pages need this
// because they build their lines while working out the summary and the message.
std::function<QList<DownloadLine>()> ready(QList<DownloadLine> lines)
{
    return [lines = std::move(lines)] { return lines; };
}

QString nounOf(RevisionKind kind)
{
    switch (kind) {
    case RevisionKind::video: return QStringLiteral("video");
    case RevisionKind::pdf: return QStringLiteral("PDF");
    case RevisionKind::ebook: return QStringLiteral("ebook");
    }
    // Reached only by a value outside the enum; the noun is then empty.
    return {};
}
} // namespace

// The row models must exist before describePages() runs, since it hands each one a source. Calling
// it here also fills the page views, so page() and revision() have something to read before the
// first snapshot.
DownloadsCubit::DownloadsCubit(std::unique_ptr<DownloadsRepository> repository, QObject *parent)
    : QObject(parent), m_repository(std::move(repository)), m_revisionLines(new DownloadRowsModel(this))
{
    for (int page = 0; page < 3; ++page) m_pageRows.append(new DownloadRowsModel(this));
    describePages();
}

DownloadsCubit::~DownloadsCubit() = default;

// The repository is opened first, so a failure to open leaves no cubit behind and reaches whoever
// awaits this task.
QCoro::Task<std::unique_ptr<DownloadsCubit>> DownloadsCubit::create()
{
    co_return std::make_unique<DownloadsCubit>(co_await DownloadsRepository::open());
}

// The first call connects and watches; later calls only ask the repository to refresh, so calling
// it again does not connect twice.
void DownloadsCubit::start()
{
    if (!m_started) {
        m_started = true;
        connect(m_repository.get(), &DownloadsRepository::snapshotChanged, this, [this] {
            DownloadsState next = m_state;
            next.loaded = true;
            // The snapshot is dereferenced untested: the signal must come only once the repository
            // holds one.
            next.snapshot = *m_repository->snapshot();
            // A group whose last download went, here or elsewhere, closes: left
            // set it would swallow a back step and open again by itself when a
            // new download of that course arrives.
            if (next.openGroup && !next.openCourse()) {
                next.openGroup.reset();
                next.query.clear();
            }
            emitState(std::move(next));
        });
        // Watching starts after the connection is made, so a snapshot announced from within
        // watch() is not missed.
        m_repository->watch();
    }
    // A QCoro task runs without being awaited, and dropping the handle does not stop it. What the
    // refresh brings arrives through snapshotChanged.
    auto refreshing = m_repository->refresh();
    Q_UNUSED(refreshing);
}

// Called by the hub before it lets the cubit go. The disconnect stops new snapshots, and the flag
// makes emitState() ignore calls that still come from elsewhere, such as a view on its way out.
void DownloadsCubit::close()
{
    disconnect(m_repository.get(), nullptr, this, nullptr);
    m_closed = true;
}

// The one way a new state gets in. The pages are described before the version and the signal, so a
// listener that reads page() or revision() on stateChanged gets the new state's figures and not
// the last one's.
void DownloadsCubit::emitState(DownloadsState next)
{
    if (m_closed) return;
    m_state = std::move(next);
    describePages();
    ++m_version;
    emit stateChanged();
}

void DownloadsCubit::selectTab(int tab)
{
    // The range is checked before the cast to the enum. Choosing the current tab again changes
    // nothing, so the search and the open course stay; a move to another tab clears both.
    if (tab < 0 || tab > int(DownloadsTab::revision) || tab == int(m_state.tab)) return;
    DownloadsState next = m_state;
    next.tab = DownloadsTab(tab);
    next.query.clear();
    next.openGroup.reset();
    emitState(std::move(next));
}

void DownloadsCubit::setQuery(const QString &text)
{
    DownloadsState next = m_state;
    next.query = text;
    emitState(std::move(next));
}

// The search that found the course among the groups is cleared, or it would go on filtering inside
// the course.
void DownloadsCubit::openGroup(const QString &course)
{
    DownloadsState next = m_state;
    next.openGroup = course;
    next.query.clear();
    emitState(std::move(next));
}

// The result tells the back handler whether the step was used: true when a course was open and is
// now closed, false when there was nothing to close.
bool DownloadsCubit::closeGroup()
{
    if (!m_state.openGroup) return false;
    DownloadsState next = m_state;
    next.openGroup.reset();
    next.query.clear();
    emitState(std::move(next));
    return true;
}

void DownloadsCubit::cycleSort()
{
    DownloadsState next = m_state;
    // The sorts go 0, 1, 2 and back to 0. A sort added to the enum is not reached until the 3 is
    // raised.
    next.sort = DownloadsSort((int(m_state.sort) + 1) % 3);
    emitState(std::move(next));
}

void DownloadsCubit::selectRevisionChip(RevisionChip chip)
{
    DownloadsState next = m_state;
    next.revisionChip = chip;
    emitState(std::move(next));
}

void DownloadsCubit::setExamFilter(const std::optional<QString> &categoryId)
{
    DownloadsState next = m_state;
    next.examFilter = categoryId;
    emitState(std::move(next));
}

void DownloadsCubit::toggleSection(const QString &key)
{
    DownloadsState next = m_state;
    // remove() returns true when the key was there, which opens the section again; otherwise the
    // key goes in and closes it. A section not seen before is therefore open.
    if (!next.closedSections.remove(key)) next.closedSections.insert(key);
    emitState(std::move(next));
}

void DownloadsCubit::setQuestionCount(int count)
{
    DownloadsState next = m_state;
    next.questionCount = count;
    emitState(std::move(next));
}

// The entry is taken by value because a reference could dangle once the coroutine suspends. A
// video gives no text back; for a PDF the repository may return one, which retryKey() shows as a
// toast.
QCoro::Task<std::optional<QString>> DownloadsCubit::retry(DownloadEntry entry)
{
    if (!entry.video) co_return co_await m_repository->retryPdf(entry.key);
    co_await m_repository->retryVideo(entry.key);
    co_return std::nullopt;
}

// These four pass the key on and leave m_state alone. The change shows once the repository
// announces a new snapshot.
void DownloadsCubit::pause(const DownloadEntry &entry) { m_repository->pauseVideo(entry.key); }
void DownloadsCubit::resume(const DownloadEntry &entry) { m_repository->resumeVideo(entry.key); }
void DownloadsCubit::cancelPdf(const DownloadEntry &entry) { m_repository->cancelPdf(entry.key); }
void DownloadsCubit::untag(const DownloadEntry &entry) { m_repository->untag(entry.key); }

// Splits the entries by kind, as the repository deletes videos by their task data and PDFs by key.
// Exceptions are caught and logged here, so a caller may drop the task, as deleteKeys() does.
QCoro::Task<> DownloadsCubit::deleteAll(QList<DownloadEntry> entries)
{
    QList<HlsDownloadTaskTileData> videos;
    QStringList pdfs;
    for (const DownloadEntry &entry : entries) {
        if (entry.video) videos.append(*entry.video);
        if (entry.pdf) pdfs.append(entry.key);
    }
    try {
        // Both start now: the student may leave before the videos are gone,
        // and the PDFs must go all the same.
        QCoro::Task<> deletingVideos = m_repository->deleteVideos(videos);
        QCoro::Task<> deletingPdfs = m_repository->deletePdfs(pdfs);
        co_await deletingVideos;
        co_await deletingPdfs;
    } catch (...) {
        LoggingManager::logError(QStringLiteral("DownloadsCubit: delete failed"), std::current_exception());
    }
}

// Looks through videos, then PDFs, then ebooks, and returns a copy of the first entry with this
// key, so the result outlives a change of state. Nothing is returned for a key whose download has
// gone since the view was drawn.
std::optional<DownloadEntry> DownloadsCubit::entryFor(const QString &key) const
{
    for (RevisionKind kind : {RevisionKind::video, RevisionKind::pdf, RevisionKind::ebook})
        for (const DownloadEntry &entry : m_state.entriesOf(kind))
            if (entry.key == key) return entry;
    return std::nullopt;
}

// Keeps the order of the keys and leaves out those no longer found, so the result can be shorter
// than the list given, or empty.
QList<DownloadEntry> DownloadsCubit::entriesFor(const QStringList &keys) const
{
    QList<DownloadEntry> entries;
    for (const QString &key : keys)
        if (const auto entry = entryFor(key)) entries.append(*entry);
    return entries;
}

void DownloadsCubit::retryKey(const QString &key)
{
    const auto entry = entryFor(key);
    if (!entry) return;
    // The cubit and the entry are passed as parameters, not captured: parameters are kept in the
    // coroutine's frame, while captures belong to the lambda object, which is gone at the end of
    // this statement. settle() turns an exception into a failure to be logged.
    [](DownloadsCubit *self, DownloadEntry entry) -> QCoro::Task<> {
        const auto retried = co_await settle(self, self->retry(entry));
        if (retried.failure)
            LoggingManager::logError(QStringLiteral("DownloadsCubit: the retry failed"), retried.failure);
        if (retried.succeeded() && *retried.value && !entry.video) ToastUtils::showToast(**retried.value);
    }(this, *entry);
}

void DownloadsCubit::pauseKey(const QString &key)
{
    if (const auto entry = entryFor(key)) pause(*entry);
}

void DownloadsCubit::resumeKey(const QString &key)
{
    if (const auto entry = entryFor(key)) resume(*entry);
}

void DownloadsCubit::cancelKey(const QString &key)
{
    if (const auto entry = entryFor(key)) cancelPdf(*entry);
}

void DownloadsCubit::untagKey(const QString &key)
{
    if (const auto entry = entryFor(key)) untag(*entry);
}

// What a tap does depends on the kind and the status: a finished video plays, a finished PDF
// opens, a missing or failed PDF is retried, and a PDF being secured explains itself in a toast.
// Other states, an unfinished video among them, do nothing.
void DownloadsCubit::openKey(const QString &key)
{
    const auto entry = entryFor(key);
    if (!entry) return;
    if (entry->video) {
        const HlsDownloadTaskTileData &task = *entry->video;
        if (task.status != HlsTaskStatus::completed) return;
        // A legacy video is named to the player by its file path, the others by their content id.
        const QString id = task.isLegacy ? task.filePath : task.contentId;
        LoggingManager::logDebug(QStringLiteral("Opening offline video: ") + id);
        appRouter().pushPlainPage(QStringLiteral("OfflinePlayerScreen"),
                                  {{QStringLiteral("contentId"), id}, {QStringLiteral("title"), task.className}});
        return;
    }
    // An entry without a video must carry a PDF record, as it is read untested from here on.
    const PdfDownloadTileData &record = *entry->pdf;
    // Tested before the status, so a record still being secured shows its toast and is neither
    // opened nor retried, whatever its status says.
    if (record.isSecuring()) {
        ToastUtils::showToast(record.failureReason.isEmpty()
                                  ? QStringLiteral("Securing this PDF… it will open in a moment")
                                  : record.failureReason);
        return;
    }
    switch (record.status) {
    case PdfDownloadStatus::completed: {
        PdfViewRouteArgs args{.pdfUrl = record.url};
        args.title = record.title;
        args.savedDownloadKey = record.key;
        args.allowDownload = false;
        appRouter().push(PdfViewRoute(std::move(args)));
        return;
    }
    case PdfDownloadStatus::missing:
    case PdfDownloadStatus::failed: retryKey(key); return;
    default: return;
    }
}

// An unfinished download with one exam gets "Change exam", "Remove from Revision" and "Cancel
// download"; a ready video without a tag gets "Play", "Add to Revision" and "Delete". An unknown
// key gives an empty map.
QVariantMap DownloadsCubit::menuFor(const QString &key) const
{
    const auto entry = entryFor(key);
    if (!entry) return {};
    const auto item = [](const QString &value, const QString &label, const QString &icon, bool destructive = false) {
        return QVariantMap{{QStringLiteral("value"), value},
                           {QStringLiteral("label"), label},
                           {QStringLiteral("icon"), icon},
                           {QStringLiteral("destructive"), destructive}};
    };
    QVariantList items;
    const bool ready = entry->isReady();
    if (ready)
        items.append(entry->video ? item(QStringLiteral("open"), QStringLiteral("Play"), QStringLiteral("play_arrow"))
                                  : item(QStringLiteral("open"), QStringLiteral("Open"), QStringLiteral("menu_book")));
    if (!entry->tag) {
        items.append(item(QStringLiteral("revise"), QStringLiteral("Add to Revision"), QStringLiteral("bookmark_add")));
    } else {
        items.append(item(QStringLiteral("revise"),
                          entry->tag->exams.size() < 2 ? QStringLiteral("Change exam") : QStringLiteral("Change exams"),
                          QStringLiteral("swap_horiz")));
        items.append(item(QStringLiteral("untag"), QStringLiteral("Remove from Revision"),
                          QStringLiteral("bookmark_remove")));
    }
    // The value is "delete" under both labels, so a handler of the menu cannot tell a cancel from
    // a delete by it.
    items.append(item(QStringLiteral("delete"), ready ? QStringLiteral("Delete") : QStringLiteral("Cancel download"),
                      QStringLiteral("delete"), true));
    return {{QStringLiteral("title"), entry->title},
            {QStringLiteral("subtitle"),
             entry->tag ? QStringLiteral("In Revision · ") + entry->tag->examNames() : QString()},
            {QStringLiteral("items"), items}};
}

// Words the question from the entries still found: one video gives "Delete this video?", three
// PDFs "Delete all 3 PDFs?". The noun comes from the first entry, so the keys should be of one
// kind. An empty map means there is nothing left to delete.
QVariantMap DownloadsCubit::deleteQuestion(const QStringList &keys, const QString &courseTitle) const
{
    const QList<DownloadEntry> entries = entriesFor(keys);
    if (entries.isEmpty()) return {};
    const QString noun = nounOf(entries.first().kind);
    const QString title = entries.size() == 1
                              ? QStringLiteral("Delete this ") + noun + QLatin1Char('?')
                              : QStringLiteral("Delete all %1 %2s?").arg(entries.size()).arg(noun);
    QString text = courseTitle.isEmpty()
                       ? QStringLiteral("It goes from this phone; download it again any time.")
                       : QStringLiteral("Everything downloaded from ") + courseTitle + QStringLiteral(" goes from this phone.");
    if (std::any_of(entries.begin(), entries.end(), [](const DownloadEntry &entry) { return entry.tag.has_value(); }))
        text += QStringLiteral(" It is removed from Revision too.");
    return {{QStringLiteral("title"), title}, {QStringLiteral("message"), text}};
}

void DownloadsCubit::deleteKeys(const QStringList &keys) { deleteAll(entriesFor(keys)); }

// Reads the course as describePages() last resolved it, so the keys match the state the pages were
// made from.
QStringList DownloadsCubit::openCourseKeys() const
{
    QStringList keys;
    if (m_openCourse)
        for (const DownloadEntry &entry : m_openCourse->entries) keys.append(entry.key);
    return keys;
}

QString DownloadsCubit::searchHint() const
{
    // Videos and PDFs share the default case, where the hint depends on whether a course is open.
    switch (m_state.tab) {
    case DownloadsTab::revision: return QStringLiteral("Search saved items");
    case DownloadsTab::ebooks: return QStringLiteral("Search ebooks");
    default: return m_openCourse ? QStringLiteral("Search in this course") : QStringLiteral("Search your content");
    }
}

namespace {
// Describes the Videos or PDFs page in one of two forms: the entries of the open course, or one
// line per course. The lines are made here and not on demand, because the message and the totals
// depend on them.
PageView coursePageOf(const DownloadsState &state)
{
    const bool pdfs = state.tab == DownloadsTab::pdfs;
    const QString singular = pdfs ? QStringLiteral("PDF") : QStringLiteral("video");
    const QString plural = pdfs ? QStringLiteral("PDFs") : QStringLiteral("videos");
    PageView view{{{QStringLiteral("pdfs"), pdfs}}, {}};
    QVariantMap &page = view.page;
    if (const auto group = state.openCourse()) {
        QList<DownloadLine> lines = linesOf(state.openCourseEntries());
        page.insert(QStringLiteral("open"), true);
        // The summary counts the whole group while the lines come from openCourseEntries(). When
        // the group exists but no lines do, the message is therefore "No matches".
        page.insert(QStringLiteral("summary"),
                    withSize(counted(group->entries.size(), singular, plural), group->sizeBytes()));
        if (lines.isEmpty()) page.insert(QStringLiteral("message"), noMatches());
        view.lines = ready(std::move(lines));
        return view;
    }
    // Tells an empty store from a search without results: with no downloads of this kind the page
    // invites the student to download, and with some but no group left it says "No matches".
    const bool any = pdfs ? !state.snapshot.pdfs.isEmpty() : !state.snapshot.videos.isEmpty();
    const QList<DownloadGroup> groups = state.groups();
    qsizetype items = 0;
    QList<DownloadLine> lines;
    for (const DownloadGroup &group : groups) {
        items += group.entries.size();
        // Apart from the downloads' own keys, which a list of lines shares.
        const QString key = QStringLiteral("group/") + group.course;
        // Without an entry, view() hands out the map as it stands, so the map has to repeat the
        // key for the delegate.
        lines.append(DownloadLine{
            key,
            {{QStringLiteral("key"), key},
             {QStringLiteral("group"), true},
             {QStringLiteral("course"), group.course},
             {QStringLiteral("banner"), group.banner},
             {QStringLiteral("initials"), zvInitials(group.course)},
             {QStringLiteral("meta"), withSize(counted(group.entries.size(), singular, plural), group.sizeBytes())}},
            std::nullopt,
            false,
            {}});
    }
    view.lines = ready(std::move(lines));
    page.insert(QStringLiteral("open"), false);
    // The totals cover the groups listed: two courses with 2 and 3 videos give "2 courses · 5
    // videos".
    if (any)
        page.insert(QStringLiteral("summary"), counted(groups.size(), QStringLiteral("course"), QStringLiteral("courses")) +
                                                   QStringLiteral(" · ") + counted(items, singular, plural));
    if (!any)
        page.insert(QStringLiteral("message"),
                    pdfs ? message(QStringLiteral("description"), QStringLiteral("No PDFs downloaded yet"),
                                   QStringLiteral("Open a PDF from your course and tap Download to read it offline."))
                         : message(QStringLiteral("play_circle"), QStringLiteral("No videos downloaded yet"),
                                   QStringLiteral("Download a class from your course to watch it without the internet.")));
    else if (groups.isEmpty()) page.insert(QStringLiteral("message"), noMatches());
    return view;
}

PageView ebookPageOf(const DownloadsState &state)
{
    const QList<DownloadEntry> all = state.entriesOf(RevisionKind::ebook);
    // Matches are counted without building lines, as the figures may be read when the list is not.
    // The test has to agree with the filter in state.ebooks(), or the summary and the list would
    // differ.
    const qsizetype shown =
        std::count_if(all.begin(), all.end(), [&state](const DownloadEntry &entry) { return state.matches(entry.title); });
    PageView view{{}, [state] { return linesOf(state.ebooks()); }};
    QVariantMap &page = view.page;
    if (!state.snapshot.ebooks.isEmpty())
        page.insert(QStringLiteral("summary"), counted(shown, QStringLiteral("ebook"), QStringLiteral("ebooks")));
    if (state.snapshot.ebooks.isEmpty())
        page.insert(QStringLiteral("message"), message(QStringLiteral("menu_book"), QStringLiteral("No ebooks saved yet"),
                                                      QStringLiteral("Tap Download on an ebook in Books to read it offline.")));
    else if (shown == 0) page.insert(QStringLiteral("message"), noMatches());
    return view;
}

// The Questions chip counts like Videos in the summary and the chooser.
QString revisionNoun(RevisionChip chip)
{
    return revisionChipNoun(chip == RevisionChip::questions ? RevisionChip::videos : chip);
}

// One line per section header or row, for a list that makes only the lines
// it shows; keyed, so a row under two exams is two lines.
void appendRevisionRows(QList<DownloadLine> &lines, const QString &section, const QList<DownloadEntry> &entries)
{
    // An entry "k1" under sections "a" and "b" becomes "row/a/k1" and "row/b/k1". With the bare
    // key for both, the row model would drop the second line as a duplicate.
    for (qsizetype i = 0; i < entries.size(); ++i)
        lines.append(DownloadLine{QStringLiteral("row/") + section + QLatin1Char('/') + entries.at(i).key, {},
                                  LineEntry(entries, i), true, section});
}

QList<DownloadLine> revisionLinesOf(const DownloadsState &state);

// The chips, the summary and the message are worked out here from counts; the lines wait in a
// function with its own copy of the state, so reading the figures alone does not build the list.
PageView revisionPageOf(const DownloadsState &state)
{
    QVariantList chips;
    for (const RevisionChip chip : {RevisionChip::videos, RevisionChip::questions, RevisionChip::pdfs, RevisionChip::ebooks}) {
        // A questions count not known yet is shown as an empty string, not as a number.
        const bool unknown = chip == RevisionChip::questions && !state.questionCount;
        chips.append(QVariantMap{{QStringLiteral("index"), int(chip)},
                                 {QStringLiteral("label"), revisionChipLabel(chip)},
                                 {QStringLiteral("count"), unknown ? QString() : QString::number(state.chipCount(chip))},
                                 {QStringLiteral("selected"), chip == state.revisionChip}});
    }
    // The saved questions are not downloads: that chip lists none here.
    const int count = state.revisionChip == RevisionChip::questions ? 0 : state.chipCount(state.revisionChip);
    // The noun is a plural that the summary turns into a singular by cutting its last letter: 3
    // gives "3 videos saved", 1 gives "1 video saved". A noun with another kind of plural would
    // come out wrong.
    const QString noun = revisionNoun(state.revisionChip);
    PageView view{{{QStringLiteral("chips"), chips},
                   {QStringLiteral("chip"), int(state.revisionChip)},
                   {QStringLiteral("summary"), QString::number(count) + QLatin1Char(' ')
                                                   + (count == 1 ? noun.chopped(1) : noun) + QStringLiteral(" saved")},
                   {QStringLiteral("examLabel"), state.examFilterLabel()},
                   {QStringLiteral("examActive"), state.examFilter.has_value()}},
                  [state] { return revisionLinesOf(state); }};
    // With no tags nothing has been saved for revision; with some, it is the search, chip or exam
    // that leaves the list empty.
    if (count == 0)
        view.page.insert(QStringLiteral("message"),
                         state.snapshot.tags.isEmpty()
                             ? message(QStringLiteral("bookmark_border"), QStringLiteral("Nothing saved for revision yet"),
                                       QStringLiteral("When you download a video, PDF or ebook, tag it with your exam to find it here."))
                             : message({}, QStringLiteral("No matches"), QStringLiteral("Try another word, chip or exam.")));
    return view;
}

// With an exam chosen the rows come flat, under an empty section. Otherwise each section gives a
// header followed by its rows.
QList<DownloadLine> revisionLinesOf(const DownloadsState &state)
{
    const QList<DownloadEntry> entries = state.revisionEntries();
    QList<DownloadLine> lines;
    if (state.examFilter) {
        appendRevisionRows(lines, QString(), entries);
    } else {
        for (const RevisionSection &section : state.revisionSections(entries)) {
            const bool expanded = !state.closedSections.contains(section.key);
            const QString key = QStringLiteral("section/") + section.key;
            // The header is there for a closed section too, with its full count, so that it can be
            // opened again. It has no entry, so view() returns this map unwrapped, and the map
            // must carry its own key and section.
            lines.append(DownloadLine{key,
                                           {{QStringLiteral("key"), key},
                                            {QStringLiteral("section"), section.key},
                                            {QStringLiteral("header"), true},
                                            {QStringLiteral("label"), section.label},
                                            {QStringLiteral("count"), int(section.entries.size())},
                                            {QStringLiteral("expanded"), expanded}},
                                           std::nullopt,
                                           true,
                                           section.key});
            if (expanded) appendRevisionRows(lines, section.key, section.entries);
        }
    }
    return lines;
}

} // namespace

// A page's figures and lines, worked out when a view first reads either of
// them: the pages out of sight cost nothing on a change of state.
class DownloadsCubit::PageOnDemand {
public:
    explicit PageOnDemand(std::function<PageView()> make) : m_make(std::move(make)) {}
    const PageView &view()
    {
        if (!m_view) {
            m_view = m_make();
            // The page is built once. Dropping the function afterwards frees the copy of the state
            // it captured.
            m_make = nullptr;
        }
        return *m_view;
    }

private:
    std::function<PageView()> m_make;
    std::optional<PageView> m_view;
};

// Renews the recipes of the three pages and the revision list after a state change. A row model
// that a view is listening to takes its lines at once; the others wait until they are asked.
void DownloadsCubit::describePages()
{
    m_openCourse = m_state.openCourse();
    for (const DownloadsTab tab : {DownloadsTab::videos, DownloadsTab::pdfs, DownloadsTab::ebooks}) {
        DownloadsState shown = m_state;
        // Pages other than the current tab are described without search or open course, which is
        // the state selectTab() leaves when the student moves to them.
        if (tab != m_state.tab) {
            shown.tab = tab;
            shown.query.clear();
            shown.openGroup.reset();
        }
        auto page = std::make_shared<PageOnDemand>([shown = std::move(shown)] {
            return shown.tab == DownloadsTab::ebooks ? ebookPageOf(shown) : coursePageOf(shown);
        });
        // The view is stored before the model gets its source. A watched model builds its lines
        // inside setSource() and tells its views, and one that then reads page() must find the new
        // page. Both share one PageOnDemand, so figures and lines come from the same state.
        m_pageViews[int(tab)] = page;
        m_pageRows.at(int(tab))->setSource([page] { return page->view().lines(); });
    }
    auto revision = std::make_shared<PageOnDemand>([state = m_state] { return revisionPageOf(state); });
    m_revisionView = revision;
    m_revisionLines->setSource([revision] { return revision->view().lines(); });
}

// Reading a page builds it if nothing has yet. An index outside 0 to 2 gives an empty map.
QVariantMap DownloadsCubit::page(int index) const
{
    return index >= 0 && index < 3 ? m_pageViews[index]->view().page : QVariantMap();
}

QVariantMap DownloadsCubit::revision() const { return m_revisionView->view().page; }

DownloadRowsModel *DownloadsCubit::pageRows(int page) const
{
    return page >= 0 && page < m_pageRows.size() ? m_pageRows.at(page) : nullptr;
}

QVariantMap DownloadsCubit::storage() const { return storageLineView(m_state.snapshot.storage); }

void DownloadsCubit::chooseExam(const QString &categoryId)
{
    // The empty id is that of the "All exams" row in examChooser(), and means no filter.
    setExamFilter(categoryId.isEmpty() ? std::nullopt : std::optional(categoryId));
}

QVariantMap DownloadsCubit::examChooser() const
{
    QVariantList rows{QVariantMap{{QStringLiteral("id"), QString()},
                                  {QStringLiteral("label"), QStringLiteral("All exams")},
                                  {QStringLiteral("trailing"), QString::number(m_state.allExamsCount())},
                                  {QStringLiteral("selected"), !m_state.examFilter.has_value()},
                                  {QStringLiteral("enabled"), true},
                                  {QStringLiteral("group"), QString()}}};
    QString lastGroup;
    for (const RevisionExamOption &option : m_state.examOptions()) {
        // A heading only where the group changes.
        QString heading;
        // Options in groups A, A, B get the headings "A", "" and "B". Options of one group must
        // come together, since A, B, A would show the heading "A" twice. An option without a group
        // leaves lastGroup as it was.
        if (!option.group.isEmpty() && option.group != lastGroup) heading = lastGroup = option.group;
        rows.append(QVariantMap{{QStringLiteral("id"), option.id},
                                {QStringLiteral("label"), option.label},
                                {QStringLiteral("trailing"), QString::number(option.count)},
                                {QStringLiteral("selected"), m_state.examFilter == option.id},
                                {QStringLiteral("enabled"), option.count > 0},
                                {QStringLiteral("group"), heading}});
    }
    return {{QStringLiteral("title"), QStringLiteral("Choose exam")},
            {QStringLiteral("subtitle"), QStringLiteral("Showing saved ") + revisionNoun(m_state.revisionChip)},
            {QStringLiteral("rows"), rows}};
}

// ---- the hub's holder --------------------------------------------------------

DownloadsHub::DownloadsHub(QObject *parent) : QObject(parent) {}

// The back handler outlives the hub, so its step is withdrawn first; then the cubit is closed
// before the members are destroyed.
DownloadsHub::~DownloadsHub()
{
    if (m_backTicket) main_shell::DownloadsBackHandler::instance().clear(*m_backTicket);
    if (m_cubit) m_cubit->close();
}

void DownloadsHub::setShellState(MainShellState *shell)
{
    if (m_shell == shell) return;
    m_shell = shell;
    emit placeChanged();
    // The shell may arrive after the cubit, in which case the back step could not be registered
    // until now.
    registerBackStep();
}

void DownloadsHub::setRouteKey(const QVariant &key)
{
    if (m_routeKey == key) return;
    m_routeKey = key;
    emit placeChanged();
}

// Inside a shell the router is the shell's child for the downloads, and the route key is not
// consulted even if the shell has no router yet. Without a shell the route key finds it. Null when
// neither leads to one.
TabsRouter *DownloadsHub::tabsRouter() const
{
    if (m_shell) return m_shell->tabsRouter() ? m_shell->tabsRouter()->childRouterByName(QStringLiteral("DownloadsRoute"))
                                              : nullptr;
    return m_routeKey.isValid() ? appRouter().tabsRouter(m_routeKey.toULongLong()) : nullptr;
}

// Needs both the shell and the cubit, which come in either order, so both places that set one call
// this. The ticket keeps the step from being registered twice.
void DownloadsHub::registerBackStep()
{
    if (!m_shell || !m_cubit || m_backTicket) return;
    // The handler holds a guarded pointer: once the cubit is gone it returns false, so the back
    // step is not taken for a closed course.
    QPointer<DownloadsCubit> cubit(m_cubit.get());
    m_backTicket = main_shell::DownloadsBackHandler::instance().set([cubit] { return cubit && cubit->closeGroup(); });
}

void DownloadsHub::start()
{
    // A second call while the store is opening, or after it has opened, does nothing. After a
    // failure both are unset, so calling again is the retry, and the old message is cleared first.
    if (m_cubit || m_starting) return;
    m_starting = true;
    if (!m_failure.isEmpty()) {
        m_failure.clear();
        emit failureChanged();
    }
    [](DownloadsHub *self) -> QCoro::Task<> {
        auto created = co_await settle(self, DownloadsCubit::create());
        // The hub may have been destroyed while the store was opening; self must not be touched
        // before this test.
        if (created.ownerGone) co_return;
        self->m_starting = false;
        if (created.failure) {
            // Nothing can be listed without the store; the student may try
            // again once whatever held it (a full disk, a lock) is gone.
            LoggingManager::logError(QStringLiteral("DownloadsHub: the downloads could not be opened"),
                                     created.failure);
            self->m_failure = QStringLiteral("Your downloads could not be opened.");
            emit self->failureChanged();
            co_return;
        }
        self->m_cubit = std::move(*created.value);
        // On the tab the page was opened on before the downloads arrive:
        // the first page built is the one shown, not the Videos page first.
        if (TabsRouter *router = self->tabsRouter()) self->m_cubit->selectTab(router->activeIndex());
        self->m_cubit->start();
        self->registerBackStep();
        // Announced last, so whoever reacts finds the cubit started, on the right tab and with its
        // back step in place if there is a shell.
        emit self->cubitChanged();
    }(this);
}

#include "moc_downloads_cubit.cpp"
