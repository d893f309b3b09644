#pragma once

// The desktop's own settings program, opened at one of its pages. A desktop
// has no settings page per program, so the nearest page of the desktop's
// settings is the one opened: the devices' privacy for the camera, the
// notifications for the program's notices.
namespace system_settings {

enum class Page { privacy, notifications };

// Starts the first settings program of this desktop that is installed
// (GNOME's, then KDE's) at that page; false when none is installed or none
// would start.
bool open(Page page);

} // namespace system_settings
