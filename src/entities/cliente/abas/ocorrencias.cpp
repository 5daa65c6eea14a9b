// The customer's occurrences: dated notes by consultation kind, those of the taxpayer registry
// shown but kept, and the attachment opened through the attachment helper.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/anexo.h"
#include "entities/entidade/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

const char* const kTipoConsulta[][2] = {{"E", "Serasa"}, {"S", "SCI"}, {"P", "SPC"}, {"O", "Outras"}, {"Z", "Sefaz"}};

// The occurrence dialog's controls this list switches, found by their names.
void DefineSomenteLeitura(TForm* dialogo, bool somenteLeitura)
{
    if (auto* m = dialogo->findChild<TDBMemo*>(QStringLiteral("memHistorico")))
        m->SetReadOnly(somenteLeitura);
    if (auto* d = dialogo->findChild<TDBDateEdit*>(QStringLiteral("dedtData")))
        d->SetReadOnly(somenteLeitura);
    if (auto* r = dialogo->findChild<TDBRadioGroup*>(QStringLiteral("rgTipoOcorrencia")))
        r->SetReadOnly(somenteLeitura);
}

}  // namespace

void TF_Entidade2_Cliente::criaOcorrencias(QWidget* aba)
{
    QStringList tipos;
    for (const auto& t : kTipoConsulta)
        tipos << QStringLiteral("WHEN '%1' THEN '%2'").arg(QString::fromLatin1(t[0]), QString::fromLatin1(t[1]));
    Q_Ocorrencia = entities::NovaQuery(this, "Q_Ocorrencia", QStringLiteral(
        "SELECT /*PRG#4358*/ V.*, substr(V.HISTORICO, 1, 250) \"HISTORICO_REDUZIDO\",\n"
        "       CASE V.TIPO_CONSULTA %1 END \"DESC_TIPO_CONSULTA\"\n"
        "  FROM TAVRO_FIN.V_OCORRENCIA_CLIENTE V\n"
        " WHERE V.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        " ORDER BY V.DATA DESC").arg(tipos.join(QLatin1Char(' '))));
    Q_Ocorrencia->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetDataType(ftFloat);
    Q_Ocorrencia->SetCachedUpdates(true);
    Upd_Ocorrencia = new TUpdateSQL(this);
    Upd_Ocorrencia->setObjectName(QStringLiteral("Upd_Ocorrencia"));
    Upd_Ocorrencia->InsertSQL().SetText(QStringLiteral(
        "INSERT /*PRG#4358*/ INTO TAVRO_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, HISTORICO,\n"
        "       DATA_AGENDA, TIPO_OCORRENCIA, TIPO_CONSULTA, NOME_ARQUIVO, ARQUIVO)\n"
        "VALUES (:SEQUENCIAL_OCORRENCIA_CLIENTE, :CODIGO_CLIENTE, :DATA, :HISTORICO, :DATA_AGENDA, :TIPO_OCORRENCIA,\n"
        "        :TIPO_CONSULTA, :NOME_ARQUIVO, '')"));
    Upd_Ocorrencia->ModifySQL().SetText(QStringLiteral(
        "UPDATE /*PRG#4358*/ TAVRO_FIN.OCORRENCIA_CLIENTE SET SEQUENCIAL_OCORRENCIA_CLIENTE = :SEQUENCIAL_OCORRENCIA_CLIENTE,\n"
        "       CODIGO_CLIENTE = :CODIGO_CLIENTE, DATA = :DATA, HISTORICO = :HISTORICO, DATA_AGENDA = :DATA_AGENDA,\n"
        "       TIPO_OCORRENCIA = :TIPO_OCORRENCIA, TIPO_CONSULTA = :TIPO_CONSULTA, NOME_ARQUIVO = :NOME_ARQUIVO\n"
        " WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :OLD_SEQUENCIAL_OCORRENCIA_CLIENTE"));
    Upd_Ocorrencia->DeleteSQL().SetText(QStringLiteral(
        "DELETE /*PRG#4358*/ FROM TAVRO_FIN.OCORRENCIA_CLIENTE WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :OLD_SEQUENCIAL_OCORRENCIA_CLIENTE"));
    Q_Ocorrencia->SetUpdateObject(Upd_Ocorrencia);
    Q_Ocorrencia->AfterInsert = [this](TDataSet* d) { Q_OcorrenciaAfterInsert(d); };
    Q_Ocorrencia->BeforePost = [this](TDataSet* d) { Q_OcorrenciaBeforePost(d); };
    DS_Ocorrencia = new TDataSource(this);
    DS_Ocorrencia->setObjectName(QStringLiteral("DS_Ocorrencia"));
    DS_Ocorrencia->SetDataSet(Q_Ocorrencia);

    auto* h = new QHBoxLayout(aba);
    DBGrid8 = new TDBGrid(aba);
    DBGrid8->setObjectName(QStringLiteral("DBGrid8"));
    DBGrid8->SetDataSource(DS_Ocorrencia);
    DBGrid8->SetReadOnly(true);
    const std::pair<const char*, const char*> colunas[] = {{"DATA", "Data"}, {"USUARIO", "Usuário"}, {"HISTORICO_REDUZIDO", "Histórico"},
                                                           {"DESC_TIPO_CONSULTA", "Consulta"}, {"NOME_ARQUIVO", "Anexo"}};
    for (const auto& [campo, titulo] : colunas)
        DBGrid8->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), campo == std::string_view("HISTORICO_REDUZIDO") ? 320 : 110);
    DBGrid8->ColumnsChanged();
    h->addWidget(DBGrid8, 1);
    const char* const itens[3] = {"Adiciona5", "Modifica5", "Exclui5"};
    botoesLista(DBGrid8, aba, "PopupMenu7", SpeedButton14, "SpeedButton14", SpeedButton15, "SpeedButton15", SpeedButton16,
                "SpeedButton16", itens);
    SpeedButton14->setText(QStringLiteral("Adiciona"));
    SpeedButton15->setText(QStringLiteral("Modifica"));
    SpeedButton16->setText(QStringLiteral("Exclui"));
    btnArquivo = entities::NovoBotao(aba, "btnArquivo", QStringLiteral("&Abrir Anexo"));
    btnArquivo->setToolButtonStyle(Qt::ToolButtonTextOnly);
    static_cast<QVBoxLayout*>(h->itemAt(1)->layout())->insertWidget(3, btnArquivo);
    for (QToolButton* b : {SpeedButton14, SpeedButton15, SpeedButton16})
        ui::on(b, &QToolButton::clicked, this, [this, b](bool) { SpeedButton14Click(b); });
    ui::on(btnArquivo, &QToolButton::clicked, this, [this](bool) { btnArquivoClick(btnArquivo); });
}

void TF_Entidade2_Cliente::Q_OcorrenciaAfterInsert(TDataSet*)
{
    Q_Ocorrencia->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Q_Ocorrencia->FieldByName(QStringLiteral("SEQUENCIAL_OCORRENCIA_CLIENTE"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_FIN.sq_ocorrencia_cliente")));
    Q_Ocorrencia->FieldByName(QStringLiteral("DATA"))->SetAsDateTime(GetDataServidor());
    Q_Ocorrencia->FieldByName(QStringLiteral("TIPO_OCORRENCIA"))->SetAsFloat(0);
    Q_Ocorrencia->FieldByName(QStringLiteral("TIPO_CONSULTA"))->SetAsString(QStringLiteral("O"));
}

void TF_Entidade2_Cliente::Q_OcorrenciaBeforePost(TDataSet*)
{
    Q_Ocorrencia->FieldByName(QStringLiteral("HISTORICO_REDUZIDO"))->SetValue(Q_Ocorrencia->FieldByName(QStringLiteral("HISTORICO"))->Value());
    const QString tipo = Q_Ocorrencia->FieldByName(QStringLiteral("TIPO_CONSULTA"))->AsString();
    for (const auto& t : kTipoConsulta)
        if (tipo == QLatin1String(t[0]))
            Q_Ocorrencia->FieldByName(QStringLiteral("DESC_TIPO_CONSULTA"))->SetAsString(QString::fromLatin1(t[1]));
}

void TF_Entidade2_Cliente::SpeedButton14Click(QObject* sender)
{
    if (!SpeedButton14->isEnabled() && !SpeedButton15->isEnabled() && !SpeedButton16->isEnabled())
        return;
    // 1. the customer is saved first when its postal code and head office pass
    if (EmEdicao() && CEPCadastrado(Campo("CEP_COBRANCA")->AsString()) && ValidaCNPJMatriz())
        GravaCliente();
    // 2.
    TForm* dialogo = entities::CriaTela(QStringLiteral("TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia"), this);
    entities::TLiberaTela libera{dialogo};
    auto* detalhe = qobject_cast<TDetailGridBase*>(dialogo);
    if (!detalhe)
        throw Exception(QStringLiteral("A tela TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia não está disponível."));
    const bool sefaz = !Q_Ocorrencia->IsEmpty()
                       && Q_Ocorrencia->FieldByName(QStringLiteral("TIPO_CONSULTA"))->AsString() == QLatin1String("Z");
    if (sender == SpeedButton14) {
        DefineSomenteLeitura(dialogo, false);
        detalhe->NovoRegistro(Q_Ocorrencia);
    } else if (sender == SpeedButton15) {
        if (Q_Ocorrencia->IsEmpty())
            return;
        DefineSomenteLeitura(dialogo, sefaz);
        detalhe->AlteraRegistro(Q_Ocorrencia);
    } else if (sender == SpeedButton16) {
        if (Q_Ocorrencia->IsEmpty())
            return;
        if (sefaz) {
            MessageDlg(QStringLiteral("Operação não Permitida! Não é possivel excluir uma ocorrência do Tipo Ocorrência Sefaz."),
                       MsgKind::Error, kOK);
            return;
        }
        ExcluiJa(Q_Ocorrencia);
    }
}

void TF_Entidade2_Cliente::btnArquivoClick(QObject*)
{
    if (Q_Ocorrencia->IsEmpty()) {
        MessageDlg(QStringLiteral("Não há aquivo em anexo! Verifique."), MsgKind::Information, kOK);
        return;
    }
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT /*PRG#4358*/ NOME_ARQUIVO, ARQUIVO, ARQUIVO_OCORRENCIA FROM TAVRO_FIN.OCORRENCIA_CLIENTE\n"
                                   " WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :SEQ"));
    q.ParamByName(QStringLiteral("SEQ")).SetAsFloat(Q_Ocorrencia->FieldByName(QStringLiteral("SEQUENCIAL_OCORRENCIA_CLIENTE"))->AsFloat());
    q.Open();
    const QString nome = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString();
    if (nome.isEmpty()) {
        MessageDlg(QStringLiteral("Não há aquivo em anexo! Verifique."), MsgKind::Information, kOK);
        return;
    }
    TField* binario = q.FieldByName(QStringLiteral("ARQUIVO_OCORRENCIA"));
    const QByteArray conteudo = !binario->IsNull() ? binario->Value().toByteArray()
                                                   : q.FieldByName(QStringLiteral("ARQUIVO"))->AsString().toUtf8();
    entities::AbreAnexo(nome, conteudo);
}
