/*
 * Keeps m_values and m_order holding the same keys, so the front of m_order names the entry to
 * drop.
 */
#include "utils/provider/html_lru_cache.h"

QString HtmlLruCache::cached(const QString &key, const std::function<QString()> &produce)
{
    const auto hit = m_values.constFind(key);
    if (hit != m_values.constEnd()) {
        // With a capacity of 2 and the order a, b, a hit on a gives b, a; adding c then drops b.
        m_order.removeOne(key);
        m_order.append(key);
        return hit.value();
    }
    QString value = produce();
    if (m_values.size() >= m_capacity && !m_order.isEmpty()) m_values.remove(m_order.takeFirst());
    m_values.insert(key, value);
    m_order.append(key);
    return value;
}

void HtmlLruCache::clear()
{
    m_values.clear();
    m_order.clear();
}
