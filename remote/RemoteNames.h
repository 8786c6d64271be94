#pragma once

// Where the running program offers the light on the session bus.
inline constexpr const char* SERVICE_NAME = "org.verrin.Verrin";
inline constexpr const char* OBJECT_PATH = "/org/verrin/Verrin";
inline constexpr const char* INTERFACE_NAME = "org.verrin.Verrin1";

// The errors a call can end in, besides the bus's own InvalidArgs.
inline constexpr const char* ERROR_INVALID_ARGS = "org.freedesktop.DBus.Error.InvalidArgs";
inline constexpr const char* ERROR_LINK = "org.verrin.Verrin1.Error.Link";
inline constexpr const char* ERROR_FILE = "org.verrin.Verrin1.Error.File";
inline constexpr const char* ERROR_BUSY = "org.verrin.Verrin1.Error.Busy";
inline constexpr const char* ERROR_UNSAVED = "org.verrin.Verrin1.Error.Unsaved";
