#pragma once
// A loopback HTTP server for the picture tests: serves the pictures a test
// puts in it and counts the requests per path.
#include <httplib.h>

#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <set>
#include <map>
#include <mutex>
#include <thread>

class PictureServer {
public:
    PictureServer()
    {
        m_server.Get(R"(/(.+))", [this](const httplib::Request &request, httplib::Response &response) {
            std::unique_lock lock(m_mutex);
            ++m_hits[request.path];
            // A held path answers only once released (or the server stops).
            m_released.wait(lock, [&] { return !m_held.count(request.path); });
            auto it = m_files.find(request.path);
            if (it == m_files.end()) {
                response.status = 404;
                return;
            }
            response.set_content(it->second.constData(), size_t(it->second.size()), "application/octet-stream");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::yield();
    }
    ~PictureServer()
    {
        release();
        m_server.stop();
        m_thread.join();
    }

    void put(const std::string &path, const QByteArray &bytes)
    {
        std::lock_guard lock(m_mutex);
        m_files[path] = bytes;
    }
    // Requests for `path` wait until release(): the picture stays loading.
    void hold(const std::string &path)
    {
        std::lock_guard lock(m_mutex);
        m_held.insert(path);
    }
    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            m_held.clear();
        }
        m_released.notify_all();
    }
    int hits(const std::string &path)
    {
        std::lock_guard lock(m_mutex);
        return m_hits[path];
    }
    QString url(const std::string &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QString::fromStdString(path));
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::map<std::string, QByteArray> m_files;
    std::map<std::string, int> m_hits;
    std::set<std::string> m_held;
    std::condition_variable m_released;
};
