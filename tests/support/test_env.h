#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace test_env {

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
