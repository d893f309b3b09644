#pragma once
// A TeX engine whose page the test scripts: start, liveness, reloads and
// formula answers. Answers arrive on a later turn of the event loop, as the
// web page's do.
#include "utils/math/tex_engine.h"

#include <QMetaObject>
#include <QStringList>

class ScriptedTexEngine : public TexEngine {
    Q_OBJECT
public:
    // What the page does.
    QString startError;       // non-empty: the start fails
    bool answerStart = true;  // false: the start never finishes
    bool alive = true;        // answers the liveness ping
    bool reloadFinishes = true;
    bool answerFormulas = true;
    QString formulaError;     // non-empty: every formula fails

    // What was asked of it.
    int starts = 0;
    int pings = 0;
    int loads = 0;
    QStringList requested;

    // Every formula is 4ex by 2ex; one with \\qquad in it is 100ex wide.
    static QString svgFor(const QString &tex)
    {
        const QString width = tex.contains(QLatin1String("\\qquad")) ? QStringLiteral("100ex") : QStringLiteral("4ex");
        return QStringLiteral(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"2ex\" viewBox=\"0 -750 2000 1000\">"
            "<rect x=\"0\" y=\"-750\" width=\"2000\" height=\"1000\" fill=\"currentColor\"/></svg>").arg(width);
    }

    void start() override
    {
        ++starts;
        if (!answerStart) return;
        later([this] { emit startFinished(startError); });
    }
    void evaluate(const QString &, QObject *, EvaluateCallback done) override
    {
        ++pings;
        const bool ok = alive;
        later([done, ok] { done(ok, ok ? QVariant(1) : QVariant()); });
    }
    QUrl pageUrl() const override { return QUrl(QStringLiteral("qrc:/scripted/tex.html")); }
    void load(const QUrl &url) override
    {
        ++loads;
        if (!reloadFinishes) return;
        later([this, url] {
            alive = true;
            emit pageFinished(url, true);
        });
    }
    void requestSvg(int id, const QString &tex) override
    {
        requested << tex;
        if (!answerFormulas) return;
        const QString error = formulaError;
        later([this, id, tex, error] { emit rendered(id, error.isEmpty() ? svgFor(tex) : QString(), error); });
    }
    // The page's process goes away.
    void kill()
    {
        alive = false;
        emit pageLost();
    }

private:
    template <class F>
    void later(F f)
    {
        QMetaObject::invokeMethod(this, f, Qt::QueuedConnection);
    }
};
