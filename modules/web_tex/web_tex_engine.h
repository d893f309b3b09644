#pragma once

#include "utils/math/tex_engine.h"

#include <memory>

class QWebChannel;
class QWebEnginePage;
class TexPageBridge;

// The TeX engine in a view-less web page: MathJax 3 (SVG output), loaded
// from the program's own resources, talking to us over a web channel. The
// page can navigate nowhere else and reach nothing outside itself.
class WebTexEngine : public TexEngine {
    Q_OBJECT
public:
    explicit WebTexEngine(QObject *parent = nullptr);
    ~WebTexEngine() override;

    void start() override;
    void evaluate(const QString &expression, QObject *context, EvaluateCallback done) override;
    QUrl pageUrl() const override;
    void load(const QUrl &url) override;
    void requestSvg(int id, const QString &tex) override;

    // The page's renderer process (tests end it to check recovery); 0 when none.
    qint64 renderProcessPid() const;
    QWebEnginePage *page() const { return m_page; }

private:
    void createPage();

    QWebEnginePage *m_page = nullptr;
    QWebChannel *m_channel = nullptr;
    TexPageBridge *m_bridge = nullptr;
    bool m_starting = false;
    bool m_engineReady = false;
    bool m_pageLost = false;
};
