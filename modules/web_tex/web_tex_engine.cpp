#include "web_tex/web_tex_engine.h"

#include "utils/logging/logging_manager.h"

#include <QPointer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

// The object the page sees as "bridge": formulas go out as a signal with
// the TeX as an argument (data, never script text), results come back
// through the slots.
class TexPageBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void renderRequested(int id, const QString &tex);
    void engineReadyReported();
    void renderedReported(int id, const QString &svg, const QString &error);
public slots:
    void engineReady() { emit engineReadyReported(); }
    void rendered(int id, const QString &svg, const QString &error) { emit renderedReported(id, svg, error); }
};

namespace {

const QUrl &texPageUrl()
{
    static const QUrl url(QStringLiteral("qrc:/zolvani/tex/index.html"));
    return url;
}

// Keeps the engine page on its own address: links in formulas or scripts
// cannot take it anywhere else.
class TexEnginePage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        return !isMainFrame || url == texPageUrl();
    }
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int,
                                  const QString &) override
    {
        if (level == ErrorMessageLevel) LoggingManager::logDebug(QStringLiteral("TeX page: ") + message);
    }
};

} // namespace

WebTexEngine::WebTexEngine(QObject *parent) : TexEngine(parent) {}

WebTexEngine::~WebTexEngine()
{
    delete m_page;
    m_page = nullptr;
}

QUrl WebTexEngine::pageUrl() const { return texPageUrl(); }

void WebTexEngine::createPage()
{
    if (m_page) return;
    // An off-the-record profile: the page keeps nothing on disk.
    m_page = new TexEnginePage(new QWebEngineProfile(this), nullptr);
    QWebEngineSettings *settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadImages, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);

    m_bridge = new TexPageBridge(this);
    m_channel = new QWebChannel(this);
    m_channel->registerObject(QStringLiteral("bridge"), m_bridge);
    m_page->setWebChannel(m_channel);

    connect(m_bridge, &TexPageBridge::renderedReported, this, &TexEngine::rendered);
    connect(m_bridge, &TexPageBridge::engineReadyReported, this, [this] {
        if (m_engineReady) return;
        m_engineReady = true;
        if (m_starting) {
            m_starting = false;
            emit startFinished({});
        }
        emit pageFinished(m_page->url(), true);
    });
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        m_engineReady = false;
        m_pageLost = false;
    });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (ok) return; // finished means: the engine inside reported ready
        if (m_starting) {
            m_starting = false;
            emit startFinished(QStringLiteral("the TeX engine page failed to load"));
        }
        emit pageFinished(m_page->url(), false);
    });
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus, int) {
                m_engineReady = false;
                m_pageLost = true;
                emit pageLost();
            });
}

void WebTexEngine::start()
{
    createPage();
    m_starting = true;
    m_page->load(texPageUrl());
}

void WebTexEngine::evaluate(const QString &expression, QObject *context, EvaluateCallback done)
{
    if (!m_page || m_pageLost) {
        // A page whose process is gone would never answer.
        QPointer<QObject> guard(context);
        const bool hasContext = context != nullptr;
        QMetaObject::invokeMethod(this, [guard, hasContext, done] {
            if (!hasContext || guard) done(false, {});
        }, Qt::QueuedConnection);
        return;
    }
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    m_page->runJavaScript(expression, [guard, hasContext, done](const QVariant &value) {
        if (hasContext && !guard) return;
        // A page whose process is gone answers with no value at all.
        done(value.isValid(), value);
    });
}

void WebTexEngine::load(const QUrl &url)
{
    createPage();
    m_engineReady = false;
    m_page->load(url);
}

void WebTexEngine::requestSvg(int id, const QString &tex)
{
    if (!m_page || !m_engineReady) {
        // Answered on the next turn of the event loop, like every answer.
        QMetaObject::invokeMethod(
            this, [this, id] { emit rendered(id, {}, QStringLiteral("the TeX engine page is not ready")); },
            Qt::QueuedConnection);
        return;
    }
    emit m_bridge->renderRequested(id, tex);
}

qint64 WebTexEngine::renderProcessPid() const { return m_page ? m_page->renderProcessPid() : 0; }

#include "web_tex_engine.moc"

#include "moc_web_tex_engine.cpp"
