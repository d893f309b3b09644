#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>

// The one place where subsystems hand sign-out what it must empty, so that
// nothing of one user reaches the next:
//
//  - caches: every in-memory cache of user data (the course catalogue, the
//    onboarding caches, the viewed chat messages, the learning library, any
//    view model that keeps user data), emptied at every sign-out in the order
//    of registration;
//  - steps: clean-ups that complete later (focus mode), awaited in the order
//    of registration after the local store and the chat socket are closed;
//  - download deleters: how class videos, PDFs and revision tags are wiped,
//    when the account was deleted or the downloads changed owner. A kind
//    without a deleter has its rows of the local store removed;
//  - the library reset: the learning library's lists, emptied when the
//    downloads changed owner.
//
// A registration lasts as long as its handle; a newer deleter or library
// reset of the same kind replaces the older one.
class SignOutRegistry {
public:
    using Clear = std::function<void()>;
    using Step = std::function<QCoro::Task<>()>;
    enum class Download { videos, pdfs, revisionTags };

    class Registration {
    public:
        Registration() = default;
        Registration(Registration &&other) noexcept : m_id(std::exchange(other.m_id, 0)) {}
        Registration &operator=(Registration &&other) noexcept;
        Registration(const Registration &) = delete;
        Registration &operator=(const Registration &) = delete;
        ~Registration();
        bool isActive() const { return m_id != 0; }
        void release();

    private:
        friend class SignOutRegistry;
        explicit Registration(quint64 id) : m_id(id) {}
        quint64 m_id = 0;
    };

    static SignOutRegistry &instance();

    [[nodiscard]] Registration addCache(const QString &name, Clear clear);
    [[nodiscard]] Registration addStep(const QString &name, Step step);
    [[nodiscard]] Registration setDownloadDeleter(Download kind, Step deleter);
    [[nodiscard]] Registration setLibraryReset(Clear reset);

    // Wipe order of the downloads: videos, PDFs, revision tags.
    static const QList<Download> &downloadKinds();
    static QString nameOf(Download kind);

    // What sign-out and the ownership check call. Each failure reaches the caller.
    struct Named {
        QString name;
        Clear clear;
    };
    struct NamedStep {
        QString name;
        Step step;
    };
    QList<Named> caches() const;
    QList<NamedStep> steps() const;
    QCoro::Task<> deleteDownloads(Download kind);
    void resetLibrary();
    bool hasDownloadDeleter(Download kind) const;
    bool hasLibraryReset() const;

    // Tests: forget every registration.
    void clear();

private:
    enum class Kind { cache, step, deleter, library };
    struct Entry {
        quint64 id = 0;
        Kind kind = Kind::cache;
        QString name;
        Clear clear;
        Step step;
        Download download = Download::videos;
    };
    Registration add(Entry entry);
    void remove(quint64 id);

    QList<Entry> m_entries;
    quint64 m_lastId = 0;
};
