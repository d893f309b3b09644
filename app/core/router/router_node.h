#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

// A router in the tree of routers: the root stack router or a tabs router
// inside a page (or inside a tab of another tabs router).
class RouterNode : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isTabRouter() const = 0;
    // The router that shows this one; null for the root.
    virtual RouterNode *parentRouter() const = 0;
    // The name of the route entry through which the parent shows this router.
    virtual QString ownRouteName() const = 0;
    bool isRoot() const { return parentRouter() == nullptr; }
};
