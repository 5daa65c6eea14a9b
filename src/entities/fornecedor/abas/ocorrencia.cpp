// The "Ocorrência" tab: the supplier's occurrences, newest first, each written by the occurrence
// dialog through the base screen's entry operations (which store it in a transaction of their own).

#include "entities/fornecedor/u_entidade2_fornecedor.h"

#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// All three handlers hand this one dialog name to OperaLista, so adding, changing and deleting an
// occurrence differ only in the operation passed with it.
const char* const kDialogoOcorrencia = "TF_Entidade2_Fornecedor_Ocorrencia";
const char* const kItensOcorrencia[] = {"Adiciona", "Modifica", "Exclui"};

}  // namespace

// Builds the tab in dependency order: CriaDadosLista fills the query and source of Ocorrencias,
// the grid is then bound to that source, and BotoesLista supplies the buttons that the click
// connections at the end dereference. Moving a step up would use a pointer that is not filled yet.
void TF_Entidade2_Fornecedor::criaOcorrencia(QWidget* aba)
{
    // The number breaks ties in the ordering, because DATA_CRIACAO is stored without a time and
    // occurrences of one day compare equal. The UPDATE leaves CODIGO_FORNECEDOR out, so changing
    // an occurrence cannot move it to another supplier, and it finds its row by the OLD_ value of
    // the key.
    entities::CriaDadosLista(
        this, Ocorrencias,
        {"Q_Ocorrencia",
         QStringLiteral("SELECT /*PRG # 4371*/ O.* FROM TAVRO_MAT.OCORRENCIA_FORNECEDOR O\n"
                        " WHERE O.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                        " ORDER BY O.DATA_CRIACAO DESC, O.ID_OCORRENCIA_FORNECEDOR DESC"),
         "CODIGO_FORNECEDOR", "pd_Ocorrencia",
         QStringLiteral(
             "INSERT /*PRG # 4371*/ INTO TAVRO_MAT.OCORRENCIA_FORNECEDOR (ID_OCORRENCIA_FORNECEDOR, CODIGO_FORNECEDOR, USUARIO,\n"
             "       DATA_CRIACAO, USUARIO_LEITURA, DATA_LEITURA, HISTORICO)\n"
             "VALUES (:ID_OCORRENCIA_FORNECEDOR, :CODIGO_FORNECEDOR, :USUARIO, :DATA_CRIACAO, :USUARIO_LEITURA,\n"
             "       :DATA_LEITURA, :HISTORICO)"),
         QStringLiteral("UPDATE /*PRG # 4371*/ TAVRO_MAT.OCORRENCIA_FORNECEDOR SET\n"
                        "  USUARIO = :USUARIO, DATA_CRIACAO = :DATA_CRIACAO, USUARIO_LEITURA = :USUARIO_LEITURA,\n"
                        "  DATA_LEITURA = :DATA_LEITURA, HISTORICO = :HISTORICO\n"
                        "WHERE ID_OCORRENCIA_FORNECEDOR = :OLD_ID_OCORRENCIA_FORNECEDOR"),
         QStringLiteral("DELETE /*PRG # 4371*/ FROM TAVRO_MAT.OCORRENCIA_FORNECEDOR\n"
                        "WHERE ID_OCORRENCIA_FORNECEDOR = :OLD_ID_OCORRENCIA_FORNECEDOR"),
         "ds_Ocorrencia"});
    Ocorrencias.Query->AfterInsert = [this](TDataSet* d) { Q_OcorrenciaAfterInsert(d); };
    auto* h = new QHBoxLayout;
    Ocorrencias.Grade = entities::CriaGrade(aba, "DBGrid1", Ocorrencias.Fonte,
                                            {{"ID_OCORRENCIA_FORNECEDOR", "Número"},
                                             {"USUARIO", "Criação"},
                                             {"DATA_CRIACAO", "Data"},
                                             {"USUARIO_LEITURA", "Baixado"},
                                             {"DATA_LEITURA", "Data"}},
                                            120);
    h->addWidget(Ocorrencias.Grade, 1);
    // The cast is unchecked: the caller must have given the tab a QVBoxLayout before this runs.
    static_cast<QVBoxLayout*>(aba->layout())->addLayout(h, 1);
    entities::BotoesLista(Ocorrencias, aba,
                          {"SpeedButton1", "b_modifica_ocorrencia", "SpeedButton5", "PopupMenuOcorrencia", kItensOcorrencia});
    ui::on(Ocorrencias.Adiciona, &QToolButton::clicked, this, [this](bool) { SpeedButton1Click(Ocorrencias.Adiciona); });
    ui::on(Ocorrencias.Modifica, &QToolButton::clicked, this, [this](bool) { b_modifica_ocorrenciaClick(Ocorrencias.Modifica); });
    ui::on(Ocorrencias.Exclui, &QToolButton::clicked, this, [this](bool) { SpeedButton5Click(Ocorrencias.Exclui); });
}

void TF_Entidade2_Fornecedor::SpeedButton1Click(QObject*)
{
    // The button's state is tested first, so a disabled button ends the click before
    // GravaAntesDaLista is called; a false answer from that call also ends it, with no dialog
    // opened.
    if (!Ocorrencias.Adiciona->isEnabled() || !GravaAntesDaLista())
        return;
    // The parameter tells which supplier the list was opened for. If it holds 12 and Codigo() is
    // now 57, the list is reopened, so that the new occurrence joins the rows of supplier 57.
    if (Ocorrencias.Query->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).AsFloat() != Codigo())
        AbreLista(Ocorrencias.Query, "CODIGO_FORNECEDOR", "CODIGO_FORNECEDOR");
    entities::OperaLista(QString::fromLatin1(kDialogoOcorrencia), Ocorrencias.Query, entities::TOperacaoLista::Novo, false, this);
}

// Works on the row the query stands on, so the selection in the grid decides which occurrence the
// dialog receives.
void TF_Entidade2_Fornecedor::b_modifica_ocorrenciaClick(QObject*)
{
    if (!Ocorrencias.Modifica->isEnabled() || !GravaAntesDaLista())
        return;
    entities::OperaLista(QString::fromLatin1(kDialogoOcorrencia), Ocorrencias.Query, entities::TOperacaoLista::Altera, false,
                         this);
}

void TF_Entidade2_Fornecedor::SpeedButton5Click(QObject*)
{
    if (!Ocorrencias.Exclui->isEnabled() || !GravaAntesDaLista())
        return;
    entities::OperaLista(QString::fromLatin1(kDialogoOcorrencia), Ocorrencias.Query, entities::TOperacaoLista::Exclui, false,
                         this);
}

// Fills the key, the supplier, the user and the date as soon as a row is inserted.
// USUARIO_LEITURA, DATA_LEITURA and HISTORICO are not set here.
void TF_Entidade2_Fornecedor::Q_OcorrenciaAfterInsert(TDataSet*)
{
    TQuery* q = Ocorrencias.Query;
    auto campo = [q](const char* n) { return q->FieldByName(QString::fromLatin1(n)); };
    // The number is drawn at the insert and not at the post, so an insert given up later leaves a
    // gap in the numbering.
    campo("ID_OCORRENCIA_FORNECEDOR")->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_MAT.SQ_OCORRENCIA_FORNECEDOR")));
    campo("CODIGO_FORNECEDOR")->SetAsFloat(Codigo());
    campo("USUARIO")->SetAsString(GetUsuario());
    // The server's date is used, with the time cut to midnight: 14:37 on a given day is stored as
    // 00:00 of that day. The list therefore needs the number as its second ordering key.
    campo("DATA_CRIACAO")->SetValue(QDateTime(GetDataServidor().date(), QTime(0, 0)));
}
