/*
 * Gives test code a way to reach lists, dialogs, event handlers and static helpers of the customer
 * screen that have no object name to look up. A test passes the screen it has open, as in CNDs(c),
 * and works on the list it gets back. Handlers take the screen first and then their own arguments,
 * as in rdgTipoMesClick(c, nullptr).
 */
#pragma once
// What the customer's screen's tests reach of it that has no object name: its lists, handlers and
// state (tests/entities/partes.h).

#include "../partes.h"
#include "entities/cliente/u_entidade2_cliente.h"

// An explicit specialisation must be visible before the first use that would instantiate the
// template for this screen, so a test source includes this header ahead of such uses.
template <> struct tavro::entities::TAcessoTeste<TF_Entidade2_Cliente> {
    using Tela = TF_Entidade2_Cliente;
    ACESSO_DADO(Agentes)
    ACESSO_DADO(CategoriasPedido)
    ACESSO_DADO(CNAEs)
    ACESSO_DADO(CNDs)
    ACESSO_DADO(ContasCategoria)
    ACESSO_DADO(ContasEmpresa)
    ACESSO_DADO(Contatos)
    ACESSO_DADO(Dependentes)
    ACESSO_DADO(Documentos)
    ACESSO_DADO(EspeciesCobranca)
    ACESSO_DADO(Etiquetas)
    ACESSO_DADO(F_Agente)
    ACESSO_DADO(F_CND)
    ACESSO_DADO(F_Dependente)
    ACESSO_DADO(F_Proprietario)
    ACESSO_DADO(F_SolicitacaoCredito)
    ACESSO_DADO(FamiliasGrupos)
    ACESSO_DADO(Informacoes)
    ACESSO_DADO(InstrucoesCobranca)
    ACESSO_DADO(Limites)
    ACESSO_DADO(Linhas)
    ACESSO_DADO(LocalEntrega)
    ACESSO_DADO(Ocorrencias)
    ACESSO_DADO(old_percentual)
    ACESSO_DADO(Propriedades)
    ACESSO_DADO(Proprietarios)
    ACESSO_DADO(RestricoesSIF)
    ACESSO_DADO(Secoes)
    ACESSO_DADO(TabelasPreco)
    ACESSO_FUNCAO(dbeCEPExit)
    ACESSO_FUNCAO(DBEdit2Exit)
    ACESSO_FUNCAO(DBGrid15ColExit)
    ACESSO_FUNCAO(DBGrid17ColExit)
    ACESSO_FUNCAO(Edt_ContaSinteticaExit)
    ACESSO_FUNCAO(edtDiasPermitidosKeyPress)
    ACESSO_FUNCAO(edtRotaExit)
    ACESSO_FUNCAO(rdgTipoMesClick)
    ACESSO_FUNCAO(SpB_ConfirmaContaAnaliticaClick)
    ACESSO_FUNCAO(SpeedButton21Click)
    ACESSO_ESTATICA(CorDependente)
    ACESSO_ESTATICA(FiltraTeclaCoordenada)
    ACESSO_ESTATICA(NumeroDiaSemana)
};
