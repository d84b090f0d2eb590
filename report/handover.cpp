// The hand-over file (being written).
#include "report/handover.h"
