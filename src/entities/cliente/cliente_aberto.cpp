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

namespace {

const TBlocoLista<ui::TDBGrid>& Bloco(TF_Entidade2_Cliente* t, TLista lista)
{
    switch (lista) {
    case TLista::Agentes: return t->Agentes;
    case TLista::CNDs: return t->CNDs;
    case TLista::ContasCategoria: return t->ContasCategoria;
    case TLista::Dependentes: return t->Dependentes;
    case TLista::Documentos: return t->Documentos;
    case TLista::Limites: return t->Limites;
    case TLista::RestricoesSIF:
    case TLista::Linhas:  // a block of the other grid kind: Query and Fonte read it themselves
        break;
    }
    return t->RestricoesSIF;
}

}  // namespace

TQuery* LinhaCliente(TF_Entidade2_Cliente* tela)
{
    return tela ? tela->qryCliente : nullptr;
}

TQuery* Query(TF_Entidade2_Cliente* tela, TLista lista)
{
    if (!tela)
        return nullptr;
    return lista == TLista::Linhas ? tela->Linhas.Query : Bloco(tela, lista).Query;
}

TDataSource* Fonte(TF_Entidade2_Cliente* tela, TLista lista)
{
    if (!tela)
        return nullptr;
    return lista == TLista::Linhas ? tela->Linhas.Fonte : Bloco(tela, lista).Fonte;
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
