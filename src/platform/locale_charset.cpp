/*
 * Compares the current locale's codeset name with "UTF-8", exactly as spelled.
 */
#include "platform/locale_charset.h"

#include <cstring>
#include <langinfo.h>

namespace tiplux {

bool localeUsesUtf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

}  // namespace tiplux
