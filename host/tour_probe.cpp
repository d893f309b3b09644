#include "tour_probe.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <memory>

namespace tour_probe {

namespace {

QString shownText(const QQuickItem *item)
{
    for (const char *property : {"text", "label"}) {
        const QVariant value = item->property(property);
        if (value.typeId() == QMetaType::QString && !value.toString().isEmpty()) return value.toString();
    }
    return {};
}

// `shown` is the part of the window that the item's clipping ancestors leave.
void collect(QQuickItem *item, const QRectF &shown, qreal opacity, QJsonArray &out)
{
    if (!item->isVisible()) return;
    opacity *= item->opacity();
    if (opacity < 0.05) return;
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) & shown;
    const QString name = item->objectName();
    const QString text = shownText(item);
    if ((!name.isEmpty() || !text.isEmpty()) && area.width() >= 1 && area.height() >= 1) {
        QJsonObject entry{{"x", area.x()}, {"y", area.y()}, {"w", area.width()}, {"h", area.height()}};
        if (!name.isEmpty()) entry.insert(QStringLiteral("name"), name);
        if (!text.isEmpty()) entry.insert(QStringLiteral("text"), text);
        if (item->hasActiveFocus()) entry.insert(QStringLiteral("focus"), true);
        out.append(entry);
    }
    const QRectF inside = item->clip() ? area : shown;
    QList<QQuickItem *> children = item->childItems();
    // Painted in z order, equal z in the order of the children.
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    for (QQuickItem *child : children) collect(child, inside, opacity, out);
}

void answer(QQuickWindow &window, const QString &file)
{
    QJsonArray items;
    collect(window.contentItem(), QRectF(0, 0, window.width(), window.height()), 1.0, items);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return;
    out.write(QJsonDocument(QJsonObject{{"width", window.width()}, {"height", window.height()}, {"items", items}})
                  .toJson(QJsonDocument::Compact));
    if (out.commit()) QFile::remove(file + QStringLiteral(".ask"));
}

} // namespace

void installIfAsked(QQuickWindow &window)
{
    const QString file = qEnvironmentVariable("ZOLVANI_TOUR_PROBE");
    if (file.isEmpty()) return;
    // Frames drawn so far, counted where the render loop swaps them.
    auto frames = std::make_shared<std::atomic<quint64>>(0);
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [frames] { ++*frames; }, Qt::DirectConnection);
    const auto look = [&window, file, frames] {
        if (QFile::exists(file + QStringLiteral(".ask"))) answer(window, file);
        const QString framesFile = file + QStringLiteral(".frames");
        if (QFile::exists(framesFile + QStringLiteral(".ask"))) {
            QSaveFile out(framesFile);
            if (out.open(QIODevice::WriteOnly) && out.write(QByteArray::number(frames->load())) >= 0 && out.commit())
                QFile::remove(framesFile + QStringLiteral(".ask"));
        }
    };
    // An ask is answered as soon as its file appears in the folder: the
    // tour asks after every step, and a wait for the next look cost each
    // ask half the interval. The look on a timer stays for an ask the
    // notification missed.
    auto *watch = new QFileSystemWatcher(QStringList{QFileInfo(file).absolutePath()}, &window);
    QObject::connect(watch, &QFileSystemWatcher::directoryChanged, &window, look);
    auto *poll = new QTimer(&window);
    poll->setInterval(100);
    QObject::connect(poll, &QTimer::timeout, &window, look);
    poll->start();
}

} // namespace tour_probe
