#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The "Exam Related" tab: the category chips and the paged list of articles
// of the shared ExamUpdatesViewModel, which keeps the category across the
// sections that show it (a new section highlights the one remembered).
class ExamRelatedSectionState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // {key, label, icon, selected, accent, tint}
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    // {key, index, title, summary, date, ago, badge, accent, tint}
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // "loading", "error", "list" or "empty".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(QString selectedKey READ selectedKey NOTIFY changed)
public:
    explicit ExamRelatedSectionState(QObject *parent = nullptr);

    QVariantList chips() const;
    QVariantList rows() const;
    QString phase() const;
    QString errorText() const;
    bool loadingMore() const;
    QString selectedKey() const { return m_selectedKey; }

    // The section is shown: the remembered category loads again.
    Q_INVOKABLE void start();
    Q_INVOKABLE void selectChip(const QString &key);
    Q_INVOKABLE void retry();
    // The list's end came within 300 px of the view (also after each build).
    Q_INVOKABLE void nearEnd();
    Q_INVOKABLE void open(int index);

signals:
    void changed();

private:
    QString m_selectedKey;
    // Made once per change, not at each read: a view reads them per row.
    QVariantList buildChips() const;
    mutable QVariantList m_chipsMade;
    mutable bool m_chipsStale = true;
    QVariantList buildRows() const;
    mutable QVariantList m_rowsMade;
    mutable bool m_rowsStale = true;
};
