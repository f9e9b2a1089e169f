#include "app/CurrentFolderOwner.h"

#include "app/SelectionState.h"
#include "platform/CurrentFolder.h"
#include "platform/ProgramFolder.h"

namespace CurrentFolderOwner {

void settle(After step, const SelectionState &selection, const ProgramFolder &folder)
{
    switch (step) {
    case After::StartUp:
    case After::GridFill:
        CurrentFolder::change(selection.homefolder);
        return;
    case After::Compaction:
        CurrentFolder::change(folder.path());
        return;
    }
}

} // namespace CurrentFolderOwner
