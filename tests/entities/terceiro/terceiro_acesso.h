#pragma once
// What the third party's screen's tests reach of it that has no object name: its lists, handlers and
// state (tests/entities/partes.h).

#include "../partes.h"
#include "entities/terceiro/u_entidade2_terceiro.h"

template <> struct tavro::entities::TAcessoTeste<TF_Entidade2_Terceiro> {
    using Tela = TF_Entidade2_Terceiro;
    ACESSO_FUNCAO(B_AdicionaArquivoClick)
    ACESSO_FUNCAO(btnAdicionarReferenciasClick)
    ACESSO_FUNCAO(btnAlterarReferenciasClick)
    ACESSO_FUNCAO(btnExcluirReferenciasClick)
    ACESSO_FUNCAO(DBEdit28Exit)
    ACESSO_FUNCAO(dbeEmpresaExit)
    ACESSO_FUNCAO(DBImage1DblClick)
    ACESSO_FUNCAO(imgFotoDblClick)
    ACESSO_FUNCAO(imgFotosDblClick)
    ACESSO_FUNCAO(PageControl3Change)
    ACESSO_FUNCAO(sbExcEmpresaClick)
    ACESSO_FUNCAO(TabSheet10Show)
    ACESSO_ESTATICA(ProximaReferencia)
};
