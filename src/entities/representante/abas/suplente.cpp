// The tab "Suplente": the agents standing in for this one, each for a period, kept through the
// substitute dialog (its base save and delete commit).

#include "entities/representante/u_entidade2_representante.h"

#include "entities/kit/lista.h"
#include "framework/c_detail_grid2.h"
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

const char* const kDialogoSuplente = "TF_Entidade2_Representante_Detalhe_Suplente";

}  // namespace

// Wires the dataset, its two handlers, the grid and the buttons. It installs the tab's layout
// itself, so the tab must arrive without one.
void TF_Entidade2_Representante::criaSuplente(QWidget* aba)
{
    entities::CriaDadosLista(
        this, Suplente,
        {"Q_Suplente",
         QStringLiteral("SELECT /* PRG #4379 */ S.ID_SUPLENTE, S.CODIGO_REPRESENTANTE, S.CODIGO_SUPLENTE,\n"
                        "       date_trunc('day', S.DATA_INICIAL) DATA_INICIAL, date_trunc('day', S.DATA_FINAL) DATA_FINAL,\n"
                        "       R.RAZAO_SOCIAL, R.FONE, R.FONE_CELULAR, R.E_MAIL\n"
                        "  FROM TAVRO_FIN.SUPLENTE S\n"
                        "  LEFT JOIN TAVRO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = S.CODIGO_SUPLENTE\n"
                        " WHERE S.CODIGO_REPRESENTANTE = :REPRESENTANTE\n"
                        " ORDER BY S.DATA_INICIAL"),
         "REPRESENTANTE", "Upd_Suplente",
         QStringLiteral(
             "INSERT /* PRG #4379 */ INTO TAVRO_FIN.SUPLENTE (ID_SUPLENTE, CODIGO_REPRESENTANTE, CODIGO_SUPLENTE, DATA_INICIAL, "
             "DATA_FINAL)\n"
             "VALUES (:ID_SUPLENTE, :CODIGO_REPRESENTANTE, :CODIGO_SUPLENTE, :DATA_INICIAL, :DATA_FINAL)"),
         QStringLiteral("UPDATE /* PRG #4379 */ TAVRO_FIN.SUPLENTE\n"
                        "   SET ID_SUPLENTE = :ID_SUPLENTE, CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE,\n"
                        "       CODIGO_SUPLENTE = :CODIGO_SUPLENTE, DATA_INICIAL = :DATA_INICIAL, DATA_FINAL = :DATA_FINAL\n"
                        " WHERE ID_SUPLENTE = :OLD_ID_SUPLENTE"),
         QStringLiteral("DELETE /* PRG #4379 */ FROM TAVRO_FIN.SUPLENTE WHERE ID_SUPLENTE = :OLD_ID_SUPLENTE"), "DS_Suplente"});
    Suplente.Query->AfterInsert = [this](TDataSet* d) { Q_SuplenteAfterInsert(d); };
    Suplente.Query->BeforePost = [this](TDataSet* d) { Q_SuplenteBeforePost(d); };
    auto* linha = new QHBoxLayout(aba);
    Suplente.Grade = entities::CriaGrade(aba, "DBGrid9", Suplente.Fonte,
                                         {{"CODIGO_SUPLENTE", "Código"},
                                          {"RAZAO_SOCIAL", "Suplente"},
                                          {"DATA_INICIAL", "Data Inicial"},
                                          {"DATA_FINAL", "Data Final"},
                                          {"FONE", "Telefone"},
                                          {"FONE_CELULAR", "Celular"},
                                          {"E_MAIL", "E-Mail"}},
                                         110);
    linha->addWidget(Suplente.Grade, 1);
    entities::ColunaBotoes(aba, linha,
                           {{&SpeedButton12, {"SpeedButton12", "Adiciona"}},
                            {&SpeedButton7, {"SpeedButton7", "Modifica"}},
                            {&SpeedButton10, {"SpeedButton10", "Exclui"}}},
                           true);
    // The list record shares the button pointers that ColunaBotoes has just filled in, so these
    // copies must come after that call.
    Suplente.Adiciona = SpeedButton12;
    Suplente.Modifica = SpeedButton7;
    Suplente.Exclui = SpeedButton10;
    ui::on(SpeedButton12, &QToolButton::clicked, this, [this](bool) { SpeedButton12Click(SpeedButton12); });
    ui::on(SpeedButton7, &QToolButton::clicked, this, [this](bool) { SpeedButton7Click(SpeedButton7); });
    ui::on(SpeedButton10, &QToolButton::clicked, this, [this](bool) { SpeedButton10Click(SpeedButton10); });
}

// Fills the two values the user does not type: the key, from the sequence, and the code of the
// agent being replaced.
void TF_Entidade2_Representante::Q_SuplenteAfterInsert(TDataSet*)
{
    TQuery* q = Suplente.Query;
    q->FieldByName(QStringLiteral("ID_SUPLENTE"))->SetAsFloat(GetSequencia(QStringLiteral("Tavro_Fin.SQ_Suplente")));
    q->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetAsFloat(CodigoRepresentante());
}

// Checks the period before the row is posted, whether it is new or changed.
void TF_Entidade2_Representante::Q_SuplenteBeforePost(TDataSet*)
{
    // A reversed period would never apply.
    TField* inicio = Suplente.Query->FieldByName(QStringLiteral("DATA_INICIAL"));
    TField* fim = Suplente.Query->FieldByName(QStringLiteral("DATA_FINAL"));
    // Only two filled dates are compared, and only by day. From 10 May to 9 May is refused, 10 May
    // to 10 May passes as a one-day period, and a period with either end missing passes too.
    if (!inicio->IsNull() && !fim->IsNull() && fim->AsDateTime().date() < inicio->AsDateTime().date()) {
        MessageDlg(QStringLiteral("A Data Final não pode ser anterior à Data Inicial!"), MsgKind::Warning, kOK);
        // Abort leaves by exception, so the post stops here and the row remains unposted for
        // correction.
        Abort();
    }
}

void TF_Entidade2_Representante::SpeedButton12Click(QObject*)
{
    if (!SpeedButton12->isEnabled())
        return;
    // A new agent is stored first; a stored one being edited stays as it is.
    if (qryRepresentante->State() == dsInsert || (qryRepresentante->IsEmpty() && !EmEdicao())) {
        PoeEmEdicao();
        if (!GravaDados())
            return;
        // The screen is put back into edit after the save, so the user can go on with the agent
        // once the dialog closes.
        PoeEmEdicao();
    }
    entities::OperaDialogo(F_Suplente, QString::fromLatin1(kDialogoSuplente), Suplente.Query, entities::TOperacaoLista::Novo);
}

// Opens the dialog on the current row. Nothing is saved beforehand: a listed row already belongs
// to the agent's code.
void TF_Entidade2_Representante::SpeedButton7Click(QObject*)
{
    if (!SpeedButton7->isEnabled() || !Suplente.Query->Active() || Suplente.Query->IsEmpty())
        return;
    entities::OperaDialogo(F_Suplente, QString::fromLatin1(kDialogoSuplente), Suplente.Query, entities::TOperacaoLista::Altera);
}

// Hands the deletion to the dialog with the Exclui operation, without a question or a store call
// of its own, unlike the team and region lists. An inactive or empty list is turned away first
// because it has no current row.
void TF_Entidade2_Representante::SpeedButton10Click(QObject*)
{
    if (!SpeedButton10->isEnabled() || !Suplente.Query->Active() || Suplente.Query->IsEmpty())
        return;
    entities::OperaDialogo(F_Suplente, QString::fromLatin1(kDialogoSuplente), Suplente.Query, entities::TOperacaoLista::Exclui);
}
