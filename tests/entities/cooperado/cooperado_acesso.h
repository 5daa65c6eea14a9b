#pragma once
// What the cooperative member's screen's tests reach of it that has no object name: its lists, handlers and
// state (tests/entities/partes.h).

#include "../partes.h"
#include "entities/cooperado/u_entidade2_cooperado.h"

template <> struct tavro::entities::TAcessoTeste<TF_Entidade2_Cooperado> {
    using Tela = TF_Entidade2_Cooperado;
    ACESSO_FUNCAO(AdrockDBRadioGroup1Click)
};
