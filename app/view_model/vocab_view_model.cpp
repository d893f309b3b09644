/*
 * Fills the dictionary's word lists page by page or from a search, turns words into maps for QML
 * and sends the student's marks to the repository. Typing, submitting and tab changes lead to a
 * reload or a search, and m_showResults decides whether current() is the tab's own list or the
 * shared results list. The seen, bookmark and report coroutines wait through settle() and check
 * ownerGone before they touch a member. Their answers go through applyWord() into the lists
 * holding that word, while sets of word ids keep a request from being sent twice.
 */
#include "view_model/vocab_view_model.h"

#include "core/async/owned_task.h"
#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_controller.h"
#include "utils/toast/toast_utils.h"


namespace vocab_view {

// An absent list and an empty one both give an empty QVariantList, so QML has no null case to
// handle.
QVariantList texts(const std::optional<QStringList> &list)
{
    QVariantList out;
    for (const QString &text : list.value_or(QStringList())) out.append(text);
    return out;
}

// A missing id and an empty one both become JSON null, so the userId key is present in each
// request body built with this.
QJsonValue userIdOrNull()
{
    const std::optional<QString> id = MyDevice::userId();
    return id && !id->isEmpty() ? QJsonValue(*id) : QJsonValue(QJsonValue::Null);
}

} // namespace vocab_view

// VocabWordList ---------------------------------------------------------------

VocabWordList::VocabWordList(VocabRepository &repository, QString kind, QObject *parent)
    : PagedListModel<WordData>(parent), m_repository(repository), m_kind(std::move(kind))
{
}

void VocabWordList::search(const QString &searchKind, const QString &text)
{
    // Stored before reload(), because fetchPage() receives just a page number and chooses between
    // searching and paging by whether m_searchKind is empty.
    m_searchKind = searchKind;
    m_searchText = text;
    // The newest search wins: an answer to an earlier one is dropped.
    reload();
}

QCoro::Task<VocabWordList::Page> VocabWordList::fetchPage(int pageNumber)
{
    const std::optional<QString> userId = MyDevice::userId();
    // Without a user id no request is made and the load fails with this text. The marks differ
    // here: they send a null userId instead.
    if (!userId || userId->isEmpty()) throw TextFailure(QStringLiteral("Something went wrong"));
    Page page;
    if (!m_searchKind.isEmpty()) {
        page.rows = co_await m_repository.searchWords(*userId, m_searchKind, m_searchText);
        co_return page;
    }
    const VocabResponseModel reply = co_await m_repository.getPYQWordsList(m_kind, *userId, pageNumber);
    page.rows = reply.data.value_or(QList<WordData>());
    const std::optional<qint64> total = reply.pagination ? reply.pagination->totalPages : std::nullopt;
    // With 3 total pages, page 2 has more and page 3 has not. A reply without a total counts as 1
    // page, so the list ends there instead of asking on.
    page.hasMore = pageNumber < total.value_or(1);
    co_return page;
}

QString VocabWordList::keyOf(const WordData &word) const { return word.id.value_or(QString()); }

QVariant VocabWordList::dataOf(const WordData &word, int role) const
{
    if (role == IdRole) return word.id.value_or(QString());
    if (role == WordRole) return wordView(word);
    return {};
}

// Swaps the word into a copy of the rows and hands the copy back with hasMore() unchanged, so
// paging continues where it was. Stops at the first row with the id and returns false when the
// list does not hold the word.
bool VocabWordList::applyWord(const WordData &word)
{
    // Two empty optionals compare equal, so a word without an id would otherwise overwrite the
    // first row that has none.
    if (!word.id) return false;
    QList<WordData> updated = rows();
    for (WordData &row : updated) {
        if (row.id != word.id) continue;
        row = word;
        replaceRows(updated, hasMore());
        return true;
    }
    return false;
}

std::optional<WordData> VocabWordList::find(const QString &id) const
{
    for (const WordData &row : rows())
        if (row.id == id) return row;
    return std::nullopt;
}

// A missing, zero or negative count gives an empty string, 1 gives "Asked once in 5 years" and 3
// gives "Asked 3 times in 5 years".
QString VocabWordList::countLine(const std::optional<qint64> &count)
{
    if (!count || *count <= 0) return {};
    if (*count == 1) return QStringLiteral("Asked once in 5 years");
    return QStringLiteral("Asked ") + QString::number(*count) + QStringLiteral(" times in 5 years");
}

// Each key is set whatever the word lacks: absent text becomes "", an absent flag false and an
// absent list empty. QML can therefore bind to the keys without checks.
QVariantMap VocabWordList::wordView(const WordData &w)
{
    using vocab_view::texts;
    QVariantList appearances;
    if (w.examAppearances) {
        const ExamAppearances &a = *w.examAppearances;
        // The table points into w rather than copying the lists, and its order is the order of the
        // groups in the view. Groups with no entries are left out, label included.
        const std::pair<const char *, const std::optional<QStringList> *> kinds[] = {
            {"As a synonym", &a.synonyms}, {"As an antonym", &a.antonyms},
            {"In the options", &a.options}, {"In a comprehension", &a.comprehension}};
        for (const auto &[label, list] : kinds)
            if (!list->value_or(QStringList()).isEmpty())
                appearances.append(QVariantMap{{QStringLiteral("label"), QString::fromLatin1(label)},
                                               {QStringLiteral("items"), texts(*list)}});
    }
    QVariantList reports;
    for (const WordReport &r : w.reports.value_or(QList<WordReport>()))
        reports.append(QVariantMap{{QStringLiteral("reason"), r.reason.value_or(QString())},
                                   {QStringLiteral("explanation"), r.explanation.value_or(QString())}});
    return {{QStringLiteral("id"), w.id.value_or(QString())},
            {QStringLiteral("name"), w.name.value_or(QString())},
            {QStringLiteral("isSeen"), w.isSeen.value_or(false)},
            {QStringLiteral("isBookmarked"), w.isBookmarked.value_or(false)},
            {QStringLiteral("countLine"), countLine(w.examAppearanceCount)},
            {QStringLiteral("imageUrl"), w.imageUrl.value_or(QString())},
            {QStringLiteral("meaningEn"), w.meaningEn.value_or(QString())},
            {QStringLiteral("meaningHi"), w.meaningHi.value_or(QString())},
            {QStringLiteral("example"), w.example.value_or(QString())},
            {QStringLiteral("usage"), texts(w.usage)},
            {QStringLiteral("synonyms"), texts(w.synonyms)},
            {QStringLiteral("antonyms"), texts(w.antonyms)},
            {QStringLiteral("appearances"), appearances},
            {QStringLiteral("reports"), reports}};
}

// VocabViewModel --------------------------------------------------------------

VocabViewModel::VocabViewModel(QObject *parent) : QObject(parent)
{
    // The lists are appended in pageKinds order, so a tab number indexes m_lists, pageKinds and
    // searchKinds alike. The three must stay in step.
    for (const QString &kind : pageKinds) m_lists.append(new VocabWordList(m_repository, kind, this));
    m_results = new VocabWordList(m_repository, QString(), this);
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    connect(&m_debounce, &QTimer::timeout, this, &VocabViewModel::searchTyped);
    // The panel follows answers applied after the selection.
    for (VocabWordList *list : std::as_const(m_lists))
        connect(list, &QAbstractItemModel::dataChanged, this, &VocabViewModel::selectedChanged);
}

VocabViewModel::~VocabViewModel() { m_debounce.stop(); }

// One results list serves all tabs; the kind passed to its search tells which tab's words it
// holds.
VocabWordList *VocabViewModel::current() const { return m_showResults ? m_results : m_lists.at(m_tab); }

void VocabViewModel::start() { callApi(); }

void VocabViewModel::setTab(int tab)
{
    // Keeps m_tab a valid index for the unchecked at() calls elsewhere. Choosing the open tab
    // again does not reload it.
    if (tab < 0 || tab >= m_lists.size() || tab == m_tab) return;
    m_tab = tab;
    emit tabChanged();
    // Every tab change loads that tab afresh, or repeats the search on it.
    callApi();
}

void VocabViewModel::callApi()
{
    if (!m_searchText.isEmpty()) {
        search(m_searchText);
        return;
    }
    m_showResults = false;
    m_lists.at(m_tab)->reload();
    emit listChanged();
}

// Shared by typing, submitting and tab changes. The listChanged at the end is needed because
// current() may now be another object.
void VocabViewModel::search(const QString &text)
{
    const QString kind = searchKinds.at(m_tab);
    // The key joins tab kind and text, such as "unread|abate", so the same text on another tab
    // counts as a different search. submit() compares against it.
    m_lastQuery = kind + QLatin1Char('|') + text;
    if (text.trimmed().isEmpty()) {
        // Blanks search nothing: the tab's own first page instead.
        m_showResults = false;
        m_lists.at(m_tab)->reload();
    } else {
        m_showResults = true;
        m_results->search(kind, text);
    }
    emit listChanged();
}

QString VocabViewModel::emptyText() const
{
    if (!m_searchText.isEmpty()) return QStringLiteral("No words match your search.");
    switch (m_tab) {
    case 0: return QStringLiteral("You have read every word. Nice work!");
    case 1: return QStringLiteral("Words you open will show up here.");
    default: return QStringLiteral("Tap the bookmark on a word to save it here.");
    }
}

void VocabViewModel::typed(const QString &text)
{
    if (text != m_searchText) {
        m_searchText = text;
        emit searchTextChanged();
        // emptyText depends on the search text but is notified by listChanged, so this signal goes
        // out before any search has run.
        emit listChanged();
    }
    // start() on a running timer begins the wait again: keys at 0, 200 and 400 ms give one search,
    // at 900 ms.
    m_debounce.start();
}

void VocabViewModel::searchTyped()
{
    m_debounce.stop();
    search(m_searchText);
}

void VocabViewModel::submit(const QString &text)
{
    if (text.trimmed().isEmpty()) return;
    // The pending typed search is dropped, since the text is either searched just below or already
    // standing.
    m_debounce.stop();
    if (text != m_searchText) {
        m_searchText = text;
        emit searchTextChanged();
    }
    // After "abate" was searched on the first tab, submitting it there again matches
    // "unread|abate" and sends no new search unless the shown list reports an error.
    const bool standing = m_lastQuery == searchKinds.at(m_tab) + QLatin1Char('|') + text;
    // The same search again only after it failed.
    if (!standing || !current()->errorText().isEmpty()) search(text);
    // Recorded even when the search itself is skipped. The task starts at once and runs on after
    // this handle is dropped; it catches its own failures, so nobody has to await it.
    auto recording = trackSearchWord(text);
    Q_UNUSED(recording);
}

void VocabViewModel::clearSearch()
{
    m_debounce.stop();
    // Forgetting the last key lets the same text be searched again after the field was cleared.
    m_lastQuery.reset();
    if (!m_searchText.isEmpty()) {
        m_searchText.clear();
        emit searchTextChanged();
    }
    m_showResults = false;
    m_lists.at(m_tab)->reload();
    emit listChanged();
}

// Looks through the tab lists in order and then the results; the first copy found wins.
std::optional<WordData> VocabViewModel::findWord(const QString &id) const
{
    for (VocabWordList *list : m_lists)
        if (auto word = list->find(id)) return word;
    return m_results->find(id);
}

QVariantMap VocabViewModel::selectedWord() const
{
    if (m_selectedId.isEmpty()) return {};
    // The copy in a list comes first because applyWord() updates it. The one kept by toggle()
    // serves when a reload has taken the word out of the lists, so the open card does not go
    // blank.
    if (auto word = findWord(m_selectedId)) return VocabWordList::wordView(*word);
    return m_selectedWord ? VocabWordList::wordView(*m_selectedWord) : QVariantMap();
}

void VocabViewModel::toggle(const QString &id, bool wide)
{
    if (id.isEmpty()) return;
    if (id == m_selectedId) {
        // In the wide layout a second tap keeps the word selected; in the narrow one it closes it.
        if (wide) return;
        m_selectedId.clear();
        emit selectedChanged();
        return;
    }
    const std::optional<WordData> word = findWord(id);
    m_selectedId = id;
    m_selectedWord = word;
    emit selectedChanged();
    // A word that is in no list, or has no seen flag, counts as unseen. Both times passed are the
    // same moment, so the reported reading duration is 0 seconds.
    if (!word || !word->isSeen.value_or(false)) {
        const QDateTime now = QDateTime::currentDateTime();
        auto marking = markWordAsSeen(id, now, now);
        Q_UNUSED(marking);
    }
    if (!wide) {
        const QList<WordData> &rows = current()->rows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i).id == id) emit scrollToRow(i);
    }
}

// Converts to local time and writes milliseconds but no zone offset: 7 ms past 21:05 ends in
// "T21:05:00.007".
QString VocabViewModel::isoLocal(const QDateTime &moment)
{
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

void VocabViewModel::applyWord(const WordData &word)
{
    // The same word can sit in several lists, so all are tried and a list without it ignores the
    // call. selectedChanged is emitted here as well because the results list is not connected to
    // it in the constructor.
    for (VocabWordList *list : std::as_const(m_lists)) list->applyWord(word);
    m_results->applyWord(word);
    emit selectedChanged();
}

QCoro::Task<QString> VocabViewModel::markWordAsSeen(QString wordId, QDateTime opened, QDateTime reported)
{
    if (m_seenSent.contains(wordId)) co_return QString();
    // Entered before the wait, so opening the word again while the request is under way sends
    // nothing. After success the id stays, giving one report per word for the life of this object.
    m_seenSent.insert(wordId);
    const QJsonObject body{{QStringLiteral("wordId"), wordId},
                           {QStringLiteral("userId"), vocab_view::userIdOrNull()},
                           {QStringLiteral("time"), isoLocal(reported)},
                           {QStringLiteral("readingDurationSeconds"), opened.secsTo(reported)}};
    const auto answered = co_await settle(this, m_repository.markWordAsSeen(body));
    if (answered.ownerGone) co_return QString();
    if (answered.failure) {
        // The next opening tries again.
        m_seenSent.remove(wordId);
        // A failure comes back as text instead of being thrown, because toggle() drops the task
        // and shows no error for it.
        co_return PagedListModelBase::describeFailure(answered.failure);
    }
    applyWord(answered.value->data);
    co_return answered.value->msg.value_or(QString());
}

QCoro::Task<QString> VocabViewModel::markWordAsBookmarked(QString kind, QString wordId)
{
    Q_UNUSED(kind);
    // No target state: the service flips the mark.
    const QJsonObject body{{QStringLiteral("wordId"), wordId},
                           {QStringLiteral("userId"), vocab_view::userIdOrNull()},
                           {QStringLiteral("time"), isoLocal(QDateTime::currentDateTime())}};
    // The answer may come after the dictionary closed: nothing of it is left to update.
    const auto answered = co_await settle(this, m_repository.markWordAsBookmarked(body));
    if (answered.ownerGone) co_return QString();
    // Thrown on to the awaiting caller; bookmark() receives it through its own settle() and shows
    // the toast.
    if (answered.failure) std::rethrow_exception(answered.failure);
    applyWord(answered.value->data);
    co_return answered.value->msg.value_or(QString());
}

QCoro::Task<QString> VocabViewModel::reportWord(QString kind, QString wordId, QString reason, QString explanation)
{
    Q_UNUSED(kind);
    const QJsonObject body{{QStringLiteral("wordId"), wordId},
                           {QStringLiteral("userId"), vocab_view::userIdOrNull()},
                           {QStringLiteral("reason"), reason},
                           {QStringLiteral("explanation"), explanation},
                           {QStringLiteral("time"), isoLocal(QDateTime::currentDateTime())}};
    const auto answered = co_await settle(this, m_repository.reportWord(body));
    if (answered.ownerGone) co_return QString();
    if (answered.failure) std::rethrow_exception(answered.failure);
    applyWord(answered.value->data);
    co_return answered.value->msg.value_or(QString());
}

// Failures end here, logged and recorded, so that bookkeeping cannot disturb the search it
// accompanies.
QCoro::Task<> VocabViewModel::trackSearchWord(QString text)
{
    try {
        co_await m_repository.trackSearchedWords(QJsonObject{{QStringLiteral("userId"), vocab_view::userIdOrNull()},
                                                             {QStringLiteral("search"), text},
                                                             {QStringLiteral("initials"), true},
                                                             {QStringLiteral("type"), QStringLiteral("pyq_words")},
                                                             {QStringLiteral("limit"), 20}});
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        LoggingManager::logDebug(QStringLiteral("Error trackSearchWord ") + LoggingManager::describe(failure));
        CrashReporter::recordUnexpected(failure, QString(), QStringLiteral("vocab_view_model.trackSearchWord"));
    }
}

void VocabViewModel::bookmark(const QString &id)
{
    // The guard is per word: a second tap on the same bookmark is ignored until the answer, which
    // matters because the service flips the mark, while other words stay free.
    if (id.isEmpty() || m_bookmarkBusy.contains(id)) return;
    m_bookmarkBusy.insert(id);
    emit bookmarkBusyChanged();
    // The lambda captures nothing and takes its values as parameters. Those are copied into the
    // coroutine frame, whereas captures would die with the lambda object when this function
    // returns.
    auto run = [](VocabViewModel *self, QString id) -> QCoro::Task<> {
        const auto answered = co_await settle(self, self->markWordAsBookmarked(QStringLiteral("pyp"), id));
        if (answered.ownerGone) co_return;
        // Released before the outcome is looked at, so a failed bookmark can be tapped again.
        self->m_bookmarkBusy.remove(id);
        emit self->bookmarkBusyChanged();
        if (answered.failure) ToastUtils::handleErrors(answered.failure, self);
        else ToastController::instance().showSuccess(self, *answered.value);
    };
    run(this, id);
}

bool VocabViewModel::report(const QString &id, const QString &reason, const QString &explanation)
{
    // The checks run in order: a report under way returns silently, then a missing reason, then
    // blank feedback, one toast at most. True means the request was started, not that it
    // succeeded.
    if (m_reporting.contains(id)) return false;
    if (reason.isEmpty()) {
        ToastController::instance().showInfo(this, QStringLiteral("Please select an option"));
        return false;
    }
    const QString trimmed = explanation.trimmed();
    if (trimmed.isEmpty()) {
        ToastController::instance().showInfo(this, QStringLiteral("Please provide feedback"));
        return false;
    }
    m_reporting.insert(id);
    emit reportingChanged();
    auto run = [](VocabViewModel *self, QString id, QString reason, QString text) -> QCoro::Task<> {
        const auto answered = co_await settle(self, self->reportWord(QStringLiteral("pyp"), id, reason, text));
        if (answered.ownerGone) co_return;
        self->m_reporting.remove(id);
        emit self->reportingChanged();
        if (answered.failure) {
            // The form stays open with what was typed.
            ToastUtils::handleErrors(answered.failure, self);
            co_return;
        }
        ToastController::instance().showSuccess(self, *answered.value);
        emit self->reportFiled(id);
    };
    run(this, id, reason, trimmed);
    return true;
}

QVariantList VocabViewModel::reportsOf(const QString &id) const
{
    const std::optional<WordData> word = findWord(id);
    // Goes through wordView() so the reports have the same reason and explanation keys as on the
    // card. An unknown word gives an empty list.
    return word ? VocabWordList::wordView(*word).value(QStringLiteral("reports")).toList() : QVariantList();
}

void VocabViewModel::showReports(const QString &id)
{
    if (reportsOf(id).isEmpty()) ToastController::instance().showInfo(this, QStringLiteral("No reports yet"));
}

#include "moc_vocab_view_model.cpp"
