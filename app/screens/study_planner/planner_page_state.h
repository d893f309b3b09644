#pragma once

#include "view_model/study_planner_cubit.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <memory>

// What both planner pages do with their own state holder: open it over the
// local store as the page comes in, close it as the page goes, and say so
// when the store cannot open rather than leave a spinner for ever.
class PlannerPageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    Q_PROPERTY(bool started READ started NOTIFY changed)
    Q_PROPERTY(bool storeFailed READ storeFailed NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)

public:
    explicit PlannerPageState(QObject *parent = nullptr) : QObject(parent) {}
    ~PlannerPageState() override;

    void classBegin() override {}
    void componentComplete() override;

    // Takes the holder (made by StudyPlannerCubit::create) and starts the page's use of it.
    void adopt(std::unique_ptr<StudyPlannerCubit> cubit);
    StudyPlannerCubit *cubit() const { return m_cubit.get(); }
    const StudyPlannerState &state() const { return m_cubit ? m_cubit->state() : StudyPlannerState::initial(); }

    bool started() const { return bool(m_cubit); }
    bool storeFailed() const { return m_storeFailed; }
    QString status() const;
    QString errorMessage() const { return state().errorMessage; }

signals:
    void changed();

protected:
    // The first use of a holder just adopted: load the builder, open a plan.
    virtual void begin(StudyPlannerCubit &cubit) = 0;

private:
    QCoro::Task<> open();

    std::unique_ptr<StudyPlannerCubit> m_cubit;
    bool m_storeFailed = false;
};
