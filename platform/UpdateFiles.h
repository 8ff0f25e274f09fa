#pragma once
// The names the main program and the update program agree on: the per-user folder both use, the
// update information file, the download folder and the two programs' file names.
#include <QString>

namespace tw {

inline constexpr char kUpdateInfoFileName[] = "twUpdate.ini";
inline constexpr char kUpdateFolderName[] = "Update";
// The programs' files in this installation ("tweave.exe" and "twUpdate.exe" elsewhere).
inline constexpr char kMainProgramFileName[] = "tweave";
inline constexpr char kUpdaterFileName[] = "twUpdate";
// The version folder below the product's folder.
inline constexpr int kUserDataNumber = 2007;

// The per-user folder "Quenlark/Thoughtweaver/TW2007" in the user's data folder, without a trailing '/'.
QString UserDataFolder();

} // namespace tw
