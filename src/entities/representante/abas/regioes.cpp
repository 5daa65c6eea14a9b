// The page "Regiões de Venda": the sectors in which the agent has regions and, beside them, the
// agent's regions of the current sector, kept through the region dialog and written through the
// suite's view of the assignments.

#include "entities/representante/u_entidade2_representante.h"

#include "entities/kit/lista.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"

#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Keeps an agent's sales regions as a master and detail pair driven by hand: a move in the sector
// list reopens the region list for that sector. Single regions are added through a dialog working
// on the region dataset, whose handlers fill the keys and refuse duplicates. The bulk add goes
// straight to the database in one statement and so carries its own key and duplicate rules. After
// either kind of add the sectors are reloaded, which in turn reloads the regions.
const char* const kDialogoRegiao = "TF_Entidade2_Representante_Detalhe_Regiao";

}  // namespace

// Gives the region dataset its statements and handlers, then lays the two grids and the button
// column side by side. It installs a layout on tsRegioesVenda, so that page must have been created
// before, and without a layout of its own.
void TF_Entidade2_Representante::criaRegioes()
{
    // The select has two parameters, but only the agent's code is named here as the list's key.
    // The sector has to be supplied separately, which Q_SetorAfterScroll does before it opens the
    // query.
    entities::CriaDadosLista(
        this, Regioes,
        {"Q_Regiao_Venda",
         QStringLiteral(
             "SELECT /* PRG #4379 */ V.SEQUENCIAL_REGIAO_REPRESENTANT, V.SEQUENCIAL_REGIAO_VENDA, V.CODIGO_REPRESENTANTE,\n"
             "       V.SEQUENCIAL_SETOR_VENDA, V.NOME_SETOR, V.NOME_REGIAO\n"
             "  FROM TAVRO_VEN.V_REGIAO_REPRESENTANTE V\n"
             " WHERE V.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
             "   AND V.SEQUENCIAL_SETOR_VENDA = :SEQUENCIAL_SETOR_VENDA\n"
             " ORDER BY V.SEQUENCIAL_REGIAO_VENDA"),
         "CODIGO_REPRESENTANTE", "UPD_Regiao_Venda",
         QStringLiteral(
             "INSERT /* PRG #4379 */ INTO TAVRO_VEN.V_REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT, SEQUENCIAL_REGIAO_VENDA,\n"
             "       CODIGO_REPRESENTANTE)\n"
             "VALUES (:SEQUENCIAL_REGIAO_REPRESENTANT, :SEQUENCIAL_REGIAO_VENDA, :CODIGO_REPRESENTANTE)"),
         QStringLiteral(
             "UPDATE /* PRG #4379 */ TAVRO_VEN.V_REGIAO_REPRESENTANTE\n"
             "   SET SEQUENCIAL_REGIAO_REPRESENTANT = :SEQUENCIAL_REGIAO_REPRESENTANT,\n"
             "       SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
             " WHERE SEQUENCIAL_REGIAO_REPRESENTANT = :OLD_SEQUENCIAL_REGIAO_REPRESENTANT"),
         QStringLiteral("DELETE /* PRG #4379 */ FROM TAVRO_VEN.V_REGIAO_REPRESENTANTE\n"
                        " WHERE SEQUENCIAL_REGIAO_REPRESENTANT = :OLD_SEQUENCIAL_REGIAO_REPRESENTANT"),
         "dsRegiaoVenda"});
    // The type is fixed in advance because this parameter is cleared when there is no sector, and
    // a null carries no value from which a type could be told.
    Regioes.Query->ParamByName(QStringLiteral("SEQUENCIAL_SETOR_VENDA")).SetDataType(ftFloat);
    Regioes.Query->AfterInsert = [this](TDataSet* d) { Q_Regiao_VendaAfterInsert(d); };
    Regioes.Query->BeforePost = [this](TDataSet* d) { Q_Regiao_VendaBeforePost(d); };
    // This hook is what ties the two grids together. Without it the regions would stay those of
    // the sector current at the last load.
    Q_Setor->AfterScroll = [this](TDataSet* d) { Q_SetorAfterScroll(d); };
    auto* linha = new QHBoxLayout(tsRegioesVenda);
    DBGridSetor = entities::CriaGrade(tsRegioesVenda, "DBGrid11", DS_Setor,
                                      {{"SEQUENCIAL_SETOR_VENDA", "Setor"}, {"NOME_SETOR", "Descrição"}}, 160);
    Regioes.Grade = entities::CriaGrade(tsRegioesVenda, "DBGrid12", Regioes.Fonte,
                                        {{"SEQUENCIAL_REGIAO_VENDA", "Região"}, {"NOME_REGIAO", "Descrição"}}, 160);
    linha->addWidget(DBGridSetor, 1);
    linha->addWidget(Regioes.Grade, 1);
    entities::ColunaBotoes(tsRegioesVenda, linha,
                           {{&Regioes.Adiciona, {"b_adiciona_reg_venda", "Adiciona"}},
                            {&Regioes.Exclui, {"b_exclui_reg_venda", "Exclui"}},
                            {&b_AdicinarTodasRegioes, {"b_AdicinarTodasRegioes", "Adicionar Todas"}}},
                           true);
    ui::on(Regioes.Adiciona, &QToolButton::clicked, this, [this](bool) { b_adiciona_reg_vendaClick(Regioes.Adiciona); });
    ui::on(Regioes.Exclui, &QToolButton::clicked, this, [this](bool) { b_exclui_reg_vendaClick(Regioes.Exclui); });
    ui::on(b_AdicinarTodasRegioes, &QToolButton::clicked, this,
           [this](bool) { b_AdicinarTodasRegioesClick(b_AdicinarTodasRegioes); });
}

// Reloads the regions for the current sector. The query is closed first so that the new parameter
// values take effect when it opens again.
void TF_Entidade2_Representante::Q_SetorAfterScroll(TDataSet*)
{
    TQuery* q = Regioes.Query;
    q->Close();
    q->ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetAsFloat(CodigoRepresentante());
    TParam& setor = q->ParamByName(QStringLiteral("SEQUENCIAL_SETOR_VENDA"));
    // With no sector the parameter becomes null. An SQL comparison with null matches no row, so
    // the list opens empty but active, and a first region can still be inserted into it.
    if (Q_Setor->IsEmpty())
        setor.Clear();
    else
        setor.SetAsFloat(Q_Setor->FieldByName(QStringLiteral("SEQUENCIAL_SETOR_VENDA"))->AsFloat());
    q->Open();
}

// Reloads the sectors for the agent on screen and starts again from the first one.
void TF_Entidade2_Representante::AbreSetores()
{
    entities::AbreLista(Q_Setor, "CODIGO_REPRESENTANTE", CodigoRepresentante());
    Q_Setor->First();
    // Called directly as well, so the regions are loaded even if opening the sectors or moving to
    // the first one raises no scroll, as may be the case with an empty list.
    Q_SetorAfterScroll(Q_Setor);
}

// Gives a new assignment its key from the sequence and the agent's code, leaving the region itself
// to be filled in before the post.
void TF_Entidade2_Representante::Q_Regiao_VendaAfterInsert(TDataSet*)
{
    TQuery* q = Regioes.Query;
    q->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_REPRESENTANT"))
        ->SetAsFloat(GetSequencia(QStringLiteral("Tavro_Fin.SQ_REGIAO_REPRESENTANTE")));
    // The cast drops any fraction from the code: 57 stays 57, while 57.9 would become 57.
    q->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetAsFloat(double(qint64(CodigoRepresentante())));
}

// Stops a post that would give the agent a region already assigned. The count reads the table
// itself without looking at the sector, so it does not depend on which regions the grid is
// showing.
void TF_Entidade2_Representante::Q_Regiao_VendaBeforePost(TDataSet*)
{
    TQuery* q = Regioes.Query;
    TQuery c;
    c.SetDatabaseName(QStringLiteral("Data_Base"));
    c.SQL().SetText(
        QStringLiteral("SELECT /* PRG #4379 */ COUNT(*) FROM TAVRO_FIN.REGIAO_REPRESENTANTE\n"
                       " WHERE SEQUENCIAL_REGIAO_VENDA = :REGIAO AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"));
    TParam& regiao = c.ParamByName(QStringLiteral("REGIAO"));
    regiao.SetDataType(ftFloat);
    // A region not yet chosen leaves the parameter without a value, which is why its type is
    // declared just above.
    if (!q->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->IsNull())
        regiao.SetAsFloat(q->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->AsFloat());
    c.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetAsFloat(CodigoRepresentante());
    c.Open();
    // If agent 40 already has region 7, posting 7 again counts 1, so the message appears and Abort
    // breaks off the post by exception. A count of 0 lets the row through.
    if (c.Fields(0)->AsInteger() > 0) {
        MessageDlg(QStringLiteral("Região de venda já cadastrada!"), MsgKind::Information, kOK);
        Abort();
    }
}

void TF_Entidade2_Representante::b_adiciona_reg_vendaClick(QObject*)
{
    if (!Regioes.Adiciona->isEnabled() || !GravaAntesComCodigo())
        return;
    // The dialog inserts into this dataset, so it has to be open. Loading it through the scroll
    // handler also sets both parameters.
    if (!Regioes.Query->Active())
        Q_SetorAfterScroll(Q_Setor);
    entities::OperaDialogo(F_Regiao, QString::fromLatin1(kDialogoRegiao), Regioes.Query, entities::TOperacaoLista::Novo);
    // The new region may belong to a sector that was not listed before, so the sectors are read
    // again and not just the regions.
    AbreSetores();
}

// Deletes the current region after a confirmation and stores the deletion at once. The guards run
// from left to right, so a disabled button ends the click before GravaAntes is called.
void TF_Entidade2_Representante::b_exclui_reg_vendaClick(QObject*)
{
    if (!Regioes.Exclui->isEnabled() || !GravaAntes() || !Regioes.Query->Active() || Regioes.Query->IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), MsgKind::Confirmation, kYesNo) != mrYes)
        return;
    Regioes.Query->Delete();
    entities::GravaJa(Regioes.Query);
    // Set only once the deletion has been passed on, so a refused question or an exception on the
    // way leaves the flag as it was.
    Excluiu_Regiao_Representante = true;
}

// Assigns to the agent, after a confirmation, the regions not yet assigned, whatever their sector.
void TF_Entidade2_Representante::b_AdicinarTodasRegioesClick(QObject*)
{
    if (!b_AdicinarTodasRegioes->isEnabled() || !GravaAntesComCodigo())
        return;
    if (MessageDlg(QStringLiteral("Confirma a inclusão de todas as regiões de venda?"), MsgKind::Confirmation, kYesNo) != mrYes)
        return;
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // This insert bypasses the region dataset, so neither its after-insert nor its before-post
    // handler runs. The statement draws a sequence value for each row and skips assigned regions
    // itself. With 10 regions and 3 already assigned it adds 7, and a second run adds none.
    q.SQL().SetText(QStringLiteral(
        "INSERT /* PRG #4379 */ INTO TAVRO_VEN.V_REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT, CODIGO_REPRESENTANTE,\n"
        "       SEQUENCIAL_REGIAO_VENDA)\n"
        "SELECT nextval('tavro_fin.sq_regiao_representante'), :CODIGO_REPRESENTANTE, RV.SEQUENCIAL_REGIAO_VENDA\n"
        "  FROM TAVRO_FIN.REGIAO_VENDA RV\n"
        " WHERE NOT EXISTS (SELECT 1 FROM TAVRO_FIN.REGIAO_REPRESENTANTE RR\n"
        "                    WHERE RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
        "                      AND RR.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA)"));
    q.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetAsFloat(CodigoRepresentante());
    q.ExecSQL();
    AbreSetores();
}
