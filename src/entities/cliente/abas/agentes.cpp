// The customer's sales agents and their visiting plan: a removal only stamps the link, a new link
// to an agent removed before brings the old one back; every change needs the agents right.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_detail_grid2.h"
#include "platform/core/exceptions.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Class name under which the add and change actions ask OperaDialogo for the agent dialog.
const QString kDialogoAgente = QStringLiteral("TF_Entidade2_Cliente_Agente");
// The order is part of the stored data: the entry at index i stands for day number i + 1, so
// Domingo is 1 and Sábado is 7. The list's SQL and NumeroDiaSemana both count on it, and moving an
// entry would change the meaning of rows already saved. The names hold accented letters, hence
// fromUtf8 wherever they are read.
const char* const kDiasSemana[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};

// CASE over a week-day number column.
QString DiaSemanaSql(const char* coluna)
{
    // For DIA_VISITA the result is CASE CR.DIA_VISITA WHEN 1 THEN 'Domingo' and so on up to WHEN 7
    // THEN 'Sábado' END. The CR prefix is fixed here, so the query that takes this text must give
    // its table that alias. There is no ELSE, so a null day or one outside 1 to 7 comes out as
    // NULL.
    QString s = QStringLiteral("CASE CR.%1").arg(QString::fromLatin1(coluna));
    for (int i = 0; i < 7; ++i)
        s += QStringLiteral(" WHEN %1 THEN '%2'").arg(i + 1).arg(QString::fromUtf8(kDiasSemana[i]));
    return s + QStringLiteral(" END");
}

}  // namespace

// The reverse of DiaSemanaSql: "Segunda" gives 2. The match is exact, case and accents included,
// and 0 means that the text is empty or not one of the seven names.
int TF_Entidade2_Cliente::NumeroDiaSemana(const QString& texto)
{
    for (int i = 0; i < 7; ++i)
        if (texto == QString::fromUtf8(kDiasSemana[i]))
            return i + 1;
    return 0;
}

void TF_Entidade2_Cliente::criaAgentes(QWidget* aba)
{
    // The DESCRICAO_ and DESC_ columns, FANTASIA and ID_ENTIDADE exist only in the select; the
    // insert and update leave them out. ID_ENTIDADE is the agent's, not the customer's, and
    // SpeedButton17Click depends on that. The update writes DATA_EXCLUSAO and USUARIO_EXCLUSAO,
    // which is how a removal reaches the table, while the filter on DATA_EXCLUSAO keeps removed
    // links off the grid.
    entities::CriaDadosLista(
        this, Agentes,
        {"Q_ClienteRepresentante",
         QStringLiteral(
             "SELECT /*PRG#4358*/ CR.ID_CLIENTE_REPRESENTANTE, CR.CODIGO_CLIENTE, CR.CODIGO_REPRESENTANTE, E.FANTASIA,\n"
             "       CR.PERIODICIDADE_VISITA, CR.ROTA_VISITA, CR.SEQUENCIA_VISITA,\n"
             "       CASE CR.PERIODICIDADE_VISITA WHEN 'S' THEN 'Semanal' WHEN 'B' THEN 'Bi-Semanal' WHEN 'Q' THEN 'Quinzenal'\n"
             "            WHEN 'M' THEN 'Mensal' WHEN 'D' THEN 'Diário' ELSE '' END \"DESCRICAO_PERIODICIDADE\",\n"
             "       CR.MEDIA_COMPRA, CR.LIMITE_PEDIDO, CR.DIA_VISITA, CR.DIA_VISITA2, CR.DIA_MES_VISITA,\n"
             "       %1 \"DESC_DIA_VISITA\", %2 \"DESC_DIA_VISITA2\",\n"
             "       E.ID_ENTIDADE, CR.DATA_EXCLUSAO, CR.USUARIO_EXCLUSAO\n"
             "  FROM TAVRO_FIN.CLIENTE_REPRESENTANTE CR\n"
             "  JOIN TAVRO_VEN.ENTIDADE E ON E.CODIGO_ENTIDADE = CR.CODIGO_REPRESENTANTE\n"
             " WHERE CR.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
             "   AND CR.DATA_EXCLUSAO IS NULL")
             .arg(DiaSemanaSql("DIA_VISITA"), DiaSemanaSql("DIA_VISITA2")),
         "CODIGO_CLIENTE", "Upd_ClienteRepresentante",
         QStringLiteral(
             "INSERT /*PRG#4358*/ INTO TAVRO_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,\n"
             "       PERIODICIDADE_VISITA, ROTA_VISITA, SEQUENCIA_VISITA, MEDIA_COMPRA, LIMITE_PEDIDO, DIA_VISITA, DIA_VISITA2, DIA_MES_VISITA)\n"
             "VALUES (:ID_CLIENTE_REPRESENTANTE, :CODIGO_CLIENTE, :CODIGO_REPRESENTANTE, :PERIODICIDADE_VISITA, :ROTA_VISITA,\n"
             "        :SEQUENCIA_VISITA, :MEDIA_COMPRA, :LIMITE_PEDIDO, :DIA_VISITA, :DIA_VISITA2, :DIA_MES_VISITA)"),
         QStringLiteral(
             "UPDATE /*PRG#4358*/ TAVRO_FIN.CLIENTE_REPRESENTANTE SET ID_CLIENTE_REPRESENTANTE = :ID_CLIENTE_REPRESENTANTE,\n"
             "       CODIGO_CLIENTE = :CODIGO_CLIENTE, CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE,\n"
             "       PERIODICIDADE_VISITA = :PERIODICIDADE_VISITA, ROTA_VISITA = :ROTA_VISITA, SEQUENCIA_VISITA = :SEQUENCIA_VISITA,\n"
             "       MEDIA_COMPRA = :MEDIA_COMPRA, LIMITE_PEDIDO = :LIMITE_PEDIDO, DIA_VISITA = :DIA_VISITA, DIA_VISITA2 = :DIA_VISITA2,\n"
             "       DIA_MES_VISITA = :DIA_MES_VISITA, DATA_EXCLUSAO = :DATA_EXCLUSAO, USUARIO_EXCLUSAO = :USUARIO_EXCLUSAO\n"
             " WHERE ID_CLIENTE_REPRESENTANTE = :OLD_ID_CLIENTE_REPRESENTANTE"),
         QStringLiteral(
             "DELETE /*PRG#4358*/ FROM TAVRO_FIN.CLIENTE_REPRESENTANTE WHERE ID_CLIENTE_REPRESENTANTE = :OLD_ID_CLIENTE_REPRESENTANTE"),
         "DS_ClienteRepresentante"});
    Agentes.Query->AfterInsert = [this](TDataSet* d) { Q_ClienteRepresentanteAfterInsert(d); };
    Agentes.Query->BeforePost = [this](TDataSet* d) { Q_ClienteRepresentanteBeforePost(d); };
    // The format is set each time the query opens, when its fields can be looked up; it groups
    // thousands and shows zero as 0.00.
    Agentes.Query->AfterOpen = [this](TDataSet*) {
        for (const char* c : {"LIMITE_PEDIDO", "MEDIA_COMPRA"})
            Agentes.Query->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    };

    auto* h = new QHBoxLayout(aba);
    Agentes.Grade = entities::CriaGrade(aba, "DBGrid1", Agentes.Fonte,
                                        {{"CODIGO_REPRESENTANTE", "Código"},
                                         {"FANTASIA", "Fantasia"},
                                         {"ROTA_VISITA", "Rota"},
                                         {"SEQUENCIA_VISITA", "Seq. Visita"},
                                         {"DESCRICAO_PERIODICIDADE", "Periodicidade"},
                                         {"DESC_DIA_VISITA", "Dia Semana"},
                                         {"DESC_DIA_VISITA2", "Dia Semana 2"},
                                         {"DIA_MES_VISITA", "Dia do Mês"}},
                                        100);
    h->addWidget(Agentes.Grade, 1);
    const char* const itens[3] = {"Adiciona2", "Modifica4", "Exclui2"};
    entities::BotoesLista(Agentes, aba, {"SpeedButton1", "SpeedButton8", "SpeedButton3", "PopupMenu3", itens});
    Agentes.Adiciona->setText(QStringLiteral("Adiciona"));
    Agentes.Modifica->setText(QStringLiteral("Modifica"));
    Agentes.Exclui->setText(QStringLiteral("Exclui"));
    SpeedButton17 = entities::NovoBotao(aba, "SpeedButton17", QStringLiteral("Detalhes"));
    SpeedButton17->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // This counts on the order in which the row was filled: the grid is item 0 and the button
    // column made by BotoesLista is item 1. The cast is unchecked, so anything added to the row
    // before that column, or a column that is not a QVBoxLayout, breaks it. Index 3 is the fourth
    // place in the column.
    static_cast<QVBoxLayout*>(h->itemAt(1)->layout())->insertWidget(3, SpeedButton17);
    ui::on(Agentes.Adiciona, &QToolButton::clicked, this, [this](bool) { SpeedButton1Click(Agentes.Adiciona); });
    ui::on(Agentes.Modifica, &QToolButton::clicked, this, [this](bool) { SpeedButton8Click(Agentes.Modifica); });
    ui::on(Agentes.Exclui, &QToolButton::clicked, this, [this](bool) { SpeedButton3Click(Agentes.Exclui); });
    ui::on(SpeedButton17, &QToolButton::clicked, this, [this](bool) { SpeedButton17Click(SpeedButton17); });
}

// Fills a new link before the user sees it. The customer's code comes from the main record, so
// that record must already carry its code when the insert starts.
void TF_Entidade2_Cliente::Q_ClienteRepresentanteAfterInsert(TDataSet*)
{
    auto f = [this](const char* n) { return Agentes.Query->FieldByName(QString::fromLatin1(n)); };
    f("ID_CLIENTE_REPRESENTANTE")->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_FIN.SQ_CLIENTE_REPRESENTANTE")));
    f("CODIGO_CLIENTE")->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    f("PERIODICIDADE_VISITA")->SetAsString(QStringLiteral("S"));
    // The select works this text out from the code, but a new row has not been through the select,
    // so it is set by hand. It must stay in step with the 'S' above and with the query's CASE.
    f("DESCRICAO_PERIODICIDADE")->SetAsString(QStringLiteral("Semanal"));
    f("MEDIA_COMPRA")->SetAsFloat(0);
    f("LIMITE_PEDIDO")->SetAsFloat(0);
}

void TF_Entidade2_Cliente::Q_ClienteRepresentanteBeforePost(TDataSet*)
{
    // The day names are turned back into the numbers that the table stores, one pair for each
    // visiting day: "Quarta" in DESC_DIA_VISITA puts 4 in DIA_VISITA. NumeroDiaSemana answers 0
    // for a text it does not know, and then nothing is written, so 0 never reaches a day column
    // from here.
    const std::pair<const char*, const char*> dias[] = {{"DIA_VISITA", "DESC_DIA_VISITA"}, {"DIA_VISITA2", "DESC_DIA_VISITA2"}};
    for (const auto& [numero, texto] : dias) {
        const int dia = NumeroDiaSemana(Agentes.Query->FieldByName(QString::fromLatin1(texto))->AsString());
        if (dia > 0)
            Agentes.Query->FieldByName(QString::fromLatin1(numero))->SetAsFloat(dia);
    }
}

void TF_Entidade2_Cliente::ConfirmaTransacao()
{
    TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    // Without an open transaction the call does nothing, so callers need not know whether one was
    // started.
    if (db->InTransaction())
        db->Commit();
}

// Returns true when a removed link between this customer and agent was brought back; the pending
// insert is then already cancelled and the list reopened, so the caller must not go on to post.
// False means that nothing was changed.
bool TF_Entidade2_Cliente::AtualizaDataExclusaoAgente(double p_codigo_cliente, double p_codigo_representante)
{
    TQuery busca;
    busca.SetDatabaseName(QStringLiteral("Data_Base"));
    busca.SQL().SetText(
        QStringLiteral("SELECT /*PRG#4358*/ ID_CLIENTE_REPRESENTANTE FROM TAVRO_FIN.CLIENTE_REPRESENTANTE\n"
                       " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
                       "   AND DATA_EXCLUSAO IS NOT NULL"));
    busca.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(p_codigo_cliente);
    busca.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetAsFloat(p_codigo_representante);
    busca.Open();
    // Only a row being inserted may revive an old link; for a row in any other state the search
    // result is ignored.
    if (busca.IsEmpty() || Agentes.Query->State() != dsInsert)
        return false;
    TQuery reativa;
    reativa.SetDatabaseName(QStringLiteral("Data_Base"));
    reativa.SQL().SetText(
        QStringLiteral("UPDATE /*PRG#4358*/ tavro_fin.CLIENTE_REPRESENTANTE SET Data_Exclusao = NULL, Usuario_Exclusao = NULL\n"
                       " WHERE id_cliente_representante = :ID AND data_exclusao IS NOT NULL"));
    // One link is revived even if the pair was removed several times: the first row that the
    // search returns. The update tests DATA_EXCLUSAO again, so a link revived by someone else in
    // the meantime is left alone.
    reativa.ParamByName(QStringLiteral("ID")).SetAsFloat(busca.Fields(0)->AsFloat());
    reativa.ExecSQL();
    // The block ends with a commit: everything written so far becomes permanent.
    ConfirmaTransacao();
    // The new row is dropped before the list is reopened, otherwise the pair could end up with two
    // links. The reopened list then shows the old link, which its filter had hidden until now.
    Agentes.Query->Cancel();
    AbreLista(Agentes.Query);
    return true;
}

void TF_Entidade2_Cliente::SpeedButton1Click(QObject*)
{
    // A disabled button sends no click, so this test matters when the handler is called directly.
    if (!Agentes.Adiciona->isEnabled())
        return;
    if (!F_Entidade2_Detalhe->Verifica_Permissao_Manutencao_Agente())
        Abort();
    // A customer still being edited is stored before the dialog opens, because the new link takes
    // its code from that record. If the customer can't be stored, no link is started.
    if (EmEdicao() && !TentaGravarCliente())
        return;
    // The list is reopened whether the dialog ends normally or throws, so the grid shows what the
    // database holds, and the exception still reaches the caller.
    try {
        entities::OperaDialogo(F_Agente, kDialogoAgente, Agentes.Query, TOperacaoLista::Novo);
    } catch (...) {
        AbreLista(Agentes.Query);
        throw;
    }
    AbreLista(Agentes.Query);
}

void TF_Entidade2_Cliente::SpeedButton8Click(QObject*)
{
    if (!Agentes.Modifica->isEnabled())
        return;
    if (!F_Entidade2_Detalhe->Verifica_Permissao_Manutencao_Agente())
        Abort();
    // An empty or closed list is passed over without a message, and unlike adding, changing does
    // not store the customer first.
    if (Agentes.Query->Active() && !Agentes.Query->IsEmpty())
        entities::OperaDialogo(F_Agente, kDialogoAgente, Agentes.Query, TOperacaoLista::Altera);
}

void TF_Entidade2_Cliente::SpeedButton3Click(QObject*)
{
    if (!Agentes.Exclui->isEnabled())
        return;
    if (!F_Entidade2_Detalhe->Verifica_Permissao_Manutencao_Agente())
        Abort();
    if (!Agentes.Query->Active() || Agentes.Query->IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), MsgKind::Confirmation, kYesNo) != mrYes)
        return;
    // The removal is an ordinary edit of the row, so Q_ClienteRepresentanteBeforePost runs on this
    // Post too; it finds the same day names that the select made and writes the same numbers back.
    Agentes.Query->Edit();
    Agentes.Query->FieldByName(QStringLiteral("DATA_EXCLUSAO"))->SetAsDateTime(GetDataServidor());
    Agentes.Query->FieldByName(QStringLiteral("USUARIO_EXCLUSAO"))->SetAsString(GetUsuario());
    Agentes.Query->Post();
    // GravaJa comes after Post, once the row holds both stamps. Reopening last applies the
    // DATA_EXCLUSAO filter again, which takes the row off the grid.
    entities::GravaJa(Agentes.Query);
    AbreLista(Agentes.Query);
}

void TF_Entidade2_Cliente::SpeedButton17Click(QObject*)
{
    if (!SpeedButton17->isEnabled() || !Agentes.Query->Active() || Agentes.Query->IsEmpty())
        return;
    // Campo reads the customer's ID_ENTIDADE, while the list's column of the same name is the
    // agent's. The customer's is kept before the shared detail is moved to the agent, as it is
    // needed to move it back.
    const int cliente = Campo("ID_ENTIDADE")->AsInteger();
    F_Entidade2_Detalhe->PreparaDetalhe(Agentes.Query->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger(), false);
    try {
        TForm* agente = entities::CriaTela(QStringLiteral("TF_Entidade2_Representante"), this);
        // The guard lives only inside the try block, so it is gone before the detail returns to
        // the customer, on the normal path and on an exception.
        entities::TLiberaTela libera{agente};
        // Everything on the agent's form is disabled, as it is opened only for viewing; B_Sair is
        // enabled again afterwards so that the user can leave. The other order would lock the exit
        // button too.
        HabilitaControles(agente, false);
        if (auto* sair = agente->findChild<QToolButton*>(QStringLiteral("B_Sair")))
            sair->setEnabled(true);
        agente->ShowModal();
    } catch (...) {
        // The detail goes back to the customer on the failing path as well, otherwise this screen
        // would go on working with the agent's record.
        F_Entidade2_Detalhe->PreparaDetalhe(cliente, false);
        throw;
    }
    F_Entidade2_Detalhe->PreparaDetalhe(cliente, false);
}
