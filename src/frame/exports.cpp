// The exported entry points. Each passes its arguments on unchanged and catches nothing.

#include "frame/library.h"

#define TAVRO_EXPORT_API extern "C" __attribute__((visibility("default")))

TAVRO_EXPORT_API void DBSync(void* /*unused*/, TDbHandle* handle, void* /*unused*/)
{
    tavro::frame::DBSync(handle);
}

TAVRO_EXPORT_API void LibExit()
{
    tavro::frame::LibExit();
}
