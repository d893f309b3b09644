#include "support/test_env.h"

#include "persistence/preference_store.h"
#include "persistence/secret_store.h"
#include "persistence/user_data_helper.h"

#include <QDir>
#include <QFile>
#include <vector>

namespace test_env {

namespace test_env_home {
std::unique_ptr<QTemporaryDir> &folder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
} // namespace test_env_home

void isolateProcessHome()
{
    auto &dir = test_env_home::folder();
    if (dir) return;
    dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zolvani-test-home-XXXXXX"));
    if (!dir->isValid()) qFatal("The test process could not make its home folder");
    const QString home = dir->path();
    const struct {
        const char *name;
        const char *sub;
    } folders[] = {{"XDG_CONFIG_HOME", "/.config"}, {"XDG_DATA_HOME", "/.local/share"},
                   {"XDG_CACHE_HOME", "/.cache"},   {"XDG_STATE_HOME", "/.local/state"},
                   {"XDG_RUNTIME_DIR", "/runtime"}};
    qputenv("HOME", QFile::encodeName(home));
    for (const auto &folder : folders) {
        const QString path = home + QLatin1String(folder.sub);
        QDir().mkpath(path);
        qputenv(folder.name, QFile::encodeName(path));
    }
    // The runtime folder must be private to the user, as the session's is.
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString processHome()
{
    const auto &dir = test_env_home::folder();
    return dir ? dir->path() : QString();
}

ScopedEnv::ScopedEnv(const char *name, const std::optional<QByteArray> &value) : m_name(name)
{
    if (qEnvironmentVariableIsSet(name)) m_previous = qgetenv(name);
    if (value) qputenv(name, *value);
    else qunsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (m_previous) qputenv(m_name.constData(), *m_previous);
    else qunsetenv(m_name.constData());
}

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
