/*
 * Opens members of the employee screen to its tests by specialising TAcessoTeste for
 * TF_Entidade2_Funcionario. The tests call a handler as Acesso<Tela>::Name with the open screen as
 * first argument, so it runs without a mouse or focus event. The specialisation must be seen
 * before code that would instantiate the general template for this screen.
 */
#pragma once
// What the employee's screen's tests reach of it that has no object name: its lists, handlers and
// state (tests/entities/partes.h).

#include "../partes.h"
#include "entities/funcionario/u_entidade2_funcionario.h"

template <> struct tavro::entities::TAcessoTeste<TF_Entidade2_Funcionario> {
    using Tela = TF_Entidade2_Funcionario;
    ACESSO_DADO(Dependentes)
    ACESSO_DADO(Empresas)
    ACESSO_DADO(Subordinados)
    ACESSO_FUNCAO(AbreQuery)
    ACESSO_FUNCAO(Administrador)
    ACESSO_FUNCAO(B_AdicionaArquivoClick)
    ACESSO_FUNCAO(B_ExcluiArquivoClick)
    ACESSO_FUNCAO(btnExecutarCopiaClick)
    ACESSO_FUNCAO(CampoExit)
    ACESSO_FUNCAO(ControlePermissao)
    ACESSO_FUNCAO(DateEdit1Enter)
    ACESSO_FUNCAO(DateEdit1Exit)
    ACESSO_FUNCAO(DBEdit54Exit)
    ACESSO_FUNCAO(dbeEmpresaExit)
    ACESSO_FUNCAO(dbePisPasepExit)
    ACESSO_FUNCAO(dbeUserNameExit)
    ACESSO_FUNCAO(DBGrid2CellClick)
    ACESSO_FUNCAO(DBImage1DblClick)
    ACESSO_FUNCAO(edtFuncionarioExit)
    ACESSO_FUNCAO(FotoDblClick)
    ACESSO_FUNCAO(PageControl1Change)
    ACESSO_FUNCAO(RotuloModo)
    ACESSO_FUNCAO(TabSheetArquivosDigitaisShow)
};
