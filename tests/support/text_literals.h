#pragma once

#include <string>

#include "text/utf.h"

namespace vorlin::testing {

// UTF-8 source text as the UTF-16 the core works on.
inline std::u16string U(const char* utf8) {
    return Utf8ToUtf16(utf8);
}

}  // namespace vorlin::testing
