// The module's three exports.
#include "module/types.h"

NORVELTA_EXPORT u32 module_get_abi_version() { return 1; }
