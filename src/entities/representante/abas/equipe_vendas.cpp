// The tab "Equipe Vendas": the agents selling under this one, each added or removed at once (the
// manager on top is a coded field of the row).

#include "entities/representante/u_entidade2_representante.h"

#include "entities/kit/lista.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

// Builds the sales team list and handles its changes. The setup code wires one dataset, its grid
// and its two buttons together. An add picks an agent through the global search, inserts a row
// whose key and owner are filled in by the after-insert handler, stores it and reopens the list. A
// removal asks first, then deletes the current row and stores that. Both clicks stop early when
// the button is disabled or the save that must come before them returns false.
void TF_Entidade2_Representante::criaEquipeVendas(QWidget* aba)
{
    entities::CriaDadosLista(
        this, AgenteVendedor,
        {"Q_AgenteVendedor",
         QStringLiteral("SELECT /* PRG #4379 */ A.ID_AGENTE_VENDEDOR, A.CODIGO_REPRESENTANTE, A.CODIGO_VENDEDOR,\n"
                        "       R.NOME_FANTASIA \"NOME VENDEDOR\", R.CODIGO_GERENTE\n"
                        "  FROM TAVRO_FIN.AGENTE_VENDEDOR A\n"
                        "  LEFT JOIN TAVRO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = A.CODIGO_VENDEDOR\n"
                        " WHERE A.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
                        " ORDER BY A.CODIGO_VENDEDOR"),
         "CODIGO_REPRESENTANTE", "Upd_AgenteVendedor",
         QStringLiteral(
             "INSERT /* PRG #4379 */ INTO TAVRO_FIN.AGENTE_VENDEDOR (ID_AGENTE_VENDEDOR, CODIGO_REPRESENTANTE, CODIGO_VENDEDOR)\n"
             "VALUES (:ID_AGENTE_VENDEDOR, :CODIGO_REPRESENTANTE, :CODIGO_VENDEDOR)"),
         QString(),
         QStringLiteral(
             "DELETE /* PRG #4379 */ FROM TAVRO_FIN.AGENTE_VENDEDOR WHERE ID_AGENTE_VENDEDOR = :OLD_ID_AGENTE_VENDEDOR"),
         "DS_AgenteVendedor"});
    AgenteVendedor.Query->AfterInsert = [this](TDataSet* d) { Q_AgenteVendedorAfterInsert(d); };
    // The tab must already have a vertical layout, because criaControles puts the manager's box
    // there first. With another kind of layout, or none, the cast gives null and the addLayout at
    // the end has nothing to work on.
    auto* caixa = qobject_cast<QVBoxLayout*>(aba->layout());
    auto* linha = new QHBoxLayout;
    DBGrid8 = entities::CriaGrade(aba, "DBGrid8", AgenteVendedor.Fonte,
                                  {{"CODIGO_VENDEDOR", "Código"}, {"NOME VENDEDOR", "Vendedor"}}, 220);
    AgenteVendedor.Grade = DBGrid8;
    DBGrid8->OnTitleClick = [](TDBGrid* g, TColumn* coluna) { OrdenaPorColuna(*g, coluna); };
    linha->addWidget(DBGrid8, 1);
    entities::ColunaBotoes(aba, linha,
                           {{&SpeedButton1, {"SpeedButton1", "Adiciona"}}, {&SpeedButton2, {"SpeedButton2", "Exclui"}}}, true);
    // ColunaBotoes receives the addresses of the button members, so they can be copied into the
    // list record only after that call.
    AgenteVendedor.Adiciona = SpeedButton1;
    AgenteVendedor.Exclui = SpeedButton2;
    ui::on(SpeedButton1, &QToolButton::clicked, this, [this](bool) { SpeedButton1Click(SpeedButton1); });
    ui::on(SpeedButton2, &QToolButton::clicked, this, [this](bool) { SpeedButton2Click(SpeedButton2); });
    caixa->addLayout(linha, 1);
}

// Completes a row as soon as Insert creates it: the key comes from the sequence and the owner from
// the agent on screen. The click therefore has only the seller's code to set.
void TF_Entidade2_Representante::Q_AgenteVendedorAfterInsert(TDataSet*)
{
    TQuery* q = AgenteVendedor.Query;
    q->FieldByName(QStringLiteral("ID_AGENTE_VENDEDOR"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_FIN.SQ_AGENTE_VENDEDOR")));
    q->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetAsFloat(CodigoRepresentante());
}

void TF_Entidade2_Representante::SpeedButton1Click(QObject*)
{
    if (!SpeedButton1->isEnabled() || !GravaAntesComCodigo())
        return;
    // The agents not yet in this agent's team (the agent itself among them).
    QVariantMap parametros{{QStringLiteral("CODIGO_REPRESENTANTE"), CodigoRepresentante()}};
    // The search leaves out sellers already linked to this agent, so the same seller is not
    // offered twice. If agent 10 has seller 25, then 25 is missing from the list, but it still
    // appears for agent 11.
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT /* PRG #4379 */ R.nome_fantasia \"Fantasia\", R.codigo_representante \"Código\", R.cgc_cpf \"CPF/CNPJ\"\n"
            "  FROM tavro_fin.representante R\n"
            " WHERE NOT EXISTS (SELECT 1 FROM TAVRO_FIN.AGENTE_VENDEDOR A\n"
            "                    WHERE A.CODIGO_VENDEDOR = R.CODIGO_REPRESENTANTE\n"
            "                      AND A.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)"),
        parametros, 2, 1, 3, pgWordSearch, QString());
    // A null choice leaves before Insert, so no half-filled row is begun and no sequence number is
    // drawn.
    if (escolhido.isNull())
        return;
    TQuery* q = AgenteVendedor.Query;
    q->Insert();
    q->FieldByName(QStringLiteral("CODIGO_VENDEDOR"))->SetAsFloat(escolhido.toDouble());
    q->Post();
    entities::GravaJa(q);
    // The new row holds only codes, since the seller's name comes from the join. Reopening the
    // list reads that name and puts the row in its place by seller code.
    entities::AbreLista(q, "CODIGO_REPRESENTANTE", CodigoRepresentante());
}

void TF_Entidade2_Representante::SpeedButton2Click(QObject*)
{
    if (!SpeedButton2->isEnabled() || !GravaAntes())
        return;
    TQuery* q = AgenteVendedor.Query;
    // An inactive or empty list has no current row to delete, so the question is not even asked.
    if (!q->Active() || q->IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir este registro?"), MsgKind::Confirmation, kYesNo) != mrYes)
        return;
    q->Delete();
    entities::GravaJa(q);
}
