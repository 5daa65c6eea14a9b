#pragma once
// The dependants list the two staff screens (employee and third party) share: the dependants of
// TAVRO_RH.DEPENDENTE of one staff row (a dependant without nationality or marital status listed
// too), the delete of one of them, the grid of code, name and CPF (shown through the configured
// mask) and its buttons with the pop-up menu. The screens open, refresh and edit it as their own.

#include "entities/kit/lista.h"

class QWidget;
class TQuery;

namespace tavro::ui {
class TDBGrid;
}

namespace tavro::entities {

// The list on tela, laid out in aba: the grid's columns largura wide, the pop-up menu named menu;
// exclusao the delete of a row by CODIGO_FUNCIONARIO and ID_DEPENDENTE.
void CriaDependentes(QWidget* tela, QWidget* aba, TBlocoLista<ui::TDBGrid>& lista, TQuery*& exclusao, const char* menu,
                     int largura);

}  // namespace tavro::entities
