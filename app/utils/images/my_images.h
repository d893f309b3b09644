/*
 * Compile-time constants for relative asset paths; being inline, they can be included from many
 * source files without duplicate definitions.
 */
#pragma once

// Asset paths of the question-status icons and the update dialog's rocket.
namespace MyImages {
inline constexpr auto iconNotVisited = "assets/icons/ic_not_visited.png";
inline constexpr auto iconNotAnswered = "assets/icons/ic_not_answered.png";
inline constexpr auto iconMarked = "assets/icons/ic_marked.png";
inline constexpr auto iconAnswered = "assets/icons/ic_answered.png";
inline constexpr auto iconMarkedAnswered = "assets/icons/ic_marked_answered.png";
// This second set covers four of the five states above. There is no entrance variant for not
// visited, so a lookup by state must handle that one separately.
inline constexpr auto iconNotAnsweredEntrance = "assets/icons/ic_not_answered_entrance.png";
inline constexpr auto iconMarkedEntrance = "assets/icons/ic_marked_entrance.png";
inline constexpr auto iconMarkedAnsweredEntrance = "assets/icons/ic_marked_answered_entrance.png";
inline constexpr auto iconAnsweredEntrance = "assets/icons/ic_answered_entrance.png";
inline constexpr auto iconRocket = "assets/icons/ic_rocket.png";
} // namespace MyImages
