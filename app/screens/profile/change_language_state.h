#pragma once

#include "persistence/shared_preference_manager.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The language page: which content language is selected and the one save a
// tap starts. The selection moves at once and moves back when the save fails.
class ChangeLanguageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList languages READ languages CONSTANT)
    Q_PROPERTY(int selected READ selected NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
public:
    explicit ChangeLanguageState(QObject *parent = nullptr);

    // Rows of {label, description, spoken}, in the order of the languages.
    QVariantList languages() const;
    int selected() const { return m_selected; }
    bool saving() const { return m_saving; }

    // Ignored while a save runs and for the language already selected.
    Q_INVOKABLE void pick(int index);

signals:
    void changed();

private:
    QCoro::Task<> save(int index, int previous);

    SharedPreferenceManager m_prefs;
    int m_selected = 0;
    bool m_saving = false;
};
