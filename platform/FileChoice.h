#pragma once
// A question for a file chooser, as the program and its views ask it.
#include <QString>

namespace tw {

// What a file chooser is asked for. The filter is the program's "description|patterns|...||" text.
struct FileChoice {
    bool open = true;
    QString defaultExtension; // added to a typed name that has no extension
    QString fileName;         // the proposed file, with or without a folder
    QString folder;           // where the chooser starts; the user's documents folder when empty
    QString filter;
    bool overwritePrompt = false;
};

} // namespace tw
