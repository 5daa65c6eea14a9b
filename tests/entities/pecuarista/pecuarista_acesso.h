#pragma once
// What the cattle rancher's screen's tests reach of it that has no object name: its lists, handlers and
// state (tests/entities/partes.h).

#include "../partes.h"
#include "entities/pecuarista/u_entidade2_pecuarista.h"

template <> struct tavro::entities::TAcessoTeste<TF_Entidade2_Pecuarista> {
    using Tela = TF_Entidade2_Pecuarista;
    ACESSO_DADO(F_EntidadePecuaristaDocumentos)
    ACESSO_FUNCAO(btnArquivoClick)
    ACESSO_FUNCAO(btnExcluirDocumentoClick)
    ACESSO_FUNCAO(btnIncluirCartaoAssinaturaClick)
    ACESSO_FUNCAO(grdCartaoAssinaturaTitleClick)
    ACESSO_FUNCAO(grdDocumentosDBTableView1Column5PropertiesChange)
    ACESSO_FUNCAO(IdPecuarista)
    ACESSO_FUNCAO(SpeedButton1Click)
    ACESSO_FUNCAO(SpeedButton2Click)
};
