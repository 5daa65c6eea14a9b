// The taxpayer-registry fill (through the registry screen TF_SEFAZ) and the active status of the
// entity after a login confirmation.

#include "entities/entidade/u_entidade2_detalhe.h"

#include "entities/entidade/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_login_confirmacao.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

using namespace tavro;

void TF_Entidade2_Detalhe::ConsultarDadosSefaz(const QString&, const QString&, double, double, TTipoConsulta tipo)
{
    if (tipo == Pesquisa)
        return;
    // The registry query is its own screen's; a missing one raises the registry's message.
    tavro::ui::TForm* tela = entities::CriaTela(QStringLiteral("TF_SEFAZ"), nullptr);
    tela->Free();
    throw Exception(QStringLiteral("A tela TF_SEFAZ não está disponível."));
}

void TF_Entidade2_Detalhe::SpeedButton1Click(QObject*)
{
    if (EmEdicao())
        qryEntidade->Post();
    qryEntidade->Edit();
    PnlSefaz->move(0, 276);
    PnlSefaz->raise();
    PnlSefaz->setVisible(true);
    struct Fim {
        TF_Entidade2_Detalhe* t;
        ~Fim()
        {
            t->PnlSefaz->setVisible(false);
            if (t->dbeCNAE->Text().isEmpty())
                ui::MessageDlg(QStringLiteral("A consulta não retonou os dados, favor inserir manualmente!"),
                               ui::MsgKind::Information, ui::kOK);
        }
    } fim{this};
    ConsultarDadosSefaz(qryEntidade->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString(),
                        qryEntidade->FieldByName(QStringLiteral("UF"))->AsString(), 1, 0, ConsultaParcial);
}

void TF_Entidade2_Detalhe::B_BloquearClick(QObject*)
{
    auto* login = ui::TForm::Create<TF_Login_Confirmacao>(nullptr);
    entities::TLiberaTela libera{login};
    login->Senha->clear();
    login->ShowModal();
    if (!login->conectou)
        return;
    const bool ativar = B_Bloquear->text() == QLatin1String("&Ativar");
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(" select permite_bloquear_entidade, permite_desbloquear_entidade from tavro_rh.funcionario \n"
                                   "  where username = :usuario "));
    q.ParamByName(QStringLiteral("usuario")).SetAsString(login->Usuario->Text().trimmed().toUpper());
    q.Open();
    const char* direito = ativar ? "PERMITE_DESBLOQUEAR_ENTIDADE" : "PERMITE_BLOQUEAR_ENTIDADE";
    if (q.IsEmpty() || q.FieldByName(QString::fromLatin1(direito))->AsInteger() != 1) {
        ui::MessageDlg(ativar ? QStringLiteral("Atenção! Usuário sem permissão para Ativar Entidade! Verifique! ")
                              : QStringLiteral("Atenção! Usuário sem permissão para Inativar Entidade! Verifique! "),
                       ui::MsgKind::Error, ui::kOK);
        throw EAbort();
    }
    // The stamp is the session's user, whoever confirmed.
    TQuery status;
    status.SetDatabaseName(QStringLiteral("Data_Base"));
    status.SQL().SetText(QStringLiteral("UPDATE TAVRO_VEN.ENTIDADE\n   SET ATIVA = :ATIVA,\n"
                                        "       DATA_BLOQUEIO_DESBLOQUEIO = CAST(clock_timestamp() AS timestamp(0)),\n"
                                        "       USUARIO_BLOQUEIO_DESBLOQUEIO = TRIM(upper(session_user))\n"
                                        " WHERE ID_ENTIDADE = :ID_ENTIDADE"));
    status.ParamByName(QStringLiteral("ATIVA")).SetAsFloat(ativar ? 1 : 0);
    status.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat());
    status.ExecSQL();
    if (!EmEdicao())
        qryEntidade->Edit();
    qryEntidade->FieldByName(QStringLiteral("ATIVA"))->SetAsFloat(ativar ? 1 : 0);
    B_Bloquear->setText(ativar ? QStringLiteral("&Inativar") : QStringLiteral("&Ativar"));
    PnlEntidadeBloqueada->setVisible(!ativar);
    HabilitaControles(this, ativar);
    cc->setEnabled(ativar);
    cxGrid1->setEnabled(ativar);
    if (!ativar)
        for (QToolButton* b : {B_Sair, B_Historico, B_Bloquear})
            b->setEnabled(true);
    for (QCheckBox* c : cbTipos)
        c->setEnabled(false);
    HabilitaTiposEntidade();
    ui::MessageDlg(ativar ? QStringLiteral("Entidade Ativada com Sucesso!") : QStringLiteral("Entidade Inativada com Sucesso!"),
                   ui::MsgKind::Information, ui::kOK);
}
