#include "utils/toast/toast_controller.h"

#include "utils/theme/app_fonts.h"
#include "utils/toast/toast_clearance.h"

#include <QJSEngine>
#include <algorithm>
#include <QQuickItem>

ToastController &ToastController::instance()
{
    static ToastController *controller = new ToastController();
    return *controller;
}

qreal ToastController::bottomClearance(QQuickItem *host) const
{
    return host ? ToastClearance::clearanceIn(host->window()) : 0;
}

ToastController *ToastController::create(QQmlEngine *, QJSEngine *)
{
    ToastController *c = &instance();
    QJSEngine::setObjectOwnership(c, QJSEngine::CppOwnership);
    return c;
}

ToastController::Style ToastController::styleOf(Kind kind)
{
    switch (kind) {
    case Kind::Info: return {QColor(0x4E, 0x5C, 0xB9), QStringLiteral("info"), AppFonts::iconsRound()};
    case Kind::Error: return {QColor(0xE4, 0x38, 0x37), QStringLiteral("error"), AppFonts::iconsRound()};
    case Kind::Success: return {QColor(0x2F, 0x94, 0x49), QStringLiteral("check_circle"), AppFonts::iconsFilled()};
    case Kind::Warning: return {QColor(0xFC, 0x9F, 0x00), QStringLiteral("warning"), AppFonts::iconsRound()};
    case Kind::Snack: break;
    }
    return {};
}

bool ToastController::isMounted(const QObject *context)
{
    if (!context) return false;
    if (auto *item = qobject_cast<const QQuickItem *>(context)) return item->window() != nullptr;
    return true;
}

void ToastController::attachHost(QObject *host)
{
    if (m_host == host) return;
    if (m_host) disconnect(m_host, nullptr, this, nullptr);
    m_host = host;
    if (host) connect(host, &QObject::destroyed, this, [this] { emit hasHostChanged(); });
    emit hasHostChanged();
}

void ToastController::detachHost(QObject *host)
{
    if (m_host != host) return;
    disconnect(m_host, nullptr, this, nullptr);
    m_host = nullptr;
    reset();
    emit hasHostChanged();
}

QString ToastController::showToast(const QString &text) { return showSnack(text, snackMs, false); }

QString ToastController::showPlainSnackBar(const QString &text, int lifetimeMs)
{
    return showSnack(text, std::max(lifetimeMs, 1), true);
}

QString ToastController::showSnack(const QString &text, qint64 lifetimeMs, bool plain)
{
    if (text.trimmed().isEmpty()) return text;
    if (!hasHost()) return text;
    for (int row = int(m_entries.size()) - 1; row >= 0; --row)
        if (m_entries[row].kind == Kind::Snack) removeAt(row);
    add(Kind::Snack, text, lifetimeMs, plain);
    return text;
}

void ToastController::show(Kind kind, const QObject *context, const QString &message)
{
    if (kind == Kind::Snack) {
        showToast(message);
        return;
    }
    if (context && !isMounted(context)) return;
    if (!hasHost()) return;
    add(kind, message, toastMs);
}

void ToastController::add(Kind kind, const QString &message, qint64 lifetimeMs, bool plain)
{
    Entry entry{m_nextId++, kind, message, 0, plain};
    const int id = entry.id;
    entry.timer = m_clock->callLater(lifetimeMs, this, [this, id] {
        for (int row = 0; row < m_entries.size(); ++row)
            if (m_entries[row].id == id) {
                m_entries[row].timer = 0;
                removeAt(row);
                return;
            }
    });
    const int row = int(m_entries.size());
    beginInsertRows({}, row, row);
    m_entries.append(entry);
    endInsertRows();
    emit countChanged();
}

void ToastController::close(int toastId)
{
    for (int row = 0; row < m_entries.size(); ++row)
        if (m_entries[row].id == toastId) {
            removeAt(row);
            return;
        }
}

void ToastController::removeAt(int row)
{
    if (m_entries[row].timer) m_clock->cancel(m_entries[row].timer);
    beginRemoveRows({}, row, row);
    m_entries.removeAt(row);
    endRemoveRows();
    emit countChanged();
}

void ToastController::reset()
{
    while (!m_entries.isEmpty()) removeAt(int(m_entries.size()) - 1);
}

int ToastController::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant ToastController::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size()) return {};
    const Entry &e = m_entries[index.row()];
    const Style style = styleOf(e.kind);
    switch (role) {
    case IdRole: return e.id;
    case KindRole: return int(e.kind);
    case SnackRole: return e.kind == Kind::Snack;
    case MessageRole: return e.message;
    case AccentRole: return style.accent;
    case IconRole: return style.icon;
    case IconFamilyRole: return style.iconFamily;
    case PlainRole: return e.plain;
    default: return {};
    }
}

QHash<int, QByteArray> ToastController::roleNames() const
{
    return {{IdRole, "toastId"},     {KindRole, "kind"}, {SnackRole, "snack"}, {MessageRole, "message"},
            {AccentRole, "accent"},  {IconRole, "icon"}, {IconFamilyRole, "iconFamily"}, {PlainRole, "plain"}};
}

#include "moc_toast_controller.cpp"
