// Integer-to-text conversion for the dialogs.
#include "dialogs/int_to_str.h"

#include "platform/runtime/runtime.h"

std::string IntToStr(int32_t value) {
    return IntToDecimal(value, 0);
}
