/*
 * Opens the supplier screen's lists, its modify flag and its event handlers to the tests by
 * specialising the access template for that screen. A test names a member through the
 * specialisation and passes the screen it acts on as the first argument; the account style
 * function is static and takes no screen.
 */
#pragma once
// What the supplier's screen's tests reach of it that has no object name: its lists, handlers and
// state (tests/entities/partes.h).

#include "../partes.h"
#include "entities/fornecedor/u_entidade2_fornecedor.h"

// The specialisation must be visible before the template is first used for this screen.
template <> struct tavro::entities::TAcessoTeste<TF_Entidade2_Fornecedor> {
    using Tela = TF_Entidade2_Fornecedor;
    ACESSO_DADO(Armazens)
    ACESSO_DADO(ContasBancarias)
    ACESSO_DADO(ContasCategoria)
    ACESSO_DADO(ContasEmpresa)
    ACESSO_DADO(Grupos)
    ACESSO_DADO(Materiais)
    ACESSO_DADO(modifica)
    ACESSO_DADO(Ocorrencias)
    ACESSO_FUNCAO(AplicaFormaRecepcao)
    ACESSO_FUNCAO(DBE_RecModeloArquivoFornecedorExit)
    ACESSO_FUNCAO(DBE_RecModeloEtiquetaFornecedorExit)
    ACESSO_FUNCAO(dbeBancoExit)
    ACESSO_FUNCAO(dbeContaContabilExit)
    ACESSO_FUNCAO(DBEdit3Exit)
    ACESSO_FUNCAO(DBGrid3ColExit)
    ACESSO_FUNCAO(DBGrid3KeyDown)
    ACESSO_FUNCAO(Edt_ContaSinteticaExit)
    ACESSO_FUNCAO(sbDelGrupoFornecedorClick)
    ACESSO_FUNCAO(sbDelMaterialFornecedorClick)
    ACESSO_FUNCAO(sbInsMaterialFornecedorClick)
    ACESSO_FUNCAO(SpB_ConfirmaContaAnaliticaClick)
    ACESSO_FUNCAO(SpeedButton2Click)
    ACESSO_FUNCAO(SpeedButton3Click)
    ACESSO_ESTATICA(EstiloConta)
};
