// The customer's billing kinds (at most one default) and billing instructions.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

// Makes sure pending customer changes are saved before a list is touched. With nothing in edit it
// returns true at once. Otherwise it returns whether the save succeeded, and in both cases leaves
// the customer in edit so the user can carry on typing.
bool TF_Entidade2_Cliente::GravaAntesDaLista()
{
    if (!EmEdicao())
        return true;
    // The result is kept in a variable because the record may have to be reopened before
    // returning.
    const bool gravou = TentaGravarCliente();
    // A successful save can take the record out of edit, so it is put back. If the save failed and
    // the record is still in edit, calling Edit is unnecessary.
    if (!EmEdicao())
        qryCliente->Edit();
    return gravou;
}

// Turns an aborted save into a plain false, so callers can test one result. Only EAbort is caught;
// other exceptions still reach the caller.
bool TF_Entidade2_Cliente::TentaGravarCliente()
{
    try {
        return GravaCliente();
    } catch (const EAbort&) {
        return false;
    }
}

// Builds two independent lists, each on its own tab: data set and event hooks first, then the grid
// on its data source, then the buttons with their handlers.
void TF_Entidade2_Cliente::criaCobranca(QWidget* especies, QWidget* instrucoes)
{
    // The description, the type and the Sim/Não text exist only for display; the statements below
    // write just the codes and PADRAO. The LEFT JOIN keeps a row whose billing kind is not found,
    // and the ELSE branch then gives it the type 'À Vista'. The UPDATE leaves CODIGO_CLIENTE
    // alone, so a row cannot move to another customer.
    entities::CriaDadosLista(
        this, EspeciesCobranca,
        {"Q_Especie_Cobranca",
         QStringLiteral(
             "SELECT /*PRG#4358*/ E.ID_ESPECIE_COBRANCA_CLIENTE, E.CODIGO_CLIENTE, E.ID_ESPECIE_COBRANCA, E.PADRAO,\n"
             "       EC.DESCRICAO \"DESCRICAO_ESPECIE_COBRANCA\",\n"
             "       CASE EC.TIPO WHEN 'CO' THEN 'Cobrança' WHEN 'CA' THEN 'Carteira' WHEN 'CH' THEN 'Cheque-Pré' ELSE 'À Vista' END \"TIPO_COBRANCA\",\n"
             "       CASE WHEN E.PADRAO = 1 THEN 'Sim' ELSE 'Não' END \"DESCRICAO_PADRAO\"\n"
             "  FROM TAVRO_FIN.especie_cobranca_cliente E\n"
             "  LEFT JOIN TAVRO_FIN.especie_cobranca EC ON EC.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA\n"
             " WHERE E.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
             " ORDER BY EC.DESCRICAO"),
         "CODIGO_CLIENTE", "Upd_Especie_Cobranca",
         QStringLiteral(
             "INSERT /*PRG#4358*/ INTO TAVRO_FIN.especie_cobranca_cliente (ID_ESPECIE_COBRANCA_CLIENTE, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO)\n"
             "VALUES (:ID_ESPECIE_COBRANCA_CLIENTE, :CODIGO_CLIENTE, :ID_ESPECIE_COBRANCA, :PADRAO)"),
         QStringLiteral(
             "UPDATE /*PRG#4358*/ TAVRO_FIN.especie_cobranca_cliente SET ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA, PADRAO = :PADRAO\n"
             " WHERE ID_ESPECIE_COBRANCA_CLIENTE = :OLD_ID_ESPECIE_COBRANCA_CLIENTE"),
         QStringLiteral(
             "DELETE /*PRG#4358*/ FROM TAVRO_FIN.especie_cobranca_cliente WHERE ID_ESPECIE_COBRANCA_CLIENTE = :OLD_ID_ESPECIE_COBRANCA_CLIENTE"),
         ""});
    EspeciesCobranca.Query->AfterInsert = [this](TDataSet* d) { Q_Especie_CobrancaAfterInsert(d); };
    // The two post hooks split the rules: before the post, the row's own billing kind is checked;
    // after it, the whole list is checked for a second default.
    EspeciesCobranca.Query->BeforePost = [this](TDataSet* d) { Q_Especie_CobrancaBeforePost(d); };
    EspeciesCobranca.Query->AfterPost = [this](TDataSet* d) { Q_Especie_CobrancaAfterPost(d); };

    // The instruction table is joined with a LEFT JOIN, so an instruction code without a match
    // still appears, with an empty description. The customer join is an inner one and drops rows
    // without a customer. RAZAO_SOCIAL and DESCRICAO are read only for display and are not written
    // back.
    entities::CriaDadosLista(
        this, InstrucoesCobranca,
        {"Q_Instrucao_Cliente",
         QStringLiteral(
             "SELECT /*PRG#4358*/ C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, I.CODIGO_INSTRUCAO_COBRANCA, IC.DESCRICAO, I.COMPLEMENTO,\n"
             "       I.ID_INSTRUCAO_CLIENTE\n"
             "  FROM tavro_fin.instrucao_cliente I\n"
             "  JOIN tavro_fin.cliente C ON C.CODIGO_CLIENTE = I.CODIGO_CLIENTE\n"
             "  LEFT JOIN tavro_fin.instrucao_cobranca IC ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA\n"
             " WHERE I.CODIGO_CLIENTE = :CODIGO_CLIENTE"),
         "CODIGO_CLIENTE", "UPD_Instrucao_Cliente",
         QStringLiteral(
             "INSERT /*PRG#4358*/ INTO tavro_fin.instrucao_cliente (CODIGO_CLIENTE, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO, ID_INSTRUCAO_CLIENTE)\n"
             "VALUES (:CODIGO_CLIENTE, :CODIGO_INSTRUCAO_COBRANCA, :COMPLEMENTO, :ID_INSTRUCAO_CLIENTE)"),
         QStringLiteral(
             "UPDATE /*PRG#4358*/ tavro_fin.instrucao_cliente SET CODIGO_INSTRUCAO_COBRANCA = :CODIGO_INSTRUCAO_COBRANCA,\n"
             "       COMPLEMENTO = :COMPLEMENTO WHERE ID_INSTRUCAO_CLIENTE = :OLD_ID_INSTRUCAO_CLIENTE"),
         QStringLiteral(
             "DELETE /*PRG#4358*/ FROM tavro_fin.instrucao_cliente WHERE ID_INSTRUCAO_CLIENTE = :OLD_ID_INSTRUCAO_CLIENTE"),
         ""});
    InstrucoesCobranca.Query->AfterInsert = [this](TDataSet* d) { Q_Instrucao_ClienteAfterInsert(d); };

    EspeciesCobranca.Grade = entities::CriaGrade(especies, "DBGrid7", EspeciesCobranca.Fonte,
                                                 {{"ID_ESPECIE_COBRANCA", "Espécie"},
                                                  {"DESCRICAO_ESPECIE_COBRANCA", "Descrição"},
                                                  {"TIPO_COBRANCA", "Tipo"},
                                                  {"DESCRICAO_PADRAO", "Padrão"}},
                                                 130);
    ordenaPorTitulo(EspeciesCobranca.Grade);
    (new QHBoxLayout(especies))->addWidget(EspeciesCobranca.Grade, 1);
    const char* const itensEspecie[3] = {"MenuItem1", "MenuItem2", "MenuItem3"};
    entities::BotoesLista(EspeciesCobranca, especies,
                          {"SpeedButton11", "SpeedButton12", "SpeedButton13", "PopupMenu5", itensEspecie});
    // One handler serves the three buttons. Each lambda captures its own pointer by value and
    // passes it as sender, which the handler compares to learn what was asked. Capturing b by
    // reference would leave it dangling after the loop.
    for (QToolButton* b : {EspeciesCobranca.Adiciona, EspeciesCobranca.Modifica, EspeciesCobranca.Exclui})
        ui::on(b, &QToolButton::clicked, this, [this, b](bool) { SpeedButton11Click(b); });

    InstrucoesCobranca.Grade = entities::CriaGrade(
        instrucoes, "DBGrid6", InstrucoesCobranca.Fonte,
        {{"CODIGO_INSTRUCAO_COBRANCA", "Instrução"}, {"DESCRICAO", "Descrição"}, {"COMPLEMENTO", "Complemento"}}, 130);
    ordenaPorTitulo(InstrucoesCobranca.Grade);
    (new QHBoxLayout(instrucoes))->addWidget(InstrucoesCobranca.Grade, 1);
    const char* const itensInstrucao[3] = {"Adiciona3", "Modifica3", "Exclui3"};
    entities::BotoesLista(InstrucoesCobranca, instrucoes,
                          {"SpeedButton7", "SpeedButton9", "SpeedButton10", "PopupMenu4", itensInstrucao});
    for (QToolButton* b : {InstrucoesCobranca.Adiciona, InstrucoesCobranca.Modifica, InstrucoesCobranca.Exclui})
        ui::on(b, &QToolButton::clicked, this, [this, b](bool) { SpeedButton7Click(b); });
}

// Gives the new row its key and its customer, neither of which the user sees in the grid.
void TF_Entidade2_Cliente::Q_Especie_CobrancaAfterInsert(TDataSet*)
{
    EspeciesCobranca.Query->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA_CLIENTE"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_FIN.sq_especie_cobranca_cliente")));
    EspeciesCobranca.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    // A new row starts as not default, so adding one cannot by itself break the limit of one
    // default.
    EspeciesCobranca.Query->FieldByName(QStringLiteral("PADRAO"))->SetAsFloat(0);
}

// Normalises the default flag, refreshes its text and refuses a default that the billing kind does
// not permit. Abort here stops the row before it is posted.
void TF_Entidade2_Cliente::Q_Especie_CobrancaBeforePost(TDataSet*)
{
    TField* padrao = EspeciesCobranca.Query->FieldByName(QStringLiteral("PADRAO"));
    const bool ePadrao = padrao->AsInteger() == 1;
    // Whatever does not read as 1 is stored as 0, so the column holds only those two values after
    // a post through this list.
    if (!ePadrao)
        padrao->SetAsFloat(0);
    // The SELECT works this text out only when it runs, so it is set by hand to keep the grid in
    // step with the flag.
    EspeciesCobranca.Query->FieldByName(QStringLiteral("DESCRICAO_PADRAO"))
        ->SetAsString(ePadrao ? QStringLiteral("Sim") : QStringLiteral("Não"));
    const QString especie = EspeciesCobranca.Query->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsString();
    // The lookup may yield nothing, which is why registro is tested before use; without a record,
    // the permission check is skipped.
    auto registro = BuscaRegistro(QStringLiteral("TAVRO_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO, PERMITE_PADRAO"),
                                  QStringLiteral("ID_ESPECIE_COBRANCA"), QString(),
                                  EspeciesCobranca.Query->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->Value());
    // Only the exact text "0" refuses the default. A row that is not marked as default passes
    // whatever the permission says.
    if (registro && ePadrao && registro->ParamByName(QStringLiteral("PERMITE_PADRAO")).AsString() == QLatin1String("0")) {
        MessageDlg(QStringLiteral("A Espécie de cobrança ") + especie + QStringLiteral(" - ") +
                       registro->ParamByName(QStringLiteral("DESCRICAO")).AsString() +
                       QStringLiteral(", não possui permissão para ser utilizada como padrão! Por favor, verifique!"),
                   MsgKind::Error, kOK);
        Abort();
    }
}

// Walks the whole list and returns false at the second default. With PADRAO values 1, 0, 1 the
// counter reaches 1 on the first row and 2 on the third, where the warning appears. The walk moves
// the cursor, so the current billing kind is remembered first and found again afterwards.
bool TF_Entidade2_Cliente::ValidaEspeciePadrao()
{
    vIdEspecieCobranca = EspeciesCobranca.Query->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsFloat();
    bool valido = true;
    int padroes = 0;
    for (EspeciesCobranca.Query->First(); !EspeciesCobranca.Query->Eof(); EspeciesCobranca.Query->Next()) {
        // The counter sits behind the && on purpose: it goes up only for rows whose PADRAO is 1.
        // Swapping the two tests would count every row.
        if (EspeciesCobranca.Query->FieldByName(QStringLiteral("PADRAO"))->AsInteger() == 1 && ++padroes > 1) {
            MessageDlg(QStringLiteral(
                           "ATENÇÃO: É permitido informar apenas 1 (uma) Espécie de Cobrança como padrão! Por favor verifique."),
                       MsgKind::Warning, kOK);
            valido = false;
            break;
        }
    }
    // Runs after an early break too, since the caller goes on to edit the current row.
    EspeciesCobranca.Query->Locate(QStringLiteral("ID_ESPECIE_COBRANCA"), vIdEspecieCobranca);
    return valido;
}

// The limit is checked after the post because the count has to include the row just entered. On
// failure the row is reopened in edit for correction, which relies on ValidaEspeciePadrao having
// moved the cursor back, and Abort then stops whatever started the post.
void TF_Entidade2_Cliente::Q_Especie_CobrancaAfterPost(TDataSet*)
{
    if (!ValidaEspeciePadrao()) {
        EspeciesCobranca.Query->Edit();
        Abort();
    }
}

// Fills in the two columns the user does not type: the key used by later updates and deletes, and
// the customer by which the list is filtered.
void TF_Entidade2_Cliente::Q_Instrucao_ClienteAfterInsert(TDataSet*)
{
    InstrucoesCobranca.Query->FieldByName(QStringLiteral("ID_INSTRUCAO_CLIENTE"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_FIN.SQ_INSTRUCAO_CLIENTE")));
    InstrucoesCobranca.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
}

// Shared by the add, change and delete buttons. It gives up only when all three are disabled. A
// pending customer record is offered for saving first, but unlike in SpeedButton7Click the list
// operation goes ahead whatever the save returned.
void TF_Entidade2_Cliente::SpeedButton11Click(QObject* sender)
{
    if (!EspeciesCobranca.Adiciona->isEnabled() && !EspeciesCobranca.Modifica->isEnabled() &&
        !EspeciesCobranca.Exclui->isEnabled())
        return;
    // A foreign customer being inserted is saved even with an unregistered postal code.
    if (EmEdicao()) {
        const bool insercao = qryCliente->State() == dsInsert;
        const bool cep = CEPCadastrado(Campo("CEP_COBRANCA")->AsString());
        const bool estrangeiro = EntidadeDetalhe("TIPO_ENTIDADE").toString() == QLatin1String("E");
        // With a registered postal code, ValidaCNPJMatriz alone decides. Without one, the save is
        // tried only for type "E" during an insert, and again only if that validation passes. A
        // customer of another type with an unregistered code is therefore not saved here, and the
        // validation is not even called.
        if (cep ? ValidaCNPJMatriz() : (estrangeiro && insercao && ValidaCNPJMatriz()))
            TentaGravarCliente();
        // Same rule as in GravaAntesDaLista: the customer goes back to edit after a save.
        if (!EmEdicao())
            qryCliente->Edit();
    }
    // Deletion needs no dialog, so it is settled here, and an empty list makes it do nothing.
    if (sender == EspeciesCobranca.Exclui) {
        if (!EspeciesCobranca.Query->IsEmpty())
            entities::ExcluiJa(EspeciesCobranca.Query);
        return;
    }
    if (sender == EspeciesCobranca.Modifica && EspeciesCobranca.Query->IsEmpty())
        return;
    // Delete has already returned, so any sender other than Adiciona means a change.
    entities::OperaLista(QStringLiteral("TF_Entidade2_Cliente_Detalhe_Especie_Cobranca"), EspeciesCobranca.Query,
                         sender == EspeciesCobranca.Adiciona ? TOperacaoLista::Novo : TOperacaoLista::Altera, false, this);
}

// Follows the same steps as SpeedButton11Click for the instructions, but with a stricter start:
// the customer must be saved before the list is touched.
void TF_Entidade2_Cliente::SpeedButton7Click(QObject* sender)
{
    if (!InstrucoesCobranca.Adiciona->isEnabled() && !InstrucoesCobranca.Modifica->isEnabled() &&
        !InstrucoesCobranca.Exclui->isEnabled())
        return;
    // A failed save stops here, before any instruction is deleted or edited.
    if (!GravaAntesDaLista())
        return;
    if (sender == InstrucoesCobranca.Exclui) {
        if (!InstrucoesCobranca.Query->IsEmpty())
            entities::ExcluiJa(InstrucoesCobranca.Query);
        return;
    }
    // There is no row to change in an empty list; adding is still allowed and continues below.
    if (sender == InstrucoesCobranca.Modifica && InstrucoesCobranca.Query->IsEmpty())
        return;
    entities::OperaLista(QStringLiteral("TF_Entidade2_Cliente_Itens_Instrucao_Cobranca"), InstrucoesCobranca.Query,
                         sender == InstrucoesCobranca.Adiciona ? TOperacaoLista::Novo : TOperacaoLista::Altera, false, this);
}
