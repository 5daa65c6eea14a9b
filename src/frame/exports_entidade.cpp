// The entity-screen export: the entity list, modal (after the clock check) or shown without waiting;
// the refusal of the settings first (RefuseWhileSettingsRefused).

#include "entities/entidade/u_entidade2.h"
#include "frame/export_api.h"

TAVRO_EXPORT_API void ex_entidade2(void* /*ignored*/, bool modal)
{
    tavro::frame::RefuseWhileSettingsRefused();
    tavro::entities::ExEntidade2(modal);
}
