#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

// The exam screens' cache of cleaned question HTML: at most `capacity`
// entries; a hit moves its entry to the most recently used end, and a new
// entry beyond the capacity first drops the least recently used one.
class HtmlLruCache {
public:
    static constexpr int defaultCapacity = 32;
    explicit HtmlLruCache(int capacity = defaultCapacity) : m_capacity(capacity > 0 ? capacity : 1) {}

    // The cached text of the key, or the producer's text, stored.
    QString cached(const QString &key, const std::function<QString()> &produce);
    bool contains(const QString &key) const { return m_values.contains(key); }
    int size() const { return static_cast<int>(m_values.size()); }
    // Least recently used first.
    const QList<QString> &keys() const { return m_order; }
    void clear();

private:
    int m_capacity;
    QHash<QString, QString> m_values;
    QList<QString> m_order;
};
