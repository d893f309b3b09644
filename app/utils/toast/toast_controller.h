#pragma once

#include "utils/time/clock.h"

#include <QAbstractListModel>
#include <QColor>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <exception>

class QQmlEngine;
class QQuickItem;
class QJSEngine;

// The one toast facility. The root window hosts a ToastOverlay, which
// registers itself here; every message of the application goes through this
// controller and is drawn by that overlay at the bottom centre.
//
// Two behaviours share it: the short snack bar of showToast (one at a time:
// a new one replaces the one on display at once; 2 s) and the four kinds of
// toast card (info, error, success, warning), which stack and each close
// 3 s after they appeared or when tapped.
class ToastController : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hasHost READ hasHost NOTIFY hasHostChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    // How far above the bottom of `host`'s window the toasts stand, clear of
    // the bands screens mark with ToastClearance.
    Q_INVOKABLE qreal bottomClearance(QQuickItem *host) const;
    enum class Kind { Snack, Info, Error, Success, Warning };
    Q_ENUM(Kind)
    enum Role { IdRole = Qt::UserRole + 1, KindRole, SnackRole, MessageRole, AccentRole, IconRole, IconFamilyRole, PlainRole };

    struct Style {
        QColor accent;
        QString icon;       // Material Icons glyph name
        QString iconFamily; // the icon font family
    };
    static Style styleOf(Kind kind);

    static constexpr qint64 snackMs = 2000;
    static constexpr qint64 toastMs = 3000;

    static ToastController &instance();
    static ToastController *create(QQmlEngine *, QJSEngine *);

    // A screen element is mounted while it exists and is shown in a window.
    static bool isMounted(const QObject *context);

    Q_INVOKABLE void attachHost(QObject *host);
    Q_INVOKABLE void detachHost(QObject *host);
    bool hasHost() const { return !m_host.isNull(); }

    // The snack bar. Nothing for a text of blanks or without a host.
    Q_INVOKABLE QString showToast(const QString &text);
    // A snack bar in plain contrast that stays `lifetimeMs`; it replaces the
    // one on display like any other.
    Q_INVOKABLE QString showPlainSnackBar(const QString &text, int lifetimeMs);
    // A toast card. Nothing without a host, or when `context` is given and no
    // longer mounted.
    void show(Kind kind, const QObject *context, const QString &message);
    Q_INVOKABLE void showInfo(QObject *context, const QString &message) { show(Kind::Info, context, message); }
    Q_INVOKABLE void showError(QObject *context, const QString &message) { show(Kind::Error, context, message); }
    Q_INVOKABLE void showSuccess(QObject *context, const QString &message) { show(Kind::Success, context, message); }
    Q_INVOKABLE void showWarning(QObject *context, const QString &message) { show(Kind::Warning, context, message); }
    Q_INVOKABLE void close(int toastId);

    // Tests: time source, and a fresh state.
    void setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }
    void reset();

    struct Entry {
        int id = 0;
        Kind kind = Kind::Snack;
        QString message;
        Clock::TimerId timer = 0;
        // A snack bar in the theme's plain contrast: black on white, or
        // white on black in the dark theme.
        bool plain = false;
    };
    const QList<Entry> &entries() const { return m_entries; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void hasHostChanged();
    void countChanged();
    // A band that toasts keep clear of appeared, moved or went.
    void clearanceChanged();

private:
    ToastController() = default;
    QString showSnack(const QString &text, qint64 lifetimeMs, bool plain);
    void add(Kind kind, const QString &message, qint64 lifetimeMs, bool plain = false);
    void removeAt(int row);

    QPointer<QObject> m_host;
    Clock *m_clock = &Clock::system();
    QList<Entry> m_entries;
    int m_nextId = 1;
};
