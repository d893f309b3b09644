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
    // [{id, title, picture, action: "resume" | "watchDemo", pill, progress}]
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
public:
    explicit HomeContinueSectionState(QObject *parent = nullptr);
    ~HomeContinueSectionState() override;

    void classBegin() override {}
    void componentComplete() override;

    QString title() const;
    QVariantList items() const;
    const QList<HomeContinueItem> &records() const { return m_items; }

    // The card (not its pill): the course page, on its classes for a course
    // to resume, on its overview otherwise.
    Q_INVOKABLE void openCourse(int index);
    // The pill: resume opens the course like the card; watch demo plays the
    // demo, and does nothing without one.
    Q_INVOKABLE void runAction(int index);

    static int clampedProgress(qint64 percent);

protected:
    void reloadAfterPageClosed() override;

signals:
    void changed();

private:
    void load();

    std::optional<QString> m_title;
    QList<HomeContinueItem> m_items;
    int m_listener = -1;
};
