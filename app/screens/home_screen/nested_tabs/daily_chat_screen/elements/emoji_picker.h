#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The full emoji picker of the message menu: a tab of recently used emojis
// first, then the categories of a compact list of our own; a chosen skin
// tone applies to the emojis that take one. The 28 most recent choices are
// kept in the preferences, newest first.
class EmojiPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList tabs READ tabs CONSTANT)
    Q_PROPERTY(QStringList tabIcons READ tabIcons CONSTANT)
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY shownChanged)
    Q_PROPERTY(QStringList emojis READ emojis NOTIFY shownChanged)
    Q_PROPERTY(int skinTone READ skinTone WRITE setSkinTone NOTIFY shownChanged)
    Q_PROPERTY(QStringList skinTones READ skinTones CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY shownChanged)
    Q_PROPERTY(int columnCount READ columnCount CONSTANT)
public:
    static constexpr int recentLimit = 28;
    static constexpr int columns = 7;
    static QString recentsKey() { return QStringLiteral("emojiPickerRecents"); }

    explicit EmojiPicker(QObject *parent = nullptr);

    int columnCount() const { return columns; }
    QStringList tabs() const;
    QStringList tabIcons() const;
    int tab() const { return m_tab; }
    void setTab(int tab);
    // The emojis of the tab shown, in the chosen tone.
    QStringList emojis() const;
    int skinTone() const { return m_skinTone; }
    void setSkinTone(int tone);
    // The hand in each tone, the plain one first.
    QStringList skinTones() const;
    // "No Recents" on an empty recents tab.
    QString emptyText() const;

    // Records a choice among the recents and hands it back.
    Q_INVOKABLE QString choose(const QString &emoji);
    // An emoji in a tone (0 plain, 1 to 5 light to dark) when it takes one.
    static QString toned(const QString &emoji, int tone);
    // Edge of a cell: a seventh of the width, never above 28.
    Q_INVOKABLE static double emojiSize(double panelWidth);

signals:
    void shownChanged();

private:
    QStringList m_recents;
    int m_tab = 0;
    int m_skinTone = 0;
};
