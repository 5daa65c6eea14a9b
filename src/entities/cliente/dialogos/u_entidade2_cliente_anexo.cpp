/*
 * Lists the files attached to the customer open on the customer screen and lets the user add,
 * change, remove and open them. FormShow binds the customer code to the list query, and new rows
 * take their customer from that same parameter, so it has to be bound before an insert. Row edits
 * go through B_NovoClick, which runs the detail dialog on the shared MainTable and then reopens
 * the list. Opening a file goes another way: its bytes are read by a separate query on the
 * selected ID_ANEXO.
 */
#include "entities/cliente/dialogos/u_entidade2_cliente_anexo.h"

#include "entities/anexo.h"
#include "entities/cliente/cliente_aberto.h"
#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Cliente_Anexo"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Cliente_Anexo>(owner);
});

}  // namespace

TF_Entidade2_Cliente_Anexo::TF_Entidade2_Cliente_Anexo(QWidget* owner) : TF_EntryGrid5(owner)
{
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Anexo"));
    SetCaption(QStringLiteral("Anexos"));
    MainTable->SQL().SetText(
        QStringLiteral("SELECT * FROM(\nSELECT * FROM TAVRO_FIN.ANEXO_CLIENTE\nWHERE CODIGO_CLIENTE = :CODIGO_CLIENTE\n) X"));
    MainTable->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetDataType(ftFloat);
    // The update and insert statements leave out NOME_ANEXO and ANEXO. Setting either field on a
    // row of this list does not store it; the detail dialog writes both with its own UPDATE.
    UPD_MainTable->ModifySQL().SetText(QStringLiteral(
        "update TAVRO_FIN.ANEXO_CLIENTE\nset\n  ID_ANEXO = :ID_ANEXO,\n  CODIGO_CLIENTE = :CODIGO_CLIENTE,\n  OBSERVACAO = :OBSERVACAO\n"
        "where\n  ID_ANEXO = :OLD_ID_ANEXO"));
    UPD_MainTable->InsertSQL().SetText(QStringLiteral(
        "insert into TAVRO_FIN.ANEXO_CLIENTE\n  (ID_ANEXO, CODIGO_CLIENTE, OBSERVACAO)\nvalues\n  (:ID_ANEXO, :CODIGO_CLIENTE, :OBSERVACAO)"));
    UPD_MainTable->DeleteSQL().SetText(QStringLiteral("delete from TAVRO_FIN.ANEXO_CLIENTE\nwhere\n  ID_ANEXO = :OLD_ID_ANEXO"));
    // The handler fills the key and the customer code, neither of which the detail dialog has an
    // input for.
    MainTable->AfterInsert = [this](TDataSet* d) { MainTableAfterInsert(d); };
    cxGrid = new TDBGrid(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->SetDataSource(DS_MainTable);
    cxGrid->SetReadOnly(true);
    cxGrid->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 130);
    cxGrid->AddColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 110);
    cxGrid->AddColumn(QStringLiteral("NOME_ANEXO"), QStringLiteral("Anexo"), 220);
    cxGrid->AddColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Comentário"), 300);
    cxGrid->ColumnsChanged();
    cxGridTV = cxGrid;
    SpeedButton1 = entities::NovoBotao(this, "SpeedButton1", QStringLiteral("&Abrir"));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FormLayout->addWidget(SpeedButton1, 0, Qt::AlignLeft);
    FormLayout->addWidget(cxGrid, 1);
    for (QToolButton* b : {B_Novo, B_Altera, B_Exclui})
        ui::on(b, &QToolButton::clicked, this, [this, b](bool) { B_NovoClick(b); });
    cxGrid->OnDblClick = [this](QObject* s) { B_NovoClick(s); };
    ui::on(SpeedButton1, &QToolButton::clicked, this, [this](bool) { SpeedButton1Click(SpeedButton1); });
    resize(760, 420);
}

void TF_Entidade2_Cliente_Anexo::FormShow(QObject* sender)
{
    // With no customer row the code falls back to 0, so the query is still bound and looks for
    // customer 0. The table is closed first because a new parameter value only counts at the next
    // open.
    TQuery* linha = entities::cliente::LinhaCliente(entities::cliente::Tela());
    const double cliente = linha ? linha->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat() : 0;
    MainTable->Close();
    MainTable->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(cliente);
    TF_EntryGrid5::FormShow(sender);
}

// Closing and opening runs the query again, which picks up values written outside MainTable, such
// as the file name; the buttons are then set for the new row count.
void TF_Entidade2_Cliente_Anexo::Atualiza()
{
    MainTable->Close();
    MainTable->Open();
    Ativa_Desativa_Botoes();
}

// The sender picks the action: B_Novo inserts, B_Exclui deletes, and B_Altera or a double-click on
// the grid edits, which does nothing on an empty list.
void TF_Entidade2_Cliente_Anexo::B_NovoClick(QObject* sender)
{
    auto* detalhe = TForm::Create<TF_Entidade2_Cliente_Anexo_Detalhe>(this, DS_MainTable);
    entities::TLiberaTela libera{detalhe};
    try {
        if (sender == B_Novo)
            detalhe->NovoRegistro(MainTable);
        else if (sender == B_Exclui)
            detalhe->ExcluiRegistro(MainTable, true, 0);
        else if (!MainTable->IsEmpty())
            detalhe->AlteraRegistro(MainTable);
    } catch (...) {
        // The list is reloaded on failure too, before the exception goes on to the caller, so the
        // grid does not keep showing a half-finished edit.
        Atualiza();
        throw;
    }
    Atualiza();
}

void TF_Entidade2_Cliente_Anexo::MainTableAfterInsert(TDataSet*)
{
    MainTable->FieldByName(QStringLiteral("ID_ANEXO"))->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_FIN.SQ_ANEXO_CLIENTE")));
    // Taken from the list's parameter and not from the customer screen: if the list was opened for
    // customer 57, the new row gets 57 and stays within the list's own filter.
    MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE"))
        ->SetAsFloat(MainTable->ParamByName(QStringLiteral("CODIGO_CLIENTE")).AsFloat());
}

void TF_Entidade2_Cliente_Anexo::SpeedButton1Click(QObject*)
{
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT NOME_ANEXO, ANEXO FROM TAVRO_FIN.ANEXO_CLIENTE \nWHERE ID_ANEXO = :ID_ANEXO"));
    // The name and bytes are read again by key, so what opens is the stored file. If the row is
    // gone by now, the query comes back empty and nothing opens.
    q.ParamByName(QStringLiteral("ID_ANEXO")).SetAsFloat(MainTable->FieldByName(QStringLiteral("ID_ANEXO"))->AsFloat());
    q.Open();
    if (q.IsEmpty())
        return;
    // Written under a cleaned name into a private folder and opened only for the stored kinds.
    entities::AbreAnexo(q.FieldByName(QStringLiteral("NOME_ANEXO"))->AsString(),
                        q.FieldByName(QStringLiteral("ANEXO"))->Value().toByteArray());
}
