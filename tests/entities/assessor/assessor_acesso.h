#pragma once
// What the livestock advisor's screen's tests reach of it that has no object name: its lists, handlers and
// state (tests/entities/partes.h).

#include "../partes.h"
#include "entities/assessor/u_entidade2_assessor.h"

template <> struct tavro::entities::TAcessoTeste<TF_Entidade2_AssessorPecuario> {
    using Tela = TF_Entidade2_AssessorPecuario;
    ACESSO_FUNCAO(DBEdit1Exit)
};
