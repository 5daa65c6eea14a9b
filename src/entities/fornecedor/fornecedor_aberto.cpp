#include "entities/fornecedor/fornecedor_aberto.h"

#include "entities/fornecedor/u_entidade2_fornecedor.h"

#include "platform/db/errors.h"
#include "platform/ui/dialogs.h"

namespace tavro::entities::fornecedor {

TF_Entidade2_Fornecedor* Tela()
{
    return F_Entidade2_Fornecedor;
}

void AtualizaContabilidade(int fornecedor)
{
    if (TF_Entidade2_Fornecedor* tela = Tela())
        tela->AtualizaGridContabilidade(fornecedor);
}

void MostraErroGravacao(const EDatabaseError& e, const QString& restricao, const QString& repetido, const QString& outro)
{
    const bool nomeada = e.Constraint().compare(restricao, Qt::CaseInsensitive) == 0 || e.Message().contains(restricao, Qt::CaseInsensitive);
    ui::MessageBox(nomeada ? repetido : outro.isEmpty() ? e.Message() : outro, QStringLiteral("Mensagem"), ui::MB_OK | ui::MB_ICONWARNING);
}

}  // namespace tavro::entities::fornecedor
