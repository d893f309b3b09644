/*
 * Keeps the selected tag and forwards everything else to the shared books view model, whose
 * signals it relays under its own names. Requests are started and not awaited: their results reach
 * QML through those relayed signals. The selection is passed along with each later request, so a
 * retry or a further page stays within the chosen tag. The static functions work out the grid and
 * the icons from their arguments alone.
 */
#include "screens/home_screen/nested_tabs/nested_learn/learn_screen_state.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "view_model/books_view_model.h"

#include <cmath>

LearnScreenState::LearnScreenState(QObject *parent) : QObject(parent), m_vm(BooksViewModel::getInstance())
{
    // The relays are connected before the first requests, so a change announced during those calls
    // is not missed.
    connect(&m_vm, &BooksViewModel::ebookTagsChanged, this, &LearnScreenState::tagsChanged);
    connect(&m_vm, &BooksViewModel::ebooksChanged, this, &LearnScreenState::ebooksChanged);
    connect(&m_vm, &BooksViewModel::loadingMoreEbooksChanged, this, &LearnScreenState::loadingMoreChanged);
    auto all = m_vm.getEBooks();
    Q_UNUSED(all);
    // Tags already in the shared view model are reused, while the e-books are requested on each
    // construction.
    if (!m_vm.ebookTagsListed()) {
        auto tags = m_vm.getEbookTags();
        Q_UNUSED(tags);
    }
}

LibraryItemsModel *LearnScreenState::ebooks() const { return m_vm.ebooksModel(); }

QVariantList LearnScreenState::tagRows() const
{
    QVariantList rows{QVariantMap{{QStringLiteral("key"), QStringLiteral("all")},
                                  {QStringLiteral("id"), QString()},
                                  {QStringLiteral("name"), QStringLiteral("All")},
                                  {QStringLiteral("icon"), tagIcon(QString(), true)},
                                  {QStringLiteral("all"), true},
                                  {QStringLiteral("selected"), !m_selected.has_value()}}};
    // Until the tags are listed this loop adds nothing and All stands alone. The "tag:" prefix
    // keeps a tag whose id is "all" from sharing the key of the All row.
    for (const EbookTag &tag : m_vm.ebookTags().value_or(QList<EbookTag>())) {
        rows << QVariantMap{{QStringLiteral("key"), QStringLiteral("tag:") + tag.id},
                            {QStringLiteral("id"), tag.id},
                            {QStringLiteral("name"), tag.name},
                            {QStringLiteral("icon"), tagIcon(tag.name, false)},
                            {QStringLiteral("all"), false},
                            {QStringLiteral("selected"), m_selected == tag.id}};
    }
    return rows;
}

bool LearnScreenState::showTags() const
{
    // Must come first, since the optional is dereferenced below. With one tag that is selected the
    // strip stays, or there would be no way back to All.
    if (!m_vm.ebookTagsListed()) return false;
    // One tag alone while All is selected chooses nothing.
    return !(m_vm.ebookTags()->size() <= 1 && !m_selected);
}

bool LearnScreenState::listed() const { return m_vm.ebooksListed(); }
bool LearnScreenState::failed() const { return m_vm.ebooksFailed(); }
QString LearnScreenState::failureText() const { return m_vm.ebooksError(); }
bool LearnScreenState::loadingMore() const { return m_vm.loadingMoreEbooks(); }

bool LearnScreenState::selectTag(const QString &tagId)
{
    // An empty id becomes no value, the same form m_selected has for All, so tapping All twice is
    // recognised as no change.
    const std::optional<QString> wanted = tagId.isEmpty() ? std::nullopt : std::optional<QString>(tagId);
    if (wanted == m_selected) return false;
    m_selected = wanted;
    // Announced before the request, so the strip highlights the new tag without waiting for its
    // books.
    emit tagsChanged();
    auto loading = m_vm.getEBooks(m_selected);
    Q_UNUSED(loading);
    emit scrollToTop();
    return true;
}

void LearnScreenState::retry()
{
    auto loading = m_vm.getEBooks(m_selected);
    Q_UNUSED(loading);
    // The tags may have failed along with the books, so they are requested again unless they are
    // listed.
    if (!m_vm.ebookTagsListed()) {
        auto tags = m_vm.getEbookTags();
        Q_UNUSED(tags);
    }
}

void LearnScreenState::viewEndAt(qreal remaining)
{
    // Exactly 300 pixels still loads more. Before a first page is listed there is nothing to
    // continue from.
    if (remaining > nearEndPixels || !m_vm.ebooksListed()) return;
    auto loading = m_vm.loadMoreEbooks(m_selected);
    Q_UNUSED(loading);
}

void LearnScreenState::openEbook(int index)
{
    const QList<LibraryItem> &items = m_vm.ebooksModel()->items();
    if (index < 0 || index >= items.size()) return;
    const LibraryItem &item = items.at(index);
    // A book that is not free or has no PDF address ignores the tap.
    if (!item.isFree || item.pdfUrl.isEmpty()) return;
    appRouter().push(PdfViewRoute({.pdfUrl = item.pdfUrl, .allowDownload = item.isDownloadable}));
}

int LearnScreenState::columnsFor(qreal width)
{
    // The limits are exclusive: 900 gives three columns and 600 gives two.
    if (width > 900) return 4;
    if (width > 600) return 3;
    return 2;
}

qreal LearnScreenState::cellWidthFor(qreal width)
{
    const int columns = columnsFor(width);
    // 32 is taken off for the sides, then the gaps between columns. Width 400 gives (400 - 32 - 8)
    // / 2 = 180, and 0.5625 * 180 + 92 = 193.25 as height. A width too small for the margins gives
    // 0 instead of a negative size.
    return std::max<qreal>(0, (width - 32 - (columns - 1) * gap) / columns);
}

qreal LearnScreenState::cellHeightFor(qreal width) { return 0.5625 * cellWidthFor(width) + 92; }

QString LearnScreenState::tagIcon(const QString &name, bool all)
{
    if (all) return QStringLiteral("grid_view");
    // In this order: "notif" is tested before "exam", so an exam
    // notification reads as a notification.
    static const std::pair<const char *, const char *> icons[] = {
        {"eligib", "assignment"},        {"syllabus", "menu_book"},   {"notif", "notifications_active"},
        {"notice", "notifications_active"}, {"admit", "badge"},      {"answer", "vpn_key"},
        {"result", "emoji_events"},      {"cut", "trending_down"},    {"vacancy", "work_outline"},
        {"recruit", "work_outline"},     {"salary", "payments"},      {"pay", "payments"},
        {"pattern", "fact_check"},       {"exam", "fact_check"},      {"book", "picture_as_pdf"},
        {"note", "picture_as_pdf"},      {"pdf", "picture_as_pdf"},
    };
    const QString lower = name.toLower();
    // The first fragment found anywhere in the name wins, so table order decides: "Exam Syllabus"
    // gets menu_book because "syllabus" stands before "exam". Fragments must be lower case to
    // match.
    for (const auto &[fragment, icon] : icons)
        if (lower.contains(QLatin1String(fragment))) return QString::fromLatin1(icon);
    return QStringLiteral("local_offer");
}

#include "moc_learn_screen_state.cpp"
