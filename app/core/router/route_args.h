#pragma once

#include "core/router/route_arg_types.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMetaEnum>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>

// The building blocks of route records: argument values with the equality,
// hash and text form the records promise, the type-erased argument record,
// the record itself and what a page builder receives and returns.

// A required argument: an argument record cannot be made without it, because
// a designated initialiser that leaves it out does not compile.
template <class T>
class Required {
public:
    template <class U>
        requires std::constructible_from<T, U &&>
    Required(U &&value) : m_value(std::forward<U>(value)) {}
    Required(const Required &) = default;
    Required(Required &&) = default;
    Required &operator=(const Required &) = default;
    Required &operator=(Required &&) = default;

    const T &operator*() const { return m_value; }
    const T *operator->() const { return &m_value; }
    operator const T &() const { return m_value; }
    bool operator==(const Required &other) const { return m_value == other.m_value; }

private:
    T m_value;
};

// A callback argument. Two callbacks are equal when they are the same
// function bound to the same object: copies of one callback, or two made by
// bind() from the same object and member function.
template <class Arg>
class RouteCallback {
public:
    using Function = std::function<void(Arg)>;

    RouteCallback() = default;
    template <class F>
        requires(std::invocable<F, Arg> && !std::same_as<std::decay_t<F>, RouteCallback>)
    RouteCallback(F &&function)
        : m_function(std::make_shared<Function>(std::forward<F>(function)))
    {
    }
    template <class Object, class Method>
    static RouteCallback bind(Object *object, Method method)
    {
        RouteCallback callback([object, method](Arg value) { (object->*method)(value); });
        callback.m_object = object;
        callback.m_method = typeid(Method).hash_code() ^ methodBits(method);
        return callback;
    }

    explicit operator bool() const { return m_function != nullptr; }
    void operator()(Arg value) const
    {
        if (m_function) (*m_function)(std::move(value));
    }
    bool operator==(const RouteCallback &other) const
    {
        if (m_object || other.m_object)
            return m_object == other.m_object && m_method == other.m_method;
        return m_function == other.m_function;
    }
    size_t hash() const
    {
        return m_object ? qHash(m_object) ^ m_method : qHash(m_function.get());
    }

private:
    template <class Method>
    static size_t methodBits(Method method)
    {
        return qHashBits(&method, sizeof(method));
    }

    std::shared_ptr<Function> m_function;
    const void *m_object = nullptr;
    size_t m_method = 0;
};

// An object argument (a view model, a shared notifier). Held as a QObject so
// that a record can carry a type whose class is only declared here; callers
// that know the class convert on their side.
template <class T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    template <class U>
    ObjectRef(U *object) : m_object(object)
    {
    }
    static ObjectRef fromObject(QObject *object)
    {
        ObjectRef ref;
        ref.m_object = object;
        return ref;
    }
    QObject *object() const { return m_object; }
    template <class U = T>
    U *get() const
    {
        return static_cast<U *>(m_object);
    }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const ObjectRef &other) const { return m_object == other.m_object; }

private:
    QObject *m_object = nullptr;
};

namespace route_value {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsRequired : std::false_type {};
template <class T> struct IsRequired<Required<T>> : std::true_type {};
template <class T> struct IsSharedRef : std::false_type {};
template <class T> struct IsSharedRef<std::shared_ptr<const T>> : std::true_type {};
template <class T> struct IsList : std::false_type {};
template <class T> struct IsList<QList<T>> : std::true_type {};
template <class T> struct IsCallback : std::false_type {};
template <class T> struct IsObjectRef : std::false_type {};
template <class T> struct IsObjectRef<ObjectRef<T>> : std::true_type { using type = T; };
template <class T> struct IsCallback<RouteCallback<T>> : std::true_type {};

// The name printed for a value held by reference ("Instance of 'T'"), as a
// record without a text form of its own prints.
template <class T> QString typeName();
#define ZV_ROUTE_TYPE_NAME(T) \
    template <> inline QString typeName<T>() { return QStringLiteral(#T); }
ZV_ROUTE_TYPE_NAME(ChallengePaper)
ZV_ROUTE_TYPE_NAME(ChallengeRoomModel)
ZV_ROUTE_TYPE_NAME(ClassPdf)
ZV_ROUTE_TYPE_NAME(ClassListItem)
ZV_ROUTE_TYPE_NAME(EducatorsData)
ZV_ROUTE_TYPE_NAME(ExamUpdate)
ZV_ROUTE_TYPE_NAME(FeedbackParent)
ZV_ROUTE_TYPE_NAME(FestoraEvent)
ZV_ROUTE_TYPE_NAME(IssuedCertificate)
ZV_ROUTE_TYPE_NAME(LibraryItem)
ZV_ROUTE_TYPE_NAME(PdfAccessSource)
ZV_ROUTE_TYPE_NAME(PracticeBatchListItem)
ZV_ROUTE_TYPE_NAME(QuestionAnswersModel)
ZV_ROUTE_TYPE_NAME(TestRequestModel)
ZV_ROUTE_TYPE_NAME(CourseListViewModel)
ZV_ROUTE_TYPE_NAME(SocketIoClient)
ZV_ROUTE_TYPE_NAME(mathbattle::WorkoutChallengeRoomData)
ZV_ROUTE_TYPE_NAME(BoolNotifier)
ZV_ROUTE_TYPE_NAME(IntNotifier)
#undef ZV_ROUTE_TYPE_NAME

template <class T>
QString text(const T &value)
{
    if constexpr (IsRequired<T>::value) {
        return text(*value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? text(*value) : QStringLiteral("null");
    } else if constexpr (std::same_as<T, QString>) {
        return value;
    } else if constexpr (std::same_as<T, bool>) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    } else if constexpr (std::same_as<T, int>) {
        return QString::number(value);
    } else if constexpr (std::same_as<T, QDateTime>) {
        return value.toString(Qt::ISODateWithMs);
    } else if constexpr (std::same_as<T, std::chrono::milliseconds>) {
        const qint64 ms = value.count();
        return QStringLiteral("%1:%2:%3.%4")
            .arg(ms / 3600000)
            .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
            .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
            .arg(ms % 1000 * 1000, 6, 10, QLatin1Char('0'));
    } else if constexpr (std::is_enum_v<T>) {
        const QMetaEnum meta = QMetaEnum::fromType<T>();
        return QString::fromLatin1(meta.enumName()) + QLatin1Char('.')
               + QString::fromLatin1(meta.valueToKey(int(value)));
    } else if constexpr (IsSharedRef<T>::value) {
        return value ? QStringLiteral("Instance of '%1'").arg(typeName<std::remove_const_t<typename T::element_type>>())
                     : QStringLiteral("null");
    } else if constexpr (IsObjectRef<T>::value) {
        return value ? QStringLiteral("Instance of '%1'").arg(typeName<typename IsObjectRef<T>::type>())
                     : QStringLiteral("null");
    } else if constexpr (IsCallback<T>::value) {
        return value ? QStringLiteral("Closure") : QStringLiteral("null");
    } else if constexpr (std::same_as<T, QStringList> || IsList<T>::value) {
        QStringList parts;
        for (const auto &item : value) parts.append(text(item));
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    } else {
        static_assert(sizeof(T) == 0, "no text form for this argument type");
    }
}

template <class T>
size_t hash(const T &value)
{
    if constexpr (IsRequired<T>::value) {
        return hash(*value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? hash(*value) : 0;
    } else if constexpr (std::same_as<T, std::chrono::milliseconds>) {
        return qHash(qint64(value.count()));
    } else if constexpr (std::is_enum_v<T>) {
        return qHash(int(value));
    } else if constexpr (IsSharedRef<T>::value) {
        return qHash(static_cast<const void *>(value.get()));
    } else if constexpr (IsObjectRef<T>::value) {
        return qHash(static_cast<const void *>(value.object()));
    } else if constexpr (IsCallback<T>::value) {
        return value.hash();
    } else if constexpr (std::same_as<T, QStringList> || IsList<T>::value) {
        size_t seed = 0;
        for (const auto &item : value) seed = seed * 31 + hash(item);
        return seed;
    } else {
        return qHash(value);
    }
}

// What a screen receives as the property of the same name.
template <class T>
QVariant toVariant(const T &value)
{
    if constexpr (IsRequired<T>::value) {
        return toVariant(*value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? toVariant(*value) : QVariant();
    } else if constexpr (std::same_as<T, std::chrono::milliseconds>) {
        return QVariant::fromValue(qint64(value.count()));
    } else if constexpr (std::is_enum_v<T>) {
        return int(value);
    } else if constexpr (IsObjectRef<T>::value) {
        return value ? QVariant::fromValue(value.object()) : QVariant();
    } else {
        return QVariant::fromValue(value);
    }
}

// Reads a property map's value back (records pushed by name from a screen).
template <class T>
bool fromVariant(const QVariant &variant, T &out)
{
    if constexpr (IsRequired<T>::value) {
        using Inner = std::decay_t<decltype(*out)>;
        Inner inner{};
        if (!variant.isValid() || !fromVariant(variant, inner)) return false;
        out = T(std::move(inner));
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (!variant.isValid() || variant.isNull()) {
            out.reset();
            return true;
        }
        typename T::value_type inner{};
        if (!fromVariant(variant, inner)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (std::same_as<T, QString>) {
        if (!variant.canConvert<QString>()) return false;
        out = variant.toString();
        return true;
    } else if constexpr (std::same_as<T, bool>) {
        if (variant.typeId() != QMetaType::Bool) return false;
        out = variant.toBool();
        return true;
    } else if constexpr (std::same_as<T, int>) {
        bool ok = false;
        out = variant.toInt(&ok);
        return ok;
    } else if constexpr (std::same_as<T, std::chrono::milliseconds>) {
        bool ok = false;
        out = std::chrono::milliseconds(variant.toLongLong(&ok));
        return ok;
    } else if constexpr (std::is_enum_v<T>) {
        bool ok = false;
        const int number = variant.toInt(&ok);
        if (ok) {
            out = T(number);
            return true;
        }
        const QByteArray key = variant.toString().toLatin1();
        const int value = QMetaEnum::fromType<T>().keyToValue(key.constData(), &ok);
        if (ok) out = T(value);
        return ok;
    } else if constexpr (std::same_as<T, QStringList>) {
        if (!variant.canConvert<QStringList>()) return false;
        out = variant.toStringList();
        return true;
    } else if constexpr (IsObjectRef<T>::value) {
        QObject *object = variant.value<QObject *>();
        const QByteArray className = typeName<typename IsObjectRef<T>::type>().toLatin1();
        if (object && !object->inherits(className.constData())) return false;
        out = T::fromObject(object);
        return true;
    } else {
        if (variant.metaType() != QMetaType::fromType<T>()) return false;
        out = variant.value<T>();
        return true;
    }
}

// A path parameter is text; integers and flags are read from it.
template <class T>
bool fromPathParameter(const QString &text, T &out)
{
    if constexpr (IsRequired<T>::value) {
        using Inner = std::decay_t<decltype(*out)>;
        Inner inner{};
        if (!fromPathParameter(text, inner)) return false;
        out = T(std::move(inner));
        return true;
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type inner{};
        if (!fromPathParameter(text, inner)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (std::same_as<T, QString>) {
        out = text;
        return true;
    } else if constexpr (std::same_as<T, int>) {
        bool ok = false;
        out = text.toInt(&ok);
        return ok;
    } else if constexpr (std::same_as<T, bool>) {
        out = text == QLatin1String("true");
        return text == QLatin1String("true") || text == QLatin1String("false");
    } else {
        return false;
    }
}

} // namespace route_value

// An argument record, type-erased. Each generated argument record is a plain
// aggregate (so callers name its fields); RouteArgsOf wraps it for the router.
class RouteArgs {
public:
    virtual ~RouteArgs() = default;
    virtual const std::type_info &type() const = 0;
    virtual QString typeName() const = 0;
    virtual bool equals(const RouteArgs &other) const = 0;
    virtual size_t hash() const = 0;
    virtual QString toString() const = 0;
    // The values handed to the screen, by the screen's parameter names.
    virtual QVariantMap toProperties() const = 0;
    // Values that the record also gives as raw path parameters.
    virtual QHash<QString, QString> rawPathParams() const = 0;

    bool operator==(const RouteArgs &other) const { return equals(other); }
};

inline size_t qHash(const RouteArgs &args, size_t seed = 0) { return args.hash() ^ seed; }

// Each generated argument record specialises this with its operations.
template <class A> struct RouteArgsTraits;

template <class A>
class RouteArgsOf final : public RouteArgs {
public:
    explicit RouteArgsOf(A value) : m_value(std::move(value)) {}
    const A &value() const { return m_value; }

    const std::type_info &type() const override { return typeid(A); }
    QString typeName() const override { return RouteArgsTraits<A>::typeName(); }
    bool equals(const RouteArgs &other) const override
    {
        const auto *same = dynamic_cast<const RouteArgsOf<A> *>(&other);
        return same && RouteArgsTraits<A>::equals(m_value, same->m_value);
    }
    size_t hash() const override { return RouteArgsTraits<A>::hash(m_value); }
    QString toString() const override { return RouteArgsTraits<A>::toString(m_value); }
    QVariantMap toProperties() const override { return RouteArgsTraits<A>::toProperties(m_value); }
    QHash<QString, QString> rawPathParams() const override
    {
        return RouteArgsTraits<A>::rawPathParams(m_value);
    }

private:
    A m_value;
};

// A route record: the route's name, its argument record (if it has one) and
// the tabs to open inside its page.
class PageRouteInfo {
public:
    PageRouteInfo() = default;
    explicit PageRouteInfo(QString name, std::shared_ptr<const RouteArgs> args = {},
                           QList<PageRouteInfo> initialChildren = {})
        : m_name(std::move(name)), m_args(std::move(args)),
          m_children(std::move(initialChildren))
    {
    }

    const QString &routeName() const { return m_name; }
    const RouteArgs *args() const { return m_args.get(); }
    const std::shared_ptr<const RouteArgs> &sharedArgs() const { return m_args; }
    template <class A>
    const A *argsAs() const
    {
        const auto *typed = dynamic_cast<const RouteArgsOf<A> *>(m_args.get());
        return typed ? &typed->value() : nullptr;
    }
    QHash<QString, QString> rawPathParams() const
    {
        return m_args ? m_args->rawPathParams() : QHash<QString, QString>{};
    }
    // Always empty: records carry no query and no fragment.
    QHash<QString, QString> rawQueryParams() const { return {}; }
    QString fragment() const { return {}; }
    const QList<PageRouteInfo> &initialChildren() const { return m_children; }

    bool operator==(const PageRouteInfo &other) const
    {
        const bool sameArgs = m_args == other.m_args
                              || (m_args && other.m_args && m_args->equals(*other.m_args));
        return m_name == other.m_name && sameArgs && m_children == other.m_children;
    }
    QString toString() const
    {
        return m_name + QLatin1Char('(') + (m_args ? m_args->toString() : QString()) + QLatin1Char(')');
    }

private:
    QString m_name;
    std::shared_ptr<const RouteArgs> m_args;
    QList<PageRouteInfo> m_children;
};

// What the router matched for one route: its record's arguments when it was
// opened with a record, and the path parameters of the route and its ancestors.
struct RouteData {
    QString name;
    QString path;
    std::shared_ptr<const RouteArgs> args;
    QHash<QString, QString> pathParams;
};

enum class BuilderKind { noArguments, fallback, requiredArguments };

struct BuiltPage {
    bool ok = false;
    QString screen;           // the screen's type name
    QVariantMap properties;   // the screen's arguments by parameter name
    QString error;            // why nothing was built
};

// One per record type: the record's name and its page builder.
struct PageInfo {
    QString name;
    QString screen;
    BuilderKind kind = BuilderKind::noArguments;
    bool declaredOnly = false;
    std::function<BuiltPage(const RouteData &)> build;
    // Makes the record from a property map (a screen pushing by name);
    // nothing when a required value is missing or of the wrong kind.
    std::function<std::optional<PageRouteInfo>(const QVariantMap &, QList<PageRouteInfo>)> fromProperties;
};

namespace route_pages {
// The page descriptor of a record name, or null.
const PageInfo *byName(const QString &name);
const QList<const PageInfo *> &all();
} // namespace route_pages
