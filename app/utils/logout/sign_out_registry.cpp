/*
 * Keeps one list of clean-up callbacks, told apart by kind, that other parts of the program
 * register and sign-out runs. Adding an entry returns a Registration holding its id; destroying
 * that handle removes the entry, so a callback stays listed no longer than its handle, unless
 * clear() drops it sooner. Caches and steps are handed out as copies in registration order, while
 * for deleters and the library reset the newest entry counts.
 */
#include "utils/logout/sign_out_registry.h"

#include "core/objectbox/objectbox_service.h"
#include "data/local/local_cache.h"

#include <algorithm>

namespace {

// Without the downloads subsystem's own deleter, its rows in the local store go.
QCoro::Task<> clearStoredRows(SignOutRegistry::Download kind)
{
    auto opening = ObjectBoxService::init();
    ObjectBoxService *service = co_await opening;
    LocalCache cache(*service);
    switch (kind) {
    case SignOutRegistry::Download::videos: cache.clearHlsDownloadMetas(); break;
    case SignOutRegistry::Download::pdfs: cache.clearPdfDownloadMetas(); break;
    case SignOutRegistry::Download::revisionTags: cache.clearRevisionTags(); break;
    }
}

} // namespace

// Drops the registration held so far before taking over the other's id, and leaves the other at 0
// so that its destructor removes nothing. Without the self check, assigning a handle to itself
// would release its own entry.
SignOutRegistry::Registration &SignOutRegistry::Registration::operator=(Registration &&other) noexcept
{
    if (this != &other) {
        release();
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

SignOutRegistry::Registration::~Registration() { release(); }

// An id of 0 means the handle holds nothing. It is zeroed as the entry is removed, so a second
// call does nothing.
void SignOutRegistry::Registration::release()
{
    if (m_id) SignOutRegistry::instance().remove(std::exchange(m_id, 0));
}

SignOutRegistry &SignOutRegistry::instance()
{
    // Kept past the application object: registrations of other singletons
    // may be released late.
    static SignOutRegistry *registry = new SignOutRegistry();
    return *registry;
}

SignOutRegistry::Registration SignOutRegistry::add(Entry entry)
{
    entry.id = ++m_lastId;
    const quint64 id = entry.id;
    m_entries.append(std::move(entry));
    return Registration(id);
}

void SignOutRegistry::remove(quint64 id)
{
    m_entries.removeIf([id](const Entry &entry) { return entry.id == id; });
}

SignOutRegistry::Registration SignOutRegistry::addCache(const QString &name, Clear clear)
{
    // The leading 0 is a placeholder: add() overwrites it with the next id.
    return add({0, Kind::cache, name, std::move(clear), {}, {}});
}

SignOutRegistry::Registration SignOutRegistry::addStep(const QString &name, Step step)
{
    return add({0, Kind::step, name, {}, std::move(step), {}});
}

SignOutRegistry::Registration SignOutRegistry::setDownloadDeleter(Download kind, Step deleter)
{
    // Appends rather than replaces. If A and then B are registered for PDFs, B runs; once B's
    // handle is released, A is in force again.
    return add({0, Kind::deleter, nameOf(kind), {}, std::move(deleter), kind});
}

SignOutRegistry::Registration SignOutRegistry::setLibraryReset(Clear reset)
{
    return add({0, Kind::library, QStringLiteral("learning library"), std::move(reset), {}, {}});
}

const QList<SignOutRegistry::Download> &SignOutRegistry::downloadKinds()
{
    static const QList<Download> kinds{Download::videos, Download::pdfs, Download::revisionTags};
    return kinds;
}

QString SignOutRegistry::nameOf(Download kind)
{
    switch (kind) {
    case Download::videos: return QStringLiteral("class-video downloads");
    case Download::pdfs: return QStringLiteral("PDF downloads");
    case Download::revisionTags: return QStringLiteral("revision tags");
    }
    // Reached only for a value outside the enumeration.
    return {};
}

QList<SignOutRegistry::Named> SignOutRegistry::caches() const
{
    QList<Named> out;
    for (const Entry &entry : m_entries)
        if (entry.kind == Kind::cache) out.append({entry.name, entry.clear});
    return out;
}

QList<SignOutRegistry::NamedStep> SignOutRegistry::steps() const
{
    QList<NamedStep> out;
    for (const Entry &entry : m_entries)
        if (entry.kind == Kind::step) out.append({entry.name, entry.step});
    return out;
}

QCoro::Task<> SignOutRegistry::deleteDownloads(Download kind)
{
    // A copy held in the coroutine frame, so the deleter and its captures survive if its entry is
    // removed while the deletion is suspended.
    Step deleter;
    for (const Entry &entry : std::as_const(m_entries))
        if (entry.kind == Kind::deleter && entry.download == kind) deleter = entry.step; // the newest wins
    if (deleter) {
        auto deleting = deleter();
        co_await deleting;
    } else {
        auto clearing = clearStoredRows(kind);
        co_await clearing;
    }
}

void SignOutRegistry::resetLibrary()
{
    Clear reset;
    for (const Entry &entry : std::as_const(m_entries))
        if (entry.kind == Kind::library) reset = entry.clear;
    // Without a registered reset this does nothing; there is no fallback as there is for
    // downloads.
    if (reset) reset();
}

bool SignOutRegistry::hasDownloadDeleter(Download kind) const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [kind](const Entry &entry) { return entry.kind == Kind::deleter && entry.download == kind; });
}

bool SignOutRegistry::hasLibraryReset() const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [](const Entry &entry) { return entry.kind == Kind::library; });
}

// Handles given out earlier stay valid: releasing one later finds no entry. m_lastId keeps
// counting, so an old handle cannot remove an entry added afterwards.
void SignOutRegistry::clear() { m_entries.clear(); }
