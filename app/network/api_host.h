#pragma once

#include <QString>

// The API hosts other than the main one. Each base address is the API root of
// its host (a setting followed by "/api/").
enum class ApiHost {
    challenge,   // quiz challenges
    mathWorkout, // math games
    translate,   // word meanings of the editorials, outside this system
};

namespace api_host {
QString baseUrl(ApiHost host);
// The host's base address followed by the path, after removing one leading "/".
QString url(ApiHost host, const QString &path);
// "ApiHost.challenge", "ApiHost.mathWorkout".
QString toString(ApiHost host);
} // namespace api_host
