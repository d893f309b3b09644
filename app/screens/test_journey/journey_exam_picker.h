#pragma once

#include "screens/test_journey/series_journey_logic.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class JourneyPageState;

// The exam picker of a practice journey: a draft of exam ids that its rows
// tick and untick, and the pick it hands back. Every opening starts from the
// page's picked exams (all when none are picked).
class JourneyExamPickerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(JourneyPageState *page READ page WRITE setPage NOTIFY changed)
    // [{kind: "all"|"group"|"exam"|"header", label, sub, state: 0 unticked,
    //   1 mixed, 2 ticked, count}]
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool canApply READ canApply NOTIFY changed)
    Q_PROPERTY(QString applyLabel READ applyLabel NOTIFY changed)
public:
    explicit JourneyExamPickerState(QObject *parent = nullptr);

    JourneyPageState *page() const { return m_page; }
    void setPage(JourneyPageState *page);
    // A dialog from 600 px of window width, a bottom sheet below.
    static bool asDialog(double windowWidth) { return windowWidth >= 600; }

    QVariantList rows() const;
    bool canApply() const { return !m_draft.isEmpty(); }
    QString applyLabel() const;
    Q_INVOKABLE void toggle(int row);
    // Hands the pick to the page: none when every exam is ticked.
    Q_INVOKABLE void apply();

    // The row's exam ids, for tests.
    QStringList idsOf(int row) const;

signals:
    void changed();

private:
    struct Row {
        QString kind;
        QString label;
        QStringList ids;
        bool sub = false;
    };
    void rebuild();
    int countOf(const QStringList &ids) const;

    JourneyPageState *m_page = nullptr;
    QList<Row> m_rows;
    QStringList m_all;
    QStringList m_draft; // insertion-ordered
};
