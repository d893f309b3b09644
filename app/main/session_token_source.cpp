/*
 * Passes the network's token reads, writes and session queries on to the current UserDataHelper
 * and keeps no state of its own. An empty stored token and a missing one look the same to the
 * caller: none.
 */
#include "main/session_token_source.h"

#include "persistence/secret_store.h"
#include "persistence/user_data_helper.h"

QCoro::Task<std::optional<QString>> SessionTokenSource::read()
{
    QString token;
    try {
        // The holder is looked up on every call: tests and sign-outs replace it.
        token = co_await UserDataHelper::getInstance().getAuthToken();
    } catch (const SecretReadFailure &failure) {
        // Translated so that callers can tell a store that failed to read from an empty token,
        // which gives none and no exception.
        throw TokenReadFailure(failure.what());
    }
    if (token.isEmpty()) co_return std::nullopt;
    co_return token;
}

QCoro::Task<> SessionTokenSource::write(std::optional<QString> token)
{
    co_await UserDataHelper::getInstance().saveAuthToken(std::move(token));
}

QCoro::Task<> SessionTokenSource::sessionLoaded()
{
    co_await UserDataHelper::getInstance().loaded();
}

SessionMark SessionTokenSource::session() const
{
    const UserDataHelper &holder = UserDataHelper::getInstance();
    SessionMark mark;
    mark.signedIn = holder.isUserLoggedIn();
    mark.generation = holder.sessionGeneration();
    // Without a user, userId keeps its default.
    if (holder.user()) mark.userId = holder.user()->userId;
    return mark;
}

void composition_root::installTokenSource()
{
    TokenSource::install(std::make_shared<SessionTokenSource>());
}
