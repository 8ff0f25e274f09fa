#pragma once
// The map file type "*.cld" on the desktop: a shared-mime-info type and a desktop entry that opens
// its files with this program. The installation registers both for every user; a program that finds
// the type unknown registers it for its user.
#include <QString>

namespace filetype {

constexpr const char* kMimeType = "application/x-thoughtweaver";

// Whether the desktop takes "*.cld" files for this program's type.
bool IsRegistered();
// Writes the type and the desktop entry for the program into the user's data folder; false when a
// file could not be written.
bool RegisterForUser(const QString& programPath);
// Removes what RegisterForUser wrote.
void UnregisterForUser();

} // namespace filetype
