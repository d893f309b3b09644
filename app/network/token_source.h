#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

// The stored token could not be read (a locked keyring, a D-Bus time-out).
// Not the same as an absent token: nothing may be signed out or renewed away
// on it.
class TokenReadFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Who the network works for at a moment: work begun for one session (a token
// renewal) compares the mark it started with against the current one to tell
// that a sign-out or another user's sign-in came in between.
struct SessionMark {
    bool signedIn = false;
    // Counts sign-outs.
    int generation = 0;
    QString userId;
    bool operator==(const SessionMark &) const = default;
};

// Where the network gets the bearer token and learns about the session. The
// network keeps no token of its own and knows no store: the program installs
// the source (the user's secret store behind it) when it assembles.
class TokenSource {
public:
    virtual ~TokenSource() = default;

    // The stored token, nothing when none is stored. Throws TokenReadFailure
    // when the store did not answer.
    virtual QCoro::Task<std::optional<QString>> read() = 0;
    // Stores the token; nothing removes it.
    virtual QCoro::Task<> write(std::optional<QString> token) = 0;
    // Completes once the stored session has been loaded.
    virtual QCoro::Task<> sessionLoaded() = 0;
    virtual SessionMark session() const = 0;

    // The installed source (held by the caller while its work runs, as a
    // new one may be installed meanwhile). Without one the network sends no
    // token and sees nobody signed in.
    static std::shared_ptr<TokenSource> current();
    static bool isInstalled();
    // Returns the source installed until now.
    static std::shared_ptr<TokenSource> install(std::shared_ptr<TokenSource> source);
};
