#pragma once

#include <QObject>
#include <QUrl>
#include <QVariant>
#include <functional>

// The TeX-to-SVG engine as the rendering service sees it: a page that is
// started once, can be asked to evaluate a script expression (the liveness
// ping) and to load its page again, reports every finished page load, and
// turns TeX into SVG. Formulas travel as data, never as script text.
class TexEngine : public QObject {
    Q_OBJECT
public:
    using EvaluateCallback = std::function<void(bool ok, const QVariant &value)>;

    using QObject::QObject;
    ~TexEngine() override = default;

    // Starts the page; answers with startFinished (an empty error: started).
    virtual void start() = 0;
    // Evaluates a script expression; `done` is called once, on this thread,
    // unless `context` is destroyed first. A page that is gone fails.
    virtual void evaluate(const QString &expression, QObject *context, EvaluateCallback done) = 0;
    virtual QUrl pageUrl() const = 0;
    virtual void load(const QUrl &url) = 0;
    // Asks for the SVG of one formula; answers with rendered(id, ...).
    virtual void requestSvg(int id, const QString &tex) = 0;

signals:
    void startFinished(const QString &error);
    // A page load finished (ok false: it failed). For the TeX page, "finished"
    // means the engine inside it is ready to take formulas.
    void pageFinished(const QUrl &url, bool ok);
    // `svg` is empty when `error` is not.
    void rendered(int id, const QString &svg, const QString &error);
    // The page's process went away: requests in flight will never answer.
    void pageLost();
};
