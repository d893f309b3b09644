#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class TapKeys;

// QML: `TapKeys.onTapped: clicked()` on a focusable item makes Return and
// Enter (and Space, with `TapKeys.space: true`) act once per press;
// `TapKeys.enter: false` leaves Return and Enter to the items above. A held
// key's repeats are swallowed: the first press may open a page or a dialog,
// and its repeats must not press what that page puts under the keyboard.
// On a button, Space stays the template's own click, but its repeats (which
// arrive as release and press pairs) are swallowed too. Without a handler
// only the repeats are swallowed, so a text field still hands its fresh
// Return to `onAccepted` and sends nothing while Return is held.
class TapKeysQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TapKeys)
    QML_UNCREATABLE("TapKeys is used through its attached properties")
    QML_ATTACHED(TapKeys)
public:
    static TapKeys *qmlAttachedProperties(QObject *object);
};

class TapKeys : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool enter READ enter WRITE setEnter NOTIFY enterChanged)
    Q_PROPERTY(bool space READ space WRITE setSpace NOTIFY spaceChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
public:
    explicit TapKeys(QObject *item);

    bool enter() const { return m_enter; }
    void setEnter(bool on);
    bool space() const { return m_space; }
    void setSpace(bool on);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);

signals:
    void tapped();
    void enterChanged();
    void spaceChanged();
    void enabledChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QObject *m_item;
    bool m_isButton;
    bool m_enter = true;
    bool m_space = false;
    bool m_enabled = true;
};
