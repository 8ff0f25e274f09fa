#pragma once
// What the presentation export and import share in talking to the user: the main window that owns
// their message boxes, resource texts, the length error texts are cut to, and the wait cursor.
#include "app/LoomworkApp.h"
#include "app/MainFrame.h"
#include "platform/ResourceStrings.h"

#include <QGuiApplication>

namespace powerpoint {

inline constexpr uint32_t kProductNameString = 61603;
inline constexpr uint32_t kCannotStartString = 62176;
// Error texts are shown cut to this length.
inline constexpr qsizetype kMaxErrorText = 260;

} // namespace powerpoint
