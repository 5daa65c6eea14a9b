#pragma once
// The library's life: the objects of the start-up block, the session hand-over (DBSync) and the
// shut-down (LibExit).

#include <QString>

struct TDbHandle;
class TF_Erro;

// The error dialog created by the start-up block.
extern TF_Erro* F_Erro;

namespace tavro::frame {

// Creates the library-wide objects in their order and sets the short date format. Runs once.
void StartupBlock();
// Hands the host's connection to the library: see DBSync. Raises, handing nothing over, while a
// setting or tavro.ini is refused (checkInstallationSettings).
void DBSync(TDbHandle* handle);
// Frees the library-wide objects in their order, after the screens of the areas (AoFinalizar).
void LibExit();
// Registers what LibExit frees first (screens the library left open); areas call it at load.
void AoFinalizar(void (*libera)());
// Reads the "*BDE*" hand-over rows of tavro.tavro_session in n_value order as "NAME=VALUE" lines
// (every "*BDE*" removed from the name), deletes them and returns the text.
void LeParametrosSessao(QString& parametros);
// The active language of the translation dispatcher (1 Portuguese, 2 Spanish, 3 English).
int ActiveLanguage();

}  // namespace tavro::frame
