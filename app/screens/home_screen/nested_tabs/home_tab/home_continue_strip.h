#pragma once

#include "core/router/tab_on_screen.h"
#include "model/home/home_continue_section.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The "continue" strip of the home page: courses to resume or whose demo
// to watch, from the shared home view model. It asks for the strip when it
// starts and again when a page opened above the home closes, so a course
// just watched shows its progress.
class HomeContinueSectionState : public QObject, public QQmlParserStatus, public ReloadAfterPageClosed {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    // The text of a failed load, or "".
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
public:
    explicit HomeContinueSectionState(QObject *parent = nullptr);
    ~HomeContinueSectionState() override;

    void classBegin() override {}
    void componentComplete() override;

    QString title() const;
    int count() const { return int(m_items.size()); }
    const QString &errorText() const { return m_error; }
    // {id, title, picture, action: "resume" | "watchDemo", pill, progress}
    // of the card at `index`, or nothing: a view reads the cards it shows.
    Q_INVOKABLE QVariantMap itemAt(int index) const;
    const QList<HomeContinueItem> &records() const { return m_items; }

    // The card (not its pill): the course page, on its classes for a course
    // to resume, on its overview otherwise.
    Q_INVOKABLE void openCourse(int index);
    // The pill: resume opens the course like the card; watch demo plays the
    // demo, and does nothing without one.
    Q_INVOKABLE void runAction(int index);
    // Asks again after a failed load.
    Q_INVOKABLE void retry();

    static int clampedProgress(qint64 percent);

protected:
    void reloadAfterPageClosed() override;

signals:
    void changed();

private:
    void load();

    std::optional<QString> m_title;
    QList<HomeContinueItem> m_items;
    QString m_error;
    int m_listener = -1;
};
