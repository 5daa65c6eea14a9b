// TF_Entidade2_ClienteCateg: one order category of the customer and whether it is a default one;
// only active categories the customer lacks are offered.

#include "entities/kit/dialogo_categoria.h"
#include "entities/registro_telas.h"

using namespace tavro;

namespace {

class TF_Entidade2_ClienteCateg : public entities::TDialogoCategoria {
public:
    explicit TF_Entidade2_ClienteCateg(QWidget* owner)
        : TDialogoCategoria(owner,
                            {"F_Entidade2_ClienteCateg", QStringLiteral("Categorias do Cliente"), "dbCodigoCategoria",
                             QStringLiteral("Categoria"), "dbPadrao", "TAVRO_VEN.CATEGORIA_PEDIDO_CLIENTE", "CODIGO_CLIENTE"})
    {
    }
};

const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_ClienteCateg"), [](QWidget* owner) -> ui::TForm* {
    return ui::TForm::Create<TF_Entidade2_ClienteCateg>(owner);
});

}  // namespace
