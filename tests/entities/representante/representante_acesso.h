#pragma once
// What the sales agent's screen's tests reach of it that has no object name: its lists, handlers and
// state (tests/entities/partes.h).

#include "../partes.h"
#include "entities/representante/u_entidade2_representante.h"

template <> struct tavro::entities::TAcessoTeste<TF_Entidade2_Representante> {
    using Tela = TF_Entidade2_Representante;
    ACESSO_DADO(AgenteVendedor)
    ACESSO_DADO(Categorias)
    ACESSO_DADO(Clientes)
    ACESSO_DADO(CondicoesPagamento)
    ACESSO_DADO(Cotas)
    ACESSO_DADO(DBGrid3)
    ACESSO_DADO(EspeciesPagamento)
    ACESSO_DADO(Excluiu_Regiao_Representante)
    ACESSO_DADO(Linhas)
    ACESSO_DADO(PagamentoComissao)
    ACESSO_DADO(Regioes)
    ACESSO_DADO(rgTipoAgenteItens)
    ACESSO_DADO(Suplente)
    ACESSO_DADO(TabelasPreco)
    ACESSO_DADO(tipoComissaoAnterior)
    ACESSO_DADO(TituloDocumento)
    ACESSO_FUNCAO(AbrePagamentoComissao)
    ACESSO_FUNCAO(ClientesSelecionados)
    ACESSO_FUNCAO(dbdtCODIGO_GERENTEExit)
    ACESSO_FUNCAO(DBEdit1Exit)
    ACESSO_FUNCAO(DBEdit7Exit)
    ACESSO_FUNCAO(DBGrid3CustomDrawCell)
    ACESSO_ESTATICA(TituloDocumentoPara)
};
