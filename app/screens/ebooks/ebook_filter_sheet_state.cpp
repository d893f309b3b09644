/*
 * Keeps a working copy of the e-book filters and turns each change into a delayed request for how
 * many books would match. The options load once at construction, and sections() then joins them
 * with the working selection into chips for QML. toggle() and reset() both go through update(),
 * which forgets the old count, signals and restarts the timer; the timer starts count(), whose
 * answer comes back through the same changed signal. Nothing here touches the screen's own
 * selection: the caller reads selection() when the user applies.
 */
#include "screens/ebooks/ebook_filter_sheet_state.h"

#include "core/async/owned_task.h"
#include "model/learn/library_text.h"
#include "view_model/books_view_model.h"

#include <QSet>

LibraryQuery EbookFilterSelection::toQuery(const QString &search, bool free) const
{
    LibraryQuery query;
    query.type = QStringLiteral("ebook");
    query.search = search;
    query.free = free;
    // Sets drop the picking order, so picking A then B gives the same query values as B then A.
    query.categories = QSet<QString>(categories.cbegin(), categories.cend());
    query.subjects = QSet<QString>(subjects.cbegin(), subjects.cend());
    query.languages = QSet<QString>(languages.cbegin(), languages.cend());
    return query;
}

QStringList EbookFilterSelection::toggled(QStringList values, const QString &value)
{
    // removeOne() tells whether it found the value. Toggling a in [a, b] gives [b]; toggling it
    // again gives [b, a], so a value picked again moves to the end.
    if (!values.removeOne(value)) values.append(value);
    return values;
}

QString library_filter_sheet::applyLabel(const QString &noun, std::optional<int> matching)
{
    if (!matching) return QStringLiteral("Show ") + noun + QLatin1Char('s');
    // A count below zero from the service matches nothing either.
    if (*matching <= 0) return QStringLiteral("No ") + noun + QStringLiteral("s match");
    if (*matching == 1) return QStringLiteral("Show 1 ") + noun;
    return QStringLiteral("Show %1 %2s").arg(*matching).arg(noun);
}

EbookFilterSheetState::EbookFilterSheetState(EbookFilterSelection selection, QString search, bool free,
                                             std::optional<int> initialCount, Clock *clock, QObject *parent)
    : QObject(parent), m_selection(std::move(selection)), m_search(std::move(search)), m_free(free),
      m_matching(initialCount), m_clock(clock ? clock : &Clock::system())
{
    // The coroutine runs on after its task object goes out of scope, so the handle need not be
    // kept.
    auto options = loadOptions();
    Q_UNUSED(options);
    // A known count is shown as it is; no request until the first change.
    if (!m_matching) recount();
}

QCoro::Task<> EbookFilterSheetState::loadOptions()
{
    const auto loaded = co_await settle(this, BooksViewModel::getInstance().ebookTabFilters(m_free));
    // The sheet may be destroyed during the wait, so this check has to come before any member is
    // touched.
    if (loaded.ownerGone) co_return;
    if (loaded.failure) m_optionsFailed = true;
    else m_options = *loaded.value;
    emit changed();
}

QVariantList EbookFilterSheetState::sections() const
{
    QVariantList out;
    if (!m_options) return out;
    // `index` tells toggle() which list a section's chips change.
    const auto section = [&](int index, const QString &title, const QStringList &selected,
                             const QList<std::pair<QString, QString>> &pairs) {
        // An option list with nothing in it gives no section, so a section's place in the result
        // can differ from its index: without exams, Subject comes first but still carries 1.
        if (pairs.isEmpty()) return;
        QVariantList chips;
        for (const auto &[key, label] : pairs)
            chips << QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("label"), label},
                                 {QStringLiteral("selected"), selected.contains(key)}};
        out << QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("index"), index}, {QStringLiteral("chips"), chips}};
    };
    QList<std::pair<QString, QString>> exams, subjects, languages;
    for (const LibraryGroup &group : m_options->categories) exams.append({group.id, libraryLabel(group.name)});
    for (const LibraryOption &subject : m_options->subjects) subjects.append({subject.id, libraryLabel(subject.name)});
    // A language is its own key and label, while exams and subjects are selected by id and shown
    // by name.
    for (const QString &language : m_options->languages) languages.append({language, language});
    section(0, QStringLiteral("Exam"), m_selection.categories, exams);
    section(1, QStringLiteral("Subject"), m_selection.subjects, subjects);
    section(2, QStringLiteral("Language"), m_selection.languages, languages);
    return out;
}

QString EbookFilterSheetState::message() const
{
    if (m_optionsFailed) return QStringLiteral("Couldn't load the filters. Check your connection and try again.");
    if (m_options && m_options->isEmpty()) return QStringLiteral("No filters yet.");
    return QString();
}

void EbookFilterSheetState::toggle(int section, const QString &key)
{
    EbookFilterSelection next = m_selection;
    // Any section number other than 0 and 1 lands in the languages.
    QStringList &list = section == 0 ? next.categories : section == 1 ? next.subjects : next.languages;
    list = EbookFilterSelection::toggled(list, key);
    update(next);
}

void EbookFilterSheetState::reset() { update({}); }

void EbookFilterSheetState::update(EbookFilterSelection selection)
{
    m_selection = std::move(selection);
    // The old count belongs to the old selection. Without one the button reads "Show ebooks" and
    // stays enabled, as only a count of exactly 0 disables it.
    m_matching.reset();
    emit changed();
    recount();
}

void EbookFilterSheetState::close()
{
    // Cancelling the timer can't stop a request already sent; count() checks this flag when its
    // answer arrives.
    m_closed = true;
    if (m_timer) m_clock->cancel(*m_timer);
    m_timer.reset();
}

void EbookFilterSheetState::recount()
{
    if (m_closed) return;
    // Each change starts the wait anew: changes at 0, 100 and 200 ms lead to one request at 500
    // ms.
    if (m_timer) m_clock->cancel(*m_timer);
    m_timer = m_clock->callLater(recountDelayMs, this, [this] {
        m_timer.reset();
        // The number identifies this request: once request 2 is sent, the answer to request 1 no
        // longer equals m_requests and is dropped.
        auto counting = count(++m_requests);
        Q_UNUSED(counting);
    });
}

QCoro::Task<> EbookFilterSheetState::count(int request)
{
    const auto counted =
        co_await settle(this, BooksViewModel::getInstance().countLibrary(m_selection.toQuery(m_search, m_free)));
    // A late answer never overwrites a newer one; a failed count shows none.
    if (counted.ownerGone || m_closed || request != m_requests || counted.failure) co_return;
    m_matching = *counted.value;
    emit changed();
}

#include "moc_ebook_filter_sheet_state.cpp"
