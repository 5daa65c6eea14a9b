#pragma once
// What the agent screen's dialogs reach of the agent screen open (F_Entidade2_Representante),
// without its class: whether it is open, its agent code and its customer list.

namespace tavro::entities::representante {

// An agent screen is open.
bool Aberta();
// The agent code of the open screen's row (0 when no screen is open).
double CodigoRepresentante();
// Reopens the open screen's customer list with the filter it shows (AbreClientes); raises when no
// agent screen is open.
void ReabreClientes();

}  // namespace tavro::entities::representante
