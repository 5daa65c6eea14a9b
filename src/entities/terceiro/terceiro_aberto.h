#pragma once
// What the third party screen's dialogs reach of the third party screen open
// (F_Entidade2_Terceiro), without its class.

class TDataSource;

namespace tavro::entities::terceiro {

// The source of the open screen's references; raises when no third party screen is open.
TDataSource* FonteReferencias();

}  // namespace tavro::entities::terceiro
