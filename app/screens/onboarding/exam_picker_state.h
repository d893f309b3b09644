#pragma once

#include "model/user/user_models.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The exam picker's state: the exam groups, the search, the picks, the one
// open group, and what Continue does (save for a new account, or hand the
// list back to the profile editor).
class ExamPickerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool editing READ editing WRITE setEditing NOTIFY changed)
    Q_PROPERTY(QStringList preselected READ preselected WRITE setPreselected NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
    Q_PROPERTY(int pickedCount READ pickedCount NOTIFY changed)
    // One map per shown group: {id, name, image, glyph, glyphColor, total,
    // pickedCount, open, tappable, exams: [{id, name, logo, picked}]}.
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    // "No exam matches "…"", or "" while something matches.
    Q_PROPERTY(QString noMatchText READ noMatchText NOTIFY changed)
    // Up to four corner badges: {glyph, glyphColor, pickedCount}.
    Q_PROPERTY(QVariantList cornerBadges READ cornerBadges NOTIFY changed)
public:
    explicit ExamPickerState(QObject *parent = nullptr);

    bool editing() const { return m_editing; }
    void setEditing(bool editing);
    QStringList preselected() const { return m_preselected; }
    void setPreselected(const QStringList &texts);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    bool loaded() const { return m_groups.has_value(); }
    bool loadFailed() const { return m_loadFailed; }
    bool saving() const { return m_saving; }
    bool canContinue() const { return !m_picked.isEmpty() && !m_saving; }
    int pickedCount() const { return int(m_picked.size()); }
    QVariantList groups() const;
    QString noMatchText() const;
    QVariantList cornerBadges() const;

    // The picked exams in display order, whatever the order of the taps.
    QList<CategoryItem> pickedInOrder() const;
    // The groups as the slots see them: ids of main categories per slot.
    static QList<QList<MainCategoryItem>> cornerSlots(const QList<MainCategoryItem> &groups);

    Q_INVOKABLE void load();
    Q_INVOKABLE void toggleExam(const QString &categoryId);
    Q_INVOKABLE void toggleGroup(const QString &groupId);
    // Saves for a new account; when editing, pops the route with the picks
    // as maps {id, name, mainCategoryId, image}.
    Q_INVOKABLE void continueTapped();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void close();

signals:
    void changed();

private:
    QCoro::Task<> loadNow();
    QCoro::Task<> save(QList<CategoryItem> exams);
    QString trimmedQuery() const { return m_query.trimmed().toLower(); }
    QList<CategoryItem> matching(const MainCategoryItem &group) const;

    bool m_editing = false;
    QStringList m_preselected;
    QString m_query;
    std::optional<QList<MainCategoryItem>> m_groups;
    bool m_loadFailed = false;
    bool m_loading = false;
    QSet<QString> m_picked;
    QSet<QString> m_openGroups;
    bool m_saving = false;
};
