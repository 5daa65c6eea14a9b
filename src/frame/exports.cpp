// The exported entry points. Each passes its arguments on unchanged and catches nothing.

#include "frame/export_api.h"
#include "frame/library.h"

TAVRO_EXPORT_API void DBSync(void* /*unused*/, TDbHandle* handle, void* /*unused*/)
{
    tavro::frame::DBSync(handle);
}

TAVRO_EXPORT_API void LibExit()
{
    tavro::frame::LibExit();
}
