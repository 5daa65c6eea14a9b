// The customer's information per supplier: the suppliers that have information above, the
// information of the chosen supplier below; each change is written at once.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/entidade/componentes.h"
#include "frame/u_tavro.h"
#include "framework/db_grid.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

const QString kDialogoInformacao = QStringLiteral("TF_Entidade2_Cliente_Informacao");

framework::TDBGrid* GradeInformacao(QWidget* pai, const char* nome, TDataSource* ds,
                                     std::initializer_list<std::pair<const char*, const char*>> colunas)
{
    auto* g = new framework::TDBGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetDataSource(ds);
    g->SetReadOnly(true);
    for (const auto& [campo, titulo] : colunas)
        g->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), 160);
    return g;
}

}  // namespace

void TF_Entidade2_Cliente::criaInformacoes(QWidget* aba)
{
    Q_Entidade2_Fornecedor = entities::NovaQuery(this, "Q_Entidade2_Fornecedor", QStringLiteral(
        "SELECT /*PRG#4358*/ DISTINCT CF.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL\n"
        "  FROM TAVRO_FIN.CLIENTE_FORNECEDOR CF\n"
        "  JOIN TAVRO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = CF.CODIGO_FORNECEDOR\n"
        " WHERE CF.CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    Q_Entidade2_Fornecedor->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetDataType(ftFloat);
    Q_Entidade2_Fornecedor->AfterOpen = [this](TDataSet* d) { Q_Entidade2_FornecedorAfterOpen(d); };
    Q_Entidade2_Fornecedor->AfterScroll = [this](TDataSet* d) { Q_Entidade2_FornecedorAfterScroll(d); };
    DS_Entidade2_Fornecedor = new TDataSource(this);
    DS_Entidade2_Fornecedor->setObjectName(QStringLiteral("DS_Entidade2_Fornecedor"));
    DS_Entidade2_Fornecedor->SetDataSet(Q_Entidade2_Fornecedor);

    Q_Entidade2_Informacao = entities::NovaQuery(this, "Q_Entidade2_Informacao", QStringLiteral(
        "SELECT /*PRG#4358*/ CF.ID_CLIENTE_FORNECEDOR, CF.CODIGO_CLIENTE, CF.CODIGO_FORNECEDOR, CF.ID_TIPO_INFORMACAO, CF.VALOR,\n"
        "       TI.DESCRICAO, F.RAZAO_SOCIAL, TV.DESCRICAO \"DESCRICAO_VALOR\"\n"
        "  FROM TAVRO_FIN.CLIENTE_FORNECEDOR CF\n"
        "  JOIN TAVRO_FIN.TIPO_INFORMACAO TI ON TI.ID_TIPO_INFORMACAO = CF.ID_TIPO_INFORMACAO\n"
        "  JOIN TAVRO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = CF.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN TAVRO_FIN.TIPO_INFORMACAO_VALOR TV ON TV.ID_TIPO_INFORMACAO = CF.ID_TIPO_INFORMACAO AND TV.VALOR = CF.VALOR\n"
        " WHERE CF.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        "   AND CF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"));
    Q_Entidade2_Informacao->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetDataType(ftFloat);
    Q_Entidade2_Informacao->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetDataType(ftFloat);
    Q_Entidade2_Informacao->SetCachedUpdates(true);
    Upd_Entidade2_Informacao = new TUpdateSQL(this);
    Upd_Entidade2_Informacao->setObjectName(QStringLiteral("Upd_Entidade2_Informacao"));
    Upd_Entidade2_Informacao->InsertSQL().SetText(QStringLiteral(
        "INSERT /*PRG#4358*/ INTO TAVRO_FIN.CLIENTE_FORNECEDOR (ID_CLIENTE_FORNECEDOR, CODIGO_CLIENTE, CODIGO_FORNECEDOR,\n"
        "       ID_TIPO_INFORMACAO, VALOR)\n"
        "VALUES (:ID_CLIENTE_FORNECEDOR, :CODIGO_CLIENTE, :CODIGO_FORNECEDOR, :ID_TIPO_INFORMACAO, :VALOR)"));
    Upd_Entidade2_Informacao->ModifySQL().SetText(QStringLiteral(
        "UPDATE /*PRG#4358*/ TAVRO_FIN.CLIENTE_FORNECEDOR SET VALOR = :VALOR WHERE ID_CLIENTE_FORNECEDOR = :OLD_ID_CLIENTE_FORNECEDOR"));
    Upd_Entidade2_Informacao->DeleteSQL().SetText(QStringLiteral(
        "DELETE /*PRG#4358*/ FROM TAVRO_FIN.CLIENTE_FORNECEDOR WHERE ID_CLIENTE_FORNECEDOR = :OLD_ID_CLIENTE_FORNECEDOR"));
    Q_Entidade2_Informacao->SetUpdateObject(Upd_Entidade2_Informacao);
    Q_Entidade2_Informacao->AfterInsert = [this](TDataSet* d) { Q_Entidade2_InformacaoAfterInsert(d); };
    Q_Entidade2_Informacao->BeforePost = [this](TDataSet* d) { Q_Entidade2_InformacaoBeforePost(d); };
    Q_Entidade2_Informacao->AfterPost = [this](TDataSet* d) { Q_Entidade2_InformacaoAfterPost(d); };
    Q_Entidade2_Informacao->AfterDelete = [this](TDataSet* d) { Q_Entidade2_InformacaoAfterPost(d); };
    DS_Entidade2_Informacao = new TDataSource(this);
    DS_Entidade2_Informacao->setObjectName(QStringLiteral("DS_Entidade2_Informacao"));
    DS_Entidade2_Informacao->SetDataSet(Q_Entidade2_Informacao);

    auto* v = new QVBoxLayout(aba);
    auto* fornecedores = new QGroupBox(QStringLiteral("Fornecedores"), aba);
    (new QHBoxLayout(fornecedores))->addWidget(DBGrid11 = GradeInformacao(fornecedores, "DBGrid11", DS_Entidade2_Fornecedor,
                                                                        {{"CODIGO_FORNECEDOR", "Fornec."}, {"RAZAO_SOCIAL", "Razão Social"}}));
    auto* informacoes = new QGroupBox(QStringLiteral("Informações Específicas"), aba);
    auto* h = new QHBoxLayout(informacoes);
    h->addWidget(DBGrid12 = GradeInformacao(informacoes, "DBGrid12", DS_Entidade2_Informacao,
                                            {{"DESCRICAO", "Informação"}, {"VALOR", "Valor"}, {"DESCRICAO_VALOR", "Descrição"}}),
                 1);
    v->addWidget(fornecedores, 1);
    v->addWidget(informacoes, 1);
    ordenaPorTitulo(DBGrid11);
    ordenaPorTitulo(DBGrid12);
    const char* const itens[3] = {"Adiciona4", "Modifica7", "Exclui4"};
    botoesLista(DBGrid12, informacoes, "PopupMenu10", B_Adiciona_Info_Especificas, "B_Adiciona_Info_Especificas",
                B_modifica_Info_Especificas, "B_modifica_Info_Especificas", B_Exclui_Info_Especificas, "B_Exclui_Info_Especificas",
                itens);
    B_Adiciona_Info_Especificas->setText(QStringLiteral("Adiciona"));
    B_modifica_Info_Especificas->setText(QStringLiteral("Modifica"));
    B_Exclui_Info_Especificas->setText(QStringLiteral("Exclui"));
    ui::on(B_Adiciona_Info_Especificas, &QToolButton::clicked, this,
           [this](bool) { B_Adiciona_Info_EspecificasClick(B_Adiciona_Info_Especificas); });
    ui::on(B_modifica_Info_Especificas, &QToolButton::clicked, this,
           [this](bool) { B_modifica_Info_EspecificasClick(B_modifica_Info_Especificas); });
    ui::on(B_Exclui_Info_Especificas, &QToolButton::clicked, this,
           [this](bool) { B_Exclui_Info_EspecificasClick(B_Exclui_Info_Especificas); });
}

void TF_Entidade2_Cliente::Q_Entidade2_FornecedorAfterOpen(TDataSet* dataSet)
{
    if (!Q_Entidade2_Fornecedor->IsEmpty()) {
        // The first supplier's information, as a move to it would read it.
        Q_Entidade2_FornecedorAfterScroll(dataSet);
        return;
    }
    // No supplier: the information list opens empty.
    Q_Entidade2_Informacao->Close();
    Q_Entidade2_Informacao->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Q_Entidade2_Informacao->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).Clear();
    Q_Entidade2_Informacao->Open();
}

void TF_Entidade2_Cliente::Q_Entidade2_FornecedorAfterScroll(TDataSet*)
{
    if (Q_Entidade2_Fornecedor->IsEmpty())
        return;
    Q_Entidade2_Informacao->Close();
    Q_Entidade2_Informacao->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Q_Entidade2_Informacao->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
        .SetAsFloat(Q_Entidade2_Fornecedor->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat());
    Q_Entidade2_Informacao->Open();
}

void TF_Entidade2_Cliente::Q_Entidade2_InformacaoAfterInsert(TDataSet*)
{
    Q_Entidade2_Informacao->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Q_Entidade2_Informacao->FieldByName(QStringLiteral("ID_CLIENTE_FORNECEDOR"))
        ->SetAsFloat(GetSequencia(QStringLiteral("tavro_fin.sq_cliente_Fornecedor")));
}

void TF_Entidade2_Cliente::Q_Entidade2_InformacaoBeforePost(TDataSet*)
{
    TField* tipo = Q_Entidade2_Informacao->FieldByName(QStringLiteral("ID_TIPO_INFORMACAO"));
    const QVariant restricao = BuscaCampo(QStringLiteral("tavro_fin.tipo_informacao"), QStringLiteral("restricao_valor"),
                                          QStringLiteral("id_tipo_informacao"), QString(), tipo->Value());
    if (restricao.toInt() != 1)
        return;
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT /*PRG#4358*/ 1 FROM tavro_fin.tipo_informacao_valor\n"
                                   " WHERE id_tipo_informacao = :TIPO AND valor = :VALOR"));
    q.ParamByName(QStringLiteral("TIPO")).SetAsFloat(tipo->AsFloat());
    q.ParamByName(QStringLiteral("VALOR")).SetAsString(Q_Entidade2_Informacao->FieldByName(QStringLiteral("VALOR"))->AsString());
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("Valor inválido para este tipo de informação !"), MsgKind::Error, kOK);
        Abort();
    }
}

void TF_Entidade2_Cliente::Q_Entidade2_InformacaoAfterPost(TDataSet*)
{
    GravaJa(Q_Entidade2_Informacao);
    AbreLista(Q_Entidade2_Fornecedor);
}

void TF_Entidade2_Cliente::B_Adiciona_Info_EspecificasClick(QObject*)
{
    if (!B_Adiciona_Info_Especificas->isEnabled())
        return;
    if (F_Informacao)
        for (const char* nome : {"DBEdit1", "SpeedButton3", "DBEdit2", "SpeedButton1"})
            if (auto* w = F_Informacao->findChild<QWidget*>(QString::fromLatin1(nome)))
                w->setEnabled(true);
    OperaDialogo(F_Informacao, kDialogoInformacao, Q_Entidade2_Informacao, TOperacaoLista::Novo);
}

void TF_Entidade2_Cliente::B_modifica_Info_EspecificasClick(QObject*)
{
    if (!B_modifica_Info_Especificas->isEnabled() || !Q_Entidade2_Informacao->Active() || Q_Entidade2_Informacao->IsEmpty())
        return;
    if (F_Informacao)
        for (const char* nome : {"DBEdit1", "SpeedButton3", "DBEdit2", "SpeedButton1"})
            if (auto* w = F_Informacao->findChild<QWidget*>(QString::fromLatin1(nome)))
                w->setEnabled(false);
    OperaDialogo(F_Informacao, kDialogoInformacao, Q_Entidade2_Informacao, TOperacaoLista::Altera);
}

void TF_Entidade2_Cliente::B_Exclui_Info_EspecificasClick(QObject*)
{
    if (B_Exclui_Info_Especificas->isEnabled() && Q_Entidade2_Informacao->Active() && !Q_Entidade2_Informacao->IsEmpty())
        OperaDialogo(F_Informacao, kDialogoInformacao, Q_Entidade2_Informacao, TOperacaoLista::Exclui);
}
