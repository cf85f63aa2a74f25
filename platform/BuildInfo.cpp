/*
 * Hands the two names fixed by the build to callers as QString values; compiling stops if either
 * is undefined.
 */
#include "platform/BuildInfo.h"

#ifndef MP_DISPLAY_NAME
#error "MP_DISPLAY_NAME must be defined by the build"
#endif
#ifndef MP_APPLICATION_ID
#error "MP_APPLICATION_ID must be defined by the build"
#endif

namespace platform {

QString displayName() { return QStringLiteral(MP_DISPLAY_NAME); }

QString applicationId() { return QStringLiteral(MP_APPLICATION_ID); }

} // namespace platform
