#include "support/RecordingSystemActions.h"
