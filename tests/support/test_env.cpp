#include "support/test_env.h"

#include "persistence/preference_store.h"
#include "persistence/secret_store.h"
#include "persistence/user_data_helper.h"

#include <vector>

namespace test_env {

static std::vector<std::function<void()>> &hooks()
{
    static std::vector<std::function<void()>> list;
    return list;
}

bool addBeforeApplicationHook(std::function<void()> hook)
{
    hooks().push_back(std::move(hook));
    return true;
}

void beforeApplication()
{
    for (const auto &hook : hooks()) hook();
}

Sandbox::Sandbox()
{
    PreferenceStore::setFilePath(m_dir.filePath(QStringLiteral("preferences.json")));
    SecretStore::configure(SecretStore::Backend::file, m_dir.filePath(QStringLiteral("secrets")));
    UserDataHelper::resetInstance();
}

Sandbox::~Sandbox()
{
    UserDataHelper::resetInstance();
    PreferenceStore::resetInstance();
}

} // namespace test_env
