#pragma once

#include "network/token_source.h"

// The network's token source in the program: the signed-in user's holder,
// with the secret store behind it.
class SessionTokenSource final : public TokenSource {
public:
    QCoro::Task<std::optional<QString>> read() override;
    QCoro::Task<> write(std::optional<QString> token) override;
    QCoro::Task<> sessionLoaded() override;
    SessionMark session() const override;
};

namespace composition_root {
// Installs SessionTokenSource as the network's token source. Part of the
// assembly; test processes install it at start too, as the network's
// requests of every test run on it.
void installTokenSource();
} // namespace composition_root
