#pragma once

#include "util/LarkError.h"

// A failed save whose text could be written to no recovery file at all. The program must not
// end on it: the text stays on screen so the user can copy it out.
class UnsavedEntryError : public LarkError {
public:
    using LarkError::LarkError;
};
