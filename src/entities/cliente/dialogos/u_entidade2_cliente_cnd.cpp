// TF_Entidade2_Cliente_CND: one debt-clearance certificate of the customer screen's list; the rules
// are the list's (its dataset's events).

#include "entities/cliente/cliente_aberto.h"

#include "entities/kit/dialogo_cnd.h"
#include "entities/registro_telas.h"

using namespace tavro::ui;

namespace {

class TF_Entidade2_Cliente_CND : public tavro::entities::TDialogoCND {
public:
    TF_Entidade2_Cliente_CND(QWidget* owner, TDataSource* dsCND)
        : TDialogoCND(owner, dsCND, "F_Entidade2_Cliente_CND", "ID_CLIENTE_CND")
    {
    }
};

// Made by the customer screen at its creation, on the screen's list.
const tavro::entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Cliente_CND"), [](QWidget* owner) -> TForm* {
    // The list of the customer screen that owns the dialog (none for another owner).
    return TForm::Create<TF_Entidade2_Cliente_CND>(
        owner, tavro::entities::cliente::Fonte(tavro::entities::cliente::Dono(owner), tavro::entities::cliente::TLista::CNDs));
});

}  // namespace
