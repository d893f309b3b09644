#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QByteArray>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace test_env {

// True once `condition` holds, false when `timeoutMs` ran out first. The
// wait sleeps until the next event of this thread (an answer, a socket's
// bytes, a frame, a timer) and looks again after each: it ends on the event
// that made the condition true rather than on the next turn of a poll. A
// condition that changes without an event here (another process's file, a
// flag another thread sets) is looked at again every `kLookAgainMs` too.
// Objects deleted later are deleted on the way, as a return to the event
// loop would.
inline constexpr int kLookAgainMs = 50;
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000);

// Gives this test process a home of its own: HOME and the XDG folders point
// into a temporary folder removed at exit, so the store, image caches, window
// settings and secret store of one process never meet another's or the
// user's. The test main calls it before the application object exists.
void isolateProcessHome();
QString processHome();

// Sets (or, with no value, unsets) an environment variable for one scope
// and puts back what was there before: the earlier value, or its absence.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const std::optional<QByteArray> &value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    QByteArray m_name;
    std::optional<QByteArray> m_previous;
};

// Several overrides for a fixture: set() in SetUp, restore() (or the
// destructor) puts every variable back as it was, newest first.
class EnvOverrides {
public:
    ~EnvOverrides() { restore(); }
    void set(const char *name, const QByteArray &value)
    {
        m_scopes.push_back(std::make_unique<ScopedEnv>(name, value));
    }
    void unset(const char *name) { m_scopes.push_back(std::make_unique<ScopedEnv>(name, std::nullopt)); }
    void restore()
    {
        while (!m_scopes.empty()) m_scopes.pop_back();
    }

private:
    std::vector<std::unique_ptr<ScopedEnv>> m_scopes;
};

// An override of a setting read from the environment: the settings are read
// again when it is set and again when it is put back, so no later test sees
// the value, even when the test stops at a failed assertion.
class ScopedSetting {
public:
    ScopedSetting(const char *name, const std::optional<QByteArray> &value);
    ~ScopedSetting();
    ScopedSetting(const ScopedSetting &) = delete;
    ScopedSetting &operator=(const ScopedSetting &) = delete;
    // Another value for the same variable; the first one's earlier value is
    // still what comes back at the end.
    void set(const std::optional<QByteArray> &value);

private:
    QByteArray m_name;
    std::unique_ptr<ScopedEnv> m_env;
};

// Watches the variables tests change (the program's own settings, the time
// zone, the home and XDG folders, the locale): a test or a suite that leaves
// one other than it found it is named by environmentLeaks(), and the test
// program fails. The test main installs it after the process's own set-up.
void watchEnvironment();
QStringList environmentLeaks();

// Runs the hooks registered with ZV_BEFORE_APPLICATION (set attributes that
// must precede the application object, such as the web engine's).
void beforeApplication();
bool addBeforeApplicationHook(std::function<void()> hook);

// A fresh application-data sandbox for one test: the preference store, the
// secret store and the signed-in user start empty inside a temporary folder.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

} // namespace test_env

#define ZV_BEFORE_APPLICATION(fn) \
    static const bool zv_before_app_##fn = test_env::addBeforeApplicationHook(fn)
