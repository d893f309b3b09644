#pragma once

#include "network/api_read_scope.h"
#include "network/cancel_token.h"
#include "repository/pyq_repository.h"
#include "repository/zv_tests_mode_repository.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

enum class PyqStatus { initial, loading, ready, error };

struct PyqState {
    PyqStatus status = PyqStatus::initial;
    QString errorMessage;
    QList<PyqMainCategory> mainCategories;
    std::optional<ZvTestsMode::Value> mode;
    // The student must choose a tests mode before anything loads.
    bool askMode = false;

    const PyqMainCategory *mainCategoryOf(const QString &id) const;
    bool operator==(const PyqState &) const = default;
};

// The state holder of the previous-year papers: the catalogue in the tests
// mode the student chose, shared by the catalogue page and the board pages
// opened from it. An answer for a mode the student has since left is dropped.
class PyqCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int status READ statusIndex NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(bool askMode READ askMode NOTIFY changed)
    // The board cards: {id, name, logo, countText}.
    Q_PROPERTY(QVariantList boards READ boards NOTIFY changed)
    Q_PROPERTY(bool journeyAvailable READ journeyAvailable CONSTANT)

public:
    explicit PyqCubit(QObject *parent = nullptr);
    PyqCubit(ApiManager &api, QObject *parent = nullptr);
    ~PyqCubit() override;

    const PyqState &state() const { return m_state; }
    bool closed() const { return m_closed; }

    // QML: the first load, once.
    Q_INVOKABLE void start();
    QCoro::Task<> load(bool silent = false, ApiReadScope::Scope scope = ApiReadScope::page);
    Q_INVOKABLE void reload() { load(false); }
    Q_INVOKABLE void reloadSilently() { load(true); }
    void pickMode(ZvTestsMode::Value mode);
    // QML: the picker's answer ("old" or "new").
    Q_INVOKABLE void pickModeKey(const QString &key);
    // After a page above closed: a quiet reload, only over a catalogue on
    // screen, never tied to the page that is closing.
    QCoro::Task<> refreshAfterTest();
    void close();

    int statusIndex() const { return int(m_state.status); }
    QString errorMessage() const { return m_state.errorMessage; }
    bool askMode() const { return m_state.askMode; }
    QVariantList boards() const;
    // {title, message, rows: [{id, name, image, subtitle, attempted}]} of one board.
    Q_INVOKABLE QVariantMap boardPage(const QString &boardId) const;
    bool journeyAvailable() const;
    Q_INVOKABLE void openJourney(const QString &boardId = {}) const;

    static QString boardCountText(const PyqMainCategory &board);
    static QString examSubtitle(const PyqPackage &exam);
    static QString attemptedText(const PyqPackage &exam);

signals:
    void changed();
    // The student must pick a tests mode; told once each time it arises.
    void askModeRaised();

private:
    void emitState(PyqState next);
    void onModes();

    CancelToken m_token;
    PyqRepository m_repository;
    ZvTestsModeRepository &m_modes;
    PyqState m_state;
    bool m_started = false;
    bool m_closed = false;
};
