// TF_Entidade2_Transportadora_CND: one clearance certificate of the carrier screen's list; the
// rules are the list's (its dataset's events).

#include "entities/transportadora/transportadora_aberto.h"

#include "entities/kit/dialogo_cnd.h"
#include "entities/registro_telas.h"

using namespace tavro::ui;

namespace {

class TF_Entidade2_Transportadora_CND : public tavro::entities::TDialogoCND {
public:
    TF_Entidade2_Transportadora_CND(QWidget* owner, TDataSource* dsCND)
        : TDialogoCND(owner, dsCND, "F_Entidade2_Transportadora_CND", "ID_TRANSPORTADORA_CND")
    {
    }
};

// Made by the carrier screen at its creation, on the screen's list.
const tavro::entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Transportadora_CND"), [](QWidget* owner) -> TForm* {
    using namespace tavro::entities::transportadora;
    return TForm::Create<TF_Entidade2_Transportadora_CND>(owner, Fonte(TLista::CNDs));
});

}  // namespace
