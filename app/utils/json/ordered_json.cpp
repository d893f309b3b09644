/*
 * Writes JSON objects with their keys in insertion order, and recovers key order from JSON text,
 * two things Qt's sorted QJsonObject cannot do. Members sit in a list searched from the front,
 * each holding a plain value, a nested ordered object or a list of them. Writing recurses through
 * the nested ones, so order is kept at each ordered level. Reading order back is a separate single
 * pass over the raw bytes that fills a map from JSON pointer to key names and stops at the first
 * fault it meets.
 */
#include "utils/json/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <optional>

namespace {

// Qt writes JSON text only for documents: a scalar is written inside an array
// and the brackets are taken off again.
QByteArray compact(const QJsonValue &value)
{
    if (value.isObject()) return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray()) return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    // The text 5 is written as "[5]" and cut back to "5". Going through Qt also gives texts their
    // quotes and escapes.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

} // namespace

// The pointer aims into m_entries and may dangle once an entry is appended, so callers use it at
// once and return.
OrderedJsonObject::Entry *OrderedJsonObject::find(const QString &key)
{
    for (Entry &entry : m_entries)
        if (entry.key == key) return &entry;
    return nullptr;
}

void OrderedJsonObject::insert(const QString &key, const QJsonValue &value)
{
    if (Entry *entry = find(key)) {
        entry->value = value;
        // A nested object or list takes precedence over the plain value when read or written, so
        // an old one left here would hide the new value.
        entry->object.reset();
        entry->list.reset();
        return;
    }
    m_entries.append({key, value, nullptr, nullptr});
}

void OrderedJsonObject::insert(const QString &key, const OrderedJsonObject &object)
{
    // The argument is copied, so later changes to the caller's object do not show here. Copying
    // before the entry is touched also lets an object be inserted into itself. Copies of the outer
    // object share this nested one, which is safe to share because it is const.
    auto nested = std::make_shared<const OrderedJsonObject>(object);
    if (Entry *entry = find(key)) {
        entry->value = QJsonValue();
        entry->object = std::move(nested);
        entry->list.reset();
        return;
    }
    m_entries.append({key, QJsonValue(), std::move(nested), nullptr});
}

void OrderedJsonObject::insert(const QString &key, const QList<OrderedJsonObject> &objects)
{
    auto nested = std::make_shared<const QList<OrderedJsonObject>>(objects);
    if (Entry *entry = find(key)) {
        entry->value = QJsonValue();
        entry->object.reset();
        entry->list = std::move(nested);
        return;
    }
    m_entries.append({key, QJsonValue(), nullptr, std::move(nested)});
}

// At most one of object and list is set, which each insert sees to. With neither set the plain
// value counts, so toJson must test in the same way.
QJsonValue OrderedJsonObject::plainValueOf(const Entry &entry)
{
    if (entry.object) return entry.object->toJsonObject();
    if (entry.list) {
        QJsonArray array;
        for (const OrderedJsonObject &object : *entry.list) array.append(object.toJsonObject());
        return array;
    }
    return entry.value;
}

bool OrderedJsonObject::contains(const QString &key) const
{
    for (const Entry &entry : m_entries)
        if (entry.key == key) return true;
    return false;
}

QStringList OrderedJsonObject::keys() const
{
    QStringList result;
    for (const Entry &entry : m_entries) result.append(entry.key);
    return result;
}

QJsonValue OrderedJsonObject::value(const QString &key) const
{
    for (const Entry &entry : m_entries) {
        if (entry.key != key) continue;
        return plainValueOf(entry);
    }
    // Undefined marks a key that is not there, as distinct from a stored null.
    return QJsonValue(QJsonValue::Undefined);
}

QJsonObject OrderedJsonObject::toJsonObject() const
{
    QJsonObject result;
    for (const Entry &entry : m_entries)
        result.insert(entry.key, plainValueOf(entry));
    return result;
}

// operator== compares this text, so two objects with the same members in a different order are
// unequal.
QByteArray OrderedJsonObject::toJson() const
{
    QByteArray out = "{";
    bool first = true;
    for (const Entry &entry : m_entries) {
        if (!first) out += ',';
        first = false;
        // The key goes through Qt as a scalar, which adds its quotes and escapes any quote or
        // backslash inside it.
        out += compact(QJsonValue(entry.key));
        out += ':';
        if (entry.object) {
            out += entry.object->toJson();
        } else if (entry.list) {
            out += '[';
            for (qsizetype i = 0; i < entry.list->size(); ++i) {
                if (i) out += ',';
                out += entry.list->at(i).toJson();
            }
            out += ']';
        } else {
            // A QJsonObject inserted as a plain value is written in Qt's sorted order. To keep its
            // order it must be inserted as an OrderedJsonObject.
            out += compact(entry.value);
        }
    }
    out += '}';
    return out;
}

namespace json {
namespace {

// A small walk over JSON text that keeps nothing but key order.
class KeyOrderWalk {
public:
    // Only a reference to the text is kept, so the text must outlive the walk.
    explicit KeyOrderWalk(const QByteArray &text) : m_text(text) {}

    // The outcome of the walk is ignored on purpose of the contract: after a fault the orders
    // gathered so far are still returned. The map is moved out, so a walker serves for one run.
    QHash<QString, QStringList> run()
    {
        value(QString(), 0);
        return std::move(m_orders);
    }

private:
    // Deep nesting stops the walk rather than the stack.
    static constexpr int kMaxDepth = 256;

    void skipSpace()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\n' || m_text[m_at] == '\r'
                                        || m_text[m_at] == '\t'))
            ++m_at;
    }
    // False at the end of the text, so callers can test for a character without checking bounds
    // first.
    bool at(char c) const { return m_at < m_text.size() && m_text[m_at] == c; }

    // The string starting at the current quote, decoded; none when unterminated.
    std::optional<QString> string()
    {
        const qsizetype start = m_at;
        ++m_at;
        while (m_at < m_text.size() && m_text[m_at] != '"') m_at += m_text[m_at] == '\\' ? 2 : 1;
        // A backslash steps over two bytes, so an escaped quote does not end the string. If it is
        // the last byte, the position lands one past the size, which is why the test is "at least"
        // and not "equal".
        if (m_at >= m_text.size()) return std::nullopt;
        ++m_at;
        const QByteArray literal = '[' + m_text.mid(start, m_at - start) + ']';
        const QJsonDocument decoded = QJsonDocument::fromJson(literal);
        if (!decoded.isArray()) return std::nullopt;
        return decoded.array().at(0).toString();
    }

    static QString escaped(QString key)
    {
        // "~" must be replaced first. "a/b~c" becomes "a~1b~0c"; in the other order the "~" of a
        // fresh "~1" would be escaped again.
        return key.replace(QLatin1Char('~'), QLatin1String("~0")).replace(QLatin1Char('/'), QLatin1String("~1"));
    }

    // Reads one value at the current position and leaves m_at just behind it. False travels up
    // through every caller and ends the walk. {"a":[{"b":1}]} yields "" with [a] and "/a/0" with
    // [b]; the list itself gets no entry.
    bool value(const QString &pointer, int depth)
    {
        if (depth > kMaxDepth) return false;
        skipSpace();
        if (m_at >= m_text.size()) return false;
        const char c = m_text[m_at];
        if (c == '"') return string().has_value();
        if (c == '{') {
            ++m_at;
            m_orders[pointer]; // an empty object has an order too
            skipSpace();
            if (at('}')) return ++m_at, true;
            while (true) {
                skipSpace();
                if (!at('"')) return false;
                const std::optional<QString> key = string();
                if (!key) return false;
                // The key is recorded before its value is read, so it is kept even if the value is
                // faulty. The map is looked up anew each time because the recursion below adds
                // entries to it.
                m_orders[pointer].append(*key);
                skipSpace();
                if (!at(':')) return false;
                ++m_at;
                if (!value(pointer + QLatin1Char('/') + escaped(*key), depth + 1)) return false;
                skipSpace();
                if (at(',')) { ++m_at; continue; }
                if (at('}')) return ++m_at, true;
                return false;
            }
        }
        if (c == '[') {
            ++m_at;
            skipSpace();
            if (at(']')) return ++m_at, true;
            for (int index = 0;; ++index) {
                // List positions count from 0 and form a pointer step, as key names do for
                // objects.
                if (!value(pointer + QLatin1Char('/') + QString::number(index), depth + 1)) return false;
                skipSpace();
                if (at(',')) { ++m_at; continue; }
                if (at(']')) return ++m_at, true;
                return false;
            }
        }
        // A number or a literal: everything up to the next delimiter.
        while (m_at < m_text.size() && !QByteArrayView(",]} \n\r\t").contains(m_text[m_at])) ++m_at;
        // The spelling of the token is not checked, since only keys matter to this walk.
        return true;
    }

    const QByteArray &m_text;
    qsizetype m_at = 0;
    QHash<QString, QStringList> m_orders;
};

} // namespace

QHash<QString, QStringList> keyOrders(const QByteArray &text)
{
    return KeyOrderWalk(text).run();
}

} // namespace json
