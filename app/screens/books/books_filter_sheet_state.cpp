/*
 * Holds the choice being edited in the filter sheet of the book list, together with the number of
 * books it would match. Each accepted change goes through `update`, which drops the old number,
 * tells the listeners and starts a delayed count. The count runs as a coroutine and emits
 * `changed` again once a usable answer arrives. Until then the number is empty, which the label of
 * the apply button is given as it is.
 */
#include "screens/books/books_filter_sheet_state.h"

#include "core/async/owned_task.h"
#include "screens/ebooks/ebook_filter_sheet_state.h"
#include "screens/books/zv_books_logic.h"
#include "view_model/books_view_model.h"

#include <QCoro/QCoroTask>

BooksFilterSheetState::BooksFilterSheetState(BookFilters filters, QString search, QList<LibraryGroup> categories,
                                             std::optional<LibraryFilters> options, std::optional<int> matching,
                                             Clock *clock, QObject *parent)
    : QObject(parent), m_filters(std::move(filters)), m_search(std::move(search)),
      m_categories(std::move(categories)), m_options(std::move(options)), m_matching(matching),
      m_clock(clock ? clock : &Clock::system())
{
    // A listing already counted this very choice: no request until a change.
    if (!m_matching) recount();
}

QVariantList BooksFilterSheetState::sections() const
{
    QVariantList out;
    for (const zv_books::FilterSection &section : zv_books::filterSections(m_categories, m_options)) {
        // The last branch takes any other name as languages, whereas `toggle` ignores names it
        // does not know, so a new set must be added in both places.
        const QStringList &chosen = section.set == QLatin1String("categories") ? m_filters.categories
            : section.set == QLatin1String("subjects")                        ? m_filters.subjects
            : section.set == QLatin1String("teachers")                        ? m_filters.teachers
                                                                              : m_filters.languages;
        QVariantList chips;
        for (const auto &[id, label] : section.options)
            chips << QVariantMap{{QStringLiteral("key"), id}, {QStringLiteral("label"), label},
                                 {QStringLiteral("selected"), chosen.contains(id)}};
        // The sheet hands `index` back to toggle() as the set's name.
        out << QVariantMap{{QStringLiteral("title"), section.title}, {QStringLiteral("index"), section.set},
                           {QStringLiteral("chips"), chips}};
    }
    return out;
}

QString BooksFilterSheetState::applyLabel() const { return library_filter_sheet::applyLabel(QStringLiteral("book"), m_matching); }

void BooksFilterSheetState::toggle(const QString &set, const QString &id)
{
    BookFilters next = m_filters;
    // Points into the copy, so the change must be written through it before `next` is moved away.
    // An unknown set name leaves without a signal or a count.
    QStringList *target = set == QLatin1String("categories") ? &next.categories
        : set == QLatin1String("subjects")                   ? &next.subjects
        : set == QLatin1String("teachers")                   ? &next.teachers
        : set == QLatin1String("languages")                  ? &next.languages
                                                             : nullptr;
    if (!target) return;
    *target = BookFilters::toggled(*target, id);
    update(std::move(next));
}

void BooksFilterSheetState::reset()
{
    if (!canReset()) return;
    update({});
}

void BooksFilterSheetState::update(BookFilters filters)
{
    m_filters = std::move(filters);
    // Cleared before the signal, so listeners do not see the new choice beside the number of the
    // previous one.
    m_matching.reset();
    emit changed();
    recount();
}

void BooksFilterSheetState::recount()
{
    // Each change restarts the delay, so several taps within it lead to one request, made with the
    // filters as they stand when the timer fires.
    if (m_timer) m_clock->cancel(m_timer);
    m_timer = m_clock->callLater(zv_books::countDebounceMs, this, [this] {
        // Zero means that no timer is waiting; without this the next change would cancel one that
        // has already fired.
        m_timer = 0;
        count(++m_requests);
    });
}

QCoro::Task<> BooksFilterSheetState::count(int request)
{
    const auto outcome = co_await settle(this, BooksViewModel::getInstance().countLibrary(m_filters.toQuery(m_search)));
    // The object may be destroyed during the wait, so this check must come before any member is
    // touched.
    if (outcome.ownerGone) co_return;
    // Counts every answer that came back, including failed and outdated ones, hence its place
    // before the next check.
    ++m_settled;
    // A failed count leaves the choice uncounted; an older one is stale.
    if (!outcome.succeeded() || request != m_requests) co_return;
    // A negative total is shown as 0.
    m_matching = std::max(0, *outcome.value);
    emit changed();
}

#include "moc_books_filter_sheet_state.cpp"
