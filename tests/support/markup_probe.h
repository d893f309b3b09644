#pragma once

// Names and labels the service writes are shown as written: a text item that
// reads them as markup would draw the service's tags, follow its links and
// fetch its pictures.
#include <QQuickItem>
#include <QStringList>
#include <functional>

namespace test_env {

// Those of `written` that some text item under `root` shows in a format other
// than plain text.
inline QStringList shownAsMarkup(QQuickItem *root, const QStringList &written)
{
    QStringList found;
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (item->inherits("QQuickText") && item->property("textFormat").toInt() != 0 /* Text.PlainText */) {
            const QString shown = item->property("text").toString();
            for (const QString &text : written)
                if (shown.contains(text) && !found.contains(text)) found << text;
        }
        const QList<QQuickItem *> children = item->childItems();
        for (QQuickItem *child : children) walk(child);
    };
    if (root) walk(root);
    return found;
}

} // namespace test_env
