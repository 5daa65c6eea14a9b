// TF_Entidade2_RepresentanteCateg: one order category of the agent and whether it is the agent's
// default one; only active categories the agent lacks are offered. The base save and delete commit.

#include "entities/kit/dialogo_categoria.h"
#include "entities/registro_telas.h"

using namespace tavro;

namespace {

class TF_Entidade2_RepresentanteCateg : public entities::TDialogoCategoria {
public:
    explicit TF_Entidade2_RepresentanteCateg(QWidget* owner)
        : TDialogoCategoria(
              owner, {"F_Entidade2_RepresentanteCateg", QStringLiteral("Categorias do Representante"), "dbSequencialCateg",
                      QStringLiteral("Código"), "ckDefault", "TAVRO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE", "CODIGO_REPRESENTANTE"})
    {
    }
};

// Made by the agent screen at its creation (without an owner).
const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_RepresentanteCateg"), [](QWidget* owner) -> ui::TForm* {
    return ui::TForm::Create<TF_Entidade2_RepresentanteCateg>(owner);
});

}  // namespace
