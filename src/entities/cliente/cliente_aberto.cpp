/*
 * Lets the customer screen's dialogs work on that screen through free functions, without including
 * its class. A dialog gets the screen from Tela and passes it to the others, which forward to the
 * screen's own members. The functions for the row and the lists answer null for a null screen,
 * whereas the masks, AtualizaFamiliaGrupo and ReativaAgente use the pointer directly and need a
 * real one.
 */
#include "entities/cliente/cliente_aberto.h"

#include "entities/cliente/u_entidade2_cliente.h"

namespace tavro::entities::cliente {

TF_Entidade2_Cliente* Dono(QWidget* dono)
{
    return qobject_cast<TF_Entidade2_Cliente*>(dono);
}

TF_Entidade2_Cliente* Tela(QWidget* dono)
{
    if (TF_Entidade2_Cliente* c = Dono(dono))
        return c;
    return F_Entidade2_Cliente;
}

}  // namespace tavro::entities::cliente

const TF_Entidade2_Cliente::TLista& TF_Entidade2_Cliente::Bloco(tavro::entities::cliente::TLista lista) const
{
    using tavro::entities::cliente::TLista;
    switch (lista) {
    case TLista::Agentes: return Agentes;
    case TLista::CNDs: return CNDs;
    case TLista::ContasCategoria: return ContasCategoria;
    case TLista::Dependentes: return Dependentes;
    case TLista::Documentos: return Documentos;
    case TLista::Limites: return Limites;
    case TLista::RestricoesSIF:
    case TLista::Linhas:  // a block of the other grid kind: Query and Fonte read it themselves
        break;
    }
    // Reached for RestricoesSIF, and for Linhas as well because a reference must be returned.
    // Query and Fonte therefore test for Linhas before they call Bloco; a new caller must do the
    // same.
    return RestricoesSIF;
}

namespace tavro::entities::cliente {

TQuery* LinhaCliente(TF_Entidade2_Cliente* tela)
{
    return tela ? tela->qryCliente : nullptr;
}

TQuery* Query(TF_Entidade2_Cliente* tela, TLista lista)
{
    if (!tela)
        return nullptr;
    return lista == TLista::Linhas ? tela->Linhas.Query : tela->Bloco(lista).Query;
}

TDataSource* Fonte(TF_Entidade2_Cliente* tela, TLista lista)
{
    if (!tela)
        return nullptr;
    return lista == TLista::Linhas ? tela->Linhas.Fonte : tela->Bloco(lista).Fonte;
}

QString MascaraCnpj(TF_Entidade2_Cliente* tela)
{
    return tela->MASK_CNPJ;
}

QString MascaraCpf(TF_Entidade2_Cliente* tela)
{
    return tela->MASK_CPF;
}

void AtualizaFamiliaGrupo(TF_Entidade2_Cliente* tela, int cliente, int familia, int grupo)
{
    tela->AtualizaGridFamiliaGrupo(cliente, familia, grupo);
}

bool ReativaAgente(TF_Entidade2_Cliente* tela, double cliente, double agente)
{
    return tela->AtualizaDataExclusaoAgente(cliente, agente);
}

int NumeroDiaSemana(const QString& texto)
{
    return TF_Entidade2_Cliente::NumeroDiaSemana(texto);
}

}  // namespace tavro::entities::cliente
