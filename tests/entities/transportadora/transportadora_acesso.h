#pragma once
// What the carrier's screen's tests reach of it that has no object name: its lists, handlers and
// state (tests/entities/partes.h).

#include "../partes.h"
#include "entities/transportadora/u_entidade2_transportadora.h"

template <> struct tavro::entities::TAcessoTeste<TF_Entidade2_Transportadora> {
    using Tela = TF_Entidade2_Transportadora;
    ACESSO_DADO(CNDs)
    ACESSO_DADO(CNPJ_Empresa)
    ACESSO_DADO(Seguros)
    ACESSO_DADO(Series)
    ACESSO_FUNCAO(DBGrid1ColExit)
    ACESSO_FUNCAO(DBGrid1KeyDown)
    ACESSO_FUNCAO(DBGrid2ColEnter)
    ACESSO_FUNCAO(DBGrid2EditButtonClick)
    ACESSO_FUNCAO(rdgTipoSubcontratoClick)
    ACESSO_FUNCAO(SpeedButton2Click)
    ACESSO_FUNCAO(SpeedButton3Click)
};
