#include "framework/c_detail_grid5.h"

#include "framework/sql_markers.h"
#include "platform/ui/dialogs.h"

void TF_DetailGrid5::ExcluiRegistro(TQuery* MTable, bool Pergunta, int Retorno)
{
    const int answer =
        Pergunta ? tavro::ui::MessageDlg(TextoExcluir(), tavro::ui::MsgKind::Confirmation, tavro::ui::kYesNo) : Retorno;
    if (answer != tavro::ui::mrYes)
        return;
    ExcluiConfirmado(MTable);
}

void TF_DetailGrid5::CliqueTitulo(tavro::framework::TDBGrid* grid, tavro::framework::TColumn* column)
{
    tavro::framework::CliqueTitulo(grid, column);
}
