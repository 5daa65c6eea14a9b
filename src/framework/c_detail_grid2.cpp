#include "framework/c_detail_grid2.h"

#include "platform/ui/dialogs.h"

void TF_DetailGrid2::ExcluiRegistro(TQuery* MTable)
{
    if (tavro::ui::MessageDlg(TextoExcluir(), tavro::ui::MsgKind::Confirmation, tavro::ui::kYesNo) != tavro::ui::mrYes)
        return;
    ExcluiConfirmado(MTable);
}
