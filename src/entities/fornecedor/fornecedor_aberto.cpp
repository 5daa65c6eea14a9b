/*
 * Links the row dialogs to the open supplier screen through the global F_Entidade2_Fornecedor. The
 * pointer is tested again on each call and not kept, so the functions that use it also work with
 * no screen open. MostraErroGravacao does not touch the screen and only turns a database error
 * into a message.
 */
#include "entities/fornecedor/fornecedor_aberto.h"

#include "entities/fornecedor/u_entidade2_fornecedor.h"

#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

namespace tavro::entities::fornecedor {

bool Aberta()
{
    return F_Entidade2_Fornecedor != nullptr;
}

TDataSource* FonteDaLista(TListaAberta lista)
{
    TF_Entidade2_Fornecedor* tela = F_Entidade2_Fornecedor;
    if (!tela)
        return nullptr;
    switch (lista) {
    case TListaAberta::ContasBancarias: return tela->ContasBancarias.Fonte;
    case TListaAberta::Ocorrencias: return tela->Ocorrencias.Fonte;
    case TListaAberta::Armazens: return tela->Armazens.Fonte;
    }
    // Reached only by a value outside the enumerators; leaving out a default lets the compiler
    // warn when a new list has no case.
    return nullptr;
}

double CodigoFornecedor()
{
    TF_Entidade2_Fornecedor* tela = F_Entidade2_Fornecedor;
    return tela ? tela->qryFornecedor->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat() : 0;
}

bool Modifica()
{
    return F_Entidade2_Fornecedor && F_Entidade2_Fornecedor->modifica;
}

void AtualizaContabilidade(int fornecedor)
{
    if (TF_Entidade2_Fornecedor* tela = F_Entidade2_Fornecedor)
        tela->AtualizaGridContabilidade(fornecedor);
}

void AtualizaFamiliaGrupo(int fornecedor, int familia, int grupo)
{
    if (TF_Entidade2_Fornecedor* tela = F_Entidade2_Fornecedor)
        tela->AtualizaGridFamiliaGrupo(fornecedor, familia, grupo);
}

void AtualizaMaterial(int fornecedor, int material)
{
    if (TF_Entidade2_Fornecedor* tela = F_Entidade2_Fornecedor)
        tela->AtualizaGridMaterial(fornecedor, material);
}

void MostraErroGravacao(const EDatabaseError& e, const QString& restricao, const QString& repetido, const QString& outro)
{
    // The constraint's own name must match in full, while the message only has to contain it,
    // which covers errors that carry the name just in their text.
    const bool nomeada =
        e.Constraint().compare(restricao, Qt::CaseInsensitive) == 0 || e.Message().contains(restricao, Qt::CaseInsensitive);
    ui::MessageBox(nomeada           ? repetido
                   : outro.isEmpty() ? e.Message()
                                     : outro,
                   QStringLiteral("Mensagem"), ui::MB_OK | ui::MB_ICONWARNING);
}

}  // namespace tavro::entities::fornecedor
