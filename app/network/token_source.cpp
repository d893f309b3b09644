#include "network/token_source.h"

#include "utils/logging/logging_manager.h"

namespace token_source_slot {

// Stands in until the program installs its source: it holds nothing and
// stores nothing, so no request carries a token nobody vouched for.
class NoTokenSource final : public TokenSource {
public:
    QCoro::Task<std::optional<QString>> read() override { co_return std::nullopt; }
    QCoro::Task<> write(std::optional<QString>) override
    {
        LoggingManager::logWarning(LogArea::network, QStringLiteral("A token was to be stored, but no token source is installed"));
        co_return;
    }
    QCoro::Task<> sessionLoaded() override { co_return; }
    SessionMark session() const override { return {}; }
};

std::shared_ptr<TokenSource> &installed()
{
    static std::shared_ptr<TokenSource> source;
    return source;
}

} // namespace token_source_slot

std::shared_ptr<TokenSource> TokenSource::current()
{
    if (const std::shared_ptr<TokenSource> &source = token_source_slot::installed()) return source;
    static const auto none = std::make_shared<token_source_slot::NoTokenSource>();
    return none;
}

bool TokenSource::isInstalled() { return bool(token_source_slot::installed()); }

std::shared_ptr<TokenSource> TokenSource::install(std::shared_ptr<TokenSource> source)
{
    return std::exchange(token_source_slot::installed(), std::move(source));
}
