// The tax-suspension processes that apply to the rancher: a process of the company's EFD-Reinf list
// chosen in a lookup that leaves out the linked ones, refused when the rancher already has it or
// another one of the same validity; linked and removed at once.

#include "entities/pecuarista/u_entidade2_pecuarista.h"

#include "entities/componentes.h"
#include "entities/kit/lista.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global5.h"
#include "framework/db_grid.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Another link of the rancher (not the row being posted) to a process that meets the condition
// on P (the linked process) and N (the chosen one).
bool ExisteVinculo(TQuery* processos, const QString& condicao)
{
    // N is joined by its key alone, so the single chosen process is set beside every process the
    // rancher already has. The condition is pasted in after the last AND: it must be SQL text
    // written in this code, without a leading AND, and an OR in it would need parentheses.
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT 1\n"
                                   "  FROM TAVRO_PEC.PECUARISTA_PROCESSO_JUDICIAL PP\n"
                                   "  JOIN TAVRO_FIS.REINF_PROCESSO P ON P.ID_REINF_PROCESSO = PP.ID_REINF_PROCESSO\n"
                                   "  JOIN TAVRO_FIS.REINF_PROCESSO N ON N.ID_REINF_PROCESSO = :ID_REINF_PROCESSO\n"
                                   " WHERE PP.ID_PECUARISTA = :ID_PECUARISTA\n"
                                   "   AND PP.ID_PECUARISTA_PROC_JUDICIAL <> :ID_PECUARISTA_PROC_JUDICIAL\n"
                                   "   AND ") +
                    condicao);
    // Each parameter has the name of the field that feeds it, so the loop copies them from the row
    // being posted. That row must already hold its key and rancher, which AfterInsert sets.
    for (const char* p : {"ID_REINF_PROCESSO", "ID_PECUARISTA", "ID_PECUARISTA_PROC_JUDICIAL"})
        q.ParamByName(QString::fromLatin1(p)).SetAsFloat(processos->FieldByName(QString::fromLatin1(p))->AsFloat());
    q.Open();
    return !q.IsEmpty();
}

// Warns, then leaves through Abort, which stops the post. When the row came from
// SpeedButton1Click, the catch there removes it from the list.
[[noreturn]] void Recusa(const QString& texto)
{
    MessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
    Abort();
}

}  // namespace

// Shows links, not processes: number, type and validity come from joined tables, while the insert
// and delete touch only the link table and its three keys.
void TF_Entidade2_Pecuarista::criaProcessos(QWidget* aba)
{
    entities::CriaDadosLista(
        this,
        {"Q_Processos",
         QStringLiteral("SELECT P.CODIGO_TIPO_PROCESSO, T.DESCRICAO TIPO, P.NUMERO_PROCESSO, P.INICIO_VALIDADE, P.FIM_VALIDADE,\n"
                        "       PP.ID_PECUARISTA_PROC_JUDICIAL, PP.ID_PECUARISTA, PP.ID_REINF_PROCESSO\n"
                        "  FROM TAVRO_PEC.PECUARISTA_PROCESSO_JUDICIAL PP\n"
                        "  JOIN TAVRO_FIS.REINF_PROCESSO P ON P.ID_REINF_PROCESSO = PP.ID_REINF_PROCESSO\n"
                        "  LEFT JOIN TAVRO_FIS.V_REINF_TIPO_PROCESSO T ON P.CODIGO_TIPO_PROCESSO = T.CODIGO\n"
                        " WHERE PP.ID_PECUARISTA = :ID_PECUARISTA"),
         "ID_PECUARISTA", "upd_Processos",
         QStringLiteral("insert into tavro_pec.pecuarista_processo_judicial\n"
                        "  (id_pecuarista_proc_judicial, id_pecuarista, id_reinf_processo)\n"
                        "values\n"
                        "  (:id_pecuarista_proc_judicial, :id_pecuarista, :id_reinf_processo)"),
         QString(),
         QStringLiteral("delete from tavro_pec.pecuarista_processo_judicial\n"
                        "where\n"
                        "  id_pecuarista_proc_judicial = :old_id_pecuarista_proc_judicial"),
         "DS_Processos"},
        Q_Processos, upd_Processos, DS_Processos);
    // Unlike the documents there is no AfterPost here, so a posted link stays in the cache until
    // GravaJa is called.
    Q_Processos->AfterInsert = [this](TDataSet* d) { Q_ProcessosAfterInsert(d); };
    Q_Processos->BeforePost = [this](TDataSet* d) { Q_ProcessosBeforePost(d); };
    // "&Grava" follows the rancher row also when the processes change.
    DS_Processos->OnDataChange = [this](TDataSource*, TField*) { DS_PecuaristaDataChange(); };

    auto* h = new QHBoxLayout(aba);
    grdProcessos = new framework::TDBGrid(aba);
    grdProcessos->setObjectName(QStringLiteral("grdProcessos"));
    grdProcessos->SetReadOnly(true);
    grdProcessos->AddColumn(QStringLiteral("NUMERO_PROCESSO"), QStringLiteral("Processo"), 180);
    grdProcessos->AddColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 140);
    grdProcessos->AddColumn(QStringLiteral("INICIO_VALIDADE"), QStringLiteral("Inicio Validade"), 110);
    grdProcessos->AddColumn(QStringLiteral("FIM_VALIDADE"), QStringLiteral("Fim Validade"), 110);
    grdProcessos->SetDataSource(DS_Processos);
    h->addWidget(grdProcessos, 1);
    // ColunaBotoes fills both button pointers, which the connections below rely on.
    entities::ColunaBotoes(
        aba, h, {{&SpeedButton1, {"SpeedButton1", "Incluir arquivo"}}, {&SpeedButton2, {"SpeedButton2", "Excluir Arquivo"}}},
        true);
    on(SpeedButton1, &QToolButton::clicked, this, [this](bool) { SpeedButton1Click(SpeedButton1); });
    on(SpeedButton2, &QToolButton::clicked, this, [this](bool) { SpeedButton2Click(SpeedButton2); });
}

// Saves the rancher, lets the user choose a process, then inserts, checks, writes and reloads the
// link. Closing the lookup without a choice returns a null key and ends the method before the list
// is touched.
void TF_Entidade2_Pecuarista::SpeedButton1Click(QObject*)
{
    // The rancher row must exist for the link
    GravaPecuarista();
    // The processes not linked to this rancher yet
    const QVariant chave = F_PesquisaGlobal5->Open(
        QStringLiteral("select r.id_reinf_processo \"Chave Processo\", r.numero_processo \"Número Processo\",\n"
                       "       r.codigo_empresa \"Empresa\", r.inicio_validade \"Início Validade\",\n"
                       "       r.fim_validade \"Fim Validade\"\n"
                       "  from tavro_fis.reinf_processo r\n"
                       " where not exists (select 1 from tavro_pec.pecuarista_processo_judicial pp\n"
                       "                    where pp.id_reinf_processo = r.id_reinf_processo\n"
                       "                      and pp.id_pecuarista = :id_pecuarista)"),
        {{QStringLiteral("id_pecuarista"), IdPecuarista()}}, 1, 2, 3, pgWordSearch, QString());
    // The chosen process linked and written at once.
    if (chave.isNull())
        return;
    // A row still open for editing is written first, so that the insert starts from a settled
    // list.
    if (Q_Processos->Editing())
        entities::GravaJa(Q_Processos);
    // Fires AfterInsert, which sets the link's key and rancher; only the process is left to fill
    // in.
    Q_Processos->Insert();
    try {
        Q_Processos->FieldByName(QStringLiteral("ID_REINF_PROCESSO"))->SetValue(chave);
        // Runs Q_ProcessosBeforePost, so a refusal surfaces here as an exception.
        Q_Processos->Post();
    } catch (...) {
        // A refused process leaves no half row in the list.
        Q_Processos->Cancel();
        // Passed on unchanged, so that a refusal and a real error each reach the caller as what
        // they are.
        throw;
    }
    entities::GravaJa(Q_Processos);
    // The new row holds only its keys; number, type and validity appear once the joined query is
    // read again.
    entities::AbreLista(Q_Processos, "ID_PECUARISTA", IdPecuarista());
}

// Removes the current link and leaves the process itself in TAVRO_FIS.REINF_PROCESSO, where the
// lookup can offer it again. Does nothing when the list is closed or empty.
void TF_Entidade2_Pecuarista::SpeedButton2Click(QObject*)
{
    if (!Q_Processos->Active() || Q_Processos->IsEmpty())
        return;
    entities::ExcluiJa(Q_Processos);
}

// The key is taken at insert and not at write, because ExisteVinculo uses it during the post to
// tell this row from the rancher's other links.
void TF_Entidade2_Pecuarista::Q_ProcessosAfterInsert(TDataSet*)
{
    Q_Processos->FieldByName(QStringLiteral("ID_PECUARISTA_PROC_JUDICIAL"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_PEC.SQ_PECUARISTA_PROC_JUDICIAL")));
    Q_Processos->FieldByName(QStringLiteral("ID_PECUARISTA"))->SetAsFloat(IdPecuarista());
}

// Asks ExisteVinculo two separate questions so that each refusal has its own message. The first
// leaves out the same process, which would otherwise always match its own dates.
void TF_Entidade2_Pecuarista::Q_ProcessosBeforePost(TDataSet*)
{
    const TField* processo = Q_Processos->FieldByName(QStringLiteral("ID_REINF_PROCESSO"));
    // Without a chosen process there is nothing to compare, so the row passes unchecked.
    if (processo->IsNull() || processo->AsFloat() <= 0)
        return;
    // Both dates must be equal to count as the same validity. Beside a process valid from
    // 01/01/2024 to 31/12/2024, one with those same dates is refused, while 01/01/2024 to
    // 30/06/2024 passes although the periods overlap.
    if (ExisteVinculo(Q_Processos, QStringLiteral("PP.ID_REINF_PROCESSO <> N.ID_REINF_PROCESSO\n"
                                                  "   AND P.INICIO_VALIDADE = N.INICIO_VALIDADE\n"
                                                  "   AND P.FIM_VALIDADE = N.FIM_VALIDADE")))
        Recusa(QStringLiteral("Operação Não Permitida. Já Existe Um Processo com a mesma Validade!"));
    // The lookup already hides linked processes; this still catches a link written after the
    // lookup read its rows.
    if (ExisteVinculo(Q_Processos, QStringLiteral("PP.ID_REINF_PROCESSO = N.ID_REINF_PROCESSO")))
        Recusa(QStringLiteral("Operação Não Permitida. Esse mesmo processo já foi adicionado!"));
}
