#include "utils/qml/tap_keys.h"

#include <QKeyEvent>
#include <QQuickItem>

TapKeys *TapKeysQml::qmlAttachedProperties(QObject *object)
{
    return new TapKeys(object);
}

TapKeys::TapKeys(QObject *item)
    : QObject(item)
    , m_item(item)
    // The button templates click on Space themselves; the class is private
    // to Qt, so it is recognised by name.
    , m_isButton(item && item->inherits("QQuickAbstractButton"))
{
    if (item) item->installEventFilter(this);
}

void TapKeys::setEnter(bool on)
{
    if (m_enter == on) return;
    m_enter = on;
    emit enterChanged();
}

void TapKeys::setSpace(bool on)
{
    if (m_space == on) return;
    m_space = on;
    emit spaceChanged();
}

void TapKeys::setEnabled(bool on)
{
    if (m_enabled == on) return;
    m_enabled = on;
    emit enabledChanged();
}

bool TapKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    if (watched != m_item || !m_enabled) return false;
    // A disabled item passes keys on as if it had no handler.
    if (auto *item = qobject_cast<QQuickItem *>(m_item); item && !item->isEnabled()) return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // With Ctrl, Alt or Meta the key is a shortcut, never a tap.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const bool enter = m_enter && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
    const bool space = key->key() == Qt::Key_Space && (m_space || m_isButton);
    if (!enter && !space) return false;
    if (key->isAutoRepeat()) {
        key->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    if (!enter && !m_space) return false;
    if (!isSignalConnected(QMetaMethod::fromSignal(&TapKeys::tapped))) return false;
    key->accept();
    emit tapped();
    return true;
}

#include "moc_tap_keys.cpp"
