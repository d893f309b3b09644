#include "utils/math/tex_engine_module.h"

#include "utils/logging/logging_manager.h"
#include "utils/modules/library_module.h"

#include <QTimer>

namespace tex_engine_module {

using EngineMaker = TexEngine *(*)();

namespace {

// Every request fails, asynchronously as the real engine answers.
class UnavailableTexEngine : public TexEngine {
public:
    explicit UnavailableTexEngine(QString error) : m_error(std::move(error)) {}

    void start() override
    {
        // Queued, so the answer arrives after `start` has returned.
        QTimer::singleShot(0, this, [this] { emit startFinished(m_error); });
    }
    void evaluate(const QString &, QObject *context, EvaluateCallback done) override
    {
        QTimer::singleShot(0, context ? context : this, [done = std::move(done)] { done(false, QVariant()); });
    }
    QUrl pageUrl() const override { return {}; }
    void load(const QUrl &url) override
    {
        QTimer::singleShot(0, this, [this, url] { emit pageFinished(url, false); });
    }
    void requestSvg(int id, const QString &) override
    {
        QTimer::singleShot(0, this, [this, id] { emit rendered(id, QString(), m_error); });
    }

private:
    QString m_error;
};

struct Opened {
    EngineMaker make = nullptr;
    QString error;
};

Opened open()
{
    Opened opened;
    QString error;
    // The cast checks nothing: the function exported under this name must match `EngineMaker`
    // exactly.
    opened.make = reinterpret_cast<EngineMaker>(library_module::resolve(fileName, "zolvani_create_web_tex_engine", &error));
    if (!opened.make) {
        opened.error = QStringLiteral("the formula renderer could not be loaded: ") + error;
        LoggingManager::logError(opened.error);
    }
    return opened;
}

} // namespace

std::unique_ptr<TexEngine> createWebEngine()
{
    // The module is opened once per process, and a failure is remembered too: later calls get the
    // same error without another try.
    static const Opened opened = open();
    if (opened.make) return std::unique_ptr<TexEngine>(opened.make());
    return std::make_unique<UnavailableTexEngine>(opened.error);
}

} // namespace tex_engine_module
