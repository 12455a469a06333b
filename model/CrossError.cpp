#include "CrossError.h"

namespace cross {

void ThrowRangeError() { throw CrossError(kRangeErrorMessage); }

} // namespace cross
