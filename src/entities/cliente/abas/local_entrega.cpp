// The customer's delivery places, and what every list of the screen shares: the save first, the
// dialog from the registry and its entry operation, the release.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/entidade/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_detail_grid2.h"
#include "framework/c_detail_grid5.h"
#include "framework/db_grid.h"
#include "framework/fw_controls.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

const char* const kColunasLocal[] = {"CODIGO_CLIENTE", "CODIGO_LOCAL", "CODIGO_CIDADE", "UF", "ENDERECO", "NUMERO", "BAIRRO",
                                     "CIDADE", "CEP", "TELEFONE", "CNPJ_COBRANCA", "INSCRICAO_ESTADUAL", "NUMERO_MATRICULA",
                                     "ITINERARIO", "RAZAO_SOCIAL", "LATITUDE", "LONGITUDE", "PONTO_REFERENCIA"};

}  // namespace

void TF_Entidade2_Cliente::AbreLista(TQuery* lista)
{
    lista->Close();
    lista->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    lista->Open();
}

void TF_Entidade2_Cliente::OperaLista(const QString& dialogo, TQuery* lista, TOperacaoLista operacao, TGravaAntes antes,
                                      bool engoleFalhas)
{
    if (antes != TGravaAntes::Nao && EmEdicao()) {
        const bool gravou = GravaCliente();
        if (antes == TGravaAntes::Exige && !gravou)
            return;
    }
    try {
        TForm* tela = entities::CriaTela(dialogo, nullptr);
        entities::TLiberaTela libera{tela};
        OperaDialogo(tela, dialogo, lista, operacao);
    } catch (const std::exception&) {
        if (!engoleFalhas)
            throw;
    }
}

void TF_Entidade2_Cliente::OperaDialogo(TForm* tela, const QString& dialogo, TQuery* lista, TOperacaoLista operacao)
{
    auto* detalhe = qobject_cast<TDetailGridBase*>(tela);
    if (!detalhe)
        throw Exception(QStringLiteral("A tela %1 não está disponível.").arg(dialogo));
    switch (operacao) {
    case TOperacaoLista::Novo:
        detalhe->NovoRegistro(lista);
        break;
    case TOperacaoLista::Altera:
        detalhe->AlteraRegistro(lista);
        break;
    case TOperacaoLista::Exclui:
        if (auto* g2 = qobject_cast<TF_DetailGrid2*>(tela))
            g2->ExcluiRegistro(lista);
        else if (auto* g5 = qobject_cast<TF_DetailGrid5*>(tela))
            g5->ExcluiRegistro(lista, true, 0);
        else
            throw Exception(QStringLiteral("A tela %1 não está disponível.").arg(dialogo));
        break;
    }
}

void TF_Entidade2_Cliente::botoesLista(TDBGrid* grade, QWidget* pai, const char* nomeMenu, QToolButton*& adiciona,
                                       const char* nAdiciona, QToolButton*& modifica, const char* nModifica, QToolButton*& exclui,
                                       const char* nExclui, const char* const itens[3])
{
    botoesGrade(grade, grade->OnDblClick, pai, nomeMenu, adiciona, nAdiciona, modifica, nModifica, exclui, nExclui, itens);
}

void TF_Entidade2_Cliente::botoesLista(framework::TDBGrid* grade, QWidget* pai, const char* nomeMenu, QToolButton*& adiciona,
                                       const char* nAdiciona, QToolButton*& modifica, const char* nModifica, QToolButton*& exclui,
                                       const char* nExclui, const char* const itens[3])
{
    botoesGrade(grade, grade->OnDblClick, pai, nomeMenu, adiciona, nAdiciona, modifica, nModifica, exclui, nExclui, itens);
}

void TF_Entidade2_Cliente::botoesGrade(QWidget* grade, std::function<void(QObject*)>& duploClique, QWidget* pai, const char* nomeMenu,
                                       QToolButton*& adiciona, const char* nAdiciona, QToolButton*& modifica, const char* nModifica,
                                       QToolButton*& exclui, const char* nExclui, const char* const itens[3])
{
    auto* v = new QVBoxLayout;
    adiciona = entities::NovoBotao(pai, nAdiciona, QStringLiteral("&Adiciona"));
    modifica = entities::NovoBotao(pai, nModifica, QStringLiteral("&Modifica"));
    exclui = entities::NovoBotao(pai, nExclui, QStringLiteral("&Exclui"));
    for (QToolButton* b : {adiciona, modifica, exclui}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(80);
        v->addWidget(b);
    }
    v->addStretch(1);
    static_cast<QBoxLayout*>(pai->layout())->addLayout(v);
    auto* menu = new QMenu(grade);
    menu->setObjectName(QString::fromLatin1(nomeMenu));
    QToolButton* botoes[3] = {adiciona, modifica, exclui};
    const QString textos[3] = {QStringLiteral("&Adiciona"), QStringLiteral("&Modifica"), QStringLiteral("&Exclui")};
    for (int i = 0; i < 3; ++i) {
        QAction* item = framework::NovoMenuItem(menu, itens[i], textos[i]);
        QToolButton* b = botoes[i];
        connect(item, &QAction::triggered, b, [b] {
            if (b->isEnabled())
                b->click();
        });
    }
    framework::AttachPopupMenu(grade, menu);
    duploClique = [modifica](QObject*) {
        if (modifica->isEnabled())
            modifica->click();
    };
}

void TF_Entidade2_Cliente::criaLocalEntrega(QWidget* grupo)
{
    qryLocalEntrega = entities::NovaQuery(this, "qryLocalEntrega", QStringLiteral(
        "SELECT /*PRG#4366*/ SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, CODIGO_LOCAL, CODIGO_CIDADE, UF, ENDERECO, NUMERO,\n"
        "       BAIRRO, CIDADE, CEP, TELEFONE, CNPJ_COBRANCA, INSCRICAO_ESTADUAL, NUMERO_MATRICULA, ITINERARIO,\n"
        "       RAZAO_SOCIAL, LATITUDE, LONGITUDE, PONTO_REFERENCIA\n"
        "  FROM TAVRO_FIN.LOCAL_ENTREGA\n"
        " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    qryLocalEntrega->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetDataType(ftFloat);
    qryLocalEntrega->SetCachedUpdates(true);
    Upd_LocalEntrega = new TUpdateSQL(this);
    Upd_LocalEntrega->setObjectName(QStringLiteral("Upd_LocalEntrega"));
    QStringList sets, colunas, valores;
    for (const char* c : kColunasLocal) {
        const QString n = QString::fromLatin1(c);
        sets << QStringLiteral("  %1 = :%1").arg(n);
        colunas << n;
        valores << QLatin1Char(':') + n;
    }
    // The key comes from the sequence at the new row; the insert writes it with the rest.
    Upd_LocalEntrega->InsertSQL().SetText(QStringLiteral("INSERT /*PRG#4366*/ INTO TAVRO_FIN.LOCAL_ENTREGA\n  (SEQUENCIAL_LOCAL_ENTREGA, ") +
                                          colunas.join(QStringLiteral(", ")) + QStringLiteral(")\nVALUES\n  (:SEQUENCIAL_LOCAL_ENTREGA, ") +
                                          valores.join(QStringLiteral(", ")) + QStringLiteral(")"));
    Upd_LocalEntrega->ModifySQL().SetText(QStringLiteral("UPDATE /*PRG#4366*/ TAVRO_FIN.LOCAL_ENTREGA SET\n") +
                                          sets.join(QStringLiteral(",\n")) +
                                          QStringLiteral("\nWHERE SEQUENCIAL_LOCAL_ENTREGA = :OLD_SEQUENCIAL_LOCAL_ENTREGA"));
    Upd_LocalEntrega->DeleteSQL().SetText(QStringLiteral(
        "DELETE /*PRG#4366*/ FROM TAVRO_FIN.LOCAL_ENTREGA WHERE SEQUENCIAL_LOCAL_ENTREGA = :OLD_SEQUENCIAL_LOCAL_ENTREGA"));
    qryLocalEntrega->SetUpdateObject(Upd_LocalEntrega);
    qryLocalEntrega->AfterInsert = [this](TDataSet* d) { qryLocalEntregaAfterInsert(d); };
    qryLocalEntrega->AfterOpen = [this](TDataSet* d) { qryLocalEntregaAfterOpen(d); };
    dsLocalEntrega = new TDataSource(this);
    dsLocalEntrega->setObjectName(QStringLiteral("dsLocalEntrega"));
    dsLocalEntrega->SetDataSet(qryLocalEntrega);

    auto* h = new QHBoxLayout(grupo);
    DBGrid3 = new TDBGrid(grupo);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->SetDataSource(dsLocalEntrega);
    DBGrid3->SetReadOnly(true);
    const std::pair<const char*, const char*> colunasGrade[] = {
        {"CODIGO_LOCAL", "Local"},     {"CEP", "CEP"},       {"ENDERECO", "Endereço"},      {"NUMERO", "Número"},
        {"BAIRRO", "Bairro"},          {"CIDADE", "Cidade"}, {"UF", "UF"},                  {"TELEFONE", "Telefone"},
        {"CNPJ_COBRANCA", "CNPJ Cobrança"}, {"LATITUDE", "Latitude"}, {"LONGITUDE", "Longitude"}};
    for (const auto& [campo, titulo] : colunasGrade)
        DBGrid3->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), 90);
    DBGrid3->ColumnsChanged();
    h->addWidget(DBGrid3, 1);
    const char* const itens[3] = {"MenuItem4", "Modifica2", "MenuItem5"};
    botoesLista(DBGrid3, grupo, "PopupMenu6", SpeedButton2, "SpeedButton2", SpeedButton4, "SpeedButton4", SpeedButton5,
                "SpeedButton5", itens);
    ui::on(SpeedButton2, &QToolButton::clicked, this, [this](bool) { sbInsLocalEntregaClick(SpeedButton2); });
    ui::on(SpeedButton4, &QToolButton::clicked, this, [this](bool) { sbEditLocalEntregaClick(SpeedButton4); });
    ui::on(SpeedButton5, &QToolButton::clicked, this, [this](bool) { sbDelLocalEntregaClick(SpeedButton5); });
}

void TF_Entidade2_Cliente::qryLocalEntregaAfterOpen(TDataSet*)
{
    qryLocalEntrega->FieldByName(QStringLiteral("UF"))->SetEditMask(QStringLiteral(">ll"));
    qryLocalEntrega->FieldByName(QStringLiteral("CEP"))->SetEditMask(QStringLiteral("00000\\-000;1;_"));
}

void TF_Entidade2_Cliente::qryLocalEntregaAfterInsert(TDataSet*)
{
    qryLocalEntrega->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    const double sequencia = GetSequencia(QStringLiteral("TAVRO_FIN.SQ_LOCAL_ENTREGA"));
    qryLocalEntrega->FieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))->SetAsFloat(sequencia);
    qryLocalEntrega->FieldByName(QStringLiteral("CODIGO_LOCAL"))->SetAsString(QString::number(qint64(sequencia)));
}

void TF_Entidade2_Cliente::AtualizaGridLocalEntrega(int CCliente, int CLocal)
{
    qryLocalEntrega->Close();
    qryLocalEntrega->Open();
    if (!qryLocalEntrega->Locate(QStringLiteral("CODIGO_CLIENTE;CODIGO_LOCAL"), QVariantList{CCliente, QString::number(CLocal)}))
        qryLocalEntrega->Last();
}

void TF_Entidade2_Cliente::sbInsLocalEntregaClick(QObject*)
{
    if (SpeedButton2->isEnabled())
        OperaLista(QStringLiteral("TF_Entidade2_Cliente_Local_Entrega"), qryLocalEntrega, TOperacaoLista::Novo, TGravaAntes::Tenta, true);
}

void TF_Entidade2_Cliente::sbEditLocalEntregaClick(QObject*)
{
    if (SpeedButton4->isEnabled())
        OperaLista(QStringLiteral("TF_Entidade2_Cliente_Local_Entrega"), qryLocalEntrega, TOperacaoLista::Altera, TGravaAntes::Tenta, true);
}

void TF_Entidade2_Cliente::sbDelLocalEntregaClick(QObject*)
{
    if (!SpeedButton5->isEnabled())
        return;
    if (qryLocalEntrega->IsEmpty()) {
        MessageBox(QStringLiteral("Não existe nenhum registro para ser excluído!"), QStringLiteral(".:: Advertência ::."),
                   MB_OK | MB_ICONWARNING);
        return;
    }
    OperaLista(QStringLiteral("TF_Entidade2_Cliente_Local_Entrega"), qryLocalEntrega, TOperacaoLista::Exclui, TGravaAntes::Nao, true);
}
