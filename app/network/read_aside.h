#pragma once

#include "core/async/on_worker.h"
#include "network/api_manager.h"

#include <QJsonObject>
#include <QJsonValue>
#include <any>
#include <functional>
#include <utility>

// A long answer read into its records on the worker that parses it, with
// ApiManager::makeGetCallReading: one trip off the window's thread where
// there would be two.
namespace read_aside {

template <class Record>
using Reader = Record (*)(const QJsonObject &);

template <class Record>
std::function<std::any(const QJsonValue &)> reader(Reader<Record> read)
{
    return [read](const QJsonValue &value) -> std::any {
        if (!value.isObject()) return {};
        return read(value.toObject());
    };
}

// The record made beside the parse; for an answer parsed on the window's
// thread (JSON sent as text/html) or a reader that threw, one made now on a
// worker, throwing here what the reader throws.
template <class Record>
QCoro::Task<Record> recordOf(ReadAnswer answer, Reader<Record> read)
{
    if (Record *made = std::any_cast<Record>(&answer.read)) co_return std::move(*made);
    auto making = onWorker([json = std::move(answer.json), read] { return read(json); });
    co_return co_await std::move(making);
}

} // namespace read_aside
