// The entity-screen export: the entity list, modal (after the clock check) or shown without waiting.

#include "entities/entidade/u_entidade2.h"
#include "frame/export_api.h"

TAVRO_EXPORT_API void ex_entidade2(void* /*ignored*/, bool modal)
{
    tavro::entities::ExEntidade2(modal);
}
