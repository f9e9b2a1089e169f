#pragma once

class ProgramFolder;
struct SelectionState;

// Which folder is the process's current directory after the steps the user can see it from (a
// folder dialog opens on it, a bare file name in a page dialog is taken from it): the sibling
// program's folder after start-up and after every grid fill, the program's folder after a month
// file was compacted. Start-up and the main window call this, on the user-interface thread;
// storage and the threads beside it work with full paths and never rely on the current
// directory.
namespace CurrentFolderOwner {

enum class After { StartUp, GridFill, Compaction };

// Makes the folder of that step current. Throws LarkError CurrentFolder::PathNotFound, naming
// the folder, when it cannot be entered; the current directory is then unchanged.
void settle(After step, const SelectionState &selection, const ProgramFolder &folder);

} // namespace CurrentFolderOwner
